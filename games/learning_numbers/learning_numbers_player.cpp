/*
 * Plays a level through touches: it waits until the UFO due can be tapped, taps it and watches the
 * due number move on. Both entry points share one loop, in which a null record means no wrong move
 * is made.
 */
#include "games/learning_numbers/learning_numbers_player.hpp"

#include "engine/tasks/waits.hpp"

namespace games::learning_numbers {

engine::Task<> LearningNumbersPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> LearningNumbersPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                                  engine::Handle<Game> game,
                                                                  std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> LearningNumbersPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                                std::shared_ptr<WrongMoves> record) {
    // The cast is to a reference, so any other game throws std::bad_cast.
    engine::Handle<LearningNumbersGame> numbers(&dynamic_cast<LearningNumbersGame&>(game.Get()));
    bool wrongTapped = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = numbers->LevelCompleted().Add([won] { *won = true; });
    while (numbers.IsAlive() && !*won) {
        auto ufo = numbers->CurrentUfo();
        // Input is locked during set-up and the tutorial, so the loop looks again each frame.
        if (!numbers->IsInputOpen() || !ufo.IsAlive() || !ufo->Collider().Enabled()) {
            co_await engine::NextFrame();
            continue;
        }
        int due = numbers->NumberToChose();
        if (!wrongTapped) {
            engine::Handle<UfoBehaviour> other;
            // The last match is kept: with 1 due of 5 open UFOs, number 5 is tapped.
            for (const auto& candidate : numbers->ActiveUfos())
                if (candidate.IsAlive() && candidate != ufo && candidate->Collider().Enabled()) other = candidate;
            // With no other UFO to tap the wrong move is put off, and a level of one UFO is won
            // without it.
            if (other) {
                wrongTapped = true;
                co_await WrongMoves::MakeAsync(record, "a UFO that is not due", 1,
                                               touches->TapAsync(other->GetTransform().Position()), 0.5f,
                                               [numbers, due] { return numbers && numbers->NumberToChose() == due; });
                continue;
            }
        }
        // A tap that changes nothing within 30 frames is made again by the outer loop.
        co_await touches->TapAsync(ufo->GetTransform().Position());
        // The tap is judged before the next is looked for.
        for (int frame = 0; frame < 30 && numbers.IsAlive() && numbers->NumberToChose() == due; ++frame)
            co_await engine::NextFrame();
    }
    if (numbers.IsAlive()) numbers->LevelCompleted().Remove(listener);
}

}  // namespace games::learning_numbers
