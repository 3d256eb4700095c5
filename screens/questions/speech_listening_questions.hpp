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
#include <stdexcept>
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

// What the listening questions share: the recognizer, initialised once and let go (stopped and
// disposed) when the question completes in any way or goes; every text it hears, kept in order;
// the replays; and the maps the coordinator adds to its shown and completed events.
template <class TView>
class SpeechListeningController : public QuestionController<TView, VideoQuestionSettings>,
                                  public IQuestionAnalyticsContainer {
    using Base = QuestionController<TView, VideoQuestionSettings>;

public:
    static constexpr const char* AnswerListKey = "answer_list";
    static constexpr const char* Answer0Key = "answer_0";
    static constexpr const char* SoundLevelKey = "sound_level";

    // Throws std::invalid_argument "speechRecognitionController" for none.
    SpeechListeningController(TView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                              std::shared_ptr<games::ISpeechRecognitionController> speechRecognition,
                              PlaybackVolumes volumes)
        : Base(view, std::move(format)),
          _speechRecognitionController(std::move(speechRecognition)),
          _volumes(std::move(volumes)) {
        if (!_speechRecognitionController) throw std::invalid_argument("speechRecognitionController");
    }
    ~SpeechListeningController() override {
        *_alive = false;
        StopRecognition();
    }

    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override {
        Base::Initialize(settings);
        _restartVideoCount = 0;
        _recognisedSpeechAnswers.clear();
    }
    // Left in any way (next word, skip, back), the microphone is let go.
    void Complete() override {
        StopRecognition();
        Base::Complete();
    }
    const Parameters& ShownAnalytics() const override { return _shownAnalytics; }
    const Parameters& CompletedAnalytics() const override { return _completedAnalytics; }

protected:
    // After the base's, the recognizer is followed: each text heard is kept, then OnSpeechHeard.
    void SubscribeEvents() override {
        Base::SubscribeEvents();
        if (!_speechListener)
            _speechListener =
                _speechRecognitionController->SpeechResultReceived().Add(this, [this](const std::string& text) {
                    _recognisedSpeechAnswers.push_back(text);
                    OnSpeechHeard();
                });
    }
    void UnSubscribeEvents() override {
        Base::UnSubscribeEvents();
        if (_speechListener) _speechRecognitionController->SpeechResultReceived().Remove(_speechListener);
        _speechListener = 0;
    }
    // A text was heard and kept.
    virtual void OnSpeechHeard() = 0;

    games::ISpeechRecognitionController& Recognition() const { return *_speechRecognitionController; }
    // Initialises the recognizer unless it already is for this question.
    void StartRecognition() {
        if (!_recognitionStarted) _speechRecognitionController->Initialize();
        _recognitionStarted = true;
    }
    // Stops and disposes the recognizer, when it was started.
    void StopRecognition() {
        if (!_recognitionStarted) return;
        _recognitionStarted = false;
        _speechRecognitionController->StopListening();
        _speechRecognitionController->Dispose();
    }
    // Reads the level the question was heard at and lets the microphone go; the completed map
    // then holds what was heard, the replays and that level, or `unheard` in each of the three
    // when the recognizer cannot listen now or `unheardAnyway`. Whether it was `unheard`.
    bool RecordAnswers(const char* unheard, bool unheardAnyway = false) {
        const float level = _volumes.Level();
        StopRecognition();
        _completedAnalytics = Parameters::object();
        if (unheard && (unheardAnyway || !_speechRecognitionController->IsSpeechAvailable())) {
            for (const char* key : {AnswerListKey, Answer0Key, SoundLevelKey}) _completedAnalytics[key] = unheard;
            return true;
        }
        _completedAnalytics[AnswerListKey] = _recognisedSpeechAnswers;
        _completedAnalytics[Answer0Key] = _restartVideoCount;
        _completedAnalytics[SoundLevelKey] = level;
        return false;
    }

    std::vector<std::string> _recognisedSpeechAnswers;
    int _restartVideoCount = 0;
    Parameters _shownAnalytics, _completedAnalytics;
    // False once the controller goes: an answer to a permission asked earlier is then dropped.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

private:
    std::shared_ptr<games::ISpeechRecognitionController> _speechRecognitionController;
    PlaybackVolumes _volumes;
    bool _recognitionStarted = false;
    engine::ListenerId _speechListener = 0;
};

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

class SpeechPractiseVideoController final : public SpeechListeningController<SpeechPractiseVideoQuestionView> {
public:
    static constexpr float ListeningSeconds = 7;

    // Throws std::invalid_argument for a missing recognizer or UI context.
    SpeechPractiseVideoController(SpeechPractiseVideoQuestionView* view,
                                  std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                  menu::entry::MenuBackgroundMusicPlayer* music,
                                  std::shared_ptr<games::ISpeechRecognitionController> speechRecognition,
                                  PlaybackVolumes volumes, ui::core::IUIContext* uiContext, std::string from);
    ~SpeechPractiseVideoController() override;

    // Left in any way, the listening window ends too.
    void Complete() override;

protected:
    void InitializeView() override;
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;
    void RequestComplete() override;
    void OnSpeechHeard() override;

private:
    void StartRecognitionAndPlay();
    engine::Task<> ListeningWindowAsync(engine::CancellationToken token);
    void CancelWindow();
    void OnRestart();

    menu::entry::MenuBackgroundMusicPlayer* _menuBackgroundMusicPlayer;
    ui::core::IUIContext* _uiContext;
    std::string _from;
    std::optional<engine::CancellationSource> _afterVideoCts;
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

class SpeechSoundListeningController final : public SpeechListeningController<SpeechSoundListeningQuestionView> {
public:
    static constexpr const char* Answer1Key = "answer_1";
    static constexpr const char* ItemNameKey = "item_name";

    SpeechSoundListeningController(SpeechSoundListeningQuestionView* view,
                                   std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                   std::shared_ptr<games::ISpeechRecognitionController> speechRecognition,
                                   PlaybackVolumes volumes);

    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;

    // The tap hint shows after the first sound of a run only; for tests.
    static void ResetHelperShown() { _helperShown = false; }

protected:
    void InitializeView() override;
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;
    void RequestComplete() override;
    void OnSpeechHeard() override;

private:
    void StartRepeatPhase();

    std::string _saySoundAnswer;
    static inline bool _helperShown = false;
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

class SpeechVideoListeningController final : public SpeechListeningController<SpeechVideoListeningQuestionView> {
public:
    static constexpr const char* ItemNameKey = "item_name";

    // Throws std::invalid_argument for a missing recognizer or UI context.
    SpeechVideoListeningController(SpeechVideoListeningQuestionView* view,
                                   std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                   menu::entry::MenuBackgroundMusicPlayer* music,
                                   std::shared_ptr<games::ISpeechRecognitionController> speechRecognition,
                                   PlaybackVolumes volumes, ui::core::IUIContext* uiContext, std::string from);

    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;

protected:
    void InitializeView() override;
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;
    void RequestComplete() override;
    void OnSpeechHeard() override;

private:
    void StartRepeatPhase();

    menu::entry::MenuBackgroundMusicPlayer* _menuBackgroundMusicPlayer;
    ui::core::IUIContext* _uiContext;
    std::string _from;
};

void RegisterSpeechListeningTypes(engine::TypeRegistry& registry);

}  // namespace screens::questions
