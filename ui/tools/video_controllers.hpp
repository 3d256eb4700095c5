#pragma once
// Short videos on menu screens. A video is prepared while a still of its first frame covers it, and
// the cover goes only once the video plays. Controllers drive one player or several as one; the
// auto-playing and per-language views start theirs when shown. Beside them: a cover held for a few
// frames after showing, an image tinted with a colour read from the playing video, and the resumption
// of a video at the right time when the app comes back from the background.

#include "engine/core/event.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "services/localization/localization_system.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace engine {
template <class T>
class FieldTable;
class TypeRegistry;
class UiImage;
class VideoPlayer;
struct VideoAsset;
}  // namespace engine

namespace ui::tools {

class VideoControllerBase : public engine::Component {
public:
    virtual bool IsPlaying() const = 0;
    // With `awaitFirstFrame` the video restarts from its first frame behind the first-frame image.
    virtual void Play(bool awaitFirstFrame) = 0;
    virtual void Stop() = 0;
    virtual void SetFirstFrameImageActive(bool isActive) = 0;
    virtual void SetFirstVideoFrame() = 0;
    // Completes when the video is ready to play; cancelled when the controller is destroyed first.
    virtual engine::Task<> PrepareAsync() = 0;
};

// Covers the video, rewinds it, prepares it, then uncovers it and plays: how the self-starting views
// start a controller.
engine::Task<> PlayBehindFirstFrameAsync(engine::Handle<VideoControllerBase> controller);

class VideoController final : public VideoControllerBase {
public:
    static void Fields(engine::FieldTable<VideoController>& t);

    engine::Handle<engine::VideoPlayer> videoPlayer;
    engine::Handle<engine::UiImage> firstFrameImage;  // may be empty
    int delayFrameCount = 10;                         // frames after Play(true) before the image goes

    // Once per Play, when the clip first reaches its end (also for a looping clip).
    engine::Event<> VideoFinished;

    bool IsPlaying() const override;
    void Play(bool awaitFirstFrame) override;
    void Stop() override;
    // Nothing without a first-frame image.
    void SetFirstFrameImageActive(bool isActive) override;
    void SetFirstVideoFrame() override;
    engine::Task<> PrepareAsync() override;

    void SetVideo(const engine::VideoAsset& video);
    // Shows the sprite on the image (and the image), or hides the image for an empty key; nothing
    // without an image.
    void SetFirstFrameSprite(const std::string& firstFrameSprite);

protected:
    void OnDestroyed() override;

private:
    void Unsubscribe();

    engine::ListenerId _ended = 0;
};

class MultipleVideoController final : public VideoControllerBase {
public:
    static void Fields(engine::FieldTable<MultipleVideoController>& t);

    std::vector<engine::Handle<VideoControllerBase>> videoControllers;

    bool IsPlaying() const override;
    void Play(bool awaitFirstFrame) override;
    void Stop() override;
    void SetFirstFrameImageActive(bool isActive) override;
    void SetFirstVideoFrame() override;
    // Prepares every listed controller at once.
    engine::Task<> PrepareAsync() override;
};

class AutoPlayVideoController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<AutoPlayVideoController>& t);

    engine::Handle<VideoControllerBase> videoController;  // the one on the same object when empty
    bool playOnce = false;

    bool IsPlayed() const noexcept { return _isPlayed; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool _isPlayed = false;
};

class LocalizedVideoView final : public engine::Component {
public:
    struct LocalizedVideo {
        static void Fields(engine::FieldTable<LocalizedVideo>& t);
        services::localization::Language Language = services::localization::Language::None;
        engine::Handle<VideoControllerBase> VideoController;
    };
    static void Fields(engine::FieldTable<LocalizedVideoView>& t);

    bool autoStart = true;
    engine::Handle<VideoControllerBase> defaultVideoController;
    std::vector<LocalizedVideo> localizedVideos;

    void Construct(std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem);
    // Plays the current language's video; warns and does nothing before Construct.
    void Play();
    // Stops every video, shows only the language's (or the default) and plays it behind its first frame.
    engine::Task<> PlayAsync(services::localization::Language language);
    void Stop();
    VideoControllerBase* CurrentActiveVideo() const noexcept { return _currentActiveVideo.TryGet(); }

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Handle<VideoControllerBase> _currentActiveVideo;
    std::shared_ptr<services::localization::ILocalizationSystem> _localizationSystem;
    bool _isInitialized = false;
    bool _started = false;
};

// Shows the first-frame image when shown and hides it ten frames later.
class VideoFirstFrameShower final : public engine::Component {
public:
    static void Fields(engine::FieldTable<VideoFirstFrameShower>& t);

    engine::Handle<engine::VideoPlayer> videoPlayer;
    engine::Handle<engine::UiImage> firstFrameImage;

protected:
    void OnEnabled() override;
};

// Reads one pixel of a texture: its CPU copy, which holds what the GPU is given.
class RenderTextureColorPicker final {
public:
    // Throws std::invalid_argument for a missing texture.
    explicit RenderTextureColorPicker(engine::Ref<engine::Texture> renderTexture);
    ~RenderTextureColorPicker() { Dispose(); }
    RenderTextureColorPicker(const RenderTextureColorPicker&) = delete;
    RenderTextureColorPicker& operator=(const RenderTextureColorPicker&) = delete;

    // Each coordinate a fraction from 0 up to (not including) 1 of the width and height, from the
    // bottom left; straight colour 0..1. Throws std::logic_error once disposed.
    glm::vec4 PickColor(glm::vec2 pixelPosition) const;
    void Dispose();
    bool IsDisposed() const noexcept { return _isDisposed; }

private:
    engine::Ref<engine::Texture> _renderTexture;
    bool _isDisposed = false;
};

// Tints the image on its object with the colour under `pickPosition` of the playing video.
class VideoPlayerBackgroundToImageBinder final : public engine::Component {
public:
    static void Fields(engine::FieldTable<VideoPlayerBackgroundToImageBinder>& t);

    engine::Handle<engine::VideoPlayer> videoPlayer;
    glm::vec2 pickPosition{0, 0};

protected:
    // Throws std::logic_error without a player or image on the same object.
    void OnCreated() override;
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    std::unique_ptr<RenderTextureColorPicker> _colorPicker;
    engine::Handle<engine::UiImage> _image;
};

// Pauses its video when the app goes to the background and, back in front, resumes one that had
// started from where it stood.
class VideoPlayerResetter final : public engine::Component {
public:
    static void Fields(engine::FieldTable<VideoPlayerResetter>& t);

    engine::Handle<engine::VideoPlayer> videoPlayer;  // the one on the same object when empty

    double StoppedVideoTime() const noexcept { return _stoppedVideoTime; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnPauseChanged(bool paused);

    double _stoppedVideoTime = 0;
    engine::ListenerId _pause = 0;
};

void RegisterVideoControllerTypes(engine::TypeRegistry& registry);

}  // namespace ui::tools
