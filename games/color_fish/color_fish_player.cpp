#include "games/color_fish/color_fish_player.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/ui/event_system.hpp"

namespace games::color_fish {

FishBehaviour* ColorFishPlayer::FishToTake(const ColorFishGameController& game, const GameTouches& touches) {
    auto& bootstrap = game.Bootstrap();
    if (!bootstrap.IsInitialized() || !bootstrap.Settings() || !bootstrap.Settings()->InputEnabled) return nullptr;
    if (bootstrap.HandHelper().IsTutorialRunning() || bootstrap.GamePlay().GameEndingStatus()) return nullptr;
    if (bootstrap.Swarm().ActiveFish()) return nullptr;
    const glm::ivec2 screen = touches.ScreenSize();
    for (const auto& fish : bootstrap.Swarm().SwarmUnits()) {
        if (!fish || !fish->IsCorrect() || fish->GetFishGestaltStatus() || fish->IsFlyingHome() || !fish->IsEnabled())
            continue;
        if (!fish->Collider() || !fish->Collider()->Enabled()) continue;
        const glm::vec2 at = touches.ToScreen(fish->GetTransform().Position());
        if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(screen.x) || at.y > static_cast<float>(screen.y))
            continue;
        if (!engine::EventSystem::Exists()) return fish.TryGet();
        auto hit = engine::EventSystem::Current().Raycast(at);
        for (auto* object = hit.object.TryGet(); object; object = object->Parent())
            if (object == &fish->Owner()) return fish.TryGet();
    }
    return nullptr;
}

engine::Task<> ColorFishPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<ColorFishGameController> fish(&dynamic_cast<ColorFishGameController&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = fish->LevelCompleted().Add([won] { *won = true; });
    while (fish.IsAlive() && fish->IsLevelStarted() && !*won && !fish->IsFinishing()) {
        auto* target = FishToTake(*fish, *touches);
        if (!target) {
            co_await engine::NextFrame();
            continue;
        }
        engine::Handle<FishBehaviour> taken(target);
        const glm::vec3 from = target->GetTransform().Position();
        // The fish shows a little above the finger.
        const glm::vec3 to = fish->Bootstrap().Swarm().BasePoint() - glm::vec3(0, FishBehaviour::FingerLift, 0);
        co_await touches->DragAsync(from, glm::vec3(glm::vec2(to), from.z), DragSeconds);
        while (fish.IsAlive() && taken && taken->GetUnderFingerStatus()) co_await engine::NextFrame();
    }
    if (fish.IsAlive()) fish->LevelCompleted().Remove(listener);
}

}  // namespace games::color_fish
