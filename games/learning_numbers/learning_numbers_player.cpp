#include "games/learning_numbers/learning_numbers_player.hpp"

#include "engine/tasks/waits.hpp"

namespace games::learning_numbers {

engine::Task<> LearningNumbersPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<LearningNumbersGame> numbers(&dynamic_cast<LearningNumbersGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = numbers->LevelCompleted().Add([won] { *won = true; });
    while (numbers.IsAlive() && !*won) {
        auto ufo = numbers->CurrentUfo();
        if (!numbers->IsInputOpen() || !ufo.IsAlive() || !ufo->Collider().Enabled()) {
            co_await engine::NextFrame();
            continue;
        }
        int due = numbers->NumberToChose();
        co_await touches->TapAsync(ufo->GetTransform().Position());
        // The tap is judged before the next is looked for.
        for (int frame = 0; frame < 30 && numbers.IsAlive() && numbers->NumberToChose() == due; ++frame)
            co_await engine::NextFrame();
    }
    if (numbers.IsAlive()) numbers->LevelCompleted().Remove(listener);
}

}  // namespace games::learning_numbers
