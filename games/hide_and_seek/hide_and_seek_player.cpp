/*
 * Plays a level by tapping the field until it is won. Both public entry points run the same
 * coroutine, and a null record tells it to make no wrong move. Each round looks at the field
 * afresh, taps one object and gives the tap a few frames to take effect. The game and the tapped
 * objects are held through handles and checked again after waits, because a tapped object is
 * destroyed once it has vanished.
 */
#include "games/hide_and_seek/hide_and_seek_player.hpp"

#include "engine/tasks/waits.hpp"

#include <algorithm>
#include <memory>

namespace games::hide_and_seek {

engine::Handle<HidingObject> HideAndSeekPlayer::ObjectWithAnimal(const HideAndSeekGame& game) {
    auto* field = game.CurrentGameField();
    if (!field) return {};
    for (const auto& object : field->StandingObjects())
        if (field->AnimalBehind(object.Get())) return object;
    return {};
}

engine::Handle<HidingObject> HideAndSeekPlayer::ObjectWithoutAnimal(const HideAndSeekGame& game) {
    auto* field = game.CurrentGameField();
    if (!field) return {};
    for (const auto& object : field->StandingObjects())
        if (!field->AnimalBehind(object.Get())) return object;
    return {};
}

engine::Task<> HideAndSeekPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> HideAndSeekPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                              engine::Handle<Game> game,
                                                              std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> HideAndSeekPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                            std::shared_ptr<WrongMoves> record) {
    // The cast is to a reference, so a game of another type throws std::bad_cast instead of giving
    // a null.
    engine::Handle<HideAndSeekGame> seek(&dynamic_cast<HideAndSeekGame&>(game.Get()));
    // Without a record the wrong move counts as already made, so the branch that would use the
    // record is never entered.
    bool emptyMade = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The listener shares ownership of the flag, so it stays valid even if the listener outlives
    // this coroutine's frame.
    auto listener = seek->LevelCompleted().Add([won] { *won = true; });
    while (seek.IsAlive() && seek->IsLevelStarted() && !*won && !seek->IsLevelOutroStarted()) {
        auto object = ObjectWithAnimal(seek.Get());
        // Covers the time before the field takes taps as well as pauses between finds; the loop's
        // conditions are checked again every frame.
        if (!object || !seek->TakesTouches()) {
            co_await engine::NextFrame();
            continue;
        }
        // If no empty object stands at the moment, the flag stays false and the next round tries
        // again.
        if (!emptyMade)
            if (engine::Handle<HidingObject> empty = ObjectWithoutAnimal(seek.Get())) {
                emptyMade = true;
                const int found = seek->AnimalsFound();
                // An object counts as gone when its handle is empty or when the field no longer
                // lists it as standing, which can come earlier.
                auto gone = [seek, empty] {
                    auto* field = seek ? seek->CurrentGameField() : nullptr;
                    return !empty || (field && std::ranges::none_of(field->StandingObjects(),
                                                                    [&](const auto& each) { return each == empty; }));
                };
                // The first condition needs a living game and an unchanged count of found animals;
                // the second also holds once the game is gone.
                co_await WrongMoves::MakeAsync(
                    record, "an object that hides no animal tapped", 0,
                    touches->TapAsync(empty->GetTransform().Position()), VanishSeconds,
                    [seek, found, gone] { return seek && seek->AnimalsFound() == found && gone(); },
                    [seek, gone] { return !seek || gone(); });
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
