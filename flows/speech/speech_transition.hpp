#pragma once
// Speech practice between games: a transition whose template plays a short video of a character
// saying something for the child to repeat, then listens for a while with an animated equalizer,
// then ticks, plays a reward sound and Tibo's invitation back to the game. The videos come in the
// order the settings give, then at random, never the one just shown; each showing counts towards
// the day's score of the transition's analytics. Every other audio controller of the scene is muted
// while it shows. The view is made of small components the controller drives.

#include "core/audio/audio_controller.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "flows/transitions/bridge_transition_host.hpp"
#include "flows/transitions/transition_analytics.hpp"
#include "flows/transitions/transition_context.hpp"
#include "flows/transitions/transition_settings.hpp"
#include "services/localization/localization_system.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class ParticleSystem;
class SceneObject;
class VideoPlayer;
template <class T>
class FieldTable;
class TypeRegistry;
}  // namespace engine

namespace ui::buttons {
class EffectExecutor;
}

namespace ui::tools {
class Equalizer;
}

namespace flows::screens {
class ButtonClickableView;
}

namespace flows::speech {

struct SpeechTransitionViewSettings final : transitions::TransitionViewSettings {
    std::vector<::services::localization::Language> VideoAvailableLanguages;
    std::vector<std::string> VideoIdsOrdered;

    // Makes the transition settings reader choose this kind where "VideoIdsOrdered" is present.
    static void Register();
};

// Which video a showing plays and how many showings today has seen, kept in the preferences.
class SpeechVideoOrder final {
public:
    static constexpr std::string_view LastOrderedIndexKey = "speech_last_ordered_index";
    static constexpr std::string_view LastPlayedIdKey = "speech_last_played_id";
    static constexpr std::string_view DailyShowScoreKey = "speech_daily_show_score";
    static constexpr std::string_view LastShowDateKey = "speech_last_show_date";

    // The next id in the given order until every one was shown, then one at random that is not
    // the last one shown (the first when there is no other). Stored as the last one played.
    // Throws std::logic_error "Speech transition requires at least one video id." for none.
    static std::string ChooseNext(const std::vector<std::string>& ids);
    // Counts a showing on the local day of `now`, starting again from 1 on a new day; the count.
    static int CountShowing(std::chrono::system_clock::time_point now);
};

// Makes the equalizer's bars jump at a fixed rhythm until stopped.
class ManualEqualizerController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ManualEqualizerController>& t);
    engine::Handle<ui::tools::Equalizer> _equalizer;
    float _playAnimationIn = 0.25f;

    // Replaces a running loop; ends without an error when stopped.
    engine::Task<> PlayAsync();
    void Stop();
    bool IsPlaying() const noexcept { return _cts.has_value(); }

protected:
    void OnDestroyed() override { Stop(); }

private:
    std::optional<engine::CancellationSource> _cts;
};

class ListeningView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ListeningView>& t);
    engine::Handle<ui::buttons::EffectExecutor> _viewShowAnimation;
    engine::Handle<ui::buttons::EffectExecutor> _viewHideAnimation;
    engine::Handle<ManualEqualizerController> _equalizerController;
    engine::Handle<ui::buttons::EffectExecutor> _dotListeningEffectExecutor;
    engine::Handle<engine::SceneObject> _listeningTextContainer;

    void Show();
    // Runs the hide animation; the object stays active.
    void Hide();
    void Play();
    void Stop();
    void SetListeningTextActive(bool active);
};

class TickView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<TickView>& t);
    engine::Handle<ui::buttons::EffectExecutor> _showEffect;
    void Show();
};

class VideoContainerView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<VideoContainerView>& t);
    engine::Handle<ui::buttons::EffectExecutor> _moveEffect;
    engine::Handle<engine::VideoPlayer> _videoPlayer;
    engine::Handle<engine::CanvasGroup> _videoCanvasGroup;

    // Ends once the player has the clip's first picture; cancelled when the view is destroyed.
    // Fails as the player does for a clip it cannot read.
    engine::Task<> PrepareAsync(std::string videoPath);
    // From the first frame to the clip's end; cancelled when the view is destroyed.
    engine::Task<> PlayAsync();
    void Move();
};

class SpeechTransitionScreenView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SpeechTransitionScreenView>& t);
    float _closeButtonShowDelay = 2;
    float ShowDuration = 0.5f;
    float HideDuration = 0.5f;
    float RecordFor = 5;
    engine::Handle<engine::CanvasGroup> RootCanvasGroup;
    engine::Handle<flows::speech::ListeningView> ListeningView;
    engine::Handle<flows::speech::TickView> TickView;
    engine::Handle<engine::SceneObject> RecordedParticles;
    engine::Handle<flows::speech::VideoContainerView> VideoContainerView;
    engine::Handle<screens::ButtonClickableView> CloseButton;
    engine::Handle<screens::ButtonClickableView> RestartVideoButton;

    // At once without a root canvas group.
    engine::Task<> FadeInAsync();
    engine::Task<> FadeOutAsync();
    // Enables the close button after its delay.
    engine::Task<> ShowCloseButtonAsync();
};

// Reads a speech video's file by its key ("Speech/Videos/<language>/<id>"); fails for a key that
// has none.
using SpeechVideoLoader = std::function<engine::Task<std::string>(std::string key)>;

class SpeechTransitionScreenController final : public transitions::ITransitionController, public engine::IDisposable {
public:
    using Contracts = engine::ContractList<transitions::ITransitionController, engine::IDisposable>;
    static constexpr std::string_view VideosFolder = "Speech/Videos";
    static constexpr float RewardPauseSeconds = 2;

    // Throws std::invalid_argument naming "screenView", "localizationSystem", "audioController",
    // "transitionAnalyticsService" or "splitTestService" for a missing one, "loadVideo" for no
    // loader, and std::invalid_argument "Expected SpeechTransitionViewSettings but got <type>"
    // (parameter "Settings") for other view settings. Chooses the video at once.
    void Construct(engine::Ref<SpeechTransitionScreenView> screenView, transitions::TransitionContext context,
                   std::shared_ptr<::services::localization::ILocalizationSystem> localizationSystem,
                   engine::Handle<core::audio::AudioController> audioController,
                   engine::Ref<transitions::ITransitionAnalyticsService> transitionAnalyticsService,
                   engine::Ref<transitions::ITransitionSplitTestService> splitTestService, SpeechVideoLoader loadVideo);
    ~SpeechTransitionScreenController() override;

    engine::Task<> ShowAsync() override;
    // Until the child has finished or closed, then the ended event.
    engine::Task<> WaitAsync() override;
    engine::Task<> HideAsync() override;
    void Dispose() override;

    const std::string& CurrentVideoId() const noexcept { return _currentVideoId; }
    ::services::localization::Language VideoLanguage() const noexcept { return _language; }
    int Score() const noexcept { return _score; }

private:
    engine::Task<> ShowStepsAsync(engine::CancellationToken token);
    engine::Task<> PlayVideoLoopAsync(engine::CancellationToken token);
    // True when the recording finished, false for a restart.
    engine::Task<bool> ListenAsync(engine::CancellationToken token);
    void OnRestart();
    void OnClose();
    void MuteOthers();
    void UnmuteOthers();
    void SetButtonsEnabled(bool enabled);

    engine::Ref<SpeechTransitionScreenView> _view;
    transitions::TransitionContext _context;
    std::shared_ptr<::services::localization::ILocalizationSystem> _localizationSystem;
    engine::Handle<core::audio::AudioController> _audioController;
    engine::Ref<transitions::ITransitionAnalyticsService> _analytics;
    engine::Ref<transitions::ITransitionSplitTestService> _splitTest;
    SpeechVideoLoader _loadVideo;
    std::shared_ptr<const SpeechTransitionViewSettings> _viewSettings;
    std::vector<engine::Handle<core::audio::AudioController>> _disabledAudioControllers;
    std::string _videoPath;
    bool _isUserFinished = false;
    bool _isRestarting = false;
    ::services::localization::Language _language = ::services::localization::Language::English;
    std::string _currentVideoId;
    int _score = 0;
    std::optional<engine::CancellationSource> _cts;
    std::vector<std::pair<screens::ButtonClickableView*, engine::ListenerId>> _buttons;
};

class SpeechTransitionControllerScreenInstaller final : public BridgeInstaller {
public:
    engine::Handle<SpeechTransitionScreenView> _screenView;
    engine::Handle<core::audio::AudioController> _audioController;
    engine::Handle<engine::SceneObject> _root;
    // Where the videos are read from; when empty, the loader bound in the container.
    SpeechVideoLoader _loadVideo;

    static bool IsViewValid(const engine::Handle<SpeechTransitionScreenView>& view) { return view.IsAlive(); }
    static bool IsAudioControllerValid(const engine::Handle<core::audio::AudioController>& audio) {
        return audio.IsAlive();
    }

protected:
    // Throws std::invalid_argument "[<installer>] Contains invalid SpeechTransitionScreenView" or
    // "... Contains invalid AudioController", and for no video loader.
    void InstallBindings() override;
};

void RegisterSpeechTransitionTypes(engine::TypeRegistry& registry);

}  // namespace flows::speech
