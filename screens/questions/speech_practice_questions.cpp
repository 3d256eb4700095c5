/*
 * Runs the pages around the listening questions: a greeting and an introduction that keep the menu
 * music off, a permission question, an outro, and two animated views. Views play animations and
 * raise events; controllers subscribe to those events and decide when a question completes. Waits
 * can outlast the page that began them, so a handle, a showing number or a shared flag is checked
 * before anything is touched afterwards. Subscribing and unsubscribing are meant to come in pairs,
 * since that is where listeners and the music hold are taken and given back.
 */
#include "screens/questions/speech_practice_questions.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/ui/canvas_group.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/speech/speech_recognition.hpp"
#include "menu/entry/menu_music.hpp"
#include "screens/onboarding/onboarding_view_tools.hpp"
#include "screens/onboarding/tibo_view.hpp"
#include "screens/questions/question_view_modules.hpp"
#include "services/audio/audio_stream.hpp"
#include "ui/core/ui_context.hpp"
#include "ui/information/information_screen_data_factory.hpp"

#include <stdexcept>

namespace screens::questions {

// ---- The menu's music held off ----

void MenuMusicHold::StopMusic() {
    if (_music) _music->Stop();
}

namespace {

// Both conditions are read after the frame has passed: the hold may have been released or the
// music player destroyed meanwhile, and then nothing is stopped. The flag is shared by value, so
// the task can outlive the hold that started it.
engine::Task<> StopMusicNextFrame(engine::Handle<menu::entry::MenuBackgroundMusicPlayer> music,
                                  std::shared_ptr<bool> held) {
    co_await engine::NextFrame();
    if (*held && music) music->Stop();
}

}  // namespace

// Stops the music one frame after each change of screen orientation until Release. A second call
// while already holding does nothing, which keeps a single listener whose id Release can remove.
void MenuMusicHold::Hold() {
    if (_orientation) return;
    _orientation = foundation::ScreenUtils::OnScreenOrientationChanged().Add([this] {
        StopMusicNextFrame(engine::Handle<menu::entry::MenuBackgroundMusicPlayer>(_music), _alive).Forget();
    });
}

// Ends the hold, and also calls off a stop still waiting for its frame: that task has the old
// flag, which turns false here. The new flag lets a later Hold work again. Were the old one only
// set back to true, a stop pending from before the release could still silence music started
// since.
void MenuMusicHold::Release() {
    if (_orientation) foundation::ScreenUtils::OnScreenOrientationChanged().Remove(_orientation);
    _orientation = 0;
    *_alive = false;
    _alive = std::make_shared<bool>(true);
}

// ---- The greeting ----

void SpeechIntroQuestionView::Fields(engine::FieldTable<SpeechIntroQuestionView>& t) {
    t.Inherit<LearningPlanIntroQuestionView>();
    t.Add("textView", &SpeechIntroQuestionView::_textView);
    t.Add("showTextDuration", &SpeechIntroQuestionView::_showTextDuration);
}

// The text animation is started and not waited for; a view without a text is simply shown.
void SpeechIntroQuestionView::Show() {
    QuestionView::Show();
    if (auto* text = _textView.TryGet()) text->ShowAsync(_showTextDuration).Forget();
}

SpeechIntroController::SpeechIntroController(SpeechIntroQuestionView* view,
                                             std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                             menu::entry::MenuBackgroundMusicPlayer* music)
    : QuestionController(view, std::move(format)), _music(music) {}

void SpeechIntroController::Initialize(const std::shared_ptr<QuestionSettings>& settings) {
    QuestionController::Initialize(settings);
    // Each showing gets its own number. A sequence left from an earlier Initialize finds that its
    // number no longer matches and shows nothing more.
    IntroSequenceAsync(++_showing).Forget();
}

// Shows the sentences one by one, then the continue button. With three texts they appear at 0, 1
// and 2 times SentenceSeconds; no sentence wait follows the last, so the button comes
// ContinueDelaySeconds after it. With no texts only that final delay runs.
engine::Task<> SpeechIntroController::IntroSequenceAsync(int showing) {
    engine::Handle<engine::Object> self(this);
    _music.StopMusic();
    // The handle is tested first because reading _showing needs a living controller. The view is
    // fetched anew after each wait, and null means the controller is gone, the showing is over or
    // there is no view.
    auto current = [&]() -> SpeechIntroQuestionView* { return self && showing == _showing ? View() : nullptr; };
    for (size_t index = 0; auto* view = current(); ++index) {
        if (index >= view->TextsCount()) break;
        view->ShowText(index);
        if (index + 1 < view->TextsCount()) co_await engine::Delay(SentenceSeconds);
    }
    co_await engine::Delay(ContinueDelaySeconds);
    if (auto* view = current()) view->ShowContinueButton();
}

// Raising the number ends a running sequence, so no sentence or button appears after the question
// is left. Dispose does the same for a controller let go without completing.
void SpeechIntroController::Complete() {
    ++_showing;
    QuestionController::Complete();
}

void SpeechIntroController::Dispose() {
    ++_showing;
    QuestionController::Dispose();
}

void SpeechIntroController::SubscribeEvents() {
    QuestionController::SubscribeEvents();
    _music.Hold();
}

void SpeechIntroController::UnSubscribeEvents() {
    QuestionController::UnSubscribeEvents();
    _music.Release();
}

// ---- The introduction ----

SpeechIntroductionController::SpeechIntroductionController(
    QuestionView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format,
    menu::entry::MenuBackgroundMusicPlayer* music)
    : QuestionController(view, std::move(format)), _music(music) {}

// Stops the music once at the start; the hold taken on subscribing covers later orientation
// changes.
void SpeechIntroductionController::Initialize(const std::shared_ptr<QuestionSettings>& settings) {
    QuestionController::Initialize(settings);
    _music.StopMusic();
}

void SpeechIntroductionController::SubscribeEvents() {
    QuestionController::SubscribeEvents();
    _music.Hold();
}

void SpeechIntroductionController::UnSubscribeEvents() {
    QuestionController::UnSubscribeEvents();
    _music.Release();
}

// ---- The permission ----

void SpeechFakePermissionQuestionView::Fields(engine::FieldTable<SpeechFakePermissionQuestionView>& t) {
    t.Inherit<QuestionView>();
    t.Add("settingsPopup", &SpeechFakePermissionQuestionView::_settingsPopup);
}

// A missing popup counts as closed.
bool SpeechFakePermissionQuestionView::IsSettingsPopupOpened() const {
    auto* popup = _settingsPopup.TryGet();
    return popup && popup->IsOpened();
}

void SpeechFakePermissionQuestionView::OpenSettingsPopup() {
    if (auto* popup = _settingsPopup.TryGet()) popup->Show();
}

// The popup's clicks are raised again as the view's own events, so the controller listens to the
// view alone and a view without a popup still works.
void SpeechFakePermissionQuestionView::SubscribeEvents() {
    QuestionView::SubscribeEvents();
    if (auto* popup = _settingsPopup.TryGet()) {
        _later = popup->LaterButtonClicked.Add(this, [this] { LaterButtonClickedOnSettingPopup.Raise(); });
        _open = popup->OpenButtonClicked.Add(this, [this] { OpenSettingsButtonClickedOnSettingPopup.Raise(); });
    }
}

void SpeechFakePermissionQuestionView::UnsubscribeEvents() {
    QuestionView::UnsubscribeEvents();
    if (auto* popup = _settingsPopup.TryGet()) {
        if (_later) popup->LaterButtonClicked.Remove(_later);
        if (_open) popup->OpenButtonClicked.Remove(_open);
    }
    // The ids are cleared even when the popup is already gone, since there is then nothing left to
    // remove them from.
    _later = _open = 0;
}

// Asks for the microphone first and for speech recognition from within that answer, whatever it
// was, so done gets both results together. Both statistics are sent even if the asker has gone
// meanwhile; only done depends on the flag, which must not be null.
void RequestSpeechPermissions(
    std::function<void(integrations::PermissionStatus microphone, integrations::PermissionStatus speech)> done,
    std::shared_ptr<bool> alive) {
    using integrations::PermissionStatus;
    using integrations::SpeechRecognition;
    SpeechRecognition::RequestMicrophonePermission([done = std::move(done), alive](PermissionStatus microphone) {
        integrations::Statistic::Send("settings_changed",
                                      {{"type", "microphone"}, {"state", engine::EnumName(microphone)}});
        SpeechRecognition::RequestSpeechRecognitionPermission([done, alive, microphone](PermissionStatus speech) {
            integrations::Statistic::Send("settings_changed",
                                          {{"type", "speech_microphone"}, {"state", engine::EnumName(speech)}});
            if (*alive) done(microphone, speech);
        });
    });
}

// Without a current window no screen is shown, but the music still starts when there is a player.
void ReturnToCurrentWindow(ui::core::IUIContext& context, const std::string& from,
                           menu::entry::MenuBackgroundMusicPlayer* music) {
    if (auto window = context.CurrentWindowKey())
        context.ShowScreen(*window, std::make_shared<ui::core::ScreenData>(from));
    if (music) music->Play();
}

SpeechPermissionController::SpeechPermissionController(
    SpeechFakePermissionQuestionView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format,
    ui::core::IUIContext* uiContext, menu::entry::MenuBackgroundMusicPlayer* music)
    : QuestionController(view, std::move(format)), _uiContext(uiContext), _menuBackgroundMusicPlayer(music) {
    if (!_uiContext) throw std::invalid_argument("uiContext");
}

// The permission callback holds a plain pointer to this controller. Clearing the shared flag makes
// an answer that arrives later get dropped instead of reaching a destroyed object.
SpeechPermissionController::~SpeechPermissionController() { *_alive = false; }

void SpeechPermissionController::OnAnswerSelected(AnswerSelector& selector) {
    // The answer is stored before the permissions are asked for, so it is kept when they are
    // refused.
    MutableAnswers().push_back(selector.Answer());
    RequestSpeechPermissions(
        [this](integrations::PermissionStatus microphone, integrations::PermissionStatus speech) {
            using integrations::PermissionStatus;
            // Both must be authorized: a granted microphone with refused speech recognition still
            // opens the settings popup. The question then stays open until the popup's later
            // button completes it.
            if (microphone == PermissionStatus::Authorized && speech == PermissionStatus::Authorized) {
                _isPermissionsGranted = true;
                RequestComplete();
                return;
            }
            _isPermissionsGranted = false;
            if (auto* view = View()) view->OpenSettingsPopup();
        },
        _alive);
}

void SpeechPermissionController::SubscribeEvents() {
    QuestionController::SubscribeEvents();
    if (auto* view = View(); view && !_later)
        _later = view->LaterButtonClickedOnSettingPopup.Add(this, [this] { RequestComplete(); });
}

void SpeechPermissionController::UnSubscribeEvents() {
    QuestionController::UnSubscribeEvents();
    if (auto* view = View(); view && _later) view->LaterButtonClickedOnSettingPopup.Remove(_later);
    _later = 0;
}

// Once granted, only the base's completion runs. Otherwise the information screen is shown after
// it and the menu music plays again.
void SpeechPermissionController::RequestComplete() {
    QuestionController::RequestComplete();
    if (_isPermissionsGranted) return;
    _uiContext->ShowScreen(
        engine::EnumKey(ui::core::ScreenType::Information),
        ui::information::InformationScreenDataFactory::CreateAllDoneEnjoyYourPersonalizedLearningAutoData());
    if (_menuBackgroundMusicPlayer) _menuBackgroundMusicPlayer->Play();
}

// ---- The outro ----

void SpeechOutroQuestionView::Fields(engine::FieldTable<SpeechOutroQuestionView>& t) {
    t.Inherit<QuestionView>();
    t.Add("SFXOnStart", &SpeechOutroQuestionView::_SFXOnStart);
    t.Add("tiboView", &SpeechOutroQuestionView::_tiboView);
    t.Add("tiboFlyAnimation", &SpeechOutroQuestionView::_tiboFlyAnimation);
    t.Add("tiboFlyPart", &SpeechOutroQuestionView::_tiboFlyPart);
}

void SpeechOutroQuestionView::Show() {
    QuestionView::Show();
    // Hidden before the sequence starts, so the flying part does not show during the celebration,
    // also when the page is shown again.
    if (auto* fly = _tiboFlyPart.TryGet()) fly->SetActive(false);
    AnimationSequenceAsync().Forget();
}

// Plays the sound, then the celebration, then the flying part for FlySeconds, and reports the end.
// A missing part is skipped along with its wait, so the event is still raised and the outro can
// complete. The view is checked after each wait because it may have been destroyed by then.
engine::Task<> SpeechOutroQuestionView::AnimationSequenceAsync() {
    engine::Handle<SpeechOutroQuestionView> self(this);
    if (_audioController)
        _audioController->PlaySound(engine::EnumKey(_SFXOnStart), services::audio::AudioGroupType::Effects, false);
    // Tibo's clips are his once the page has started: his celebration then plays whole.
    co_await engine::NextFrame();
    if (!self) co_return;
    if (auto* tibo = _tiboView.TryGet()) co_await tibo->SetTiboStateAsync(onboarding::TiboState::CompleteAnalysing);
    if (!self) co_return;
    if (auto* fly = _tiboFlyPart.TryGet()) {
        fly->SetActive(true);
        if (auto* animation = _tiboFlyAnimation.TryGet()) animation->State().SetAnimation(0, "idle", true);
        co_await engine::Delay(FlySeconds);
        if (!self) co_return;
    }
    ShowAnimationFinished.Raise();
}

SpeechOutroController::SpeechOutroController(SpeechOutroQuestionView* view,
                                             std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                             menu::entry::MenuBackgroundMusicPlayer* music,
                                             ui::core::IUIContext* uiContext, std::string from,
                                             bool invokeGameSelection)
    : QuestionController(view, std::move(format)),
      _menuBackgroundMusicPlayer(music),
      _uiContext(uiContext),
      _from(std::move(from)),
      _invokeGameSelection(invokeGameSelection) {
    // The context is needed only for returning to the current window. Checking it here lets
    // RequestComplete use it without a test.
    if (_invokeGameSelection && !_uiContext) throw std::invalid_argument("uiContext");
}

void SpeechOutroController::SubscribeEvents() {
    QuestionController::SubscribeEvents();
    // The id check keeps a repeated subscribe from adding a second listener, which would complete
    // the question twice.
    if (auto* view = View(); view && !_finished)
        _finished = view->ShowAnimationFinished.Add(this, [this] { RequestComplete(); });
}

void SpeechOutroController::UnSubscribeEvents() {
    QuestionController::UnSubscribeEvents();
    if (auto* view = View(); view && _finished) view->ShowAnimationFinished.Remove(_finished);
    _finished = 0;
}

void SpeechOutroController::RequestComplete() {
    QuestionController::RequestComplete();
    if (_invokeGameSelection) ReturnToCurrentWindow(*_uiContext, _from, _menuBackgroundMusicPlayer);
}

// ---- The generic speech views ----

void SpeechQuestionView::Fields(engine::FieldTable<SpeechQuestionView>& t) {
    t.Inherit<QuestionView>();
    t.Add("tiboTransitionAnimation", &SpeechQuestionView::_tiboTransitionAnimation);
}

void SpeechQuestionView::Show() {
    // Started without waiting, so the page is shown while the transition plays.
    if (auto* tibo = _tiboTransitionAnimation.TryGet()) tibo->PlayAnimationAsync().Forget();
    QuestionView::Show();
}

void SpeechIntroWithAnimationQuestionView::Fields(engine::FieldTable<SpeechIntroWithAnimationQuestionView>& t) {
    t.Inherit<QuestionView>();
    t.Add("textTypingAnimation", &SpeechIntroWithAnimationQuestionView::_textTypingAnimation);
    t.Add("tiboPhraseBlobCanvasGroup", &SpeechIntroWithAnimationQuestionView::_tiboPhraseBlobCanvasGroup);
    t.Add("duration", &SpeechIntroWithAnimationQuestionView::_duration);
    t.Add("ease", &SpeechIntroWithAnimationQuestionView::_ease);
}

void SpeechIntroWithAnimationQuestionView::OnCreated() {
    QuestionView::OnCreated();
    // Starts transparent so that the fade in Show has something to bring in.
    if (auto* bubble = _tiboPhraseBlobCanvasGroup.TryGet()) bubble->alpha = 0;
}

void SpeechIntroWithAnimationQuestionView::Show() {
    QuestionView::Show();
    // An earlier fade is ended first, so two tweens never drive the same alpha when the view is
    // shown again.
    if (_tween) _tween->Kill();
    _tween = nullptr;
    auto* bubble = _tiboPhraseBlobCanvasGroup.TryGet();
    // The typing starts from the end of the fade, so without a bubble it does not start either.
    if (!bubble) return;
    // The callback takes this handle rather than the view, so it needs nothing from the view, and
    // a destroyed animation is skipped.
    engine::Handle<TextTypingAnimation> typing = _textTypingAnimation;
    _tween = engine::DoFade(*bubble, 1.0f, _duration);
    _tween->SetEase(_ease).OnComplete([typing] {
        if (auto* animation = typing.TryGet()) animation->PlayAsync().Forget();
    });
}

void SpeechIntroWithAnimationQuestionView::OnDestroyed() {
    QuestionView::OnDestroyed();
    // Ends a fade still running, which would otherwise go on after its view is gone.
    if (_tween) _tween->Kill();
    _tween = nullptr;
}

// The strings do not follow the class names: renaming a class leaves its registered name as it
// was. The introduction has no entry here because its controller works on a plain QuestionView.
void RegisterSpeechPracticeTypes(engine::TypeRegistry& registry) {
    registry.Add<SpeechIntroQuestionView>("SpeechIntroQuestionView");
    registry.Add<SpeechFakePermissionQuestionView>("SpeechFakePermissionQuestionView");
    registry.Add<SpeechOutroQuestionView>("SpeechOutroQuestionView");
    registry.Add<SpeechQuestionView>("SpeechQuestionView");
    registry.Add<SpeechIntroWithAnimationQuestionView>("SpeechIntroWithAnimationQuestionView");
}

}  // namespace screens::questions
