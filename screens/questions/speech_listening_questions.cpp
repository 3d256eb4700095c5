#include "screens/questions/speech_listening_questions.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sound/audio_clip.hpp"
#include "engine/sound/audio_source.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/video/video_player.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/store_review/system_volume.hpp"
#include "menu/entry/menu_music.hpp"
#include "screens/questions/question_view_modules.hpp"
#include "screens/questions/speech_practice_questions.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/core/ui_context.hpp"
#include "ui/tools/equalizer.hpp"
#include "ui/tools/video_controllers.hpp"

#include <algorithm>
#include <stdexcept>

namespace screens::questions {
namespace {

constexpr const char* NoAnswer = "(none)";

void SendCannotHearKid() {
    integrations::Statistic::Send("information_pop_up",
                                  {{"type", "cant_hear_kid"}, {"message", "we_cannot_hear_your_kid"}});
}

void LogMissingMedia(const std::string& what, const std::string& failure) {
    foundation::DevLog::LogError(foundation::LogTags::UI(), "Speech practice: " + what +
                                                                " cannot play, so the "
                                                                "question goes on: " +
                                                                failure);
}

void ShowListening(engine::Handle<engine::SceneObject>& object, bool shown) {
    if (auto* found = object.TryGet(); found && found->ActiveSelf() != shown) found->SetActive(shown);
}

void SetButtonInteractable(engine::Handle<engine::Button>& button, bool interactable) {
    if (auto* found = button.TryGet()) found->SetInteractable(interactable);
}

}  // namespace

float PlaybackVolumes::Level() const {
    const float device = system ? system->Volume() : 0.0f;
    const float app = sounds ? sounds() : 0.0f;
    if (device <= 0.01f && app <= 0.01f) return 0;
    return std::min(device, app);
}

engine::Task<> PlayVideoOrReportAsync(engine::Handle<ui::tools::VideoController> controller,
                                      std::function<void(const std::string& failure)> failed) {
    auto* video = controller.TryGet();
    if (!video) co_return;
    engine::Handle<engine::VideoPlayer> player = video->videoPlayer;
    std::string failure;
    if (!player) {
        failure = "no video player";
    } else if (player->Path().empty()) {
        failure = "no video";
    } else {
        try {
            co_await player->PrepareAsync();
        } catch (const engine::TaskCancelledError&) {
            throw;
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }
    if (!failure.empty()) {
        // Told a frame later, once whoever asked for the video follows its view.
        co_await engine::NextFrame();
        failed(failure);
        co_return;
    }
    if (auto* live = controller.TryGet()) live->Play(true);
}

// ---- The practice video ----

void SpeechPractiseVideoQuestionView::VideoViewSettings::Fields(engine::FieldTable<VideoViewSettings>& t) {
    t.Add("BgElementsColor", &VideoViewSettings::BgElementsColor);
    t.Add("InactiveArrowColor", &VideoViewSettings::InactiveArrowColor);
    t.Add("ActiveArrowColor", &VideoViewSettings::ActiveArrowColor);
    t.Add("VideoClip", &VideoViewSettings::VideoClip);
    t.Add("FirstFrameSprite", &VideoViewSettings::FirstFrameSprite);
}

void SpeechPractiseVideoQuestionView::Fields(engine::FieldTable<SpeechPractiseVideoQuestionView>& t) {
    t.Inherit<QuestionView>();
    t.Add("videoViewSettings", &SpeechPractiseVideoQuestionView::_videoViewSettings);
    t.Add("videoElementImages", &SpeechPractiseVideoQuestionView::_videoElementImages);
    t.Add("arrowImage", &SpeechPractiseVideoQuestionView::_arrowImage);
    t.Add("videoPlayer", &SpeechPractiseVideoQuestionView::_videoPlayer);
    t.Add("firstVideoFrame", &SpeechPractiseVideoQuestionView::_firstVideoFrame);
    t.Add("videoController", &SpeechPractiseVideoQuestionView::_videoController);
    t.Add("listeningPartContainer", &SpeechPractiseVideoQuestionView::_listeningPartContainer);
    t.Add("savedPartContainer", &SpeechPractiseVideoQuestionView::_savedPartContainer);
    t.Add("nextWordButton", &SpeechPractiseVideoQuestionView::_nextWordButton);
    t.Add("restartVideoButton", &SpeechPractiseVideoQuestionView::_restartVideoButton);
    t.Add("videoNumberText", &SpeechPractiseVideoQuestionView::_videoNumberText);
    t.Add("equalizer", &SpeechPractiseVideoQuestionView::_equalizer);
    t.Add("informationPopup", &SpeechPractiseVideoQuestionView::_informationPopup);
}

void SpeechPractiseVideoQuestionView::SubscribeEvents() {
    QuestionView::SubscribeEvents();
    if (auto* popup = _informationPopup.TryGet())
        _popupLater = popup->LaterButtonClicked.Add(this, [this] { MaybeLaterClickedOnSettingsView.Raise(); });
    if (auto* video = _videoController.TryGet())
        _videoEnded = video->VideoFinished.Add(this, [this] { VideoFinishedPlaying.Raise(); });
    auto follow = [this](engine::Handle<engine::Button>& handle, engine::Event<>& raised) {
        if (auto* button = handle.TryGet())
            _clicks.emplace_back(handle, button->Clicked.Add(this, [&raised] { raised.Raise(); }));
    };
    follow(_nextWordButton, NextWordClicked);
    follow(_restartVideoButton, RestartVideoClicked);
}

void SpeechPractiseVideoQuestionView::UnsubscribeEvents() {
    QuestionView::UnsubscribeEvents();
    if (auto* popup = _informationPopup.TryGet(); popup && _popupLater) popup->LaterButtonClicked.Remove(_popupLater);
    if (auto* video = _videoController.TryGet(); video && _videoEnded) video->VideoFinished.Remove(_videoEnded);
    _popupLater = _videoEnded = 0;
    for (auto& [button, listener] : _clicks)
        if (auto* live = button.TryGet()) live->Clicked.Remove(listener);
    _clicks.clear();
}

void SpeechPractiseVideoQuestionView::ShowVideoView(int index) {
    if (index < 0 || index >= static_cast<int>(_videoViewSettings.size()))
        throw std::out_of_range(std::to_string(index) + " is out of _videoViewSettings range.");
    if (auto* number = _videoNumberText.TryGet())
        number->SetText(std::to_string(index + 1) + "/" + std::to_string(_videoViewSettings.size()));
    _currentVideoViewSettings = &_videoViewSettings[static_cast<size_t>(index)];
    const auto& current = *_currentVideoViewSettings;
    if (auto* arrow = _arrowImage.TryGet()) arrow->color = current.InactiveArrowColor;
    for (auto& image : _videoElementImages)
        if (auto* found = image.TryGet()) found->color = current.BgElementsColor;
    SetButtonInteractable(_restartVideoButton, false);
    if (auto* video = _videoController.TryGet()) {
        if (current.VideoClip) video->SetVideo(current.VideoClip.Get());
        video->SetFirstFrameSprite(current.FirstFrameSprite);
    } else if (auto* first = _firstVideoFrame.TryGet(); first && !current.FirstFrameSprite.empty()) {
        first->SetPicture(current.FirstFrameSprite);
    }
    if (auto* equalizer = _equalizer.TryGet()) equalizer->SetAnimationActive(false);
    if (auto* skip = SkipButton()) skip->Owner().SetActive(true);
    ShowListening(_listeningPartContainer, false);
    ShowListening(_savedPartContainer, false);
}

void SpeechPractiseVideoQuestionView::PlayVideo() {
    engine::Handle<SpeechPractiseVideoQuestionView> self(this);
    PlayVideoOrReportAsync(_videoController, [self](const std::string& failure) {
        if (auto* view = self.TryGet()) view->VideoFailed.Raise(failure);
    }).Forget();
}

void SpeechPractiseVideoQuestionView::ActivateListeningPart() {
    if (auto* equalizer = _equalizer.TryGet()) equalizer->SetAnimationActive(true);
    ShowListening(_listeningPartContainer, true);
    SetButtonInteractable(_restartVideoButton, true);
    if (auto* arrow = _arrowImage.TryGet(); arrow && _currentVideoViewSettings)
        arrow->color = _currentVideoViewSettings->ActiveArrowColor;
}

void SpeechPractiseVideoQuestionView::ActiveSavedPart() {
    ShowListening(_savedPartContainer, true);
    ShowListening(_listeningPartContainer, false);
    SetButtonInteractable(_restartVideoButton, false);
    if (auto* arrow = _arrowImage.TryGet(); arrow && _currentVideoViewSettings)
        arrow->color = _currentVideoViewSettings->InactiveArrowColor;
    if (auto* skip = SkipButton()) skip->Owner().SetActive(false);
}

void SpeechPractiseVideoQuestionView::SpeechRecognitionInputChanged() {
    if (auto* equalizer = _equalizer.TryGet()) equalizer->InputValueChanged();
}

void SpeechPractiseVideoQuestionView::OpenSettingsView() {
    if (auto* popup = _informationPopup.TryGet()) popup->Show();
}

SpeechPractiseVideoController::SpeechPractiseVideoController(
    SpeechPractiseVideoQuestionView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format,
    menu::entry::MenuBackgroundMusicPlayer* music,
    std::shared_ptr<games::ISpeechRecognitionController> speechRecognition, PlaybackVolumes volumes,
    ui::core::IUIContext* uiContext, std::string from)
    : SpeechListeningController(view, std::move(format), std::move(speechRecognition), std::move(volumes)),
      _menuBackgroundMusicPlayer(music),
      _uiContext(uiContext),
      _from(std::move(from)) {
    if (!_uiContext) throw std::invalid_argument("uiContext");
}

SpeechPractiseVideoController::~SpeechPractiseVideoController() { CancelWindow(); }

void SpeechPractiseVideoController::Complete() {
    CancelWindow();
    SpeechListeningController::Complete();
}

void SpeechPractiseVideoController::StartRecognitionAndPlay() {
    StartRecognition();
    if (auto* view = View()) view->PlayVideo();
}

void SpeechPractiseVideoController::InitializeView() {
    SpeechListeningController::InitializeView();
    auto* view = View();
    view->ShowVideoView(Settings().ActiveVideoNumber);
    if (Recognition().IsSpeechAvailable()) {
        StartRecognitionAndPlay();
        return;
    }
    RequestSpeechPermissions(
        [this](integrations::PermissionStatus microphone, integrations::PermissionStatus speech) {
            using integrations::PermissionStatus;
            if (microphone == PermissionStatus::Authorized && speech == PermissionStatus::Authorized) {
                StartRecognitionAndPlay();
                return;
            }
            if (auto* shown = View()) shown->OpenSettingsView();
            SendCannotHearKid();
        },
        _alive);
}

engine::Task<> SpeechPractiseVideoController::ListeningWindowAsync(engine::CancellationToken token) {
    engine::Handle<engine::Object> self(this);
    co_await engine::Delay(ListeningSeconds);
    if (!self || token.IsCancelled()) co_return;
    Recognition().StopListening();
    if (auto* view = View()) view->ActiveSavedPart();
}

void SpeechPractiseVideoController::CancelWindow() {
    if (_afterVideoCts) _afterVideoCts->Cancel();
    _afterVideoCts.reset();
}

void SpeechPractiseVideoController::OnRestart() {
    Recognition().StopListening();
    if (auto* view = View()) {
        view->ShowVideoView(Settings().ActiveVideoNumber);
        view->PlayVideo();
    }
    ++_restartVideoCount;
    CancelWindow();
}

void SpeechPractiseVideoController::OnSpeechHeard() {
    if (auto* view = View()) view->SpeechRecognitionInputChanged();
}

void SpeechPractiseVideoController::SubscribeEvents() {
    SpeechListeningController::SubscribeEvents();
    auto* view = View();
    if (!view) return;
    view->VideoFinishedPlaying.Add(this, [this] {
        CancelWindow();
        _afterVideoCts.emplace();
        Recognition().StartListening();
        if (auto* shown = View()) shown->ActivateListeningPart();
        ListeningWindowAsync(_afterVideoCts->Token()).Forget();
    });
    view->RestartVideoClicked.Add(this, [this] { OnRestart(); });
    view->NextWordClicked.Add(this, [this] { RequestComplete(); });
    view->MaybeLaterClickedOnSettingsView.Add(this, [this] { RequestComplete(); });
    view->VideoFailed.Add(this, [this](const std::string& failure) {
        LogMissingMedia("the word's video", failure);
        RequestComplete();
    });
}

void SpeechPractiseVideoController::UnSubscribeEvents() {
    SpeechListeningController::UnSubscribeEvents();
    if (auto* view = View()) {
        view->VideoFinishedPlaying.RemoveAll(this);
        view->RestartVideoClicked.RemoveAll(this);
        view->NextWordClicked.RemoveAll(this);
        view->MaybeLaterClickedOnSettingsView.RemoveAll(this);
        view->VideoFailed.RemoveAll(this);
    }
}

void SpeechPractiseVideoController::RequestComplete() {
    CancelWindow();
    const bool unheard = RecordAnswers(NoAnswer);
    SpeechListeningController::RequestComplete();
    if (unheard) ReturnToCurrentWindow(*_uiContext, _from, _menuBackgroundMusicPlayer);
}

// ---- The sound card ----

void SpeechSoundCardComponent::SoundCardViewSettings::Fields(engine::FieldTable<SoundCardViewSettings>& t) {
    t.Add("ItemId", &SoundCardViewSettings::ItemId);
    t.Add("ViewBackgroundColor", &SoundCardViewSettings::ViewBackgroundColor);
    t.Add("CardBackgroundColor", &SoundCardViewSettings::CardBackgroundColor);
    t.Add("Sprite", &SoundCardViewSettings::Sprite);
    t.Add("AnimalSoundClip", &SoundCardViewSettings::AnimalSoundClip);
    t.Add("AnimalNameClip", &SoundCardViewSettings::AnimalNameClip);
}

void SpeechSoundCardComponent::Fields(engine::FieldTable<SpeechSoundCardComponent>& t) {
    t.Add("cardSettings", &SpeechSoundCardComponent::_cardSettings);
    t.Add("audioSource", &SpeechSoundCardComponent::_audioSource);
    t.Add("viewBackground", &SpeechSoundCardComponent::_viewBackground);
    t.Add("cardBackground", &SpeechSoundCardComponent::_cardBackground);
    t.Add("cardImage", &SpeechSoundCardComponent::_cardImage);
    t.Add("cardButton", &SpeechSoundCardComponent::_cardButton);
    t.Add("cardNumberText", &SpeechSoundCardComponent::_cardNumberText);
    t.Add("repeatButton", &SpeechSoundCardComponent::_repeatButton);
    t.Add("helperObject", &SpeechSoundCardComponent::_helperObject);
    t.Add("helperDuration", &SpeechSoundCardComponent::_helperDuration);
}

void SpeechSoundCardComponent::OnStarted() {
    if (auto* card = _cardButton.TryGet())
        _cardClick = card->Clicked.Add(this, [this] {
            PlayNameSound();
            CardTapped.Raise();
        });
    if (auto* repeat = _repeatButton.TryGet())
        _repeatClick = repeat->Clicked.Add(this, [this] { RepeatClicked.Raise(); });
}

void SpeechSoundCardComponent::OnDestroyed() {
    if (auto* card = _cardButton.TryGet(); card && _cardClick) card->Clicked.Remove(_cardClick);
    if (auto* repeat = _repeatButton.TryGet(); repeat && _repeatClick) repeat->Clicked.Remove(_repeatClick);
    _cardClick = _repeatClick = 0;
}

void SpeechSoundCardComponent::Setup(int index) {
    if (index < 0 || index >= static_cast<int>(_cardSettings.size()))
        throw std::out_of_range(std::to_string(index) + " is out of range.");
    _currentSettings = &_cardSettings[static_cast<size_t>(index)];
    if (auto* card = _cardBackground.TryGet()) card->color = _currentSettings->CardBackgroundColor;
    if (auto* background = _viewBackground.TryGet()) background->color = _currentSettings->ViewBackgroundColor;
    if (auto* image = _cardImage.TryGet()) image->SetPicture(_currentSettings->Sprite);
    if (auto* number = _cardNumberText.TryGet())
        number->SetText(std::to_string(index + 1) + "/" + std::to_string(_cardSettings.size()));
    SetRepeatInteractable(false);
    if (auto* helper = _helperObject.TryGet()) helper->SetActive(false);
}

void SpeechSoundCardComponent::SetRepeatInteractable(bool interactable) {
    if (auto* repeat = _repeatButton.TryGet()) {
        repeat->SetInteractable(interactable);
        repeat->SetSelected(false);
    }
}

const std::string& SpeechSoundCardComponent::GetItemId(int index) const {
    if (index < 0 || index >= static_cast<int>(_cardSettings.size()))
        throw std::out_of_range(std::to_string(index) + " is out of range.");
    return _cardSettings[static_cast<size_t>(index)].ItemId;
}

void SpeechSoundCardComponent::PlayAnimalSound() { PlayAnimalSoundAsync(++_clip).Forget(); }

// The name replaces what plays on the source; an animal sound's wait then ends with the name.
void SpeechSoundCardComponent::PlayNameSound() {
    auto* source = _audioSource.TryGet();
    if (_currentSettings && source && _currentSettings->AnimalNameClip)
        source->Play(engine::ObjectOf(_currentSettings->AnimalNameClip));
}

engine::Task<> SpeechSoundCardComponent::PlayAnimalSoundAsync(int clip) {
    engine::Handle<SpeechSoundCardComponent> self(this);
    auto* source = _audioSource.TryGet();
    if (!_currentSettings || !source) co_return;
    const auto& asset = _currentSettings->AnimalSoundClip;
    if (!asset) {
        // Without its sound the card would wait for ever: the question is told instead, a frame
        // later, once it follows the card.
        co_await engine::NextFrame();
        if (!self) co_return;
        SoundFailed.Raise("the sound '" + asset.Name() + "' of the card '" + _currentSettings->ItemId +
                          "' is not in the content");
        co_return;
    }
    source->Play(engine::ObjectOf(asset));
    co_await engine::Until([self, clip] {
        auto* card = self.TryGet();
        return !card || card->_clip != clip || !card->_audioSource || !card->_audioSource->IsPlaying();
    });
    if (!self || _clip != clip) co_return;
    SetRepeatInteractable(true);
    SoundPlaybackCompleted.Raise();
}

void SpeechSoundCardComponent::StopSounds() {
    if (auto* source = _audioSource.TryGet()) source->Stop();
}

void SpeechSoundCardComponent::ShowHelper() { ShowHelperAsync().Forget(); }

engine::Task<> SpeechSoundCardComponent::ShowHelperAsync() {
    engine::Handle<SpeechSoundCardComponent> self(this);
    auto* helper = _helperObject.TryGet();
    if (!helper) co_return;
    engine::Handle<engine::SceneObject> hint(helper);
    helper->SetActive(true);
    helper->GetTransform().SetLocalScale(glm::vec3(1));
    auto pulse = engine::DoScale(helper->GetTransform(), glm::vec3(0.8f), 0.45f);
    pulse->SetEase(engine::Ease::InQuad).SetLoops(engine::Tween::EndlessLoops, engine::LoopType::Yoyo);
    pulse->SetTarget(*helper);
    co_await engine::Delay(_helperDuration);
    pulse->Kill();
    if (!self || !hint) co_return;
    hint->GetTransform().SetLocalScale(glm::vec3(1));
    hint->SetActive(false);
}

// ---- The listening part ----

void SpeechListeningComponent::Fields(engine::FieldTable<SpeechListeningComponent>& t) {
    t.Add("container", &SpeechListeningComponent::_container);
    t.Add("equalizer", &SpeechListeningComponent::_equalizer);
    t.Add("listeningState", &SpeechListeningComponent::_listeningState);
    t.Add("repeatState", &SpeechListeningComponent::_repeatState);
}

void SpeechListeningComponent::ActivateListening() {
    ShowListening(_container, false);
    if (auto* equalizer = _equalizer.TryGet()) equalizer->SetAnimationActive(false);
    ShowListening(_listeningState, true);
    ShowListening(_repeatState, false);
}

void SpeechListeningComponent::ActivateRepeat() {
    ShowListening(_container, true);
    if (auto* equalizer = _equalizer.TryGet()) equalizer->SetAnimationActive(true);
    ShowListening(_listeningState, false);
    ShowListening(_repeatState, true);
}

void SpeechListeningComponent::OnSubsequentSpeechReceived() {
    if (auto* equalizer = _equalizer.TryGet()) equalizer->InputValueChanged();
}

// ---- The sound-listening view ----

void SpeechSoundListeningQuestionView::Fields(engine::FieldTable<SpeechSoundListeningQuestionView>& t) {
    t.Inherit<QuestionView>();
    t.Add("soundComponent", &SpeechSoundListeningQuestionView::_soundComponent);
    t.Add("listeningComponent", &SpeechSoundListeningQuestionView::_listeningComponent);
    t.Add("yesButton", &SpeechSoundListeningQuestionView::_yesButton);
    t.Add("notButton", &SpeechSoundListeningQuestionView::_notButton);
    t.Add("skipListening", &SpeechSoundListeningQuestionView::_skipListening);
    t.Add("continueButtonClickDelay", &SpeechSoundListeningQuestionView::_continueButtonClickDelay);
}

SpeechSoundCardComponent& SpeechSoundListeningQuestionView::Card() const { return _soundComponent.Get(); }

void SpeechSoundListeningQuestionView::SubscribeEvents() {
    QuestionView::SubscribeEvents();
    if (auto* card = _soundComponent.TryGet())
        _cardListeners = {
            card->SoundPlaybackCompleted.Add(this, [this] { SoundPlaybackCompleted.Raise(); }),
            card->CardTapped.Add(this, [this] { CardTapped.Raise(); }),
            card->RepeatClicked.Add(this, [this] { RestartClicked.Raise(); }),
            card->SoundFailed.Add(this, [this](const std::string& failure) { SoundFailed.Raise(failure); })};
    auto follow = [this](engine::Handle<ui::buttons::UIButton>& handle, engine::Event<>& raised) {
        if (auto* button = handle.TryGet())
            _clicks.emplace_back(engine::Handle<engine::Button>(button),
                                 button->Clicked.Add(this, [&raised] { raised.Raise(); }));
    };
    follow(_yesButton, YesClicked);
    follow(_notButton, NoClicked);
}

void SpeechSoundListeningQuestionView::UnsubscribeEvents() {
    QuestionView::UnsubscribeEvents();
    if (auto* card = _soundComponent.TryGet(); card && _cardListeners.size() == 4) {
        card->SoundPlaybackCompleted.Remove(_cardListeners[0]);
        card->CardTapped.Remove(_cardListeners[1]);
        card->RepeatClicked.Remove(_cardListeners[2]);
        card->SoundFailed.Remove(_cardListeners[3]);
    }
    _cardListeners.clear();
    for (auto& [button, listener] : _clicks)
        if (auto* live = button.TryGet()) live->Clicked.Remove(listener);
    _clicks.clear();
}

void SpeechSoundListeningQuestionView::ContinueClicked() {
    ContinueForPermissionClicked.Raise();
    if (!_skipListening) return;
    engine::Handle<SpeechSoundListeningQuestionView> self(this);
    foundation::CoroutineRunner::Invoke(_continueButtonClickDelay, [self] {
        if (auto* view = self.TryGet()) view->QuestionView::ContinueClicked();
    }).Forget();
}

void SpeechSoundListeningQuestionView::SetupSound(int index) { Card().Setup(index); }
const std::string& SpeechSoundListeningQuestionView::GetSoundItemId(int index) const { return Card().GetItemId(index); }
void SpeechSoundListeningQuestionView::PlayAnimalSound() { Card().PlayAnimalSound(); }
void SpeechSoundListeningQuestionView::PlayNameSound() { Card().PlayNameSound(); }
void SpeechSoundListeningQuestionView::StopSounds() { Card().StopSounds(); }
void SpeechSoundListeningQuestionView::ShowHelper() { Card().ShowHelper(); }

void SpeechSoundListeningQuestionView::SetActionsInteractable(bool interactable) {
    auto set = [interactable](engine::Button* button) {
        if (!button) return;
        button->SetInteractable(interactable);
        if (auto* ui = dynamic_cast<ui::buttons::UIButton*>(button)) ui->SetSelected(false);
    };
    set(ContinueButton());
    set(_yesButton.TryGet());
    set(_notButton.TryGet());
}

void SpeechSoundListeningQuestionView::ActivateListeningState() {
    if (auto* button = ContinueButton()) button->Owner().SetActive(true);
    for (auto* answer : {_yesButton.TryGet(), _notButton.TryGet()})
        if (answer) answer->Owner().SetActive(false);
    if (auto* listening = _listeningComponent.TryGet()) listening->ActivateListening();
}

void SpeechSoundListeningQuestionView::ActivateRepeatState() {
    if (auto* button = ContinueButton()) button->Owner().SetActive(false);
    for (auto* answer : {_yesButton.TryGet(), _notButton.TryGet()})
        if (answer) answer->Owner().SetActive(true);
    if (auto* listening = _listeningComponent.TryGet()) listening->ActivateRepeat();
}

void SpeechSoundListeningQuestionView::OnSubsequentSpeechReceived() {
    if (auto* listening = _listeningComponent.TryGet()) listening->OnSubsequentSpeechReceived();
}

// ---- The sound-listening controller ----

SpeechSoundListeningController::SpeechSoundListeningController(
    SpeechSoundListeningQuestionView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format,
    std::shared_ptr<games::ISpeechRecognitionController> speechRecognition, PlaybackVolumes volumes)
    : SpeechListeningController(view, std::move(format), std::move(speechRecognition), std::move(volumes)) {}

void SpeechSoundListeningController::InitializeView() {
    SpeechListeningController::InitializeView();
    auto* view = View();
    view->SetupSound(Settings().ActiveVideoNumber);
    view->SetActionsInteractable(false);
    view->ActivateListeningState();
    view->PlayAnimalSound();
}

void SpeechSoundListeningController::Initialize(const std::shared_ptr<QuestionSettings>& settings) {
    SpeechListeningController::Initialize(settings);
    _saySoundAnswer.clear();
    _shownAnalytics = Parameters::object();
    _shownAnalytics[ItemNameKey] = View()->GetSoundItemId(Settings().ActiveVideoNumber);
}

void SpeechSoundListeningController::StartRepeatPhase() {
    StartRecognition();
    Recognition().StartListening();
    if (auto* view = View()) {
        view->ActivateRepeatState();
        view->StopSounds();
    }
}

void SpeechSoundListeningController::OnSpeechHeard() {
    if (auto* view = View()) view->OnSubsequentSpeechReceived();
}

void SpeechSoundListeningController::SubscribeEvents() {
    SpeechListeningController::SubscribeEvents();
    auto* view = View();
    if (!view) return;
    view->SoundPlaybackCompleted.Add(this, [this] {
        auto* shown = View();
        if (!shown) return;
        shown->SetActionsInteractable(true);
        if (!_helperShown) {
            _helperShown = true;
            shown->ShowHelper();
        }
    });
    view->ContinueForPermissionClicked.Add(this, [this] {
        if (Recognition().IsSpeechAvailable()) {
            StartRepeatPhase();
            return;
        }
        // Refused or not, the child's turn comes: the recognizer then hears nothing.
        RequestSpeechPermissions(
            [this](integrations::PermissionStatus, integrations::PermissionStatus) { StartRepeatPhase(); }, _alive);
    });
    view->RestartClicked.Add(this, [this] {
        Recognition().StopListening();
        if (auto* shown = View()) {
            shown->SetupSound(Settings().ActiveVideoNumber);
            shown->SetActionsInteractable(true);
            shown->ActivateListeningState();
            shown->PlayAnimalSound();
        }
        ++_restartVideoCount;
    });
    view->YesClicked.Add(this, [this] {
        _saySoundAnswer = "yes";
        RequestComplete();
    });
    view->NoClicked.Add(this, [this] {
        _saySoundAnswer = "not_yet";
        RequestComplete();
    });
    view->SoundFailed.Add(this, [this](const std::string& failure) {
        LogMissingMedia("the card's sound", failure);
        RequestComplete();
    });
}

void SpeechSoundListeningController::UnSubscribeEvents() {
    SpeechListeningController::UnSubscribeEvents();
    if (auto* view = View()) {
        view->SoundPlaybackCompleted.RemoveAll(this);
        view->ContinueForPermissionClicked.RemoveAll(this);
        view->RestartClicked.RemoveAll(this);
        view->YesClicked.RemoveAll(this);
        view->NoClicked.RemoveAll(this);
        view->SoundFailed.RemoveAll(this);
    }
}

void SpeechSoundListeningController::RequestComplete() {
    RecordAnswers(nullptr);
    _completedAnalytics[ItemNameKey] = _shownAnalytics.value(ItemNameKey, "");
    if (!_saySoundAnswer.empty()) _completedAnalytics[Answer1Key] = _saySoundAnswer;
    SpeechListeningController::RequestComplete();
}

// ---- The video to repeat ----

void SpeechVideoComponent::VideoViewSettings::Fields(engine::FieldTable<VideoViewSettings>& t) {
    t.Add("ItemId", &VideoViewSettings::ItemId);
    t.Add("VideoClip", &VideoViewSettings::VideoClip);
    t.Add("FirstFrameSprite", &VideoViewSettings::FirstFrameSprite);
}

void SpeechVideoComponent::Fields(engine::FieldTable<SpeechVideoComponent>& t) {
    t.Add("videoViewSettings", &SpeechVideoComponent::_videoViewSettings);
    t.Add("videoPlayer", &SpeechVideoComponent::_videoPlayer);
    t.Add("videoController", &SpeechVideoComponent::_videoController);
    t.Add("videoNumberText", &SpeechVideoComponent::_videoNumberText);
    t.Add("restartButton", &SpeechVideoComponent::_restartButton);
}

void SpeechVideoComponent::OnStarted() {
    if (auto* restart = _restartButton.TryGet())
        _restartClick = restart->Clicked.Add(this, [this] { RestartClicked.Raise(); });
    if (auto* video = _videoController.TryGet())
        _ended = video->VideoFinished.Add(this, [this] {
            SetRestartButtonInteractable(true);
            VideoFinished.Raise();
        });
}

void SpeechVideoComponent::OnDestroyed() {
    if (auto* restart = _restartButton.TryGet(); restart && _restartClick) restart->Clicked.Remove(_restartClick);
    if (auto* video = _videoController.TryGet(); video && _ended) video->VideoFinished.Remove(_ended);
    _restartClick = _ended = 0;
}

void SpeechVideoComponent::Setup(int index) {
    if (index < 0 || index >= static_cast<int>(_videoViewSettings.size()))
        throw std::out_of_range(std::to_string(index) + " is out of range.");
    const auto& current = _videoViewSettings[static_cast<size_t>(index)];
    if (auto* number = _videoNumberText.TryGet())
        number->SetText(std::to_string(index + 1) + "/" + std::to_string(_videoViewSettings.size()));
    if (auto* video = _videoController.TryGet()) {
        if (current.VideoClip) video->SetVideo(current.VideoClip.Get());
        video->SetFirstFrameSprite(current.FirstFrameSprite);
    }
    SetRestartButtonInteractable(false);
}

void SpeechVideoComponent::SetRestartButtonInteractable(bool interactable) {
    if (auto* restart = _restartButton.TryGet()) {
        restart->SetInteractable(interactable);
        restart->SetSelected(false);
    }
}

const std::string& SpeechVideoComponent::GetItemId(int index) const {
    if (index < 0 || index >= static_cast<int>(_videoViewSettings.size()))
        throw std::out_of_range(std::to_string(index) + " is out of range.");
    return _videoViewSettings[static_cast<size_t>(index)].ItemId;
}

void SpeechVideoComponent::Play() {
    SetRestartButtonInteractable(false);
    engine::Handle<SpeechVideoComponent> self(this);
    PlayVideoOrReportAsync(_videoController, [self](const std::string& failure) {
        if (auto* component = self.TryGet()) component->VideoFailed.Raise(failure);
    }).Forget();
}

void SpeechVideoComponent::Stop() {
    SetRestartButtonInteractable(true);
    if (auto* video = _videoController.TryGet()) video->Stop();
}

// ---- The video-listening view ----

void SpeechVideoListeningQuestionView::Fields(engine::FieldTable<SpeechVideoListeningQuestionView>& t) {
    t.Inherit<QuestionView>();
    t.Add("videoComponent", &SpeechVideoListeningQuestionView::_videoComponent);
    t.Add("listeningComponent", &SpeechVideoListeningQuestionView::_listeningComponent);
    t.Add("settingsView", &SpeechVideoListeningQuestionView::_settingsView);
    t.Add("nextWordButton", &SpeechVideoListeningQuestionView::_nextWordButton);
    t.Add("skipSpeechPermissionLogic", &SpeechVideoListeningQuestionView::_skipSpeechPermissionLogic);
    t.Add("skipListetningPart", &SpeechVideoListeningQuestionView::_skipListetningPart);
}

SpeechVideoComponent& SpeechVideoListeningQuestionView::Video() const { return _videoComponent.Get(); }

void SpeechVideoListeningQuestionView::SubscribeEvents() {
    QuestionView::SubscribeEvents();
    if (auto* video = _videoComponent.TryGet())
        _videoListeners = {
            video->VideoFinished.Add(this, [this] { VideoFinished.Raise(); }),
            video->RestartClicked.Add(this, [this] { RestartClicked.Raise(); }),
            video->VideoFailed.Add(this, [this](const std::string& failure) { VideoFailed.Raise(failure); })};
    if (auto* next = _nextWordButton.TryGet(); next && _listeningComponent && !_skipListetningPart)
        _clicks.emplace_back(_nextWordButton, next->Clicked.Add(this, [this] { NextWordClicked.Raise(); }));
    if (auto* popup = _settingsView.TryGet())
        _popupLater = popup->LaterButtonClicked.Add(this, [this] { MaybeLaterClicked.Raise(); });
}

void SpeechVideoListeningQuestionView::UnsubscribeEvents() {
    QuestionView::UnsubscribeEvents();
    if (auto* video = _videoComponent.TryGet(); video && _videoListeners.size() == 3) {
        video->VideoFinished.Remove(_videoListeners[0]);
        video->RestartClicked.Remove(_videoListeners[1]);
        video->VideoFailed.Remove(_videoListeners[2]);
    }
    _videoListeners.clear();
    for (auto& [button, listener] : _clicks)
        if (auto* live = button.TryGet()) live->Clicked.Remove(listener);
    _clicks.clear();
    if (auto* popup = _settingsView.TryGet(); popup && _popupLater) popup->LaterButtonClicked.Remove(_popupLater);
    _popupLater = 0;
}

void SpeechVideoListeningQuestionView::ContinueClicked() {
    ContinueForPermissionClicked.Raise();
    if (!_skipListetningPart) return;
    engine::Handle<SpeechVideoListeningQuestionView> self(this);
    foundation::CoroutineRunner::Invoke(SkipListeningSeconds, [self] {
        if (auto* view = self.TryGet()) view->NextWordClicked.Raise();
    }).Forget();
}

void SpeechVideoListeningQuestionView::SetupVideo(int index) { Video().Setup(index); }
const std::string& SpeechVideoListeningQuestionView::GetVideoItemId(int index) const {
    return Video().GetItemId(index);
}
void SpeechVideoListeningQuestionView::PlayVideo() { Video().Play(); }
void SpeechVideoListeningQuestionView::StopVideo() { Video().Stop(); }

void SpeechVideoListeningQuestionView::SetActionsInteractable(bool interactable) {
    if (auto* button = ContinueButton()) {
        button->SetInteractable(interactable);
        if (auto* ui = dynamic_cast<ui::buttons::UIButton*>(button)) ui->SetSelected(false);
    }
}

void SpeechVideoListeningQuestionView::ActivateListeningState() {
    if (auto* button = ContinueButton()) button->Owner().SetActive(true);
    if (auto* next = _nextWordButton.TryGet()) next->Owner().SetActive(false);
    if (auto* listening = _listeningComponent.TryGet()) listening->ActivateListening();
}

void SpeechVideoListeningQuestionView::ActivateRepeatState() {
    if (auto* button = ContinueButton()) button->Owner().SetActive(false);
    if (auto* next = _nextWordButton.TryGet()) next->Owner().SetActive(true);
    if (auto* listening = _listeningComponent.TryGet()) listening->ActivateRepeat();
}

void SpeechVideoListeningQuestionView::OnSubsequentSpeechReceived() {
    if (auto* listening = _listeningComponent.TryGet()) listening->OnSubsequentSpeechReceived();
}

void SpeechVideoListeningQuestionView::OpenSettingsView() {
    if (auto* popup = _settingsView.TryGet()) popup->Show();
}

// ---- The video-listening controller ----

SpeechVideoListeningController::SpeechVideoListeningController(
    SpeechVideoListeningQuestionView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format,
    menu::entry::MenuBackgroundMusicPlayer* music,
    std::shared_ptr<games::ISpeechRecognitionController> speechRecognition, PlaybackVolumes volumes,
    ui::core::IUIContext* uiContext, std::string from)
    : SpeechListeningController(view, std::move(format), std::move(speechRecognition), std::move(volumes)),
      _menuBackgroundMusicPlayer(music),
      _uiContext(uiContext),
      _from(std::move(from)) {
    if (!_uiContext) throw std::invalid_argument("uiContext");
}

void SpeechVideoListeningController::InitializeView() {
    SpeechListeningController::InitializeView();
    auto* view = View();
    view->SetupVideo(Settings().ActiveVideoNumber);
    view->SetActionsInteractable(false);
    view->ActivateListeningState();
    view->PlayVideo();
}

void SpeechVideoListeningController::Initialize(const std::shared_ptr<QuestionSettings>& settings) {
    SpeechListeningController::Initialize(settings);
    _shownAnalytics = Parameters::object();
    _shownAnalytics[ItemNameKey] = View()->GetVideoItemId(Settings().ActiveVideoNumber);
}

void SpeechVideoListeningController::StartRepeatPhase() {
    StartRecognition();
    Recognition().StartListening();
    if (auto* view = View()) {
        view->ActivateRepeatState();
        view->StopVideo();
    }
}

void SpeechVideoListeningController::OnSpeechHeard() {
    if (auto* view = View()) view->OnSubsequentSpeechReceived();
}

void SpeechVideoListeningController::SubscribeEvents() {
    SpeechListeningController::SubscribeEvents();
    auto* view = View();
    if (!view) return;
    view->VideoFinished.Add(this, [this] {
        if (auto* shown = View()) shown->SetActionsInteractable(true);
    });
    view->ContinueForPermissionClicked.Add(this, [this] {
        if (Recognition().IsSpeechAvailable()) {
            StartRepeatPhase();
            return;
        }
        RequestSpeechPermissions(
            [this](integrations::PermissionStatus microphone, integrations::PermissionStatus speech) {
                using integrations::PermissionStatus;
                auto* shown = View();
                const bool refused =
                    microphone != PermissionStatus::Authorized || speech != PermissionStatus::Authorized;
                if (refused && shown && !shown->SkipSpeechPermissionLogic()) {
                    shown->OpenSettingsView();
                    SendCannotHearKid();
                    return;
                }
                StartRepeatPhase();
            },
            _alive);
    });
    view->RestartClicked.Add(this, [this] {
        Recognition().StopListening();
        if (auto* shown = View()) {
            shown->SetupVideo(Settings().ActiveVideoNumber);
            shown->SetActionsInteractable(true);
            shown->ActivateListeningState();
            shown->PlayVideo();
        }
        ++_restartVideoCount;
    });
    view->NextWordClicked.Add(this, [this] { RequestComplete(); });
    view->MaybeLaterClicked.Add(this, [this] { RequestComplete(); });
    view->VideoFailed.Add(this, [this](const std::string& failure) {
        LogMissingMedia("the word's video", failure);
        RequestComplete();
    });
}

void SpeechVideoListeningController::UnSubscribeEvents() {
    SpeechListeningController::UnSubscribeEvents();
    if (auto* view = View()) {
        view->VideoFinished.RemoveAll(this);
        view->ContinueForPermissionClicked.RemoveAll(this);
        view->RestartClicked.RemoveAll(this);
        view->NextWordClicked.RemoveAll(this);
        view->MaybeLaterClicked.RemoveAll(this);
        view->VideoFailed.RemoveAll(this);
    }
}

// With the permission logic off, nothing heard is reported and the flow goes on.
void SpeechVideoListeningController::RequestComplete() {
    auto* view = View();
    const bool skipPermissions = view && view->SkipSpeechPermissionLogic();
    const bool unheard = RecordAnswers("none", skipPermissions);
    _completedAnalytics[ItemNameKey] = _shownAnalytics.value(ItemNameKey, "");
    SpeechListeningController::RequestComplete();
    if (unheard && !skipPermissions) ReturnToCurrentWindow(*_uiContext, _from, _menuBackgroundMusicPlayer);
}

void RegisterSpeechListeningTypes(engine::TypeRegistry& registry) {
    registry.Add<SpeechVideoComponent>("SpeechVideoComponent");
    registry.Add<SpeechVideoListeningQuestionView>("SpeechVideoListeningQuestionView");
    registry.Add<SpeechPractiseVideoQuestionView>("SpeechPractiseVideoQuestionView");
    registry.Add<SpeechSoundCardComponent>("SpeechSoundCardComponent");
    registry.Add<SpeechListeningComponent>("SpeechListeningComponent");
    registry.Add<SpeechSoundListeningQuestionView>("SpeechSoundListeningQuestionView");
}

}  // namespace screens::questions
