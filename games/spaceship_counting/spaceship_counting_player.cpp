#include "games/spaceship_counting/spaceship_counting_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

namespace games::spaceship_counting {

namespace {
constexpr float DragSeconds = 0.6f;
}

engine::Task<> SpaceshipCountingPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<SpaceshipCountingGame> ships(&dynamic_cast<SpaceshipCountingGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = ships->LevelCompleted().Add([won] { *won = true; });
    bool pressed = false;
    while (ships.IsAlive() && !*won) {
        auto& field = ships->Field();
        auto* waiting = ships->Conveyor().WaitingShip();
        glm::vec3 pad{0};
        if (ships->IsPlaying() && waiting && waiting->IsInteractable() && !ships->Conveyor().IsWorking() &&
            field.CurrentSpaceship() == waiting && field.TryGetFreePlatformPosition(pad)) {
            co_await touches->DragAsync(waiting->GetTransform().Position(), pad + glm::vec3(0, 1.3f, 0), DragSeconds);
            continue;
        }
        auto& button = ships->Button();
        if (!pressed && ships->IsPlaying() && field.SpaceshipsCount() == ships->TargetNumber() && button.IsLit() &&
            button.IsInteractable()) {
            pressed = true;
            co_await touches->TapAsync(button.ButtonPosition());
            continue;
        }
        co_await engine::NextFrame();
    }
    if (ships.IsAlive()) ships->LevelCompleted().Remove(listener);
}

}  // namespace games::spaceship_counting
