#pragma once
// Plays an Ogg Theora video into pictures that a texture uploads, with its Opus sound track
// (if it has one) through an AudioSource. Several players run at once, each on its own file.
//
// PrepareAsync reads the file on a worker thread: its size, length, keyframes and sound. While it
// plays, the next picture is decoded on a worker thread and shown when the frame clock reaches it
// (waiting for the worker only if it is late, so what is shown never depends on timing). A seek
// decodes at once, from the keyframe at or before the target. Time runs on the frame clock's real (unscaled) time, as
// the sound's does, so the two stay together.
//
// On screen, a video is the target texture of its player: a texture that takes every new picture,
// made at the first call of TargetTexture or when an image to draw it (`targetImage`) is authored.
// Pictures are kept as they were decoded and turned into RGBA only when someone looks at them
// (Pixels, WritePixels, or the target texture when it is drawn or read). While nobody looks, the
// frame clock moves on without decoding: the picture it reached is decoded when someone looks
// again, and what is shown is the same either way.

#include "engine/core/event.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/sound/audio_clip.hpp"
#include "engine/tasks/completion_source.hpp"
#include "engine/tasks/task.hpp"
#include "engine/video/ycbcr_converter.hpp"

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace engine {

template <class T>
class FieldTable;

class AudioSource;
class TheoraDecoder;
class Texture;
class UiRawImage;

// A video of the content, as scenes name it by key: the file that plays it.
struct VideoAsset {
    std::string path;
};

class VideoPlayer final : public Component {
public:
    // Authored: `video` (a video of the content) or `path` (a file), `loop`, `playOnStart`, which
    // plays it when the player starts, and `targetImage`, the image that shows the target texture.
    static void Fields(FieldTable<VideoPlayer>& t);

    VideoPlayer();
    ~VideoPlayer() override;

    const std::string& Path() const noexcept { return _path; }
    // Forgets what was prepared; the new file is read at the next PrepareAsync or Play.
    void SetPath(std::string path);
    bool Loop() const noexcept { return _loop; }
    void SetLoop(bool loop) noexcept { _loop = loop; }

    // Completes once the first picture is ready; fails with VideoError naming the file. Calls
    // while preparing share one task; once prepared it is complete at once.
    Task<> PrepareAsync();
    bool IsPrepared() const noexcept { return _decoder != nullptr; }

    // Plays from the current time (from the start once it has ended). Prepares first if needed.
    void Play();
    void Pause();
    // Stops and rewinds to the first picture.
    void Stop();
    bool IsPlaying() const noexcept { return _playing; }
    bool IsPaused() const noexcept { return _paused; }

    // Seconds. Setting it seeks; the picture follows at once when prepared.
    double Time() const noexcept { return _time; }
    void SetTime(double seconds);
    // The picture being shown, counted from 0.
    int64_t Frame() const noexcept { return _shownFrame < 0 ? 0 : _shownFrame; }
    void SetFrame(int64_t frame);

    // Known once prepared; 0 before.
    int Width() const noexcept { return _width; }
    int Height() const noexcept { return _height; }
    double FrameRate() const noexcept { return _frameRate; }
    int64_t FrameCount() const noexcept { return _frameCount; }
    double Length() const noexcept { return _frameRate > 0 ? _frameCount / _frameRate : 0.0; }
    bool HasAudio() const noexcept { return static_cast<bool>(_audioClip); }

    // Width x Height RGBA, rows from the bottom; empty before the first picture. Converted when
    // the picture is new since the last call.
    std::span<const uint8_t> Pixels();
    // Converts the picture being shown into `rgba`; false, leaving it as it was, before the first
    // picture, when `rgba` does not hold Width x Height RGBA, or when the picture cannot be decoded
    // (logged, and playing stops).
    bool WritePixels(std::span<uint8_t> rgba);
    // The same for rows [firstRow, firstRow + rows) of the picture, counted from the bottom, into
    // `rgba` of `rows` x Width: false also for rows outside the picture.
    bool WriteRows(int firstRow, int rows, std::span<uint8_t> rgba);
    // Rises with each new picture: a texture uploads again when the version it holds differs.
    uint64_t PixelsVersion() const noexcept { return _pixelsVersion; }

    // The texture that shows the current picture, made on first call (a 1 x 1 black texture until
    // the first picture); it follows every new picture, also one of another size. Needs a drawing
    // context.
    const Ref<Texture>& TargetTexture();
    // The image that draws the target texture; null draws it nowhere.
    void SetTargetImage(UiRawImage* image);
    UiRawImage* TargetImage() const noexcept;

    // Where the sound plays; when unset, an AudioSource on the same object (added if missing).
    void SetAudioOutput(AudioSource* source);
    AudioSource* AudioOutput() const noexcept;

    // Raised each time playback reaches the end, also at each loop point.
    Event<> Ended;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void Update(const FrameTime& time) override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    struct Job;
    static void Prepare(Job& job);
    void StartPreparing();
    void Deliver(Job& job);
    void ShowFrame(int64_t frame);
    bool DecodeShown();
    bool Look();
    bool TakeAhead(int64_t frame);
    void DecodeAhead(int64_t frame);
    void PlanAhead();
    void SyncAudio();
    void JoinWorker();
    void UpdateTarget();
    int64_t FrameAt(double seconds) const;

    std::string _path;
    AssetRef<VideoAsset> _authoredVideo;
    bool _playOnStart = false;
    bool _loop = false;
    bool _playing = false;
    bool _paused = false;
    double _time = 0;
    int64_t _startFrame = -1;
    int64_t _shownFrame = -1;
    int _width = 0;
    int _height = 0;
    double _frameRate = 0;
    int64_t _frameCount = 0;
    std::unique_ptr<TheoraDecoder> _decoder;
    YCbCrPicture _picture;
    int64_t _pictureFrame = -1;  // the frame _picture holds
    bool _lookedAt = false;      // whether someone looked at _picture since it was decoded
    std::future<void> _ahead;
    int64_t _aheadFrame = -1;
    YCbCrPicture _aheadPicture;
    uint64_t _pixelsVersion = 0;
    // The picture as RGBA, of frame _pixelsFrame; converted on the worker too while someone looks.
    std::vector<uint8_t> _pixels;
    int64_t _pixelsFrame = -1;
    std::vector<uint8_t> _aheadPixels;
    bool _aheadConverted = false;
    Ref<AudioClip> _audioClip;
    Handle<AudioSource> _audio;
    std::shared_ptr<Job> _job;
    std::thread _worker;
    std::optional<CompletionSource<>> _prepared;
    Ref<Texture> _target;
    uint64_t _targetVersion = 0;
    Handle<UiRawImage> _targetImage;
};

}  // namespace engine
