/*
 * Plays a level by reading the right key from the game's environment and tapping the matching
 * choice through GameTouches, one answer at a time. Both public entries lead to PlayAsync, where a
 * null record means that no wrong moves are made. The loop acts only while the game takes taps and
 * otherwise waits frame by frame, until the level is won, stops being started or the game is gone.
 */
#include "games/patterns/patterns_player.hpp"

#include "engine/tasks/waits.hpp"

#include <functional>
#include <memory>

namespace games::patterns {

ElementBehaviour* PatternsPlayer::RightChoice(const PatternsGame& game) {
    const auto* environment = game.Environment();
    if (!environment) return nullptr;
    std::string key = environment->RightKey();
    // Takes the first match in list order. Choices that are hidden, through a parent too, or not
    // clickable are passed over, since a tap could not pick them.
    for (const auto& choice : environment->ChoicesList())
        if (choice.IsAlive() && choice->Owner().ActiveInHierarchy() && choice->IsClickable() && choice->Key() == key)
            return choice.TryGet();
    return nullptr;
}

ElementBehaviour* PatternsPlayer::WrongChoice(const PatternsGame& game) {
    const auto* environment = game.Environment();
    if (!environment) return nullptr;
    std::string key = environment->RightKey();
    for (const auto& choice : environment->ChoicesList())
        if (choice.IsAlive() && choice->Owner().ActiveInHierarchy() && choice->IsClickable() && choice->Key() != key)
            return choice.TryGet();
    return nullptr;
}

int PatternsPlayer::FilledHolders(const PatternsGame& game) {
    const auto* environment = game.Environment();
    if (!environment) return 0;
    int filled = 0;
    // A holder counts as filled once the object of its placeholder sprite is switched off.
    // ActiveSelf ignores the parents, so hiding the whole row does not make its holders look
    // filled.
    for (const auto& holder : environment->HoldersList())
        if (holder.IsAlive() && holder->HolderSprite() && !holder->HolderSprite()->Owner().ActiveSelf()) ++filled;
    return filled;
}

engine::Task<> PatternsPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> PatternsPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                                           std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> PatternsPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                         std::shared_ptr<WrongMoves> record) {
    // The reference cast throws std::bad_cast when the handle holds another game.
    engine::Handle<PatternsGame> patterns(&dynamic_cast<PatternsGame&>(game.Get()));
    // Without a record both wrong moves count as already made, which leaves only the right taps.
    bool wrongChoiceMade = !record, nothingMade = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = patterns->LevelCompleted().Add([won] { *won = true; });
    while (patterns.IsAlive() && patterns->IsLevelStarted() && !*won) {
        auto* choice = patterns->TakesTaps() ? RightChoice(patterns.Get()) : nullptr;
        if (!choice) {
            co_await engine::NextFrame();
            continue;
        }
        // A wrong tap fills no holder and counts one mis-tap; the game takes taps again after it.
        auto wrongTap = [&](std::string name, glm::vec2 at, std::function<bool()> inPlace) {
            // Both counts are read before the tap and copied into the check that runs later: with
            // 2 holders filled and 1 mis-tap before, it expects 2 and 2 after.
            const int filled = FilledHolders(*patterns);
            const int misTaps = patterns->Hints().MisTaps();
            return WrongMoves::MakeAsync(
                record, std::move(name), 0, touches->TapAsync(glm::vec3(at, 0)), WrongChoiceSeconds,
                [patterns, filled, misTaps, inPlace] {
                    return patterns && FilledHolders(*patterns) == filled &&
                           patterns->Hints().MisTaps() == misTaps + 1 && inPlace();
                },
                [patterns] { return !patterns || patterns->TakesTaps() || !patterns->IsLevelStarted(); });
        };
        // If no wrong choice is on offer the flag stays false, and the search is repeated on later
        // passes.
        if (!wrongChoiceMade)
            if (engine::Handle<ElementBehaviour> wrong = WrongChoice(*patterns)) {
                wrongChoiceMade = true;
                const glm::vec2 at = wrong->Position();
                co_await wrongTap("a choice that does not answer the holder tapped", at,
                                  [wrong, at] { return wrong && glm::distance(wrong->Position(), at) < 0.05f; });
                // Starts the pass again so that the right choice is looked up afresh; the pointer
                // found above dates from before the wait.
                continue;
            }
        if (!nothingMade) {
            nothingMade = true;
            co_await wrongTap("a tap where nothing is", Nothing, [] { return true; });
            continue;
        }
        co_await touches->TapAsync(glm::vec3(choice->Position(), 0));
        // The answer is judged before the next is looked for.
        while (patterns.IsAlive() && !*won && patterns->IsLevelStarted() && !patterns->TakesTaps())
            co_await engine::NextFrame();
    }
    // The listener comes off a game that lives on, or each level played would leave one more
    // behind.
    if (patterns.IsAlive()) patterns->LevelCompleted().Remove(listener);
}

}  // namespace games::patterns
