#pragma once
// The letter tracing games: each level traces one letter, its capital and, in the game with small
// letters, then its small form, by dragging a guide along dotted strokes in the order and direction
// taught. The letter is named when the capital is done, a short celebration ends the level, and the
// background environment changes with every completed level.

#include "games/elements/effects/win_celebration.hpp"
#include "games/tracing/trace_letters/letters_tracing_game.hpp"

namespace games::tracing {

class TraceLettersGame final : public LettersTracingGame {
public:
    static constexpr const char* ClassName = "GamePlayMechanics.Tracing.Controllers.TraceLettersGame";

    TraceLettersGame() : LettersTracingGame(ClassName) {}
    static void Fields(engine::FieldTable<TraceLettersGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

protected:
    engine::Task<> EndLevelAsync() override { return CompleteLevelAsync(); }

private:
    engine::Task<> LevelProcessAsync(std::string levelId);

    // Confetti from the praise to the letters' burst.
    engine::Handle<effects::WinCelebration> _winCelebration;
};

}  // namespace games::tracing
