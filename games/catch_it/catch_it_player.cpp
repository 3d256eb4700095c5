#include "games/catch_it/catch_it_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <cmath>
#include <memory>

namespace games::catch_it {

CatchItPlayer::Catch CatchItPlayer::NextCatch(const CatchItGameController& game) {
    for (const auto& basket : game.Baskets().GetActiveBasket()) {
        if (!basket || basket->IsFull() || basket->IsBlockDrag() || basket->IsClosed()) continue;
        for (const auto& character : game.Characters().Characters()) {
            if (!character || character->Color != basket->Color() || !character->IsCorrectObject()) continue;
            if (!character->Owner().ActiveInHierarchy() || !character->IsChoosableToHelpers()) continue;
            const auto& view = character->CameraBounds();
            glm::vec3 at = character->CharacterTransform().Position();
            if (std::abs(at.x - view.centre.x) > view.size.x / 2 - ScreenMargin) continue;
            return {basket, character};
        }
    }
    return {};
}

engine::Task<> CatchItPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<CatchItGameController> catchIt(&dynamic_cast<CatchItGameController&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = catchIt->LevelCompleted().Add([won] { *won = true; });
    while (catchIt.IsAlive() && !*won && (!catchIt->IsLevelStarted() || !catchIt->IsLevelOutroStarted())) {
        auto next =
            catchIt.IsAlive() && catchIt->IsLevelStarted() && catchIt->TakesTouches() && !catchIt->IsInputLocked()
                ? NextCatch(catchIt.Get())
                : Catch{};
        if (!next.Character) {
            co_await engine::NextFrame();
            continue;
        }
        engine::Handle<PlayableCharacterBehaviour> carried = next.Character;
        co_await touches->PressAsync(carried->CharacterTransform().Position());
        bool left = false;
        for (int frame = 0; frame < HoldFrames && !left; ++frame) {
            co_await engine::NextFrame();
            left = !catchIt.IsAlive() || !carried;
        }
        if (left) break;
        glm::vec3 from = carried->CharacterTransform().Position();
        glm::vec3 to = next.Basket ? next.Basket->GetTransform().Position() : from;
        to.z = 0;
        for (int step = 1; step <= MoveSteps && !left; ++step) {
            co_await touches->MoveAsync(glm::mix(from, to, static_cast<float>(step) / MoveSteps));
            co_await engine::NextFrame();
            left = !catchIt.IsAlive();
        }
        if (left) break;
        co_await touches->ReleaseAsync(to);
        // The drop is judged and the creature hides before the next one is looked for.
        for (int frame = 0; frame < 120 && carried && carried->Owner().ActiveInHierarchy() && catchIt.IsAlive();
             ++frame)
            co_await engine::NextFrame();
    }
    if (catchIt.IsAlive()) catchIt->LevelCompleted().Remove(listener);
}

}  // namespace games::catch_it
