#pragma once
// The heart of a lesson: the clip with its speech bubble, Tibo's invitation to try, a few seconds
// of listening with an equalizer that shows whether the child was heard, and Tibo's praise. The
// repeat button plays the lesson again from the clip; the close button ends the video content.

#include "engine/ui/button.hpp"
#include "engine/video/video_player.hpp"
#include "flows/screens/stateful_effects.hpp"
#include "flows/speech/speech_recognition_service.hpp"
#include "flows/transitions/transition_analytics.hpp"
#include "menu/pixtale/pixtale_screens.hpp"

namespace menu::pixtale {

// A clip of the content: the file the player reads. The content system reads it by its key
// (RegisterVideoClipReader).
class VideoClipAsset final : public engine::Object {
public:
    explicit VideoClipAsset(std::string path) : Path(std::move(path)) {}
    std::string Path;
};
void RegisterVideoClipReader();

class PixtaleVideoView final : public engine::Component {
public:
    engine::Handle<engine::VideoPlayer> _videoPlayer;
    engine::Handle<engine::RectTransform> _videoPlayerTransform;
    engine::Handle<engine::CanvasGroup> _videoGroup;
    // Where the clip moves aside; unset: it stays.
    engine::Handle<engine::RectTransform> _videoSideAnchor;
    std::vector<engine::Handle<engine::UiImage>> _bubbleImages;
    engine::Handle<engine::CanvasGroup> _bubbleRightGroup;
    engine::Handle<engine::CanvasGroup> _bubbleLeftGroup;
    engine::Handle<engine::SceneObject> _tiboRoot;
    flows::ComponentInterfaceReference<ITiboPerformer> _tiboPerformer;
    engine::Handle<engine::RectTransform> _tiboTransform;
    glm::vec2 _tiboHiddenOffset{0, -400};
    engine::Handle<engine::CanvasGroup> _equalizerGroup;
    engine::Handle<flows::screens::LifecycleStatefulEffects> _equalizerRecognized;
    engine::Handle<flows::screens::LifecycleStatefulEffects> _equalizerMute;
    engine::Handle<engine::Button> _repeatButton;
    engine::Handle<engine::CanvasGroup> _repeatButtonGroup;
    engine::Handle<engine::Button> _closeButton;
    std::string _enterAnimationId = "tibo_enter_2";
    std::string _listeningAnimationId = "tibo_listening";
    std::string _idleAnimationId = "tibo_idle_2";
    std::string _feedbackExitAnimationId = "tibo_feedback_exit_3";
    std::string _nowYouTryVoiceoverId = "now_you_try";
    std::string _niceJobVoiceoverId = "nice_job";
    float _videoMoveDurationSeconds = 0.4f;
    float _tiboEnterSlideSeconds = 0.35f;
    float _speechDetectionWindowSeconds = 2;
    float _listeningHoldSeconds = 5;
    float _fadeDurationSeconds = 0.25f;

    ITiboPerformer* Tibo() const { return _tiboPerformer.Value(); }
    // Seconds of the loaded clip; 0 without a player or a clip.
    float VideoLength() const;

    void ResetState();
    // Loads the clip and the small picture together; a cancellation by then leaves the player and
    // the bubbles alone. A failing load reaches the caller.
    engine::Task<> LoadContentAsync(std::string videoKey, std::string bubbleSpriteId, engine::CancellationToken token);
    engine::Task<> PlayVideoAsync(engine::CancellationToken token);
    engine::Task<> SwapBubbleSideAsync(engine::CancellationToken token);
    engine::Task<> MoveVideoToSideAsync(engine::CancellationToken token);
    engine::Task<> ShowTiboAsync(engine::CancellationToken token);
    engine::Task<> SetEqualizerVisibleAsync(bool visible, engine::CancellationToken token);
    engine::Task<> SetRepeatButtonVisibleAsync(bool visible, engine::CancellationToken token);
    engine::Task<> FadeOutAsync(engine::CancellationToken token);
    void PlayEqualizerMute();
    void PlayEqualizerRecognized();
    void StopVideo();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Task<> FadeAsync(engine::Handle<engine::CanvasGroup> group, float alpha, engine::CancellationToken token);
    void ReleaseContent();

    glm::vec2 _tiboShownPosition{0};
    glm::vec2 _videoInitialPosition{0};
    std::shared_ptr<services::assets::BaseAsset> _videoAsset;
    std::shared_ptr<services::assets::BaseAsset> _bubbleAsset;
};

class PixtaleVideoPresenter final : public PixtaleScreenPresenterBase {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;
    void Construct(engine::Ref<flows::screens::IScreenController> screen, engine::Ref<PixtaleVideoView> view,
                   engine::Ref<video::IVideoItemProvider> items,
                   engine::Ref<flows::services::IAudioService> audioService,
                   engine::Ref<flows::speech::ISpeechRecognitionService> speechService,
                   engine::Ref<flows::transitions::ISpeechRecognitionTransitionAnalyticsService> analytics);
    void Initialize() override;
    void Dispose() override;

protected:
    engine::Task<> RunAsync(engine::CancellationToken token) override;

private:
    engine::Task<> AttemptAsync(engine::CancellationToken token);
    engine::Task<std::optional<flows::speech::SpeechResult>> ListenAsync(engine::CancellationToken token);
    void OnRepeatClicked();
    void OnCloseClicked();

    engine::Ref<PixtaleVideoView> _view;
    engine::Ref<video::IVideoItemProvider> _items;
    engine::Ref<flows::services::IAudioService> _audio;
    engine::Ref<flows::speech::ISpeechRecognitionService> _speech;
    engine::Ref<flows::transitions::ISpeechRecognitionTransitionAnalyticsService> _analytics;
    std::optional<engine::CancellationSource> _restartCts;
    bool _closing = false;
    engine::ListenerId _repeatListener = 0, _closeListener = 0;
};

class PixtaleVideoPresenterInstaller final : public PixtalePresenterInstaller<PixtaleVideoView, PixtaleVideoPresenter> {
};

}  // namespace menu::pixtale
