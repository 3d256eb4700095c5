#include "games/patterns/patterns_player.hpp"

#include "engine/tasks/waits.hpp"

namespace games::patterns {

ElementBehaviour* PatternsPlayer::RightChoice(const PatternsGame& game) {
    const auto* environment = game.Environment();
    if (!environment) return nullptr;
    std::string key = environment->RightKey();
    for (const auto& choice : environment->ChoicesList())
        if (choice.IsAlive() && choice->Owner().ActiveInHierarchy() && choice->IsClickable() && choice->Key() == key)
            return choice.TryGet();
    return nullptr;
}

engine::Task<> PatternsPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<PatternsGame> patterns(&dynamic_cast<PatternsGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = patterns->LevelCompleted().Add([won] { *won = true; });
    while (patterns.IsAlive() && patterns->IsLevelStarted() && !*won) {
        auto* choice = patterns->TakesTaps() ? RightChoice(patterns.Get()) : nullptr;
        if (!choice) {
            co_await engine::NextFrame();
            continue;
        }
        co_await touches->TapAsync(glm::vec3(choice->Position(), 0));
        // The answer is judged before the next is looked for.
        while (patterns.IsAlive() && !*won && patterns->IsLevelStarted() && !patterns->TakesTaps())
            co_await engine::NextFrame();
    }
    if (patterns.IsAlive()) patterns->LevelCompleted().Remove(listener);
}

}  // namespace games::patterns
