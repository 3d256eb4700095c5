/*
 * Plays a speech video, shows a listening panel for a set time, then rewards with a tick, a sound
 * and a spoken invitation back to the game. The listening phase ends by time or by a restart, not
 * by recognised speech. The controller picks language and video when constructed; ShowAsync runs
 * the steps, WaitAsync waits for their end, and HideAsync gives the sound back and fades out.
 * Button clicks reach the running steps through the restart flag and the cancellation source. The
 * order of the videos and the daily count are kept in PlayerPrefs.
 */
#include "flows/speech/speech_transition.hpp"

#include "core/audio/audio_enums.hpp"
#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sound/audio_source.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/video/video_player.hpp"
#include "flows/screens/clickable_views.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "ui/buttons/effect_executor.hpp"
#include "ui/tools/equalizer.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace flows::speech {
namespace {

using ::services::localization::Language;

// Cuts the time point at midnight without any zone conversion, so the caller must pass local time,
// as ShowAsync does with LocalNow. Zero padding gives each day one spelling (month 3, day 5 ends
// in "03-05"), so comparing the texts compares the days.
std::string LocalDay(std::chrono::system_clock::time_point now) {
    auto day = std::chrono::floor<std::chrono::days>(now);
    std::chrono::year_month_day date{day};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

// The frame loop's waits as tasks, so that a token can end them.
engine::Task<> SecondsOf(float seconds) { co_await engine::Delay(seconds); }
engine::Task<> FramesOf(int count) { co_await engine::Frames(count); }
engine::Task<> UntilTrue(std::function<bool()> condition) { co_await engine::Until(std::move(condition)); }

// Starts the effect without waiting for it; a part that is unset or already destroyed is skipped.
void RunEffect(engine::Handle<ui::buttons::EffectExecutor>& effect) {
    if (auto* executor = effect.TryGet()) executor->Execute();
}

engine::Task<> FadeGroupAsync(engine::Handle<engine::CanvasGroup> group, std::optional<float> from, float to,
                              float seconds) {
    auto* canvas = group.TryGet();
    if (!canvas) co_return;
    // Ends a fade still running on this group; otherwise two tweens would write its alpha at once.
    if (engine::TweenSystem::Exists()) engine::TweenSystem::Current().KillTarget(*canvas);
    if (from) canvas->alpha = *from;
    auto tween = engine::DoFade(*canvas, to, seconds);
    co_await *tween;
}

}  // namespace

// ---- Settings ----

void SpeechTransitionViewSettings::Register() {
    transitions::TransitionSettingsReader::RegisterViewSettings(
        {"VideoIdsOrdered",
         {"VideoAvailableLanguages", "VideoIdsOrdered"},
         [](const engine::DataValue& data) -> std::shared_ptr<transitions::TransitionViewSettings> {
             auto settings = std::make_shared<SpeechTransitionViewSettings>();
             const auto* languages = data.Find("VideoAvailableLanguages");
             const auto* ids = data.Find("VideoIdsOrdered");
             // A missing list is refused here, but an empty one passes. An empty language list
             // later leads to English, while an empty id list makes ChooseNext throw.
             if (!languages || !languages->IsList())
                 throw std::runtime_error("SpeechTransitionViewSettings needs VideoAvailableLanguages");
             if (!ids || !ids->IsList()) throw std::runtime_error("SpeechTransitionViewSettings needs VideoIdsOrdered");
             for (const auto& language : languages->AsList()) {
                 // An entry that is not a text takes the same path as an unknown name, and one bad
                 // entry refuses the whole settings.
                 auto parsed = language.IsString() ? engine::TryParseEnum<Language>(language.AsString()) : std::nullopt;
                 if (!parsed)
                     throw std::runtime_error(
                         "SpeechTransitionViewSettings: unknown language in VideoAvailableLanguages");
                 settings->VideoAvailableLanguages.push_back(*parsed);
             }
             for (const auto& id : ids->AsList()) {
                 if (!id.IsString()) throw std::runtime_error("SpeechTransitionViewSettings: a video id is a text");
                 settings->VideoIdsOrdered.push_back(id.AsString());
             }
             return settings;
         }});
}

// ---- The order of the videos ----

std::string SpeechVideoOrder::ChooseNext(const std::vector<std::string>& ids) {
    // Goes through the list once in order, then picks at random without an immediate repeat. With
    // ids a, b, c and nothing stored, next is 0, 1 and 2 on the first three calls; on the fourth
    // it is 3, which is past the end, so the draw is between a and b.
    if (ids.empty()) throw std::logic_error("Speech transition requires at least one video id.");
    auto& store = foundation::PlayerPrefs::Store();
    const int next = store.GetInt(LastOrderedIndexKey, -1) + 1;
    std::string chosen;
    // The lower bound covers a stored index below -1.
    if (next >= 0 && next < static_cast<int>(ids.size())) {
        chosen = ids[static_cast<size_t>(next)];
        // Stored only in the ordered phase, so the index rests at the last ordered place. If a
        // fourth id is added to a finished list of three, next is 3 and the new id plays before
        // the random draws resume.
        store.SetInt(LastOrderedIndexKey, next);
    } else {
        const std::string last = store.GetString(LastPlayedIdKey);
        // Filtering by value drops every copy of the last id. A list with nothing else in it
        // leaves no candidates and falls back to its first id, the one case where a video repeats
        // at once.
        std::vector<std::string> candidates;
        for (const auto& id : ids)
            if (id != last) candidates.push_back(id);
        // The index relies on the integer Range leaving out its upper bound.
        chosen = candidates.empty() ? ids.front()
                                    : candidates[static_cast<size_t>(
                                          foundation::PelloRandom::Range(0, static_cast<int32_t>(candidates.size())))];
    }
    // Written in both phases, so the first random draw already knows which id ended the ordered
    // pass.
    store.SetString(LastPlayedIdKey, chosen);
    return chosen;
}

// Returns which showing of the day this is: 1, then 2, and 1 again on another day. Any stored date
// other than today resets the count, a later one included.
int SpeechVideoOrder::CountShowing(std::chrono::system_clock::time_point now) {
    auto& store = foundation::PlayerPrefs::Store();
    const std::string today = LocalDay(now);
    if (store.GetString(LastShowDateKey) != today) {
        store.SetInt(DailyShowScoreKey, 0);
        store.SetString(LastShowDateKey, today);
    }
    const int score = store.GetInt(DailyShowScoreKey, 0) + 1;
    store.SetInt(DailyShowScoreKey, score);
    return score;
}

// ---- The view's parts ----

void ManualEqualizerController::Fields(engine::FieldTable<ManualEqualizerController>& t) {
    t.Add("equalizer", &ManualEqualizerController::_equalizer);
    t.Add("playAnimationIn", &ManualEqualizerController::_playAnimationIn);
}

engine::Task<> ManualEqualizerController::PlayAsync() {
    // Cancels a loop that is still running, so two never drive the same equalizer.
    Stop();
    _cts.emplace();
    // Held locally because Stop empties _cts while this loop may be waiting.
    auto token = _cts->Token();
    engine::Handle<ManualEqualizerController> self(this);
    if (auto* equalizer = _equalizer.TryGet()) equalizer->SetAnimationActive(true);
    while (!token.IsCancelled()) {
        try {
            co_await SecondsOf(_playAnimationIn).WithCancellation(token);
        } catch (const engine::TaskCancelledError&) {
            co_return;
        }
        // The component may have been destroyed during the wait, so its members are not touched
        // before this check.
        if (!self || token.IsCancelled()) co_return;
        if (auto* equalizer = _equalizer.TryGet()) equalizer->InputValueChanged();
    }
}

void ManualEqualizerController::Stop() {
    if (auto* equalizer = _equalizer.TryGet()) equalizer->SetAnimationActive(false);
    // Cancelled before it is dropped, since the loop learns of the stop only through its token.
    if (_cts) _cts->Cancel();
    _cts.reset();
}

void ListeningView::Fields(engine::FieldTable<ListeningView>& t) {
    t.Add("viewShowAnimation", &ListeningView::_viewShowAnimation);
    t.Add("viewHideAnimation", &ListeningView::_viewHideAnimation);
    t.Add("equalizerController", &ListeningView::_equalizerController);
    t.Add("dotListeningEffectExecutor", &ListeningView::_dotListeningEffectExecutor);
    t.Add("listeningTextContainer", &ListeningView::_listeningTextContainer);
}

void ListeningView::Show() {
    Owner().SetActive(true);
    RunEffect(_viewShowAnimation);
}

// Runs the effect only; the equalizer and the dots go on until Stop, which ListenAsync calls
// first.
void ListeningView::Hide() { RunEffect(_viewHideAnimation); }

void ListeningView::Play() {
    // The loop ends only through Stop or destruction, so waiting for it here would hold up the
    // caller.
    if (auto* equalizer = _equalizerController.TryGet()) equalizer->PlayAsync().Forget();
    RunEffect(_dotListeningEffectExecutor);
}

void ListeningView::Stop() {
    if (auto* equalizer = _equalizerController.TryGet()) equalizer->Stop();
    if (auto* dots = _dotListeningEffectExecutor.TryGet()) dots->Reset();
}

void ListeningView::SetListeningTextActive(bool active) {
    if (auto* text = _listeningTextContainer.TryGet()) text->SetActive(active);
}

void TickView::Fields(engine::FieldTable<TickView>& t) { t.Add("showEffect", &TickView::_showEffect); }

void TickView::Show() {
    Owner().SetActive(true);
    RunEffect(_showEffect);
}

void VideoContainerView::Fields(engine::FieldTable<VideoContainerView>& t) {
    t.Add("moveEffect", &VideoContainerView::_moveEffect);
    t.Add("videoPlayer", &VideoContainerView::_videoPlayer);
    t.Add("videoCanvasGroup", &VideoContainerView::_videoCanvasGroup);
}

// Leaves the video ready but invisible: the group stays at alpha 0 until PlayAsync, so no frame of
// the previous video shows meanwhile.
engine::Task<> VideoContainerView::PrepareAsync(std::string videoPath) {
    engine::Handle<VideoContainerView> self(this);
    // Both handles live in the coroutine, so after the wait they can be tested without touching a
    // view that may be gone.
    engine::Handle<engine::VideoPlayer> player = _videoPlayer;
    if (!player) throw std::logic_error("VideoContainerView: no video player");
    player->Stop();
    if (auto* group = _videoCanvasGroup.TryGet()) group->alpha = 0;
    player->SetPath(std::move(videoPath));
    co_await player->PrepareAsync();
    // A view destroyed while loading is reported as a cancellation, which ShowAsync takes as a
    // quiet end rather than logging it.
    if (!self || !player) throw engine::TaskCancelledError();
}

// Completes when the player reports its end, and throws a cancellation if the view or the player
// disappears first.
engine::Task<> VideoContainerView::PlayAsync() {
    engine::Handle<VideoContainerView> self(this);
    engine::Handle<engine::VideoPlayer> player = _videoPlayer;
    if (!player) throw std::logic_error("VideoContainerView: no video player");
    // Rewinds, so a restart in the middle of the video begins at its first frame.
    player->SetFrame(0);
    if (auto* group = _videoCanvasGroup.TryGet()) group->alpha = 1;
    // Shared between the listener and the wait, so the listener held by the player does not depend
    // on this coroutine's frame.
    auto ended = std::make_shared<bool>(false);
    auto listener = player->Ended.Add([ended] { *ended = true; });
    player->Play();
    // Testing the handles as well keeps the wait from going on forever when a destroyed player can
    // no longer report its end.
    co_await engine::Until([self, player, ended] { return *ended || !self || !player; });
    if (player) player->Ended.Remove(listener);
    if (!self || !player) throw engine::TaskCancelledError();
}

void VideoContainerView::Move() { RunEffect(_moveEffect); }

void SpeechTransitionScreenView::Fields(engine::FieldTable<SpeechTransitionScreenView>& t) {
    t.Add("closeButtonShowDelay", &SpeechTransitionScreenView::_closeButtonShowDelay);
    t.Add("ShowDuration", &SpeechTransitionScreenView::ShowDuration);
    t.Add("HideDuration", &SpeechTransitionScreenView::HideDuration);
    t.Add("RecordFor", &SpeechTransitionScreenView::RecordFor);
    t.Add("RootCanvasGroup", &SpeechTransitionScreenView::RootCanvasGroup);
    t.Add("ListeningView", &SpeechTransitionScreenView::ListeningView);
    t.Add("TickView", &SpeechTransitionScreenView::TickView);
    t.Add("RecordedParticles", &SpeechTransitionScreenView::RecordedParticles);
    t.Add("VideoContainerView", &SpeechTransitionScreenView::VideoContainerView);
    t.Add("CloseButton", &SpeechTransitionScreenView::CloseButton);
    t.Add("RestartVideoButton", &SpeechTransitionScreenView::RestartVideoButton);
}

engine::Task<> SpeechTransitionScreenView::FadeInAsync() {
    co_await FadeGroupAsync(RootCanvasGroup, 0.0f, 1, ShowDuration);
}

engine::Task<> SpeechTransitionScreenView::FadeOutAsync() {
    co_await FadeGroupAsync(RootCanvasGroup, std::nullopt, 0, HideDuration);
}

// Runs on its own timer beside the video. The view can be destroyed during the delay, hence the
// check before the button is used.
engine::Task<> SpeechTransitionScreenView::ShowCloseButtonAsync() {
    engine::Handle<SpeechTransitionScreenView> self(this);
    co_await engine::Delay(_closeButtonShowDelay);
    if (!self) co_return;
    if (auto* close = CloseButton.TryGet()) close->SetIsEnabled(true);
}

// ---- The controller ----

void SpeechTransitionScreenController::Construct(
    engine::Ref<SpeechTransitionScreenView> screenView, transitions::TransitionContext context,
    std::shared_ptr<::services::localization::ILocalizationSystem> localizationSystem,
    engine::Handle<core::audio::AudioController> audioController,
    engine::Ref<transitions::ITransitionAnalyticsService> transitionAnalyticsService,
    engine::Ref<transitions::ITransitionSplitTestService> splitTestService, SpeechVideoLoader loadVideo) {
    // The checks come before any member is set and before a video is chosen, so a refused call
    // does not move the stored video order.
    if (!screenView) throw std::invalid_argument("screenView");
    if (!localizationSystem) throw std::invalid_argument("localizationSystem");
    if (!audioController) throw std::invalid_argument("audioController");
    if (!transitionAnalyticsService) throw std::invalid_argument("transitionAnalyticsService");
    if (!splitTestService) throw std::invalid_argument("splitTestService");
    if (!loadVideo) throw std::invalid_argument("loadVideo");
    const auto& settings = context.Settings();
    auto viewSettings = settings
                            ? std::dynamic_pointer_cast<const SpeechTransitionViewSettings>(
                                  std::shared_ptr<const transitions::TransitionViewSettings>(settings->ViewSettings))
                            : nullptr;
    // The cast gives null both for missing settings and for settings of another transition; the
    // message tells the two apart with "none" or the type's name.
    if (!viewSettings) {
        const auto* given = settings ? settings->ViewSettings.get() : nullptr;
        throw std::invalid_argument(std::string("Expected SpeechTransitionViewSettings but got ") +
                                    (given ? typeid(*given).name() : "none") + " (Parameter 'Settings')");
    }
    _view = std::move(screenView);
    _context = std::move(context);
    _localizationSystem = std::move(localizationSystem);
    _audioController = std::move(audioController);
    _analytics = std::move(transitionAnalyticsService);
    _splitTest = std::move(splitTestService);
    _loadVideo = std::move(loadVideo);
    _viewSettings = std::move(viewSettings);

    const Language current = _localizationSystem->GetLanguage();
    const auto& available = _viewSettings->VideoAvailableLanguages;
    // A current language that the videos do not cover becomes English, even when English is not in
    // the list. The choice also decides the language of the spoken invitation.
    _language = std::find(available.begin(), available.end(), current) != available.end() ? current : Language::English;
    // Chosen once for this controller, so a restart replays the same video. ChooseNext records the
    // choice at once, before anything is shown.
    _currentVideoId = SpeechVideoOrder::ChooseNext(_viewSettings->VideoIdsOrdered);
    for (auto* button : {_view->RestartVideoButton.TryGet(), _view->CloseButton.TryGet()}) {
        if (!button) continue;
        const bool restart = button == _view->RestartVideoButton.TryGet();
        // Each button is kept with its listener id because Dispose needs both to take the handler,
        // which captures this, off again.
        _buttons.emplace_back(button, button->Clicked.Add(this, [this, restart](screens::IClickableView&) {
            restart ? OnRestart() : OnClose();
        }));
    }
}

SpeechTransitionScreenController::~SpeechTransitionScreenController() { Dispose(); }

void SpeechTransitionScreenController::SetButtonsEnabled(bool enabled) {
    for (auto* button : {_view->RestartVideoButton.TryGet(), _view->CloseButton.TryGet()})
        if (button) button->SetIsEnabled(enabled);
}

engine::Task<> SpeechTransitionScreenController::ShowAsync() {
    // Ends the steps of an earlier show; the new source then gives this show a token that the old
    // cancellation does not affect.
    if (_cts) _cts->Cancel();
    _cts.emplace();
    auto token = _cts->Token();
    _splitTest->SendSplitTestEvent();
    // Counted before loading, so a show that is cancelled or fails still counts. The start and end
    // events both send this number.
    _score = SpeechVideoOrder::CountShowing(foundation::AppInfo::Clock().LocalNow());
    try {
        co_await ShowStepsAsync(token);
    } catch (const engine::TaskCancelledError&) {
    } catch (...) {
        foundation::DevLog::LogException(foundation::LogTags::TransitionSystem(), std::current_exception());
    }
    // Reached after a normal end, a cancellation and a logged failure alike; without it a failed
    // load would leave WaitAsync waiting.
    _isUserFinished = true;
}

// The controller can be destroyed during a wait, so the handle is tested before the steps go on.
// Every pass plays the video and then listens, until ListenAsync reports the end.
engine::Task<> SpeechTransitionScreenController::ShowStepsAsync(engine::CancellationToken token) {
    engine::Handle<engine::Object> self(this);
    if (token.IsCancelled()) co_return;
    // The key has the form folder/language/id, for example an id "intro" in English ends in
    // "/English/intro".
    const std::string key = fmt::format("{}/{}/{}", VideosFolder, engine::EnumName(_language), _currentVideoId);
    _videoPath = co_await _loadVideo(key).WithCancellation(token);
    if (!self || token.IsCancelled()) co_return;
    foundation::DevLog::LogMessage(foundation::LogTags::TransitionSystem(),
                                   "Loaded speech video '" + _currentVideoId + "'");
    // Waits until the video is loaded, so other sounds keep playing during the load. HideAsync
    // undoes it, so a show must be followed by a hide.
    MuteOthers();
    auto& view = *_view;
    // Finished before the fade-in starts, so the screen does not appear with an unprepared video.
    co_await view.VideoContainerView->PrepareAsync(_videoPath).WithCancellation(token);
    if (!self) co_return;
    if (auto* particles = view.RecordedParticles.TryGet()) particles->SetActive(false);
    // Both buttons start disabled: the close button comes back on its timer, the restart button
    // after the video has played through once.
    SetButtonsEnabled(false);
    // The fade and the close button's delay run alongside the video, so neither is awaited.
    view.FadeInAsync().Forget();
    view.ShowCloseButtonAsync().Forget();
    foundation::DevLog::LogMessage(foundation::LogTags::TransitionSystem(),
                                   "Shown transition settings '" + _context.Settings()->Id + "' from '" +
                                       (_context.Transition() ? _context.Transition()->From() : "") + "'");
    // Sent only once the video is loaded and prepared.
    _analytics->SendStartEvent(_currentVideoId, _score);
    while (true) {
        co_await PlayVideoLoopAsync(token);
        if (!self || token.IsCancelled()) co_return;
        // From here on the button stays usable while the video replays, which is why
        // PlayVideoLoopAsync watches for a restart too.
        if (auto* restart = view.RestartVideoButton.TryGet()) restart->SetIsEnabled(true);
        view.VideoContainerView->Move();
        if (auto* listening = view.ListeningView.TryGet()) {
            listening->SetListeningTextActive(true);
            listening->Show();
        }
        // Lets the panel activated above go through two frames before its equalizer and dots
        // start.
        co_await FramesOf(2).WithCancellation(token);
        if (auto* listening = view.ListeningView.TryGet()) listening->Play();
        if (co_await ListenAsync(token)) co_return;
    }
}

// Plays the video until it runs through without a restart. Clearing the flag at the top of each
// pass also uses up the restart that ended a listening phase.
engine::Task<> SpeechTransitionScreenController::PlayVideoLoopAsync(engine::CancellationToken token) {
    engine::Handle<engine::Object> self(this);
    do {
        _isRestarting = false;
        auto play = _view->VideoContainerView->PlayAsync();
        // Wakes on whichever comes first: the controller's end, a restart click or the end of the
        // video.
        co_await UntilTrue([this, self, play] {
            return !self || _isRestarting || play.IsDone();
        }).WithCancellation(token);
        if (!self) co_return;
    } while (_isRestarting);
}

// Returns true when the transition is over and false when the video should play again. A destroyed
// controller also gives true, so the caller's loop ends.
engine::Task<bool> SpeechTransitionScreenController::ListenAsync(engine::CancellationToken token) {
    engine::Handle<engine::Object> self(this);
    // True when the condition was met before the time ran out. With RecordFor at 5, a restart
    // click after 2 seconds gives true and replays the video; with no click the wait gives false
    // after 5 seconds and the reward follows.
    const bool restarted =
        co_await engine::UntilOrTimeout([this, self] { return !self || _isRestarting; }, _view->RecordFor)
            .WithCancellation(token);
    if (!self) co_return true;
    if (restarted) co_return false;
    auto& view = *_view;
    if (auto* listening = view.ListeningView.TryGet()) {
        listening->Stop();
        listening->Hide();
    }
    if (auto* tick = view.TickView.TryGet()) tick->Show();
    if (auto* audio = _audioController.TryGet())
        audio->PlaySound(engine::EnumKey(core::audio::CommonAudioEnum::Win_7),
                         ::services::audio::AudioGroupType::Effects, false);
    if (auto* particles = view.RecordedParticles.TryGet()) particles->SetActive(true);
    // From here on the restart flag is no longer looked at, so the buttons are switched off for
    // the reward.
    SetButtonsEnabled(false);
    co_await SecondsOf(RewardPauseSeconds).WithCancellation(token);
    if (!self) co_return true;
    // Looked up again, because the audio controller may have been destroyed during the pause.
    if (auto* audio = _audioController.TryGet()) {
        auto invitation = audio->PlayLocalizedSound(
            engine::EnumKey(core::audio::CommonAudioEnum::Awesome_lets_go_back_to_the_game), _language);
        // The invitation has finished when its sound is no longer valid; if none was started, the
        // wait ends at once.
        co_await UntilTrue([invitation] { return !invitation || !invitation->IsValid(); }).WithCancellation(token);
    }
    co_return true;
}

// Only sets the flag; the wait running in PlayVideoLoopAsync or ListenAsync notices it and starts
// the video again. The panel itself stays, and the next pass turns its text back on.
void SpeechTransitionScreenController::OnRestart() {
    _isRestarting = true;
    if (auto* listening = _view->ListeningView.TryGet()) {
        listening->Stop();
        listening->SetListeningTextActive(false);
    }
    _analytics->SendActionClickEvent(_currentVideoId, "repeat");
}

// Cancels the steps and releases WaitAsync; the fade-out is left to HideAsync.
void SpeechTransitionScreenController::OnClose() {
    if (_cts) _cts->Cancel();
    _isUserFinished = true;
    _analytics->SendActionClickEvent(_currentVideoId, "close");
}

// Waits on the flag rather than on ShowAsync's task, so a close click or a hide releases it as
// well. No end event is sent once the controller is gone.
engine::Task<> SpeechTransitionScreenController::WaitAsync() {
    engine::Handle<engine::Object> self(this);
    co_await engine::Until([this, self] { return !self || _isUserFinished; });
    if (self) _analytics->SendEndedEvent(_currentVideoId, _score);
}

engine::Task<> SpeechTransitionScreenController::HideAsync() {
    // Comes before the fade, so the other sounds are back while the screen is still fading out.
    UnmuteOthers();
    // Also stops the steps when the transition is hidden without a close click.
    if (_cts) _cts->Cancel();
    if (auto* listening = _view->ListeningView.TryGet()) listening->Stop();
    _isUserFinished = true;
    co_await _view->FadeOutAsync();
    foundation::DevLog::LogMessage(foundation::LogTags::TransitionSystem(),
                                   "Hidden transition settings '" + _context.Settings()->Id + "' from '" +
                                       (_context.Transition() ? _context.Transition()->From() : "") + "'");
}

// Mutes the sounds of the other audio controllers in all loaded scenes and remembers those
// controllers for UnmuteOthers.
void SpeechTransitionScreenController::MuteOthers() {
    _disabledAudioControllers.clear();
    auto* own = _audioController.TryGet();
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
        for (auto* controller : scene->FindObjectsOfType<core::audio::AudioController>(true)) {
            // Skipped controllers are not remembered either, so UnmuteOthers leaves them as they
            // are.
            if (controller == own || !controller->Enabled() || !controller->Owner().ActiveInHierarchy()) continue;
            // Controllers below the transition's own one belong to it and stay audible.
            if (own && controller->Owner().IsChildOf(own->Owner())) continue;
            _disabledAudioControllers.emplace_back(controller);
            for (const auto& [group, streams] : controller->AudioGroupsFactories())
                if (streams)
                    for (const auto& source : streams->Pool().AllObjects())
                        if (auto* live = source.TryGet()) live->SetMute(true);
        }
}

// Controllers destroyed since the muting are skipped through their handles. The list is emptied at
// the end, so a second call changes nothing, and neither does a call for a show that never reached
// the muting.
void SpeechTransitionScreenController::UnmuteOthers() {
    for (auto& handle : _disabledAudioControllers)
        if (auto* controller = handle.TryGet())
            for (const auto& [group, streams] : controller->AudioGroupsFactories())
                if (streams)
                    for (const auto& source : streams->Pool().AllObjects())
                        if (auto* live = source.TryGet()) live->SetMute(false);
    _disabledAudioControllers.clear();
}

// Can run more than once, by hand and then from the destructor: the second time there are no
// buttons and no source left. The source is cancelled before it is dropped so that running steps
// hear of it.
void SpeechTransitionScreenController::Dispose() {
    for (auto& [button, listener] : _buttons)
        if (button) button->Clicked.Remove(listener);
    _buttons.clear();
    if (_cts) _cts->Cancel();
    _cts.reset();
}

void SpeechTransitionControllerScreenInstaller::InstallBindings() {
    if (!IsViewValid(_screenView))
        throw std::invalid_argument("[" + TypeName() + "] Contains invalid SpeechTransitionScreenView");
    if (!IsAudioControllerValid(_audioController))
        throw std::invalid_argument("[" + TypeName() + "] Contains invalid AudioController");
    // A loader set on the installer wins over one bound in the container. With neither, the
    // install fails here rather than when the first video is wanted.
    SpeechVideoLoader load = _loadVideo;
    if (!load)
        if (auto bound = RootContainer().TryResolve<SpeechVideoLoader>()) load = *bound;
    if (!load) throw std::invalid_argument("[" + TypeName() + "] has no SpeechVideoLoader to read the videos with");
    // NonLazy creates the controller without anyone asking for it, so its video is chosen at that
    // point. The view, the audio controller and the loader are passed by hand, and its other
    // parameters come from the container.
    RootContainer().BindInterfacesTo<SpeechTransitionScreenController>().AsSingle().NonLazy().WithArguments(
        engine::Ref<SpeechTransitionScreenView>(_screenView.Raw()), _audioController, std::move(load));
}

// The strings are the names the types are registered under, and they need not match the class.
void RegisterSpeechTransitionTypes(engine::TypeRegistry& registry) {
    registry.Add<ManualEqualizerController>("ManualEqualizerController");
    registry.Add<ListeningView>("ListeningView");
    // The onboarding pages have a TickView of their own.
    registry.Add<TickView>("SpeechTransitionTickView");
    registry.Add<VideoContainerView>("VideoContainerView");
    registry.Add<SpeechTransitionScreenView>("SpeechTransitionScreenView");
}

}  // namespace flows::speech
