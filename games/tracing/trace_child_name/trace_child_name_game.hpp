#pragma once
// The child traces its own name, taken from its profile. First each letter in turn comes down from
// the row at the top, grows, is traced with the guide and named, and goes back; then the whole row
// comes to the middle and the child traces every letter again while grass or leaves grow along the
// strokes. At the end the app spells the name, asks the child to say it, and celebrates. A name
// with nothing to trace (digits only, another script) takes the child back to the menu.

#include "core/play_counters/letters_storage.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/speech/speech_recognition.hpp"
#include "games/tracing/common/letter_voices.hpp"
#include "games/tracing/common/tracing_game.hpp"
#include "games/tracing/common/word_with_second_phase_shape_system.hpp"
#include "games/tracing/trace_child_name/child_name_letters.hpp"

#include <memory>
#include <optional>

namespace games::tracing {

PELLO_ENUM(TraceChildNameAudioEnum, int32_t, Background_music_32 = 0, Tap_7 = 1, Lets_learn_to_spell_your_name = 2,
           Tap_4 = 3, Rocket_4 = 4, Earth_pour = 5, Portal_open = 6, Portal_close = 7, Mistake_4 = 8, Mistake_5 = 9,
           Tap_8 = 10, Repeat_after_me = 11, Now_its_you_turn = 12, Win_7 = 13, Move_tubule = 14, Win_9 = 15)

// One language's alphabet, upper case in order, as the letters' voices follow it.
struct TraceChildNameAlphabet {
    Language Language = Language::English;
    std::string Alphabet;
    static void Fields(engine::FieldTable<TraceChildNameAlphabet>& t);
};

class TraceChildNameGame final : public TracingGame {
public:
    static constexpr const char* ClassName = "GamePlayMechanics.Tracing.Controllers.TraceChildNameGame";
    static constexpr float RowHeight = 1.34f;        // world units of the tallest letter in the top row
    static constexpr float TopRowMargins = 1.5f;     // world units the top row leaves free beyond the layout's
    static constexpr float TopRowAspect = 4.0f / 3;  // the widest screen shape whose width the top row takes
    static constexpr float TracedLetterScale = 1.2f;
    static constexpr float TallLetter = 1.3f;  // world units from which a letter's growth is bounded
    static constexpr float ListeningTime = 5;

    TraceChildNameGame() : TracingGame(ClassName) {}
    static void Fields(engine::FieldTable<TraceChildNameGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    // The letters of a name as shape records, capital or small as the name writes them.
    std::vector<PositionedShapeData> GetTracingLettersShapeData(const std::string& name);

    // The task is said as the guide traces the current stroke itself; hiding it stops the guide.
    engine::Task<> ShowTutorialHelpAsync() override;
    engine::Task<> HideTutorialHelpAsync() override;

    // For players and tests.
    WordWithSecondPhaseShapeSystem& ShapeSystem() const { return *_shapeSystem; }
    GuidedShapes& Guided() const override { return *_shapeSystem; }
    const std::vector<NameLetter>& Letters() const noexcept { return _letters; }

protected:
    engine::EnumKey InstructionVoice() const override {
        return engine::EnumKey(TraceSymbolsAudioEnum::Follow_the_stars_and_trace_the_letter);
    }
    bool CanHideTutorial() const override { return true; }
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    AnalyticsParameters GetBaseLevelAnalyticsData() const override;
    void OnDestroyed() override;

private:
    engine::Task<> StartProcessAsync(LevelRef levelData);
    engine::Task<> StartAppearanceAnimationAsync();
    engine::Task<> FirstPhaseStepAsync();
    engine::Task<> StartSecondPhaseAsync();
    engine::Task<> SecondPhaseStepAsync();
    engine::Task<> ShapeCompletedSequenceAsync();
    engine::Task<> LevelEndAsync();
    engine::Task<> ListenAsync();

    void OnPathCompleted();
    void OnFingerDown();
    void SwipeInterrupted();
    void PlayMistake();
    void OnSwipeReactionRequested(glm::vec2 position);
    void PlayConfettiSound();
    void OnShapeCompleted(int index);
    void OnShapesCompleted();
    void OnScaledUp();
    void OnScaledDown();

    engine::SceneObject* FingerParticles() const;
    ShapeView* Letter(int index) const;
    std::optional<engine::EnumKey> LetterVoice(int index) const;

    // Authored.
    std::vector<TraceChildNameAlphabet> _alphabets;
    std::vector<engine::Handle<PlayerAnimation>> _playerAnimations;
    engine::AssetRef<MultipleTraceShapesLevelsStorage> _levelsStorage;
    engine::Handle<WordWithSecondPhaseShapeSystem> _shapeSystem;
    engine::AssetRef<engine::Sprite> _shapeFillSprite;
    engine::Handle<engine::SceneObject> _groundParticles;
    std::vector<engine::Handle<engine::SceneObject>> _confettiPrefabs;
    engine::Handle<engine::SceneObject> _shapesPlaceHolder;
    engine::Handle<engine::SceneObject> _topShapesPosition;
    engine::Handle<engine::SceneObject> _centerShapesPosition;
    GlyphLook _capitalLook;
    GlyphLook _smallLook;

    std::shared_ptr<ISpeechRecognitionController> _speechRecognitionController;
    std::optional<core::play_counters::LettersStorage> _lettersStorage;
    foundation::RandomList<TraceChildNameAudioEnum> _nameMistakeSounds{
        {TraceChildNameAudioEnum::Mistake_4, TraceChildNameAudioEnum::Mistake_5}};
    foundation::RandomList<TraceChildNameAudioEnum> _winSounds{
        {TraceChildNameAudioEnum::Win_7, TraceChildNameAudioEnum::Win_9}};
    std::vector<NameLetter> _letters;
    std::vector<PositionedTraceSymbol> _levelData;
    HeldSound _traceAudioStream;
    std::optional<SpeechResult> _speechResult;
    std::string _word;
    int _currentLetterIndex = 0;
    int _completedLetters = 0;  // in this scene, to tell a letter the demonstration finished
    bool _firstPhase = true;
    glm::vec3 _activeShapeStartPosition{0};
    glm::vec3 _activeShapeStartScale{1};
};

}  // namespace games::tracing
