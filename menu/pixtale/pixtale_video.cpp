/*
 * Runs a lesson's video screen: the clip plays, slides aside for Tibo, the child is invited to
 * speak and is praised, and the screen completes. The view owns the loaded clip and bubble picture
 * and turns each visual step into an awaitable task; the presenter awaits those tasks in order.
 * Control flows from the run to an attempt, which can be cancelled and begun again without ending
 * the run. Each attempt starts by resetting the view, which relies on the resting positions
 * captured when the view was created. The closing flag tells a cancellation by the close button or
 * teardown from one by the repeat button.
 */
#include "menu/pixtale/pixtale_video.hpp"

#include "engine/tasks/completion_source.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "services/assets/assets_system.hpp"
#include "services/assets/content_system.hpp"

#include <stdexcept>

namespace menu::pixtale {

using services::audio::AudioGroupType;

// The reader only wraps the file's path; the clip is not opened here. LoadContentAsync later hands
// that path to the player, which prepares it.
void RegisterVideoClipReader() {
    services::assets::ContentSystem::RegisterReader(typeid(VideoClipAsset), [](const std::filesystem::path& file) {
        return engine::Ref<engine::Object>(engine::New<VideoClipAsset>(file.string()));
    });
}

namespace {
// An unset or destroyed group is skipped, so a view authored without one of its groups still runs.
void SetAlpha(const engine::Handle<engine::CanvasGroup>& group, float alpha) {
    if (auto* g = group.TryGet()) g->alpha = alpha;
}
// Alpha does not touch these two flags, so a faded-out button has to be switched off here as well.
void SetBlocking(const engine::Handle<engine::CanvasGroup>& group, bool on) {
    if (auto* g = group.TryGet()) {
        g->interactable = on;
        g->blocksRaycasts = on;
    }
}
// Finds tweens by their target, so it reaches only those that had SetTarget called with this very
// object.
void Kill(engine::Object* target) {
    if (target) engine::TweenSystem::Current().KillTarget(*target);
}
// Slides a rect from wherever it is now to `to`. A missing rect ends the task at once, and the
// caller goes on with its next step.
engine::Task<> Move(engine::Handle<engine::RectTransform> rect, glm::vec2 to, float seconds, engine::Ease ease,
                    engine::CancellationToken token) {
    auto* target = rect.TryGet();
    if (!target) co_return;
    auto tween = engine::Tween::To([rect] { return rect->AnchoredPosition(); },
                                   [rect](const glm::vec2& value) { rect->SetAnchoredPosition(value); }, to, seconds);
    tween->SetEase(engine::EaseFunction(ease));
    // ResetState kills slides by this target; without it an old slide would go on moving the rect
    // during the next attempt.
    tween->SetTarget(*target);
    co_await tween->AwaitCompletion(token);
}
// These two wrap the engine's waits as tasks, so that callers can add WithCancellation or pass
// them to WhenAny.
engine::Task<> WaitFor(float seconds) { co_await engine::Delay(seconds); }
engine::Task<> WaitUntil(std::function<bool()> condition) { co_await engine::Until(std::move(condition)); }
}  // namespace

// The view.

void PixtaleVideoView::OnCreated() {
    // The authored positions must be read before anything moves these rects: ResetState and
    // ShowTiboAsync compute from them, and a later reading could catch a rect hidden or in
    // mid-slide.
    if (auto* tibo = _tiboTransform.TryGet()) _tiboShownPosition = tibo->AnchoredPosition();
    if (auto* video = _videoPlayerTransform.TryGet()) _videoInitialPosition = video->AnchoredPosition();
    if (auto* root = _tiboRoot.TryGet()) root->SetActive(false);
    SetAlpha(_equalizerGroup, 0);
    SetAlpha(_repeatButtonGroup, 0);
    SetBlocking(_repeatButtonGroup, false);
    SetAlpha(_bubbleLeftGroup, 0);
    SetAlpha(_bubbleRightGroup, 1);
}

void PixtaleVideoView::OnDestroyed() { ReleaseContent(); }

// Dropping the pointers after the release makes a second call do nothing, so both a new load and
// the view's destruction can call it.
void PixtaleVideoView::ReleaseContent() {
    if (_videoAsset) _videoAsset->Release();
    if (_bubbleAsset) _bubbleAsset->Release();
    _videoAsset.reset();
    _bubbleAsset.reset();
}

// In seconds; 0 without a player, which makes PlayVideoAsync skip its wait for the middle of the
// clip.
float PixtaleVideoView::VideoLength() const {
    auto* player = _videoPlayer.TryGet();
    return player ? static_cast<float>(player->Length()) : 0;
}

// Brings the view back to its starting look from any point of an attempt, since the repeat button
// can cut one off in the middle of a fade or slide.
void PixtaleVideoView::ResetState() {
    for (auto* effects : {_equalizerRecognized.TryGet(), _equalizerMute.TryGet()})
        if (effects) {
            effects->Stop();
            effects->Owner().SetActive(false);
        }
    // Tweens are killed before the values below are written; one still running would overwrite
    // them on its next update.
    Kill(_videoPlayerTransform.TryGet());
    Kill(_tiboTransform.TryGet());
    for (auto* group : {_videoGroup.TryGet(), _equalizerGroup.TryGet(), _repeatButtonGroup.TryGet(),
                        _bubbleLeftGroup.TryGet(), _bubbleRightGroup.TryGet()})
        Kill(group);
    if (auto* video = _videoPlayerTransform.TryGet()) video->SetAnchoredPosition(_videoInitialPosition);
    SetAlpha(_videoGroup, 0);
    if (auto* root = _tiboRoot.TryGet()) root->SetActive(false);
    // Tibo waits at the shown position plus the offset: shown at (100, 0) with an offset of (300,
    // 0), he starts at (400, 0) and later slides back to (100, 0).
    if (auto* tibo = _tiboTransform.TryGet()) tibo->SetAnchoredPosition(_tiboShownPosition + _tiboHiddenOffset);
    SetAlpha(_equalizerGroup, 0);
    SetAlpha(_repeatButtonGroup, 0);
    SetBlocking(_repeatButtonGroup, false);
    SetAlpha(_bubbleLeftGroup, 0);
    SetAlpha(_bubbleRightGroup, 1);
}

// Replaces the held content with the new clip and bubble picture. After a failure or a
// cancellation, whatever did load stays held by the view until the next load or its destruction
// releases it.
engine::Task<> PixtaleVideoView::LoadContentAsync(std::string videoKey, std::string bubbleSpriteId,
                                                  engine::CancellationToken token) {
    SetAlpha(_videoGroup, 0);
    ReleaseContent();
    using services::assets::AssetsSystem;
    auto bubbleKey = PixtaleAssetPaths::Sprite(bubbleSpriteId);
    // An empty key becomes a finished task holding null, so the awaits below need no separate case
    // for a lesson without a clip or picture.
    auto clipLoad = videoKey.empty() ? engine::Task<std::shared_ptr<services::assets::BaseAsset>>::FromResult(nullptr)
                                     : AssetsSystem::LoadAssetAsync(videoKey, typeid(VideoClipAsset));
    auto bubbleLoad = bubbleKey ? AssetsSystem::LoadAssetAsync(*bubbleKey, typeid(engine::Sprite))
                                : engine::Task<std::shared_ptr<services::assets::BaseAsset>>::FromResult(nullptr);
    // Both loads always finish, so that neither handle is lost.
    std::exception_ptr failure;
    try {
        _videoAsset = co_await clipLoad;
    } catch (...) {
        // C++ forbids co_await inside a handler, so the error is stored and thrown again once the
        // second load has ended too.
        failure = std::current_exception();
    }
    try {
        _bubbleAsset = co_await bubbleLoad;
    } catch (...) {
        // When both loads fail, the caller gets the clip's error.
        if (!failure) failure = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
    // Returns without throwing, so the caller has to check the token itself, as AttemptAsync does
    // right after this call.
    if (token.IsCancelled()) co_return;
    auto* clip = _videoAsset ? _videoAsset->Source<VideoClipAsset>() : nullptr;
    auto* player = _videoPlayer.TryGet();
    if (clip && player) {
        player->SetPath(clip->Path);
        co_await player->PrepareAsync().WithCancellation(token);
    }
    if (auto* sprite = _bubbleAsset ? _bubbleAsset->Source<engine::Sprite>() : nullptr)
        for (auto& image : _bubbleImages)
            if (auto* shown = image.TryGet()) shown->sprite = engine::Ref<engine::Sprite>(sprite);
}

engine::Task<> PixtaleVideoView::FadeAsync(engine::Handle<engine::CanvasGroup> group, float alpha,
                                           engine::CancellationToken token) {
    auto* target = group.TryGet();
    if (!target) co_return;
    co_await FadeCanvasGroup(*target, alpha, _fadeDurationSeconds)->AwaitCompletion(token);
}

// Shows the clip and swaps the bubble's side around its middle, then waits for playback to stop.
// The half-length wait starts after the fade-in: with a 10 s clip and a 0.5 s fade, the swap
// begins about 5.5 s into playback.
engine::Task<> PixtaleVideoView::PlayVideoAsync(engine::CancellationToken token) {
    // A player given no clip has nothing to play and would never end.
    auto* player = _videoPlayer.TryGet();
    if (player && !player->IsPrepared()) player = nullptr;
    if (player) player->Play();
    co_await FadeAsync(_videoGroup, 1, token);
    float half = VideoLength() / 2;
    if (half > 0) co_await WaitFor(half).WithCancellation(token);
    co_await SwapBubbleSideAsync(token);
    // The condition holds a copy of the handle, not the raw pointer, so a player destroyed during
    // the wait ends it instead of being read.
    engine::Handle<engine::VideoPlayer> watched = _videoPlayer;
    if (player)
        co_await WaitUntil([watched] { return !watched.IsAlive() || !watched->IsPlaying(); }).WithCancellation(token);
}

// Both fades run together, so the swap lasts one fade duration, not two.
engine::Task<> PixtaleVideoView::SwapBubbleSideAsync(engine::CancellationToken token) {
    co_await engine::WhenAll(FadeAsync(_bubbleRightGroup, 0, token), FadeAsync(_bubbleLeftGroup, 1, token));
}

engine::Task<> PixtaleVideoView::MoveVideoToSideAsync(engine::CancellationToken token) {
    auto* anchor = _videoSideAnchor.TryGet();
    if (!anchor) co_return;
    co_await Move(_videoPlayerTransform, anchor->AnchoredPosition(), _videoMoveDurationSeconds, engine::Ease::OutCubic,
                  token);
}

// Tibo is put at the hidden position before the first await, so he is not left standing at his
// final place before the slide.
engine::Task<> PixtaleVideoView::ShowTiboAsync(engine::CancellationToken token) {
    auto* root = _tiboRoot.TryGet();
    if (!root) co_return;
    root->SetActive(true);
    if (auto* tibo = _tiboTransform.TryGet()) tibo->SetAnchoredPosition(_tiboShownPosition + _tiboHiddenOffset);
    co_await Move(_tiboTransform, _tiboShownPosition, _tiboEnterSlideSeconds, engine::Ease::OutBack, token);
}

engine::Task<> PixtaleVideoView::SetEqualizerVisibleAsync(bool visible, engine::CancellationToken token) {
    co_await FadeAsync(_equalizerGroup, visible ? 1.0f : 0.0f, token);
}

// The button takes taps from the start of its fade-in and gives them up only after its fade-out
// has ended.
engine::Task<> PixtaleVideoView::SetRepeatButtonVisibleAsync(bool visible, engine::CancellationToken token) {
    if (!_repeatButtonGroup.IsAlive()) co_return;
    if (visible) SetBlocking(_repeatButtonGroup, true);
    co_await FadeAsync(_repeatButtonGroup, visible ? 1.0f : 0.0f, token);
    if (!visible) SetBlocking(_repeatButtonGroup, false);
}

engine::Task<> PixtaleVideoView::FadeOutAsync(engine::CancellationToken token) {
    co_await FadeAsync(_videoGroup, 0, token);
}

// Swaps the "recognized" effect for this one. The playback is not awaited, so listening goes on
// while it runs.
void PixtaleVideoView::PlayEqualizerMute() {
    if (auto* recognized = _equalizerRecognized.TryGet()) recognized->Owner().SetActive(false);
    if (auto* mute = _equalizerMute.TryGet()) {
        mute->Owner().SetActive(true);
        mute->PlayAsync(flows::screens::LifecycleEvent::Manual).Forget();
    }
}

void PixtaleVideoView::PlayEqualizerRecognized() {
    if (auto* mute = _equalizerMute.TryGet()) {
        mute->Stop();
        mute->Owner().SetActive(false);
    }
    if (auto* recognized = _equalizerRecognized.TryGet()) {
        recognized->Owner().SetActive(true);
        recognized->PlayAsync(flows::screens::LifecycleEvent::Manual).Forget();
    }
}

// Also ends the last wait of PlayVideoAsync, which watches for playback to stop.
void PixtaleVideoView::StopVideo() {
    if (auto* player = _videoPlayer.TryGet(); player && player->IsPlaying()) player->Stop();
}

// The presenter.

void PixtaleVideoPresenter::Construct(
    engine::Ref<flows::screens::IScreenController> screen, engine::Ref<PixtaleVideoView> view,
    engine::Ref<video::IVideoItemProvider> items, engine::Ref<flows::services::IAudioService> audioService,
    engine::Ref<flows::speech::ISpeechRecognitionService> speechService,
    engine::Ref<flows::transitions::ISpeechRecognitionTransitionAnalyticsService> analytics) {
    // The base checks the screen first; the remaining arguments are all checked before the first
    // one is stored.
    ConstructBase(std::move(screen), "PixtaleVideoPresenter");
    if (!view) throw std::invalid_argument("view");
    if (!items) throw std::invalid_argument("items");
    if (!audioService) throw std::invalid_argument("audioService");
    if (!speechService) throw std::invalid_argument("speechService");
    if (!analytics) throw std::invalid_argument("analytics");
    _view = std::move(view);
    _items = std::move(items);
    _audio = std::move(audioService);
    _speech = std::move(speechService);
    _analytics = std::move(analytics);
}

// Either button may be absent from the view; its listener id then stays 0.
void PixtaleVideoPresenter::Initialize() {
    PixtaleScreenPresenterBase::Initialize();
    if (auto* button = _view->_repeatButton.TryGet())
        _repeatListener = button->Clicked.Add(this, [this] { OnRepeatClicked(); });
    if (auto* button = _view->_closeButton.TryGet())
        _closeListener = button->Clicked.Add(this, [this] { OnCloseClicked(); });
}

void PixtaleVideoPresenter::Dispose() {
    if (auto* button = _view->_repeatButton.TryGet()) button->Clicked.Remove(_repeatListener);
    if (auto* button = _view->_closeButton.TryGet()) button->Clicked.Remove(_closeListener);
    _repeatListener = _closeListener = 0;
    // Taken down: the attempt this cancels is not repeated.
    _closing = true;
    // `_closing` has to be set before this: the cancelled attempt ends in RunAsync's handler,
    // which reads the flag to choose between stopping and repeating.
    if (_restartCts) _restartCts->Cancel();
    _restartCts.reset();
    PixtaleScreenPresenterBase::Dispose();
}

// Repeats attempts until one runs to its end, and only then completes the screen. A tap on repeat
// during listening cancels the attempt but not `token`, and `_closing` is false, so the loop goes
// round with a fresh source. Closing returns without completing.
engine::Task<> PixtaleVideoPresenter::RunAsync(engine::CancellationToken token) {
    // Clears what an earlier showing's close button left behind; otherwise the first repeat would
    // end the run.
    _closing = false;
    while (true) {
        if (_restartCts) _restartCts->Cancel();
        // Linked one way: cancelling the run cancels the attempt, while cancelling the attempt
        // leaves the run alive.
        _restartCts = engine::CancellationSource::Linked({token});
        // Kept as a local because Dispose may reset `_restartCts` while the attempt is still
        // ending, and the handler below needs this attempt's own token.
        auto attempt = _restartCts->Token();
        bool repeated = false;
        try {
            co_await AttemptAsync(attempt);
        } catch (const engine::TaskCancelledError&) {
            if (token.IsCancelled()) throw;
            // Closed or taken down: nothing more to do.
            if (_closing) co_return;
            // Only the repeat button's cancellation starts the attempt again; one from anywhere
            // else (a load cut short) fails the run.
            if (!attempt.IsCancelled()) throw;
            repeated = true;
        }
        if (!repeated) break;
    }
    Screen().Complete();
}

engine::Task<> PixtaleVideoPresenter::AttemptAsync(engine::CancellationToken token) {
    _view->ResetState();
    _analytics->SendFlowEvent("video_kid");
    auto lesson = CurrentLesson(*_items);
    // A lesson without a video id yields an empty key, which the view takes as "no clip".
    co_await _view->LoadContentAsync(PixtaleAssetPaths::Video(lesson->VideoId).value_or(""), lesson->ImageSmallId,
                                     token);
    token.ThrowIfCancelled();
    co_await _view->PlayVideoAsync(token);
    co_await _view->MoveVideoToSideAsync(token);
    co_await _view->ShowTiboAsync(token);
    ITiboPerformer* tibo = _view->Tibo();
    // The entrance overlaps the voice-over and is awaited after it, so both have ended before the
    // listening part starts. Without a performer, a finished task stands in.
    engine::Task<> entrance =
        tibo ? tibo->PlayAsync(_view->_enterAnimationId, false, token) : engine::Task<>::Completed();
    co_await SpeakAsync(_audio, _view->_nowYouTryVoiceoverId, token);
    co_await entrance;
    _analytics->SendFlowEvent("tibo_motivation");
    // Awaited only after the fades below, so the equalizer and the repeat button appear while
    // listening is already under way.
    auto listening = ListenAsync(token);
    co_await engine::WhenAll(_view->SetEqualizerVisibleAsync(true, token),
                             _view->SetRepeatButtonVisibleAsync(true, token));
    co_await listening;  // the attempt goes on the same way whether or not the child spoke
    co_await DelayAsync(_view->_listeningHoldSeconds, token);
    engine::Task<> praise =
        tibo ? tibo->PlayAsync(_view->_feedbackExitAnimationId, false, token) : engine::Task<>::Completed();
    co_await SpeakAsync(_audio, _view->_niceJobVoiceoverId, token);
    co_await praise;
}

engine::Task<std::optional<flows::speech::SpeechResult>> PixtaleVideoPresenter::ListenAsync(
    engine::CancellationToken token) {
    float window = _view->_speechDetectionWindowSeconds;
    ITiboPerformer* tibo = _view->Tibo();
    if (!_speech->IsSpeechAvailable()) {
        if (tibo) tibo->PlayLoop(_view->_listeningAnimationId);
        _view->PlayEqualizerRecognized();
        co_await DelayAsync(window, token);
        co_return std::nullopt;
    }
    bool detected = false;
    engine::CompletionSource<> heard;
    // Only the first non-empty text counts. The handler refers to a local of this coroutine, so it
    // must be removed before the coroutine's frame goes away.
    auto listener = _speech->SpeechResultReceived.Add([&detected, heard](const std::string& text) mutable {
        if (detected || text.empty()) return;
        detected = true;
        heard.TrySetResult();
    });
    // Removes the handler on every way out, including a cancellation thrown by an await below.
    // Declared after `detected` and `heard`, it is destroyed before them.
    struct Unsubscribe {
        engine::Ref<flows::speech::ISpeechRecognitionService> speech;
        engine::ListenerId listener;
        ~Unsubscribe() { speech->SpeechResultReceived.Remove(listener); }
    } unsubscribe{_speech, listener};
    // A source of its own lets the turn be ended below without cancelling the whole attempt.
    auto listenSource = engine::CancellationSource::Linked({token});
    auto turn = _speech->ListenAsync(listenSource.Token());
    co_await DelayAsync(0.1f, token);
    _view->PlayEqualizerMute();
    if (tibo) tibo->PlayLoop(_view->_listeningAnimationId);
    // Speech heard during the short delay above has already completed `heard`, so this wait then
    // ends at once.
    co_await engine::WhenAny({WaitFor(window), heard.GetTask()}).WithCancellation(token);
    if (detected) {
        _view->PlayEqualizerRecognized();
        co_await DelayAsync(window, token);
    }
    // Cancelled before it is awaited; otherwise the await would last until the service ended the
    // turn by itself.
    listenSource.Cancel();
    flows::speech::SpeechResult result = co_await turn;
    co_return result;
}

// Cancels only the attempt, not the run, which RunAsync takes as the request to start over.
// Outside a run there may be no source to cancel.
void PixtaleVideoPresenter::OnRepeatClicked() {
    _analytics->SendActionClickEvent("repeat");
    _view->StopVideo();
    _speech->Stop();
    if (_restartCts) _restartCts->Cancel();
}

void PixtaleVideoPresenter::OnCloseClicked() {
    _analytics->SendActionClickEvent("close");
    _view->StopVideo();
    _speech->Stop();
    // Set before the cancellation, so that RunAsync does not mistake it for a tap on repeat.
    _closing = true;
    if (_restartCts) _restartCts->Cancel();
    Screen().Close();
}

}  // namespace menu::pixtale
