#pragma once
// The letter tracing game: each level traces one letter, first its capital and then its small
// form, by dragging a guide along dotted strokes in the order and direction taught. The letter is
// named when the capital is done, a short celebration ends the level, and the background
// environment changes with every completed level.

#include "core/audio/audio_controller.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/game_base.hpp"
#include "games/tracing/common/two_trace_symbols_shape_system.hpp"

#include <memory>
#include <optional>

namespace games::tracing {

// The letters' names, voice lines of the vocabulary.
PELLO_ENUM(TraceLettersVoiceEnum, int32_t, None = 0, Letter_a_name = 1, Letter_b_name = 2, Letter_c_name = 3,
           Letter_d_name = 4, Letter_e_name = 5, Letter_f_name = 6, Letter_g_name = 7, Letter_h_name = 8,
           Letter_i_name = 9, Letter_j_name = 10, Letter_k_name = 11, Letter_l_name = 12, Letter_m_name = 13,
           Letter_n_name = 14, Letter_o_name = 15, Letter_p_name = 16, Letter_q_name = 17, Letter_r_name = 18,
           Letter_s_name = 19, Letter_t_name = 20, Letter_u_name = 21, Letter_v_name = 22, Letter_w_name = 23,
           Letter_x_name = 24, Letter_y_name = 25, Letter_z_name = 26, Letter_enye_name = 27)

class TraceLettersGame final : public Game {
public:
    static constexpr const char* ClassName = "GamePlayMechanics.Tracing.Controllers.TraceLettersGame";
    static constexpr const char* TutorialHelperId = "helper_move_finger_and_draw";
    static constexpr const char* FingerHelperId = "helper_move_finger_imitation_by_path";
    static constexpr const char* CursorHelperId = "helper_pulsation_cursor";

    static void Fields(engine::FieldTable<TraceLettersGame>& t);

    // From the scene builder: the audio controller and the glyphs of the pack.
    void SetSceneParts(engine::Handle<core::audio::AudioController> audio, std::shared_ptr<const StrokeGlyphs> glyphs);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    engine::Task<> ShowTutorialHelpAsync();
    engine::Task<> ShowFingerHelpAsync();
    engine::Task<> HideFingerHelpAsync();
    engine::Task<> ShowCursorHelpAsync();
    engine::Task<> HideCursorHelpAsync();

    // For players and tests.
    TwoTraceSymbolsShapeSystem& ShapeSystem() const { return *_shapeSystem; }
    TracingTouchController* Touches() const { return _touchController.Raw(); }
    bool IsTracing() const;
    EnvironmentType CurrentEnvironment() const {
        return _environments ? _environments->Current() : EnvironmentType::None;
    }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    AnalyticsParameters GetBaseLevelAnalyticsData() const override;
    void OnDestroyed() override;

private:
    engine::Task<> LevelProcessAsync(std::string levelId);
    void OnSwipeStarted();
    void OnSwipeReactionRequested(glm::vec2 position);
    void PlayMistake();
    void PlayLetterSound(int index);
    void OnShapesCompleted();
    void StopStream(engine::Ref<services::audio::IAudioStream>& stream);
    engine::Ref<services::audio::IAudioStream> PlayVoice(engine::EnumKey key);
    engine::Ref<services::audio::IAudioStream> PlayEffect(TraceSymbolsAudioEnum key);
    std::optional<engine::EnumKey> LetterVoice(size_t index);
    std::shared_ptr<const ShapeTemplate> ShapeOf(const PositionedTraceSymbol& symbol) const;

    // Authored.
    std::vector<EnvironmentType> _backgroundEnvironmentTypes;
    TracingEnvironmentsStorage _tracingEnvironmentsStorage;
    engine::AssetRef<MultipleTraceShapesLevelsStorage> _levelsStorage;
    engine::Handle<TraceSymbolsParticlesSystem> _traceSymbolsParticlesSystem;
    engine::Handle<PlayerSystem> _playerSystem;
    engine::Handle<TwoTraceSymbolsShapeSystem> _shapeSystem;
    GlyphLook _capitalLook;
    GlyphLook _smallLook;

    engine::Handle<core::audio::AudioController> _audio;
    std::shared_ptr<const StrokeGlyphs> _glyphs;
    engine::Ref<TracingTouchController> _touchController;
    std::optional<TracingEnvironmentCycle> _environments;
    foundation::RandomList<TraceSymbolsAudioEnum> _levelCompleteSounds{
        {TraceSymbolsAudioEnum::Tracing_letters_finish_1, TraceSymbolsAudioEnum::Tracing_letters_finish_2}};
    foundation::RandomList<TraceSymbolsAudioEnum> _mistakeSounds{
        {TraceSymbolsAudioEnum::Mistake_2, TraceSymbolsAudioEnum::Mistake_3, TraceSymbolsAudioEnum::Mistake_4,
         TraceSymbolsAudioEnum::Mistake_5}};
    std::vector<PositionedTraceSymbol> _levelData;
    engine::Ref<services::audio::IAudioStream> _playerAudioStream;
    engine::Ref<services::audio::IAudioStream> _helpAudioStream;
    engine::Handle<engine::SceneObject> _currentBackground;
    bool _tracing = false;
};

}  // namespace games::tracing
