#include "games/hide_and_seek/hide_and_seek_player.hpp"

#include "engine/tasks/waits.hpp"

#include <memory>

namespace games::hide_and_seek {

engine::Handle<HidingObject> HideAndSeekPlayer::ObjectWithAnimal(const HideAndSeekGame& game) {
    auto* field = game.CurrentGameField();
    if (!field) return {};
    for (const auto& object : field->StandingObjects())
        if (field->AnimalBehind(object.Get())) return object;
    return {};
}

engine::Task<> HideAndSeekPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<HideAndSeekGame> seek(&dynamic_cast<HideAndSeekGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = seek->LevelCompleted().Add([won] { *won = true; });
    while (seek.IsAlive() && seek->IsLevelStarted() && !*won && !seek->IsLevelOutroStarted()) {
        auto object = ObjectWithAnimal(seek.Get());
        if (!object || !seek->TakesTouches()) {
            co_await engine::NextFrame();
            continue;
        }
        co_await touches->TapAsync(object->GetTransform().Position());
        // The tap is judged before the next object is looked for.
        for (int frame = 0; frame < 10 && object.IsAlive() && seek.IsAlive() && seek->TakesTouches(); ++frame)
            co_await engine::NextFrame();
    }
    if (seek.IsAlive()) seek->LevelCompleted().Remove(listener);
}

}  // namespace games::hide_and_seek
