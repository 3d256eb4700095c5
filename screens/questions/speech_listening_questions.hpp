#pragma once
// The speech practice questions that listen while the child repeats: a word's video followed by a
// seven-second listening window (practice), an animal's picture card and sound that the child
// imitates (sound listening), and a word's video that the child repeats once the parent taps
// continue (video listening). Nothing
// said is judged: every text heard moves an equalizer and is kept for the question's completed
// event, with the number of replays and the level the child heard it at. A question whose video or
// sound cannot be had completes at once, its failure logged, so that the flow never waits on it.

#include "engine/data/asset_ref.hpp"
#include "engine/tasks/cancellation.hpp"
#include "games/framework/speech/speech_recognition.hpp"
#include "screens/questions/question_controller.hpp"
#include "screens/questions/question_view.hpp"

#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class SceneObject;
class TypeRegistry;
class UiImage;
class UiRawImage;
class UiText;
class VideoPlayer;
struct VideoAsset;
}  // namespace engine

namespace integrations {
class ISystemVolume;
}

namespace ui::buttons {
class UIButton;
}

namespace ui::core {
class IUIContext;
}

namespace ui::tools {
class Equalizer;
class VideoController;
}  // namespace ui::tools

namespace menu::entry {
class MenuBackgroundMusicPlayer;
}

namespace screens::questions {

class OpenSettingsView;

// The two volumes a sound is heard at: the device's media stream and the app's sounds.
struct PlaybackVolumes {
    std::shared_ptr<integrations::ISystemVolume> system;
    std::function<float()> sounds;

    // 0 unless either is above 0.01, then the smaller; a volume not given reads 0.
    float Level() const;
};

// Plays one video behind its first frame and reports its end, or that it cannot be had.
engine::Task<> PlayVideoOrReportAsync(engine::Handle<ui::tools::VideoController> controller,
                                      std::function<void(const std::string& failure)> failed);

class SpeechPractiseVideoQuestionView : public QuestionView {
public:
    struct VideoViewSettings {
        static void Fields(engine::FieldTable<VideoViewSettings>& t);
        glm::vec4 BgElementsColor{0, 0, 0, 0};
        glm::vec4 InactiveArrowColor{0, 0, 0, 0};
        glm::vec4 ActiveArrowColor{1, 1, 1, 1};
        engine::AssetRef<engine::VideoAsset> VideoClip;
        std::string FirstFrameSprite;
    };
    static void Fields(engine::FieldTable<SpeechPractiseVideoQuestionView>& t);

    std::vector<VideoViewSettings> _videoViewSettings;
    std::vector<engine::Handle<engine::UiImage>> _videoElementImages;
    engine::Handle<engine::UiImage> _arrowImage;
    engine::Handle<engine::VideoPlayer> _videoPlayer;
    engine::Handle<engine::UiImage> _firstVideoFrame;
    engine::Handle<ui::tools::VideoController> _videoController;
    engine::Handle<engine::SceneObject> _listeningPartContainer;
    engine::Handle<engine::SceneObject> _savedPartContainer;
    engine::Handle<engine::Button> _nextWordButton;
    engine::Handle<engine::Button> _restartVideoButton;
    engine::Handle<engine::UiText> _videoNumberText;
    engine::Handle<ui::tools::Equalizer> _equalizer;
    engine::Handle<OpenSettingsView> _informationPopup;

    engine::Event<> RestartVideoClicked;
    engine::Event<> NextWordClicked;
    engine::Event<> VideoFinishedPlaying;
    engine::Event<> MaybeLaterClickedOnSettingsView;
    // The word's video cannot be had: the text tells why.
    engine::Event<std::string> VideoFailed;

    // Throws std::out_of_range "<index> is out of _videoViewSettings range." for an index outside.
    void ShowVideoView(int index);
    virtual void PlayVideo();
    void ActivateListeningPart();
    void ActiveSavedPart();
    void SpeechRecognitionInputChanged();
    void OpenSettingsView();

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    const VideoViewSettings* _currentVideoViewSettings = nullptr;
    std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerId>> _clicks;
    engine::ListenerId _popupLater = 0, _videoEnded = 0;
};

class SpeechPractiseVideoController final
    : public QuestionController<SpeechPractiseVideoQuestionView, VideoQuestionSettings>,
      public IQuestionAnalyticsContainer {
public:
    static constexpr const char* AnswerListKey = "answer_list";
    static constexpr const char* Answer0Key = "answer_0";
    static constexpr const char* SoundLevelKey = "sound_level";
    static constexpr float ListeningSeconds = 7;

    // Throws std::invalid_argument for a missing recognizer or UI context.
    SpeechPractiseVideoController(SpeechPractiseVideoQuestionView* view,
                                  std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                  menu::entry::MenuBackgroundMusicPlayer* music,
                                  std::shared_ptr<games::ISpeechRecognitionController> speechRecognition,
                                  PlaybackVolumes volumes, ui::core::IUIContext* uiContext, std::string from);
    ~SpeechPractiseVideoController() override;

    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;
    // Left in any way (next word, skip, back), the window ends and the microphone is let go.
    void Complete() override;
    const Parameters& ShownAnalytics() const override { return _shownAnalytics; }
    const Parameters& CompletedAnalytics() const override { return _completedAnalytics; }

protected:
    void InitializeView() override;
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;
    void RequestComplete() override;

private:
    void StartRecognition();
    void StopListening();
    engine::Task<> ListeningWindowAsync(engine::CancellationToken token);
    void CancelWindow();
    void OnRestart();

    menu::entry::MenuBackgroundMusicPlayer* _menuBackgroundMusicPlayer;
    std::shared_ptr<games::ISpeechRecognitionController> _speechRecognitionController;
    PlaybackVolumes _volumes;
    ui::core::IUIContext* _uiContext;
    std::string _from;
    std::vector<std::string> _recognisedSpeechAnswers;
    int _restartVideoCount = 0;
    std::optional<engine::CancellationSource> _afterVideoCts;
    bool _recognitionStarted = false;
    Parameters _shownAnalytics, _completedAnalytics;
    std::vector<engine::ListenerId> _listeners;
    engine::ListenerId _speechListener = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The animal's card: its picture and colours, its sound and its name, and a tap hint.
class SpeechSoundCardComponent final : public engine::Component {
public:
    struct SoundCardViewSettings {
        static void Fields(engine::FieldTable<SoundCardViewSettings>& t);
        std::string ItemId;
        glm::vec4 ViewBackgroundColor{0, 0, 0, 0};
        glm::vec4 CardBackgroundColor{0, 0, 0, 0};
        std::string Sprite;
        engine::AssetRef<engine::AudioClip> AnimalSoundClip;
        engine::AssetRef<engine::AudioClip> AnimalNameClip;
    };
    static void Fields(engine::FieldTable<SpeechSoundCardComponent>& t);

    std::vector<SoundCardViewSettings> _cardSettings;
    engine::Handle<engine::AudioSource> _audioSource;
    engine::Handle<engine::UiImage> _viewBackground;
    engine::Handle<engine::UiImage> _cardBackground;
    engine::Handle<engine::UiImage> _cardImage;
    engine::Handle<engine::Button> _cardButton;
    engine::Handle<engine::UiText> _cardNumberText;
    engine::Handle<ui::buttons::UIButton> _repeatButton;
    engine::Handle<engine::SceneObject> _helperObject;
    float _helperDuration = 2;

    engine::Event<> SoundPlaybackCompleted;
    engine::Event<> CardTapped;
    engine::Event<> RepeatClicked;
    // The card's sound cannot be had: the text tells why.
    engine::Event<std::string> SoundFailed;

    // Throws std::out_of_range "<index> is out of range." for an index outside the cards.
    void Setup(int index);
    void SetRepeatInteractable(bool interactable);
    // Throws std::out_of_range as Setup does.
    const std::string& GetItemId(int index) const;
    void PlayAnimalSound();
    void PlayNameSound();
    void ShowHelper();
    void StopSounds();

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Task<> PlayAnimalSoundAsync(int clip);
    engine::Task<> ShowHelperAsync();

    const SoundCardViewSettings* _currentSettings = nullptr;
    engine::ListenerId _cardClick = 0, _repeatClick = 0;
    // Ends the wait of an animal sound that a later one replaced.
    int _clip = 0;
};

// Switches the listening and repeating objects and moves the equalizer.
class SpeechListeningComponent final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SpeechListeningComponent>& t);
    engine::Handle<engine::SceneObject> _container;
    engine::Handle<ui::tools::Equalizer> _equalizer;
    engine::Handle<engine::SceneObject> _listeningState;
    engine::Handle<engine::SceneObject> _repeatState;

    void ActivateListening();
    void ActivateRepeat();
    void OnSubsequentSpeechReceived();
};

class SpeechSoundListeningQuestionView final : public QuestionView {
public:
    static void Fields(engine::FieldTable<SpeechSoundListeningQuestionView>& t);
    engine::Handle<SpeechSoundCardComponent> _soundComponent;
    engine::Handle<SpeechListeningComponent> _listeningComponent;
    engine::Handle<ui::buttons::UIButton> _yesButton;
    engine::Handle<ui::buttons::UIButton> _notButton;
    bool _skipListening = false;
    float _continueButtonClickDelay = 0;

    engine::Event<> CardTapped;
    engine::Event<> SoundPlaybackCompleted;
    engine::Event<> RestartClicked;
    engine::Event<> ContinueForPermissionClicked;
    engine::Event<> YesClicked;
    engine::Event<> NoClicked;
    engine::Event<std::string> SoundFailed;

    void SetupSound(int index);
    const std::string& GetSoundItemId(int index) const;
    void PlayAnimalSound();
    void PlayNameSound();
    void StopSounds();
    void ShowHelper();
    void SetActionsInteractable(bool interactable);
    void ActivateListeningState();
    void ActivateRepeatState();
    void OnSubsequentSpeechReceived();

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    void ContinueClicked() override;

private:
    SpeechSoundCardComponent& Card() const;
    std::vector<engine::ListenerId> _cardListeners;
    std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerId>> _clicks;
};

class SpeechSoundListeningController final
    : public QuestionController<SpeechSoundListeningQuestionView, VideoQuestionSettings>,
      public IQuestionAnalyticsContainer {
public:
    static constexpr const char* AnswerListKey = "answer_list";
    static constexpr const char* Answer0Key = "answer_0";
    static constexpr const char* Answer1Key = "answer_1";
    static constexpr const char* SoundLevelKey = "sound_level";
    static constexpr const char* ItemNameKey = "item_name";

    SpeechSoundListeningController(SpeechSoundListeningQuestionView* view,
                                   std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                   std::shared_ptr<games::ISpeechRecognitionController> speechRecognition,
                                   PlaybackVolumes volumes);
    ~SpeechSoundListeningController() override;

    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;
    // Left in any way, the microphone is let go.
    void Complete() override;
    const Parameters& ShownAnalytics() const override { return _shownAnalytics; }
    const Parameters& CompletedAnalytics() const override { return _completedAnalytics; }

    // The tap hint shows after the first sound of a run only; for tests.
    static void ResetHelperShown() { _helperShown = false; }

protected:
    void InitializeView() override;
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;
    void RequestComplete() override;

private:
    void StartRepeatPhase();
    void StopListening();

    std::shared_ptr<games::ISpeechRecognitionController> _speechRecognitionController;
    PlaybackVolumes _volumes;
    std::vector<std::string> _recognisedSpeechAnswers;
    std::string _saySoundAnswer;
    int _restartVideoCount = 0;
    bool _recognitionStarted = false;
    static inline bool _helperShown = false;
    Parameters _shownAnalytics, _completedAnalytics;
    std::vector<engine::ListenerId> _listeners;
    engine::ListenerId _speechListener = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// A word's video for the child to repeat, with its number and replay button.
class SpeechVideoComponent final : public engine::Component {
public:
    struct VideoViewSettings {
        static void Fields(engine::FieldTable<VideoViewSettings>& t);
        std::string ItemId;
        engine::AssetRef<engine::VideoAsset> VideoClip;
        std::string FirstFrameSprite;
    };
    static void Fields(engine::FieldTable<SpeechVideoComponent>& t);

    std::vector<VideoViewSettings> _videoViewSettings;
    engine::Handle<engine::VideoPlayer> _videoPlayer;
    engine::Handle<ui::tools::VideoController> _videoController;
    engine::Handle<engine::UiText> _videoNumberText;
    engine::Handle<ui::buttons::UIButton> _restartButton;

    engine::Event<> VideoFinished;
    engine::Event<> RestartClicked;
    // The video cannot be had: the text tells why.
    engine::Event<std::string> VideoFailed;

    // Throws std::out_of_range "<index> is out of range." for an index outside the videos.
    void Setup(int index);
    void SetRestartButtonInteractable(bool interactable);
    const std::string& GetItemId(int index) const;
    void Play();
    void Stop();

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::ListenerId _restartClick = 0, _ended = 0;
};

class SpeechVideoListeningQuestionView final : public QuestionView {
public:
    static void Fields(engine::FieldTable<SpeechVideoListeningQuestionView>& t);
    engine::Handle<SpeechVideoComponent> _videoComponent;
    engine::Handle<SpeechListeningComponent> _listeningComponent;
    engine::Handle<OpenSettingsView> _settingsView;
    engine::Handle<engine::Button> _nextWordButton;
    bool _skipSpeechPermissionLogic = false;
    bool _skipListetningPart = false;
    static constexpr float SkipListeningSeconds = 0.3f;

    bool SkipSpeechPermissionLogic() const noexcept { return _skipSpeechPermissionLogic; }

    engine::Event<> VideoFinished;
    engine::Event<> RestartClicked;
    engine::Event<> NextWordClicked;
    engine::Event<> MaybeLaterClicked;
    engine::Event<> ContinueForPermissionClicked;
    engine::Event<std::string> VideoFailed;

    void SetupVideo(int index);
    const std::string& GetVideoItemId(int index) const;
    void PlayVideo();
    void StopVideo();
    void SetActionsInteractable(bool interactable);
    void ActivateListeningState();
    void ActivateRepeatState();
    void OnSubsequentSpeechReceived();
    void OpenSettingsView();

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    void ContinueClicked() override;

private:
    SpeechVideoComponent& Video() const;
    std::vector<engine::ListenerId> _videoListeners;
    std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerId>> _clicks;
    engine::ListenerId _popupLater = 0;
};

class SpeechVideoListeningController final
    : public QuestionController<SpeechVideoListeningQuestionView, VideoQuestionSettings>,
      public IQuestionAnalyticsContainer {
public:
    static constexpr const char* AnswerListKey = "answer_list";
    static constexpr const char* Answer0Key = "answer_0";
    static constexpr const char* ItemNameKey = "item_name";
    static constexpr const char* SoundLevelKey = "sound_level";

    // Throws std::invalid_argument for a missing recognizer or UI context.
    SpeechVideoListeningController(SpeechVideoListeningQuestionView* view,
                                   std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                   menu::entry::MenuBackgroundMusicPlayer* music,
                                   std::shared_ptr<games::ISpeechRecognitionController> speechRecognition,
                                   PlaybackVolumes volumes, ui::core::IUIContext* uiContext, std::string from);
    ~SpeechVideoListeningController() override;

    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;
    // Left in any way, the microphone is let go.
    void Complete() override;
    const Parameters& ShownAnalytics() const override { return _shownAnalytics; }
    const Parameters& CompletedAnalytics() const override { return _completedAnalytics; }

protected:
    void InitializeView() override;
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;
    void RequestComplete() override;

private:
    void StartRepeatPhase();
    void StopListening();

    menu::entry::MenuBackgroundMusicPlayer* _menuBackgroundMusicPlayer;
    std::shared_ptr<games::ISpeechRecognitionController> _speechRecognitionController;
    PlaybackVolumes _volumes;
    ui::core::IUIContext* _uiContext;
    std::string _from;
    std::vector<std::string> _recognisedSpeechAnswers;
    int _restartVideoCount = 0;
    bool _recognitionStarted = false;
    Parameters _shownAnalytics, _completedAnalytics;
    std::vector<engine::ListenerId> _listeners;
    engine::ListenerId _speechListener = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

void RegisterSpeechListeningTypes(engine::TypeRegistry& registry);

}  // namespace screens::questions
