#pragma once
// The digit tracing game: each level traces one digit. The guide flies in, the digit grows in and
// the child drags the guide along its dotted strokes; the traced part shows a picture. When the
// digit is done the guide flies away, the digit is named, the child is praised and the digit jumps
// before the next level. The background environment changes with every completed level.

#include "games/elements/effects/win_celebration.hpp"
#include "games/tracing/common/single_trace_symbol_shape_system.hpp"
#include "games/tracing/common/tracing_game.hpp"

namespace games::tracing {

class TraceNumbersGame final : public TracingGame {
public:
    static constexpr const char* ClassName = "GamePlayMechanics.Tracing.Controllers.TraceNumbersGame";

    TraceNumbersGame() : TracingGame(ClassName) {}
    static void Fields(engine::FieldTable<TraceNumbersGame>& t);

    engine::Task<> StartLevelAsync(LevelRef level) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    engine::Task<> ShowTutorialHelpAsync() override;

    SingleTraceSymbolShapeSystem& ShapeSystem() const { return *_singleTraceSymbolShapeSystem; }
    GuidedShapes& Guided() const override { return *_singleTraceSymbolShapeSystem; }

protected:
    engine::EnumKey InstructionVoice() const override {
        return engine::EnumKey(TraceSymbolsAudioEnum::Follow_the_stars_and_trace_the_numberes);
    }
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void OnDestroyed() override;

private:
    engine::Task<> LevelProcessAsync(LevelRef level);
    engine::Task<> FinalAnimationSequenceAsync();
    void SubscribeGameEvents();
    void UnSubscribeGameEvents();
    void OnSwipeReactionRequested(glm::vec2 position);
    void PlayMistake() { PlayMistakeSound(false); }
    void OnShapeCompleted();

    // Authored.
    engine::AssetRef<SingleTraceShapeLevelsStorage> _numbersStorage;
    engine::Handle<SingleTraceSymbolShapeSystem> _singleTraceSymbolShapeSystem;
    // Confetti from the win sound to the digit's jump.
    engine::Handle<effects::WinCelebration> _winCelebration;
    GlyphLook _digitLook;

    TracingSymbolData _levelData;
};

}  // namespace games::tracing
