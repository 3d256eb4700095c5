/*
 * Plays the lesson's cover, picture and finish screens, and holds the pieces they share: asset
 * keys, fades, delays and Tibo's animations. PixtaleScreenPresenterBase starts a run each time its
 * screen is shown and cancels it when the screen closes or the presenter is disposed; the derived
 * RunAsync is a straight line of waits that ends by completing the screen. The run's cancellation
 * token is handed from step to step. ConstructBase has to come before Initialize, and a run that
 * fails is logged and closes its screen.
 */
#include "menu/pixtale/pixtale_screens.hpp"

#include "core/audio/audio_enums.hpp"
#include "engine/tasks/completion_source.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "engine/tween/property_tweens.hpp"
#include "foundation/log/dev_log.hpp"
#include "services/assets/assets_system.hpp"
#include "services/audio/audio_stream_extensions.hpp"

#include <algorithm>
#include <stdexcept>

namespace menu::pixtale {

using services::audio::AudioGroupType;

namespace {
// No value means there is nothing to load or play. LoadImageAsync and SpeakAsync then return at
// once, so a lesson may leave an id empty.
std::optional<std::string> Key(const char* folder, const std::string& id) {
    if (id.empty()) return std::nullopt;
    return std::string(folder) + id;
}
engine::Task<> Wait(float seconds) { co_await engine::Delay(seconds); }
}  // namespace

std::optional<std::string> PixtaleAssetPaths::Voiceover(const std::string& id) {
    return Key("Pixtale/Audio/English/", id);
}

std::optional<std::string> PixtaleAssetPaths::Video(const std::string& id) {
    auto key = Key("Pixtale/Videos/English/", id);
    // Clips are keyed with underscores: "red fox" becomes "Pixtale/Videos/English/red_fox". Voice
    // and sprite ids are used as they are.
    if (key) std::replace(key->begin(), key->end(), ' ', '_');
    return key;
}

std::optional<std::string> PixtaleAssetPaths::Sprite(const std::string& id) { return Key("Pixtale/Sprites/", id); }

// Runs from the alpha the group already has to `alpha`. The closures hold a handle, not the
// reference, because the tween outlasts this call.
engine::Ref<engine::Tweener> FadeCanvasGroup(engine::CanvasGroup& group, float alpha, float seconds,
                                             engine::Ease ease) {
    engine::Handle<engine::CanvasGroup> target(&group);
    auto fade = engine::Tween::To([target] { return target->alpha; },
                                  [target](const float& value) { target->alpha = value; }, alpha, seconds);
    fade->SetEase(engine::EaseFunction(ease));
    fade->SetTarget(group);
    return fade;
}

engine::Task<> DelayAsync(float seconds, engine::CancellationToken token) {
    token.ThrowIfCancelled();
    co_await Wait(seconds).WithCancellation(token);
}

// Tibo.

engine::AnimationState* TiboPerformer::AnimationState() const {
    auto* skeleton = _skeleton.TryGet();
    return skeleton ? &skeleton->State() : nullptr;
}

void TiboPerformer::OnCreated() {
    // A skeleton assigned beforehand is kept; otherwise the one on the same object is used. With
    // neither, play calls return at once and no events are raised.
    if (!_skeleton.IsAlive())
        if (auto* own = Owner().GetComponent<engine::SkeletonAnimation>())
            _skeleton = engine::Handle<engine::SkeletonAnimation>(own);
    if (auto* state = AnimationState())
        _eventListener =
            state->EventFired.Add(this, [this](engine::TrackEntry& entry, const engine::SkeletonEvent& event) {
                // The skeleton reports events from its other tracks too; those are not this
                // performer's.
                if (entry.TrackIndex() != _trackIndex) return;
                EventRaised.Raise(event.data ? event.data->name : std::string());
            });
}

void TiboPerformer::OnDestroyed() {
    if (auto* state = AnimationState(); state && _eventListener != 0) state->EventFired.Remove(_eventListener);
    _eventListener = 0;
}

// Waits for the animation's first completion or for cancellation, whichever comes first.
// Cancelling ends the wait but does not stop the animation; Stop does that.
engine::Task<> TiboPerformer::PlayAsync(std::string animationId, bool loop, engine::CancellationToken token) {
    auto* state = AnimationState();
    if (animationId.empty() || !state) co_return;
    engine::Ref<engine::TrackEntry> entry = state->SetAnimation(_trackIndex, animationId, loop);
    // A loop has no end to wait for, so the call returns once it has started.
    if (!entry || loop) co_return;
    engine::CompletionSource<> completed;
    auto listener = entry->Completed.Add([completed](engine::TrackEntry&) mutable { completed.TrySetResult(); });
    auto registration = token.Register([completed]() mutable { completed.TrySetCancelled(); });
    // The destructor removes the listener whether the await returns or throws on cancellation. It
    // holds the entry by Ref, so the entry is still there to remove it from.
    struct Unsubscribe {
        engine::Ref<engine::TrackEntry> entry;
        engine::ListenerId listener;
        ~Unsubscribe() { entry->Completed.Remove(listener); }
    } unsubscribe{entry, listener};
    co_await completed.GetTask();
}

void TiboPerformer::PlayLoop(const std::string& animationId) {
    auto* state = AnimationState();
    if (animationId.empty() || !state) return;
    state->SetAnimation(_trackIndex, animationId, true);
}

void TiboPerformer::Stop() {
    if (auto* state = AnimationState()) state->SetEmptyAnimation(_trackIndex, 0);
}

// The presenters' base.

void PixtaleScreenPresenterBase::ConstructBase(engine::Ref<flows::screens::IScreenController> screen,
                                               std::string logTag) {
    if (!screen) throw std::invalid_argument("screen");
    _screen = std::move(screen);
    _logTag = foundation::LogTag(logTag);
}

void PixtaleScreenPresenterBase::Initialize() {
    _shownListener = _screen->Shown.Add(this, [this] { OnShown(); });
    _closedListener = _screen->Closed.Add(this, [this] { CancelRun(); });
    // A screen's layer starts after the flow has shown its first screen: that showing counts too.
    if (auto* screen = dynamic_cast<flows::screens::ScreenController*>(_screen.Raw()); screen && screen->IsShown())
        OnShown();
}

void PixtaleScreenPresenterBase::Dispose() {
    if (_screen) {
        _screen->Shown.Remove(_shownListener);
        _screen->Closed.Remove(_closedListener);
    }
    _shownListener = _closedListener = 0;
    CancelRun();
}

void PixtaleScreenPresenterBase::CancelRun() {
    // Cancel comes before the reset: the running coroutine keeps a token of its own and learns
    // from it that the run is over. Without a run there is nothing to do.
    if (_cts) _cts->Cancel();
    _cts.reset();
}

void PixtaleScreenPresenterBase::OnShown() {
    // A second showing cancels the earlier run before starting its own, so a screen has one live
    // run at a time.
    CancelRun();
    _cts.emplace();
    // Nobody awaits this task, so RunGuardedAsync has to catch whatever RunAsync throws.
    RunGuardedAsync(_cts->Token()).Forget();
}

engine::Task<> PixtaleScreenPresenterBase::RunGuardedAsync(engine::CancellationToken token) {
    // Kept for the code after the handlers to act on. The run's own cancellation and a destroyed
    // object leave it empty; other errors, such as CurrentLesson finding the wrong kind of item,
    // fill it.
    std::exception_ptr failure;
    try {
        co_await RunAsync(token);
    } catch (const engine::TaskCancelledError&) {
        // The run's own cancellation ends it quietly; one from elsewhere is a step that failed.
        if (!token.IsCancelled()) failure = std::current_exception();
    } catch (const engine::DestroyedObjectError&) {
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    // Logged even if the run was cancelled meanwhile; the closing below is then skipped, as the
    // screen may already be in a new run.
    foundation::DevLog::LogException(_logTag, failure);
    // A lesson that cannot go on (a picture or a clip that did not load) ends its flow rather than
    // stay on screen with nothing to do.
    if (!token.IsCancelled()) _screen->Close();
}

std::shared_ptr<const video::PixtaleItemSettings> PixtaleScreenPresenterBase::CurrentLesson(
    video::IVideoItemProvider& items) {
    // The cast gives null for no current item as well as for another kind, so both throw. The
    // shared pointer keeps the lesson alive for the run even when the provider moves on.
    auto lesson = std::dynamic_pointer_cast<const video::PixtaleItemSettings>(items.Current());
    if (!lesson) throw std::logic_error("The current video item is not a Pixtale item.");
    return lesson;
}

engine::Task<> PixtaleScreenPresenterBase::SpeakAsync(engine::Ref<flows::services::IAudioService> audio,
                                                      std::string voiceoverId, engine::CancellationToken token) {
    auto key = PixtaleAssetPaths::Voiceover(voiceoverId);
    if (!key) co_return;
    auto stream = co_await audio->PlayAsync(*key, AudioGroupType::Voice, token);
    // The run may have been cancelled while the line was being started; it then ends here instead
    // of waiting for the stream.
    token.ThrowIfCancelled();
    co_await services::audio::AudioStreamExtensions::WaitForCompletionAsync(stream).WithCancellation(token);
}

// Pictures.

void PixtalePictureView::ResetImage() {
    if (_spriteAsset) _spriteAsset->Release();
    _spriteAsset.reset();
    if (auto* image = _image.TryGet()) image->sprite = nullptr;
}

engine::Task<> PixtalePictureView::LoadImageAsync(std::string spriteId, engine::CancellationToken token) {
    ResetImage();
    auto key = PixtaleAssetPaths::Sprite(spriteId);
    if (!key) co_return;
    auto asset = co_await services::assets::AssetsSystem::LoadAssetAsync(*key, typeid(engine::Sprite));
    auto* sprite = asset ? asset->Source<engine::Sprite>() : nullptr;
    // The load takes no token, so a cancellation is noticed after it, and the asset, not yet kept
    // by the view, is released here. Nothing is thrown: a cancelled run stops at the caller's next
    // DelayAsync, and one without a sprite goes on with no picture.
    if (token.IsCancelled() || !sprite) {
        if (asset) asset->Release();
        co_return;
    }
    _spriteAsset = std::move(asset);
    if (auto* image = _image.TryGet()) image->sprite = engine::Ref<engine::Sprite>(sprite);
}

engine::Task<> PixtaleImageView::ShowPictureAsync(std::string spriteId, engine::CancellationToken token) {
    // FadeOutAsync left the group at 0 after the previous showing.
    if (auto* group = _canvasGroup.TryGet()) group->alpha = 1;
    co_await LoadImageAsync(std::move(spriteId), token);
}

engine::Task<> PixtaleImageView::FadeOutAsync(engine::CancellationToken token) {
    auto* group = _canvasGroup.TryGet();
    if (!group) co_return;
    co_await FadeCanvasGroup(*group, 0, _fadeOutDurationSeconds, engine::Ease::OutQuad)->AwaitCompletion(token);
}

void PixtaleFinishView::PlayConfetti() {
    auto* confetti = _confetti.TryGet();
    if (!confetti) return;
    confetti->Owner().SetActive(true);
    confetti->Play();
}

// The cover.

void PixtaleCoverPresenter::Construct(engine::Ref<flows::screens::IScreenController> screen,
                                      engine::Ref<PixtaleCoverView> view,
                                      engine::Ref<flows::services::IAudioService> audioService) {
    ConstructBase(std::move(screen), "PixtaleCoverPresenter");
    if (!view) throw std::invalid_argument("view");
    if (!audioService) throw std::invalid_argument("audioService");
    _view = std::move(view);
    _audio = std::move(audioService);
}

engine::Task<> PixtaleCoverPresenter::RunAsync(engine::CancellationToken token) {
    std::string animation = _view->_tiboAnimationIds.empty() ? std::string() : _view->_tiboAnimationIds.front();
    std::string voiceover = _view->_tiboVoiceoverIds.empty() ? std::string() : _view->_tiboVoiceoverIds.front();
    co_await DelayAsync(0.75f, token);
    ITiboPerformer* tibo = _view->Tibo();
    // Held rather than awaited, so the voice lines do not wait for the animation to end. It is
    // awaited before completing, so the screen stays until both are done.
    engine::Task<> greeting =
        tibo && !animation.empty() ? tibo->PlayAsync(animation, false, token) : engine::Task<>::Completed();
    co_await SpeakAsync(_audio, voiceover, token);
    co_await DelayAsync(_view->_offscreenVoiceoverDelaySeconds, token);
    co_await SpeakAsync(_audio, _view->_offscreenVoiceoverId, token);
    co_await greeting;
    // SpeakAsync with an empty id returns without looking at the token, so a cancelled run can get
    // this far; it must not complete the screen.
    if (!token.IsCancelled()) Screen().Complete();
}

// The picture with its question.

void PixtaleImagePresenter::Construct(engine::Ref<flows::screens::IScreenController> screen,
                                      engine::Ref<PixtaleImageView> view, engine::Ref<video::IVideoItemProvider> items,
                                      engine::Ref<flows::services::IAudioService> audioService) {
    ConstructBase(std::move(screen), "PixtaleImagePresenter");
    if (!view) throw std::invalid_argument("view");
    if (!items) throw std::invalid_argument("items");
    if (!audioService) throw std::invalid_argument("audioService");
    _view = std::move(view);
    _items = std::move(items);
    _audio = std::move(audioService);
}

engine::Task<> PixtaleImagePresenter::RunAsync(engine::CancellationToken token) {
    // Clears the previous picture before CurrentLesson, which may throw; the load below clears
    // again.
    _view->ResetImage();
    auto lesson = CurrentLesson(*_items);
    co_await _view->ShowPictureAsync(lesson->ImageBigId, token);
    co_await DelayAsync(_view->_voiceoverDelaySeconds, token);
    co_await SpeakAsync(_audio, lesson->VoiceoverQuestionId, token);
    co_await DelayAsync(_view->_postVoiceoverHoldSeconds, token);
    co_await _view->FadeOutAsync(token);
    if (!token.IsCancelled()) Screen().Complete();
}

// The finish.

void PixtaleFinishPresenterBase::Construct(engine::Ref<flows::screens::IScreenController> screen,
                                           engine::Ref<PixtaleFinishView> view,
                                           engine::Ref<video::IVideoItemProvider> items,
                                           engine::Ref<flows::services::IAudioService> audioService) {
    ConstructBase(std::move(screen), _tagName);
    if (!view) throw std::invalid_argument("view");
    if (!items) throw std::invalid_argument("items");
    if (!audioService) throw std::invalid_argument("audioService");
    _view = std::move(view);
    _items = std::move(items);
    _audio = std::move(audioService);
}

engine::Task<> PixtaleFinishPresenterBase::RunAsync(engine::CancellationToken token) {
    auto lesson = CurrentLesson(*_items);
    co_await _view->LoadImageAsync(lesson->ImageBigId, token);
    co_await DelayAsync(_view->_voiceoverDelaySeconds, token);
    co_await SpeakAsync(_audio, lesson->VoiceoverStatementId, token);
    _view->PlayConfetti();
    auto win = _audio->PlaySound(engine::EnumKey(core::audio::CommonAudioEnum::Win_7), AudioGroupType::Effects, false);
    // The win sound is heard out before the next line, so the two do not overlap.
    co_await services::audio::AudioStreamExtensions::WaitForCompletionAsync(win).WithCancellation(token);
    if (_sayAwesome) co_await SpeakAsync(_audio, _view->_awesomeVoiceoverId, token);
    if (token.IsCancelled()) co_return;
    // Code that reads the current item while Complete runs sees the next lesson in the first
    // branch and the finished one in the second. The check above keeps a cancelled run from
    // advancing at all.
    if (_advanceFirst) {
        _items->Advance();
        Screen().Complete();
    } else {
        Screen().Complete();
        _items->Advance();
    }
}

}  // namespace menu::pixtale
