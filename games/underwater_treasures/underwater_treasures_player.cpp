/*
 * Plays a level to its end by tapping, choosing figures that are active and almost still. Both
 * public entry points lead to PlayAsync and differ only in the record they pass, which decides
 * whether wrong moves are mixed in. Its loop reads the game's state, makes a move or waits a
 * frame, then reads the state afresh, because any wait may change what is selected, cleared or
 * alive. The pair finders supply the targets for right and wrong moves, and once the pairs are
 * cleared the loop waits for the chest and taps it.
 */
#include "games/underwater_treasures/underwater_treasures_player.hpp"

#include "engine/tasks/waits.hpp"

#include <glm/geometric.hpp>

#include <algorithm>

namespace games::underwater_treasures {

namespace {
// The tap is aimed at a position read beforehand, so a fast figure could have left it. The
// activity test comes first and spares an inactive figure the velocity read.
bool Resting(const SelectableFigure& figure) {
    return figure.Owner().ActiveInHierarchy() &&
           glm::length(figure.Body().Velocity()) < UnderwaterTreasuresPlayer::RestingSpeed;
}
}  // namespace

std::optional<std::pair<engine::Handle<SelectableFigure>, engine::Handle<SelectableFigure>>>
UnderwaterTreasuresPlayer::RestingPair(const SelectableGamePart& figures) {
    // The inner index starts past the outer one, so no figure is paired with itself and no pair is
    // tried twice: three figures give 0-1, 0-2, 1-2. The first match wins, and fewer than two
    // figures give none.
    auto water = figures.FiguresOnScene();
    for (size_t i = 0; i < water.size(); ++i)
        for (size_t j = i + 1; j < water.size(); ++j)
            if (water[i]->SelectableType() == water[j]->SelectableType() && Resting(*water[i]) && Resting(*water[j]))
                return std::make_pair(engine::Handle<SelectableFigure>(water[i]),
                                      engine::Handle<SelectableFigure>(water[j]));
    return std::nullopt;
}

std::optional<std::pair<engine::Handle<SelectableFigure>, engine::Handle<SelectableFigure>>>
UnderwaterTreasuresPlayer::RestingMismatch(const SelectableGamePart& figures) {
    auto water = figures.FiguresOnScene();
    for (size_t i = 0; i < water.size(); ++i)
        for (size_t j = i + 1; j < water.size(); ++j)
            if (water[i]->SelectableType() != water[j]->SelectableType() && Resting(*water[i]) && Resting(*water[j]))
                return std::make_pair(engine::Handle<SelectableFigure>(water[i]),
                                      engine::Handle<SelectableFigure>(water[j]));
    return std::nullopt;
}

namespace {

// Still in the water, in the colours it was given.
bool InWaterAsGiven(const SelectableGamePart& figures, const engine::Handle<SelectableFigure>& figure) {
    // The handle is tested before anything reads through it, so a figure already gone counts as
    // not in the water.
    if (!figure) return false;
    auto water = figures.FiguresOnScene();
    // Colours are compared exactly, so a figure partway through a tint does not pass yet.
    return std::ranges::find(water, figure.TryGet()) != water.end() &&
           figure->OutsideSprite().Color() == figure->StartColor() &&
           figure->InsideSprite().Color() == figure->StartColor();
}

}  // namespace

engine::Task<> UnderwaterTreasuresPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> UnderwaterTreasuresPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                                      engine::Handle<Game> game,
                                                                      std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> UnderwaterTreasuresPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                                    std::shared_ptr<WrongMoves> record) {
    engine::Handle<UnderwaterTreasuresGame> underwater(&dynamic_cast<UnderwaterTreasuresGame&>(game.Get()));
    // Without a record both flags start as done and the wrong-move branches are skipped; with one,
    // each wrong move is made at most once.
    bool mismatched = !record, tappedTwice = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The listener shares ownership of the flag, so the flag stays valid even if the listener
    // outlives this coroutine.
    auto listener = underwater->LevelCompleted().Add([won] { *won = true; });
    while (underwater.IsAlive() && underwater->IsLevelStarted() && !*won) {
        if (underwater->IsChestReadyToOpen()) {
            co_await touches->TapAsync(underwater->Chest().GetTransform().Position());
            co_await engine::NextFrame();
            continue;
        }
        auto* figures = underwater->Figures();
        // Also true at 0 of 0, so the player waits while no pairs are set.
        bool cleared = underwater->PairsCollected() >= underwater->PairsToCollect();
        if (cleared || !figures || !underwater->TakesTaps() || figures->StopSelecting) {
            co_await engine::NextFrame();
            continue;
        }
        // A second tap that missed its figure (set rocking meanwhile) leaves the first selected until
        // another figure is tapped: its pair is, once it rests.
        if (auto* selected = figures->SelectedItem()) {
            // A selected item of another type gives a null pointer here, and the repeated tap is
            // skipped.
            engine::Handle<SelectableFigure> chosen(dynamic_cast<SelectableFigure*>(selected));
            if (!tappedTwice && chosen && Resting(*chosen)) {
                tappedTwice = true;
                co_await WrongMoves::MakeAsync(
                    record, "a selected figure tapped again", 0, touches->TapAsync(chosen->GetTransform().Position()),
                    0.3f, [underwater, chosen] {
                        return underwater && underwater->Figures()->SelectedItem() == chosen.TryGet();
                    });
                continue;
            }
            auto* pairOf = figures->GetPairForSelectedFigure();
            if (pairOf && pairOf != selected && Resting(*pairOf))
                co_await touches->TapAsync(pairOf->GetTransform().Position());
            else
                co_await engine::NextFrame();
            continue;
        }
        // With no resting mismatch, say when one shape is left, a right pair is played below and
        // the search repeats on a later pass.
        if (auto wrong = mismatched ? std::nullopt : RestingMismatch(*figures)) {
            auto [first, second] = *wrong;
            co_await touches->TapAsync(first->GetTransform().Position());
            // A tap that missed a figure set rocking makes no move: the next frames try again.
            if (!underwater.IsAlive() || figures->SelectedItem() != first.TryGet() || !second || !Resting(*second))
                continue;
            // Set only once the first figure is selected and the second rests; an attempt
            // abandoned earlier leaves the mismatch still to be made.
            mismatched = true;
            // The first check fails if the game is gone, while the second then passes, so it does
            // not hang on a destroyed game.
            co_await WrongMoves::MakeAsync(
                record, "two figures of different shapes", 1, touches->TapAsync(second->GetTransform().Position()), 0,
                [underwater, first, second] {
                    return underwater && InWaterAsGiven(*underwater->Figures(), first) &&
                           InWaterAsGiven(*underwater->Figures(), second);
                },
                [underwater] {
                    return !underwater ||
                           (!underwater->Figures()->StopSelecting && !underwater->Figures()->SelectedItem());
                });
            continue;
        }
        auto pair = RestingPair(*figures);
        if (!pair) {
            co_await engine::NextFrame();
            continue;
        }
        // Read before either tap, so a pair counted during the taps is noticed: from 2, a count of
        // 3 ends the wait below.
        int before = underwater->PairsCollected();
        co_await touches->TapAsync(pair->first->GetTransform().Position());
        // The tap may have missed a figure still rocking: the second only follows a selection.
        if (!underwater.IsAlive() || !figures->SelectedItem()) continue;
        co_await touches->TapAsync(pair->second->GetTransform().Position());
        while (underwater.IsAlive() && underwater->IsLevelStarted() && !*won &&
               (figures->StopSelecting || figures->SelectedItem()) && underwater->PairsCollected() == before)
            co_await engine::NextFrame();
    }
    // The event belongs to the game, so it is touched only while the game lives; left in place,
    // the listener would stay on for later levels.
    if (underwater.IsAlive()) underwater->LevelCompleted().Remove(listener);
}

}  // namespace games::underwater_treasures
