/*
 * Starts, covers, stops and resumes videos through handles that are looked up again after each
 * wait, since a screen may be destroyed while its video prepares. The self-starting views share
 * one path: cover and rewind, prepare, then uncover and play. A controller forwards these steps to
 * one player, or to a list of controllers treated as one. The remaining components work on their
 * own, timing a cover image, copying a pixel's colour from the video to an image, or restoring the
 * playback position after the app was paused.
 */
#include "ui/tools/video_controllers.hpp"

#include "engine/data/enum_table.hpp"
#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/runtime/application_events.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/video/video_player.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ui::tools {

using foundation::FrameTaskExtensions;

namespace {

// Hides the image once `frames` frames have begun, if it is still there.
engine::Task<> HideAfterFrames(engine::Handle<engine::UiImage> image, int frames) {
    // The handle is a by-value parameter, so it lives in the coroutine while the frames pass and
    // can be checked afterwards.
    co_await engine::Frames(frames);
    if (auto* shown = image.TryGet(); shown && shown->HasOwner()) shown->Owner().SetActive(false);
}

void SetImageActive(const engine::Handle<engine::UiImage>& image, bool active) {
    if (auto* shown = image.TryGet(); shown && shown->HasOwner()) shown->Owner().SetActive(active);
}

// Stricter than a null check: a component already marked destroyed, or one without an owner, also
// counts as gone. The disabling and stopping paths use it because they may run during teardown.
bool Alive(const engine::Component* component) {
    return component != nullptr && !component->IsDestroyed() && component->HasOwner();
}

}  // namespace

engine::Task<> PlayBehindFirstFrameAsync(engine::Handle<VideoControllerBase> controller) {
    auto* video = controller.TryGet();
    // A controller missing from the outset ends the task quietly; one that disappears during
    // preparation ends it as cancelled, so a caller awaiting it does not carry on as if the video
    // had started.
    if (video == nullptr) co_return;
    video->SetFirstFrameImageActive(true);
    video->SetFirstVideoFrame();
    co_await video->PrepareAsync();
    // The pointer from before the wait may be stale, so it is fetched again.
    video = controller.TryGet();
    if (video == nullptr) throw engine::TaskCancelledError();
    video->SetFirstFrameImageActive(false);
    // Passing false matters: true would put the cover back, stop the player that was just prepared
    // and rewind it.
    video->Play(false);
}

// One player.

bool VideoController::IsPlaying() const {
    auto* player = videoPlayer.TryGet();
    return player != nullptr && player->IsPlaying();
}

void VideoController::Play(bool awaitFirstFrame) {
    auto& player = videoPlayer.Get();
    if (awaitFirstFrame) {
        SetImageActive(firstFrameImage, true);
        player.Stop();
        player.SetFrame(0);
    }
    player.Play();
    // Drops the listener of an earlier Play, so repeated calls leave one subscription and
    // VideoFinished is not raised several times for one ending.
    Unsubscribe();
    engine::Handle<VideoController> self(this);
    _ended = player.Ended.Add([self] {
        auto* controller = self.TryGet();
        if (controller == nullptr) return;
        // Unsubscribing comes before raising. A looping clip then reports its first end only, and
        // a listener that calls Play again keeps its new subscription instead of having it removed
        // on return.
        controller->Unsubscribe();
        controller->VideoFinished.Raise();
    });
    if (awaitFirstFrame)
        FrameTaskExtensions::Run(
            FrameTaskExtensions::AttachAppCancellation(HideAfterFrames(firstFrameImage, delayFrameCount)));
}

void VideoController::Unsubscribe() {
    // Zero stands for no subscription. The id is cleared even when the player is gone, so a second
    // call does nothing.
    if (_ended == 0) return;
    if (auto* player = videoPlayer.TryGet()) player->Ended.Remove(_ended);
    _ended = 0;
}

void VideoController::Stop() {
    // The end listener stays in place; the next Play or the destruction of the controller removes
    // it.
    if (auto* player = videoPlayer.TryGet()) player->Stop();
}

void VideoController::SetFirstFrameImageActive(bool isActive) { SetImageActive(firstFrameImage, isActive); }

void VideoController::SetFirstVideoFrame() {
    if (auto* player = videoPlayer.TryGet()) player->SetFrame(0);
}

engine::Task<> VideoController::PrepareAsync() {
    engine::Handle<VideoController> self(this);
    engine::Handle<engine::VideoPlayer> player = videoPlayer;
    if (!player.IsAlive()) throw std::logic_error("VideoController: no video player to prepare");
    // The player's task fails for a clip it cannot read: so does this, where a wait for the
    // picture alone would never end.
    auto preparing = player->PrepareAsync();
    // Polls for whichever comes first: the controller or the player gone, the picture ready, or
    // the player's task finished. The handles are captured by value because `this` may not outlive
    // the wait.
    co_await engine::Until([self, player, preparing] {
        return !Alive(self.TryGet()) || !player.IsAlive() || player->IsPrepared() || preparing.IsDone();
    });
    if (!Alive(self.TryGet()) || !player.IsAlive()) throw engine::TaskCancelledError();
    // Getting here unprepared means the player's task has finished, so Result() has nothing to
    // wait for and passes on its failure.
    if (!player->IsPrepared()) preparing.Result();
}

// Changes the path and nothing else; preparing and playing are separate calls.
void VideoController::SetVideo(const engine::VideoAsset& video) { videoPlayer.Get().SetPath(video.path); }

void VideoController::SetFirstFrameSprite(const std::string& firstFrameSprite) {
    auto* image = firstFrameImage.TryGet();
    if (image == nullptr) return;
    if (firstFrameSprite.empty()) {
        SetImageActive(firstFrameImage, false);
        return;
    }
    // The picture is set before the image is switched on, so a hidden image does not reappear with
    // its former picture.
    image->SetPicture(firstFrameSprite);
    SetImageActive(firstFrameImage, true);
}

void VideoController::OnDestroyed() {
    Unsubscribe();
    Component::OnDestroyed();
}

// Several players as one.

bool MultipleVideoController::IsPlaying() const {
    // One playing entry is enough; an empty list, or one with no live entries, reports false.
    return std::ranges::any_of(videoControllers, [](const auto& c) { return c.IsAlive() && c->IsPlaying(); });
}

void MultipleVideoController::Play(bool awaitFirstFrame) {
    for (auto& controller : videoControllers)
        if (auto* c = controller.TryGet()) c->Play(awaitFirstFrame);
}

void MultipleVideoController::Stop() {
    for (auto& controller : videoControllers)
        if (auto* c = controller.TryGet()) c->Stop();
}

void MultipleVideoController::SetFirstFrameImageActive(bool isActive) {
    for (auto& controller : videoControllers)
        if (auto* c = controller.TryGet()) c->SetFirstFrameImageActive(isActive);
}

void MultipleVideoController::SetFirstVideoFrame() {
    for (auto& controller : videoControllers)
        if (auto* c = controller.TryGet()) c->SetFirstVideoFrame();
}

engine::Task<> MultipleVideoController::PrepareAsync() {
    // The tasks are collected first and awaited together. If three videos need 1, 2 and 3 seconds,
    // the group is ready after about 3 and not 6. Dead entries add no task.
    std::vector<engine::Task<>> preparations;
    for (auto& controller : videoControllers)
        if (auto* c = controller.TryGet()) preparations.push_back(c->PrepareAsync());
    return engine::WhenAll(std::move(preparations));
}

// Self-starting videos.

void AutoPlayVideoController::OnCreated() {
    if (!videoController.IsSet() && HasOwner()) videoController = Owner().GetComponent<VideoControllerBase>();
}

void AutoPlayVideoController::OnEnabled() {
    if (playOnce && _isPlayed) return;
    // Marked before the video has prepared, so with playOnce a showing that was cut short still
    // counts as the one play.
    _isPlayed = true;
    FrameTaskExtensions::Run(FrameTaskExtensions::AttachAppCancellation(PlayBehindFirstFrameAsync(videoController)));
}

void AutoPlayVideoController::OnDisabled() {
    // The controller may already be going away when the screen closes, hence the stricter check.
    // Rewinding and stopping here means the next showing does not begin in the middle of the clip.
    if (auto* controller = videoController.TryGet(); Alive(controller)) {
        controller->SetFirstVideoFrame();
        controller->Stop();
    }
}

void LocalizedVideoView::Construct(std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem) {
    _localizationSystem = std::move(localizationSystem);
    // Passing null leaves the view uninitialised, and Play then warns instead of dereferencing it.
    _isInitialized = _localizationSystem != nullptr;
}

void LocalizedVideoView::Play() {
    if (!_isInitialized) {
        foundation::DevLog::LogWarning("[LocalizedVideoView] Localization System not injected yet.");
        return;
    }
    // The language is read at each play, so a language changed while the view was hidden takes
    // effect at the next showing.
    FrameTaskExtensions::Run(PlayAsync(_localizationSystem->GetLanguage()));
}

engine::Task<> LocalizedVideoView::PlayAsync(services::localization::Language language) {
    Stop();
    engine::Handle<VideoControllerBase> chosen;
    // The first entry for the language wins if there are duplicates. An entry whose controller is
    // gone is treated like a missing one and falls back to the default.
    auto entry = std::ranges::find_if(localizedVideos, [&](const LocalizedVideo& v) { return v.Language == language; });
    if (entry != localizedVideos.end() && entry->VideoController.IsAlive())
        chosen = entry->VideoController;
    else
        chosen = defaultVideoController;
    if (!chosen.IsAlive()) {
        foundation::DevLog::LogWarning(
            fmt::format("[{0}] No video controller found for language {1} and default is missing!",
                        "LocalizedVideoView", engine::EnumName(language)));
        co_return;
    }
    // Compares controllers and not list positions, so one shared by two entries stays shown. Where
    // two controllers sit on the same object, the unchosen one can switch that object off, which
    // the final call for the chosen one undoes. The captures by reference are used before the
    // first wait and not after it.
    auto activate = [&](const engine::Handle<VideoControllerBase>& controller) {
        if (auto* c = controller.TryGet(); c && c->HasOwner()) c->Owner().SetActive(c == chosen.TryGet());
    };
    activate(defaultVideoController);
    for (auto& video : localizedVideos) activate(video.VideoController);
    // The chosen object is active again; its own start is left to this play.
    activate(chosen);
    engine::Handle<LocalizedVideoView> self(this);
    co_await PlayBehindFirstFrameAsync(chosen);
    // Recorded only after the start has succeeded; while the video prepares, CurrentActiveVideo()
    // is null. The view itself may have been destroyed during the wait, hence the handle.
    if (auto* view = self.TryGet()) view->_currentActiveVideo = chosen;
}

void LocalizedVideoView::Stop() {
    // Going through the current video alone would miss one that is still preparing, so the default
    // and all listed controllers are stopped too.
    if (auto* current = _currentActiveVideo.TryGet(); Alive(current)) current->Stop();
    _currentActiveVideo = nullptr;
    if (auto* fallback = defaultVideoController.TryGet(); Alive(fallback)) fallback->Stop();
    for (auto& video : localizedVideos)
        if (auto* c = video.VideoController.TryGet(); Alive(c)) c->Stop();
}

void LocalizedVideoView::OnStarted() {
    // Until this is set, OnEnabled does not play, which keeps the first showing from starting the
    // video twice.
    _started = true;
    if (autoStart) Play();
}

void LocalizedVideoView::OnEnabled() {
    // The first showing is the start's.
    if (_started && autoStart && _isInitialized) Play();
}

void LocalizedVideoView::OnDisabled() {
    // Rewinds all the controllers, not just the current one, so whichever the next language picks
    // begins at its first frame.
    if (auto* fallback = defaultVideoController.TryGet(); Alive(fallback)) fallback->SetFirstVideoFrame();
    for (auto& video : localizedVideos)
        if (auto* c = video.VideoController.TryGet(); Alive(c)) c->SetFirstVideoFrame();
    Stop();
}

void VideoFirstFrameShower::OnEnabled() {
    SetImageActive(firstFrameImage, true);
    HideAfterFrames(firstFrameImage, 10).Forget();
}

// Colour of the video.

RenderTextureColorPicker::RenderTextureColorPicker(engine::Ref<engine::Texture> renderTexture)
    : _renderTexture(std::move(renderTexture)) {
    if (!_renderTexture) throw std::invalid_argument("RenderTextureColorPicker: no texture to read");
}

glm::vec4 RenderTextureColorPicker::PickColor(glm::vec2 pixelPosition) const {
    if (_isDisposed) throw std::logic_error("RenderTextureColorPicker disposed!");
    const auto& pixels = _renderTexture->Pixels();
    // Turns a fraction into a pixel index. For a width of 320, 0.5 gives 160, while 1.0 gives 320
    // and is clamped to 319; a negative fraction gives 0.
    int x = std::clamp(static_cast<int>(std::floor(pixelPosition.x * static_cast<float>(pixels.Width()))), 0,
                       pixels.Width() - 1);
    int y = std::clamp(static_cast<int>(std::floor(pixelPosition.y * static_cast<float>(pixels.Height()))), 0,
                       pixels.Height() - 1);
    glm::vec4 premultiplied = glm::vec4(pixels.At(x, y)) / 255.0f;
    // The stored colour is multiplied by its alpha and is divided back here. Bytes (100, 50, 0,
    // 200) become about (0.39, 0.20, 0, 0.78) and then (0.5, 0.25, 0, 0.78). Zero alpha returns
    // early, since the division would have no meaning.
    if (premultiplied.a <= 0) return {0, 0, 0, 0};
    return {glm::vec3(premultiplied) / premultiplied.a, premultiplied.a};
}

void RenderTextureColorPicker::Dispose() {
    // Repeat calls are harmless, which matters because the destructor calls this again after an
    // explicit Dispose.
    if (_isDisposed) return;
    _isDisposed = true;
    _renderTexture.Reset();
}

void VideoPlayerBackgroundToImageBinder::OnCreated() {
    auto* player = videoPlayer.TryGet();
    if (player == nullptr) throw std::logic_error("VideoPlayerBackgroundToImageBinder: no video player");
    _image = Owner().GetComponent<engine::UiImage>();
    if (!_image.IsAlive()) throw std::logic_error("VideoPlayerBackgroundToImageBinder: no image on its object");
    // The texture is taken from the player once, here, so the player needs its target texture by
    // the time this component is created.
    _colorPicker = std::make_unique<RenderTextureColorPicker>(player->TargetTexture());
}

void VideoPlayerBackgroundToImageBinder::Update(const engine::FrameTime&) {
    auto* player = videoPlayer.TryGet();
    auto* image = _image.TryGet();
    // While the video is paused or stopped the image keeps the last colour picked.
    if (player == nullptr || image == nullptr || !_colorPicker || !player->IsPlaying()) return;
    image->color = _colorPicker->PickColor(pickPosition);
}

void VideoPlayerBackgroundToImageBinder::OnDestroyed() {
    if (_colorPicker) _colorPicker->Dispose();
    _colorPicker.reset();
    Component::OnDestroyed();
}

// Back from the background.

void VideoPlayerResetter::OnCreated() {
    if (!videoPlayer.IsSet() && HasOwner()) videoPlayer = Owner().GetComponent<engine::VideoPlayer>();
    engine::Handle<VideoPlayerResetter> self(this);
    // The event belongs to the whole application and can outlive this component, so the id is kept
    // for removal and the listener holds a handle rather than `this`.
    _pause = engine::ApplicationEvents::PauseChanged().Add([self](bool paused) {
        if (auto* resetter = self.TryGet()) resetter->OnPauseChanged(paused);
    });
}

namespace {

engine::Task<> ResumeAsync(engine::Handle<engine::VideoPlayer> player, double time) {
    if (!player.IsAlive()) co_return;
    player->PrepareAsync().Forget();
    // The time is set only after the player is prepared again, and playing starts from there. The
    // player may be destroyed during the wait, so it is checked on both sides of it.
    co_await engine::Until([player] { return !player.IsAlive() || player->IsPrepared(); });
    if (!player.IsAlive()) co_return;
    player->SetTime(time);
    player->Play();
}

}  // namespace

void VideoPlayerResetter::OnPauseChanged(bool paused) {
    auto* player = videoPlayer.TryGet();
    if (player == nullptr) return;
    if (paused) {
        // The time is saved before pausing. A video stopped at 12.5 s is prepared again on return,
        // moved to 12.5 and played.
        _stoppedVideoTime = player->Time();
        player->Pause();
        return;
    }
    // Leaves alone a player that is no longer paused, and one still at its first frame, which has
    // no progress to restore.
    if (!player->IsPaused() || player->Frame() <= 0) return;
    FrameTaskExtensions::Run(FrameTaskExtensions::AttachAppCancellation(ResumeAsync(videoPlayer, _stoppedVideoTime)));
}

void VideoPlayerResetter::OnDestroyed() {
    if (_pause != 0) engine::ApplicationEvents::PauseChanged().Remove(_pause);
    _pause = 0;
    Component::OnDestroyed();
}

// Authoring.

void VideoController::Fields(engine::FieldTable<VideoController>& t) {
    t.Add("videoPlayer", &VideoController::videoPlayer);
    t.Add("firstFrameImage", &VideoController::firstFrameImage);
    t.Add("delayFrameCount", &VideoController::delayFrameCount);
}

void MultipleVideoController::Fields(engine::FieldTable<MultipleVideoController>& t) {
    t.Add("videoControllers", &MultipleVideoController::videoControllers);
}

void AutoPlayVideoController::Fields(engine::FieldTable<AutoPlayVideoController>& t) {
    t.Add("videoController", &AutoPlayVideoController::videoController);
    t.Add("playOnce", &AutoPlayVideoController::playOnce);
}

// The list's element type has its own table, separate from the view's, which lists the entries as
// a whole under localizedVideos.
void LocalizedVideoView::LocalizedVideo::Fields(engine::FieldTable<LocalizedVideo>& t) {
    t.Add("Language", &LocalizedVideo::Language);
    t.Add("VideoController", &LocalizedVideo::VideoController);
}

void LocalizedVideoView::Fields(engine::FieldTable<LocalizedVideoView>& t) {
    t.Add("autoStart", &LocalizedVideoView::autoStart);
    t.Add("defaultVideoController", &LocalizedVideoView::defaultVideoController);
    t.Add("localizedVideos", &LocalizedVideoView::localizedVideos);
}

void VideoFirstFrameShower::Fields(engine::FieldTable<VideoFirstFrameShower>& t) {
    t.Add("videoPlayer", &VideoFirstFrameShower::videoPlayer);
    t.Add("firstFrameImage", &VideoFirstFrameShower::firstFrameImage);
}

void VideoPlayerBackgroundToImageBinder::Fields(engine::FieldTable<VideoPlayerBackgroundToImageBinder>& t) {
    t.Add("videoPlayer", &VideoPlayerBackgroundToImageBinder::videoPlayer);
    t.Add("pickPosition", &VideoPlayerBackgroundToImageBinder::pickPosition);
}

void VideoPlayerResetter::Fields(engine::FieldTable<VideoPlayerResetter>& t) {
    t.Add("videoPlayer", &VideoPlayerResetter::videoPlayer);
}

// The abstract VideoControllerBase is left out because it cannot be created; the colour picker is
// a plain helper owned by its binder and not a component.
void RegisterVideoControllerTypes(engine::TypeRegistry& registry) {
    registry.Add<VideoController>("VideoController");
    registry.Add<MultipleVideoController>("MultipleVideoController");
    registry.Add<AutoPlayVideoController>("AutoPlayVideoController");
    registry.Add<LocalizedVideoView>("LocalizedVideoView");
    registry.Add<VideoFirstFrameShower>("VideoFirstFrameShower");
    registry.Add<VideoPlayerBackgroundToImageBinder>("VideoPlayerBackgroundToImageBinder");
    registry.Add<VideoPlayerResetter>("VideoPlayerResetter");
}

}  // namespace ui::tools
