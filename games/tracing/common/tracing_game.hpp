#pragma once
// What every tracing game does alike: the background environment it shows (chosen, kept and
// advanced with each completed level) with the guides that belong to it, the touch controller, the
// guide system and the pooled fire, the three hints (the demonstration, the hand along the stroke
// and the pulsing guide), and its sounds: the guide's while it is dragged, the mistakes, the voice.

#include "core/audio/audio_controller.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/tracing/common/guided_shape_system.hpp"
#include "games/tracing/common/tracing_game_steps.hpp"
#include "games/tracing/engine/shape_systems.hpp"
#include "games/tracing/engine/stroke_glyphs.hpp"

#include <memory>
#include <optional>
#include <string>

namespace games::tracing {

class TracingGame : public Game {
public:
    static void Fields(engine::FieldTable<TracingGame>& t);

    // The clip of a sound key in the pack: effects are the "TraceSymbols_" sounds of their names,
    // voice lines their own names, the digits' names the vocabulary's "Word_number_N" lines.
    static std::string ClipName(engine::EnumKey key, bool localized);

    // From the scene builder: the glyphs of the pack.
    void SetGlyphs(std::shared_ptr<const StrokeGlyphs> glyphs);
    // The content scene the game was read from: a background's pictures that it names too stay
    // with it when the background goes.
    void SetSceneKey(std::string key);

    // The demonstration: the guide traces the current stroke itself while the hand shows the way.
    virtual engine::Task<> ShowTutorialHelpAsync();
    // Ends the demonstration early, for games whose demonstration can be hidden.
    virtual engine::Task<> HideTutorialHelpAsync() { return engine::Task<>::Completed(); }
    // The hand along the stroke while the task is said again.
    engine::Task<> ShowFingerHelpAsync();
    engine::Task<> HideFingerHelpAsync();
    // The guide pulses, once the task has been said.
    engine::Task<> ShowCursorHelpAsync();
    engine::Task<> HideCursorHelpAsync();

    // The shape system the child traces through.
    virtual GuidedShapes& Guided() const = 0;
    // For players and tests.
    ShapeSystemBase& TracedShapes() const { return Guided().TracedSystem(); }
    bool IsChangingPath() const { return Guided().IsChangingPath(); }
    TracingTouchController* Touches() const { return _touchController.Raw(); }
    bool IsTracing() const;
    // The environment of the level: the game's stored one unless the game chooses otherwise.
    virtual EnvironmentType CurrentEnvironment() const {
        return _environments ? _environments->Current() : EnvironmentType::None;
    }
    PlayerSystem& Guides() const { return *_playerSystem; }
    engine::SceneObject* CurrentBackground() const { return _currentBackground.TryGet(); }

protected:
    // The game's class name keys its environment preference; a game without one keeps none.
    explicit TracingGame(std::string className) : _className(std::move(className)) {}

    // The environment preference, the touch controller, the fire and every guide of the game's
    // environments; then the game initializes its shape system.
    void InitializeGamePlay() override;
    // The three hints, bound to the game while it lives.
    void InitializeHelpers() override;
    // Whether the hint manager may hide the demonstration before its end.
    virtual bool CanHideTutorial() const { return false; }
    void OnDestroyed() override;

    // The level's environment: its guides shuffled and the first one to be used, its background
    // made behind the shapes.
    TracingEnvironmentData& SetUpEnvironment();
    void DestroyBackground();
    // Under the cross-level transition, once the game has destroyed the last level's background:
    // the last background scene's pictures go before the next one's (the environment's, chosen as
    // the last level completed) are decoded and made, so that the two are never held together and
    // the next level's first frame neither decodes nor sends them; then the masks read ahead for
    // the next level are made.
    engine::Task<> PrepareNextLevelAsync() override;
    void AdvanceEnvironment() {
        if (_environments) _environments->Advance();
    }
    // What the game asks the child to do, said at the start and by the hints.
    virtual engine::EnumKey InstructionVoice() const = 0;
    // A symbol's glyph as a shape to trace, in `look` (its track tinted as the environment asks);
    // its mask is taken from those read ahead (ReadMasksAhead), else read when the shape is made.
    std::shared_ptr<const ShapeTemplate> ShapeOf(const TracingSymbolData& symbol, const GlyphLook& look);
    // A level's symbols as shapes where they stand, capitals in one look and small letters in
    // another, their masks read ahead.
    std::vector<PositionedShapeData> ShapesOf(const std::vector<PositionedTraceSymbol>& symbols,
                                              const GlyphLook& capital, const GlyphLook& small);
    // The masks of the level about to be built begin to be read on the pack's decoding threads:
    // asked before the level's prologue, they are made while its transition covers the screen
    // (PrepareNextLevelAsync), and the shapes the level builds take them made.
    void ReadMasksAhead(const std::vector<PositionedTraceSymbol>& symbols);
    void ReadMasksAhead(const TracingSymbolData& symbol);
    // The level's prologue (LevelPrologueAsync), then the masks read ahead for it made: under the
    // transition's cover for a level after the first, in frames before the level is built for the
    // session's first. Awaited first in StartLevelAsync.
    engine::Task<> TracingPrologueAsync();
    // Input is let in once the guide stands still at the stroke to trace, unless the level already
    // ends (a demonstration traced its last stroke).
    engine::Task<> UnlockWhenGuideStandsAsync();
    // The level's end begins: input and hints off for good.
    void BeginLevelEnd();

    void OnSwipeStarted();
    // Once at a time, the guide's sound while the child drags it.
    void PlayDragSound(TraceSymbolsAudioEnum key);
    // A finger that left the guide: the error buzz and the next mistake sound in place of the drag
    // sound; the hint voice too when `stopHelpVoice`.
    void PlayMistakeSound(bool stopHelpVoice);

    // Waits for a stream's length, as a delay the game's leaving ends.
    static engine::Task<> WaitLength(engine::Ref<services::audio::IAudioStream> stream);

    // Authored.
    std::vector<EnvironmentType> _backgroundEnvironmentTypes;
    TracingEnvironmentsStorage _tracingEnvironmentsStorage;
    engine::Handle<TraceSymbolsParticlesSystem> _traceSymbolsParticlesSystem;
    engine::Handle<PlayerSystem> _playerSystem;

    std::shared_ptr<const StrokeGlyphs> _glyphs;
    std::shared_ptr<GlyphMasks> _masks;
    engine::Ref<TracingTouchController> _touchController;
    std::optional<TracingEnvironmentCycle> _environments;
    foundation::RandomList<TraceSymbolsAudioEnum> _mistakeSounds{
        {TraceSymbolsAudioEnum::Mistake_2, TraceSymbolsAudioEnum::Mistake_3, TraceSymbolsAudioEnum::Mistake_4,
         TraceSymbolsAudioEnum::Mistake_5}};
    HeldSound _playerAudioStream;
    HeldSound _helpAudioStream;
    engine::Handle<engine::SceneObject> _currentBackground;
    std::string _backgroundScene;  // the key of the scene the background was last read from
    std::string _aheadScene;       // read ahead for the next level's background, not read yet
    std::string _sceneKey;         // the game's own scene (SetSceneKey)
    std::optional<glm::vec4> _environmentTrackColor;
    // The child may trace: from the end of the intro to the start of the completion.
    bool _tracing = false;
    // From the last stroke traced to the next level's start.
    bool _levelEnding = false;

private:
    // The symbol's glyph; throws std::runtime_error when the stroke file has none.
    const StrokeGlyph& GlyphOf(const TracingSymbolData& symbol) const;
    // The background part of PrepareNextLevelAsync.
    engine::Task<> PrepareNextBackgroundAsync();

    std::string _className;
};

}  // namespace games::tracing
