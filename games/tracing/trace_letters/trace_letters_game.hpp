#pragma once
// The letter tracing games: each level traces one letter, its capital and, in the game with small
// letters, then its small form, by dragging a guide along dotted strokes in the order and direction
// taught. The letter is named when the capital is done, a short celebration ends the level, and the
// background environment changes with every completed level.

#include "games/tracing/common/letter_voices.hpp"
#include "games/tracing/common/tracing_game.hpp"
#include "games/tracing/common/two_trace_symbols_shape_system.hpp"

#include <optional>

namespace games::tracing {

class TraceLettersGame final : public TracingGame {
public:
    static constexpr const char* ClassName = "GamePlayMechanics.Tracing.Controllers.TraceLettersGame";

    TraceLettersGame() : TracingGame(ClassName) {}
    static void Fields(engine::FieldTable<TraceLettersGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    TwoTraceSymbolsShapeSystem& ShapeSystem() const { return *_shapeSystem; }
    GuidedShapes& Guided() const override { return *_shapeSystem; }

protected:
    engine::EnumKey InstructionVoice() const override {
        return engine::EnumKey(TraceSymbolsAudioEnum::Follow_the_stars_and_trace_the_letter);
    }
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    AnalyticsParameters GetBaseLevelAnalyticsData() const override;
    void OnDestroyed() override;

private:
    engine::Task<> LevelProcessAsync(std::string levelId);
    void OnSwipeReactionRequested(glm::vec2 position);
    void PlayMistake() { PlayMistakeSound(true); }
    void PlayLetterSound(int index);
    void OnShapesCompleted();
    std::optional<engine::EnumKey> LetterVoice(size_t index);

    // Authored.
    engine::AssetRef<MultipleTraceShapesLevelsStorage> _levelsStorage;
    engine::Handle<TwoTraceSymbolsShapeSystem> _shapeSystem;
    GlyphLook _capitalLook;
    GlyphLook _smallLook;

    foundation::RandomList<TraceSymbolsAudioEnum> _levelCompleteSounds{
        {TraceSymbolsAudioEnum::Tracing_letters_finish_1, TraceSymbolsAudioEnum::Tracing_letters_finish_2}};
    std::vector<PositionedTraceSymbol> _levelData;
};

}  // namespace games::tracing
