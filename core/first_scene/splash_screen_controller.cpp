#include "core/first_scene/splash_screen_controller.hpp"

#include "engine/runtime/application_events.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/sound/audio_source.hpp"
#include "foundation/screen/screen_utils.hpp"

#include <fmt/format.h>

#include <cstring>

namespace core::first_scene {

std::string SplashScreenController::ResourcePath(std::string_view name) {
    return fmt::format(fmt::runtime(ResourcePathFormat), name);
}

void SplashScreenController::OnCreated() {
    _pauseListener = engine::ApplicationEvents::PauseChanged().Add(this, &SplashScreenController::OnPauseChanged);
}

engine::Task<> SplashScreenController::PlayAsync() {
    if (videoPath.empty()) {
        // Nothing to show: the splash is over before it began.
        _isVideoPlayed = true;
        co_return;
    }
    try {
        co_await RunAsync();
    } catch (...) {
        // A splash that cannot play ends at once; the start-up goes on without it.
        _isVideoPlayed = true;
        throw;
    }
}

engine::Task<> SplashScreenController::RunAsync() {
    auto& scene = Owner().GetScene();
    auto* parent = rendererParent.TryGet();
    auto& renderer = scene.CreateObject("Renderer", parent ? parent : &Owner());
    _renderer = engine::Handle<engine::SceneObject>(&renderer);
    auto& player = renderer.AddComponent<engine::VideoPlayer>();
    _player = engine::Handle<engine::VideoPlayer>(&player);
    player.SetPath(videoPath);
    player.SetLoop(false);
    player.Ended.Add(this, [this] { _isVideoPlayed = true; });
    co_await player.PrepareAsync();

    // The first picture's size is known now; until it shows, the picture is the background colour.
    auto blank = glm::u8vec4(glm::clamp(backgroundColor * backgroundColor.a, 0.0f, 1.0f) * 255.0f);
    _texture = engine::Texture::PaintedLater({player.Width(), player.Height()},
                                             [blank](int, int, std::span<uint8_t> rgba) {
                                                 for (size_t at = 0; at + 4 <= rgba.size(); at += 4)
                                                     std::memcpy(&rgba[at], &blank, 4);
                                             },
                                             {.mipmaps = false});
    _sprite = engine::Sprite::Whole(_texture);
    auto& drawn = renderer.AddComponent<engine::SpriteRenderer>();
    drawn.sprite = _sprite;
    drawn.style.size = size;
    drawn.SetSortingOrder(sortingOrder);
    CoverView();
    if (auto* audio = player.AudioOutput(); audio && _audioVolume) audio->SetVolume(_audioVolume->MusicVolume());
    player.Play();
    ShowPicture();
}

void SplashScreenController::Update(const engine::FrameTime&) {
    CoverView();
    ShowPicture();
    LetPlayerGo();
}

void SplashScreenController::CoverView() {
    auto* renderer = _renderer.TryGet();
    auto* camera = engine::SceneCamera::Main();
    if (!coverView || !_texture || !renderer || !camera || _texture->Height() <= 0) return;
    auto* drawn = renderer->GetComponent<engine::SpriteRenderer>();
    float screenAspect = foundation::ScreenUtils::Aspect();
    if (!drawn || !(screenAspect > 0)) return;
    glm::vec2 view{2 * camera->OrthographicSize() * screenAspect, 2 * camera->OrthographicSize()};
    float pictureAspect = static_cast<float>(_texture->Width()) / static_cast<float>(_texture->Height());
    drawn->style.size = glm::max(view, glm::vec2(view.y * pictureAspect, view.x / pictureAspect));
}

// The last picture stays on screen while the start-up loads the menu under its cover, a second or
// so. Once it has reached the GPU, the texture shows it alone: the player's decoder and pictures
// (tens of megabytes for the 1080-pixel clip) go at the end of this frame, before the cover and the
// menu are built. A last picture not drawn yet (a minimised app) keeps the player until it is.
void SplashScreenController::LetPlayerGo() {
    auto* player = _player.TryGet();
    if (!_isVideoPlayed || !player || player->IsPlaying() || !_texture || _texture->PaintsLater() ||
        player->PixelsVersion() != _shownVersion)
        return;
    player->Ended.RemoveAll(this);
    player->Destroy();
    _player = {};
}

void SplashScreenController::ShowPicture() {
    auto* player = _player.TryGet();
    if (!player || !_texture || player->PixelsVersion() == _shownVersion || !player->IsPrepared()) return;
    _shownVersion = player->PixelsVersion();
    // Converted only when the texture is drawn: a picture that no frame draws costs nothing. The
    // player's rows and the texture's both run from the bottom.
    _texture->PaintLater([shown = _player](int firstRow, int rows, std::span<uint8_t> rgba) {
        if (auto* playing = shown.TryGet()) playing->WriteRows(firstRow, rows, rgba);
    });
}

void SplashScreenController::OnPauseChanged(bool paused) {
    if (_isVideoPlayed || !_player) return;
    if (paused)
        PauseVideo();
    else
        ResumeVideo();
}

void SplashScreenController::PauseVideo() {
    if (auto* player = _player.TryGet()) player->Pause();
}

void SplashScreenController::ResumeVideo() {
    if (auto* player = _player.TryGet()) player->Play();
}

void SplashScreenController::OnDestroyed() {
    engine::ApplicationEvents::PauseChanged().Remove(_pauseListener);
    if (auto* player = _player.TryGet()) player->Ended.RemoveAll(this);
    _player = {};
    _sprite.Reset();
    _texture.Reset();
}

}  // namespace core::first_scene
