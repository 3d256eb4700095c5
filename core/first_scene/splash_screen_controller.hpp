#pragma once
// The splash video of the first scene: played once into a picture under the renderer's parent,
// at the music volume. A video that cannot be loaded or played counts as ended, so that the first
// scene never waits on it.

#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/video/video_player.hpp"
#include "services/audio/audio_volume.hpp"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace core::first_scene {

class SplashScreenController final : public engine::Component {
public:
    // Where the splash's clips lie among the app's read-only resources: the pattern, filled with a
    // clip's name, and the names of the clips of later launches (landscape: 1080 and 720 pixels
    // high) and of a first launch's (portrait: 926 and 720 pixels wide).
    static constexpr std::string_view ResourcePathFormat = "SplashScreen/{0}";
    static constexpr std::string_view VideoName = "Video";
    static constexpr std::string_view Video720Name = "Video720";
    static constexpr std::string_view PortraitVideoName = "VideoPortrait";
    static constexpr std::string_view PortraitVideo720Name = "VideoPortrait720";
    static std::string ResourcePath(std::string_view name);

    // Set in the scene: the video file (none: nothing to play), where its picture goes, the colour
    // shown before the first picture, and the picture's size in world units. With `coverView` the
    // picture keeps the video's proportions and covers the main camera's view instead, whatever the
    // screen's shape: its middle always shows, its edges are cut as the shape asks.
    std::string videoPath;
    engine::Handle<engine::SceneObject> rendererParent;
    glm::vec4 backgroundColor{0, 0, 0, 1};
    glm::vec2 size{12.8f, 7.2f};
    bool coverView = false;
    int sortingOrder = 0;

    void Construct(services::audio::AudioVolume* audioVolume) { _audioVolume = audioVolume; }

    // Ends when the video has been prepared and started; fails when it cannot be loaded (the
    // video then counts as played). Once it has ended and its last picture has been drawn, the
    // player is let go (Player() is null) and the picture stays.
    engine::Task<> PlayAsync();
    void PauseVideo();
    void ResumeVideo();
    bool IsVideoPlayed() const noexcept { return _isVideoPlayed; }
    engine::VideoPlayer* Player() const { return _player.TryGet(); }

protected:
    void OnCreated() override;
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    engine::Task<> RunAsync();
    void OnPauseChanged(bool paused);
    void ShowPicture();
    void CoverView();
    void LetPlayerGo();

    services::audio::AudioVolume* _audioVolume = nullptr;
    engine::Handle<engine::VideoPlayer> _player;
    engine::Ref<engine::Texture> _texture;
    engine::Ref<engine::Sprite> _sprite;
    engine::Handle<engine::SceneObject> _renderer;
    uint64_t _shownVersion = 0;
    engine::ListenerId _pauseListener = 0;
    bool _isVideoPlayed = false;
};

}  // namespace core::first_scene
