#pragma once
// What the letter tracing games share over the tracing games' base: the letters of a level from
// the levels storage, traced capital first on the two-letter shape system; the letter named as its
// capital is done; the guide's drag sound and the mistakes; the game's music, and its language
// among the level's analytics. Each game writes its own level around these steps.

#include "games/tracing/common/letter_voices.hpp"
#include "games/tracing/common/tracing_game.hpp"
#include "games/tracing/common/two_trace_symbols_shape_system.hpp"

#include <optional>

namespace games::tracing {

class LettersTracingGame : public TracingGame {
public:
    static void Fields(engine::FieldTable<LettersTracingGame>& t);

    TwoTraceSymbolsShapeSystem& ShapeSystem() const { return *_shapeSystem; }
    GuidedShapes& Guided() const override { return *_shapeSystem; }

protected:
    using TracingGame::TracingGame;

    engine::EnumKey InstructionVoice() const override {
        return engine::EnumKey(TraceSymbolsAudioEnum::Follow_the_stars_and_trace_the_letter);
    }
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    AnalyticsParameters GetBaseLevelAnalyticsData() const override;
    void OnDestroyed() override;

    // The level's letters made on the shape system over the environment's fill.
    void CreateLetters(const std::string& levelId, const TracingEnvironmentData& environment);
    // The guide flies in; a second later the task is said, the first intro's hint runs, and the
    // child may trace once the guide stands at its stroke.
    engine::Task<> IntroduceLettersAsync();
    // The guide flies away with its engine looping.
    engine::Task<> GuideOutAsync();
    // The name of the letter at `index` of the level, in the game's language.
    std::optional<engine::EnumKey> LetterVoice(size_t index);
    // Every letter traced: the game's end of level, run on its own.
    virtual engine::Task<> EndLevelAsync() = 0;

    // Authored.
    engine::AssetRef<MultipleTraceShapesLevelsStorage> _levelsStorage;
    engine::Handle<TwoTraceSymbolsShapeSystem> _shapeSystem;
    GlyphLook _capitalLook;
    GlyphLook _smallLook;

    foundation::RandomList<TraceSymbolsAudioEnum> _levelCompleteSounds{
        {TraceSymbolsAudioEnum::Tracing_letters_finish_1, TraceSymbolsAudioEnum::Tracing_letters_finish_2}};
    std::vector<PositionedTraceSymbol> _levelData;

private:
    void OnSwipeReactionRequested(glm::vec2 position);
    void PlayMistake() { PlayMistakeSound(true); }
    void PlayLetterSound(int index);
    void OnShapesCompleted();
};

}  // namespace games::tracing
