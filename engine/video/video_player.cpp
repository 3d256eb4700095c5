/*
 * Takes a video through three stages: a worker reads the file, the result is posted to the main
 * thread and adopted there, and from then on the frame clock moves a time that is turned into a
 * frame number. Three frame numbers keep the work lazy: _shownFrame is where the clock stands,
 * _pictureFrame is what was decoded last, and _pixelsFrame is what was last turned into RGBA. The
 * look-ahead task uses the same decoder, so the main thread calls TakeAhead before it decodes or
 * drops the decoder.
 */
#include "engine/video/video_player.hpp"

#include "engine/core/log.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sound/audio_error.hpp"
#include "engine/sound/audio_source.hpp"
#include "engine/sound/audio_system.hpp"
#include "engine/sound/opus_decoder.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/video/theora_decoder.hpp"
#include "engine/video/video_error.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace engine {

// One preparation. The worker fills the results, then posts to the main thread; `player` is read
// and cleared on the main thread only, so an abandoned job delivers nothing.
struct VideoPlayer::Job {
    std::string path;
    std::unique_ptr<TheoraDecoder> decoder;
    YCbCrPicture firstFrame;
    std::vector<float> audio;
    int audioChannels = 0;
    // Set when Prepare caught an exception; the decoder is then null, so a job delivers one or the
    // other.
    std::exception_ptr error;
    VideoPlayer* player = nullptr;
};

namespace {

int64_t CurrentFrame() { return Runtime::Exists() ? Runtime::Current().Time().frame : 0; }

}  // namespace

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
    // The posted delivery may still be queued; it shares ownership of the job, finds no player and
    // does nothing.
    if (_job) _job->player = nullptr;
    JoinWorker();
    // Members are destroyed in reverse order, so _aheadPicture would go before the future whose
    // task writes into it. No frame is numbered -1, so the picture is simply dropped.
    TakeAhead(-1);
}

// Stop runs while the old decoder still exists. The running job is then cut off before its thread
// is joined, and the look-ahead is waited for before the decoder it uses is destroyed. Setting the
// path already held changes nothing, not even playback.
void VideoPlayer::SetPath(std::string path) {
    if (path == _path) return;
    Stop();
    if (_job) _job->player = nullptr;
    _job.reset();
    JoinWorker();
    if (auto prepared = std::exchange(_prepared, std::nullopt)) prepared->TrySetCancelled();
    _path = std::move(path);
    TakeAhead(-1);
    _decoder.reset();
    _picture = {};
    _pictureFrame = -1;
    _pixelsFrame = -1;
    _lookedAt = false;
    // Counts on rather than returning to 0, so a holder of the old file's picture sees a
    // difference.
    ++_pixelsVersion;
    _shownFrame = -1;
    _width = _height = 0;
    _frameRate = 0;
    _frameCount = 0;
    _audioClip.Reset();
}

Task<> VideoPlayer::PrepareAsync() {
    if (IsPrepared()) return Task<>::Completed();
    if (_path.empty()) return Task<>::FromException(std::make_exception_ptr(VideoError("video player: no file set")));
    StartPreparing();
    return _prepared->GetTask();
}

void VideoPlayer::StartPreparing() {
    // Play also comes here without awaiting anything; a PrepareAsync made before delivery shares
    // this source.
    if (!_prepared) _prepared.emplace();
    if (_job) return;
    // Assigning to a std::thread that is still joinable would terminate the program.
    JoinWorker();
    auto job = std::make_shared<Job>();
    job->path = _path;
    job->player = this;
    _job = job;
    MainThreadQueue* queue = &Runtime::Current().MainThread();
    _worker = std::thread([job, queue] {
        Prepare(*job);
        queue->Post([job] {
            if (job->player) job->player->Deliver(*job);
        });
    });
    // On a stepped clock the preparation spends no simulated time: the main thread waits for the
    // worker, so the video is ready at the next frame however slow the machine is.
    if (Runtime::Current().IsStepped()) JoinWorker();
}

// On the worker thread: touches no engine object.
void VideoPlayer::Prepare(Job& job) {
    try {
        job.decoder = std::make_unique<TheoraDecoder>(job.path);
        job.decoder->Decode(0, job.firstFrame);
        if (job.decoder->HasAudio()) {
            try {
                OpusDecoder sound(job.path);
                job.audioChannels = sound.Channels();
                // Makes room for the stated length, then cuts it to what Read returned.
                job.audio.resize(static_cast<size_t>(sound.LengthFrames() * sound.Channels()));
                job.audio.resize(static_cast<size_t>(sound.Read(job.audio) * sound.Channels()));
            } catch (const AudioError& error) {
                // Rewrapped so that awaiters get a VideoError naming the file; a bad sound track
                // fails the whole preparation.
                throw VideoError(fmt::format("video file '{}': its sound: {}", job.path, error.what()));
            }
        }
    } catch (...) {
        job.decoder.reset();
        job.error = std::current_exception();
    }
}

// The job is let go first, which leaves `job` valid because the posted function still shares it.
// The task completes last, so an awaiter finds size, sound and position already set.
void VideoPlayer::Deliver(Job& job) {
    job.player = nullptr;
    _job.reset();
    JoinWorker();
    auto prepared = std::exchange(_prepared, std::nullopt);
    if (job.error) {
        // A failure nobody awaits is logged by the task when it is dropped.
        _playing = false;
        if (prepared) prepared->TrySetException(job.error);
        return;
    }
    _decoder = std::move(job.decoder);
    _width = _decoder->Width();
    _height = _decoder->Height();
    _frameRate = _decoder->FrameRate();
    _frameCount = _decoder->FrameCount();
    _picture = std::move(job.firstFrame);
    _pictureFrame = 0;
    _pixelsFrame = -1;
    _lookedAt = false;
    _shownFrame = 0;
    ++_pixelsVersion;
    UpdateTarget();
    if (!job.audio.empty()) {
        _audioClip = AudioClip::FromSamples(std::filesystem::path(_path).stem().string(), std::move(job.audio),
                                            job.audioChannels, OpusDecoder::Rate);
        if (AudioSystem::Exists() && HasOwner()) {
            // A source chosen through SetAudioOutput wins, then one already on the owner, then a
            // new one.
            AudioSource* source = AudioOutput();
            if (!source) source = Owner().GetComponent<AudioSource>();
            if (!source) source = &Owner().AddComponent<AudioSource>();
            _audio = source;
            source->SetClip(_audioClip);
        }
    }
    // A time set before preparation could not be limited to the length. A stored 2 s at 25 frames
    // a second gives frame 50; it is decoded here only if UpdateTarget above already looked at
    // frame 0 to fill a resized target.
    _time = std::min(_time, Length());
    ShowFrame(FrameAt(_time));
    if (_playing) {
        _startFrame = CurrentFrame();
        SyncAudio();
        PlanAhead();
    }
    if (prepared) prepared->TrySetResult();
}

void VideoPlayer::JoinWorker() {
    if (_worker.joinable()) _worker.join();
}

void VideoPlayer::Play() {
    if (_playing) return;
    // Done before _playing is set, so SetTime does not start the sound itself.
    if (_decoder && _time >= Length()) SetTime(0);
    _playing = true;
    _paused = false;
    _startFrame = CurrentFrame();
    // Before the file is ready, _playing only records the wish: Deliver finds it set and starts
    // the sound and the look-ahead.
    if (!_decoder) {
        if (_path.empty()) throw std::logic_error("VideoPlayer::Play without a file");
        StartPreparing();
        return;
    }
    SyncAudio();
    PlanAhead();
}

void VideoPlayer::Pause() {
    if (!_playing) return;
    _playing = false;
    _paused = true;
    if (auto* source = AudioOutput()) source->Pause();
}

void VideoPlayer::Stop() {
    _playing = false;
    _paused = false;
    _time = 0;
    if (_decoder) ShowFrame(0);
    if (auto* source = AudioOutput()) source->Stop();
}

void VideoPlayer::SetTime(double seconds) {
    // std::max would pass a NaN through, since comparing with it is false.
    _time = std::max(std::isnan(seconds) ? 0.0 : seconds, 0.0);
    if (!_decoder) return;
    _time = std::min(_time, Length());
    ShowFrame(FrameAt(_time));
    if (_playing) SyncAudio();
    // SyncAudio would start the paused sound, so only its position moves.
    if (_paused)
        if (auto* source = AudioOutput()) source->SetTime(_time);
}

void VideoPlayer::SetFrame(int64_t frame) {
    // The rate is 0 before preparation, so a frame asked for then becomes time 0.
    SetTime(_frameRate > 0 ? static_cast<double>(std::max<int64_t>(frame, 0)) / _frameRate : 0.0);
}

void VideoPlayer::SetAudioOutput(AudioSource* source) { _audio = source; }

AudioSource* VideoPlayer::AudioOutput() const noexcept { return _audio.TryGet(); }

// The small addend absorbs rounding from SetFrame's division: 6.9999999 counts as frame 7, while
// 12.5 still gives 12. Times at or past the end land on the last frame.
int64_t VideoPlayer::FrameAt(double seconds) const {
    auto frame = static_cast<int64_t>(std::floor(seconds * _frameRate + 1e-6));
    return std::clamp<int64_t>(frame, 0, std::max<int64_t>(_frameCount - 1, 0));
}

// Moves the picture on to `frame`. It is decoded now only when someone looked at the one before;
// otherwise only when someone looks (DecodeShown), so that pictures nobody draws cost nothing.
void VideoPlayer::ShowFrame(int64_t frame) {
    if (frame == _shownFrame || !_decoder) return;
    int64_t before = _shownFrame;
    // DecodeShown works from _shownFrame, so it is set first and put back if decoding fails.
    _shownFrame = frame;
    if (_lookedAt && !DecodeShown()) {
        _shownFrame = before;
        return;
    }
    ++_pixelsVersion;
    UpdateTarget();
}

// Uses the look-ahead picture when it is the wanted frame and decodes here otherwise. Either way
// TakeAhead has waited for the worker, so the decoder is free when Decode runs.
bool VideoPlayer::DecodeShown() {
    if (!_decoder || _shownFrame < 0) return false;
    if (_pictureFrame != _shownFrame) {
        if (TakeAhead(_shownFrame)) {
            std::swap(_picture, _aheadPicture);
            if (_aheadConverted) {
                std::swap(_pixels, _aheadPixels);
                _pixelsFrame = _shownFrame;
            }
        } else {
            try {
                _decoder->Decode(_shownFrame, _picture);
            } catch (const VideoError& error) {
                Log::Error("{}", error.what());
                _playing = false;
                if (auto* source = AudioOutput()) source->Stop();
                return false;
            }
        }
        _pictureFrame = _shownFrame;
        // Nobody has seen the new picture yet; unless Look is called before the next ShowFrame,
        // that one will not decode.
        _lookedAt = false;
    }
    PlanAhead();
    return true;
}

// Keeps at most one decode running, and only once the current frame itself is decoded, so an
// unwatched video plans nothing. With 50 frames, frame 49 is followed by frame 0 when looping and
// by nothing otherwise.
void VideoPlayer::PlanAhead() {
    if (!_playing || _ahead.valid() || _shownFrame < 0 || _pictureFrame != _shownFrame) return;
    if (_shownFrame + 1 < _frameCount)
        DecodeAhead(_shownFrame + 1);
    else if (_loop)
        DecodeAhead(0);
}

// Waits for the picture being decoded ahead; true when it is `frame` and decoded well. A failure
// is left for the decode on the main thread, which meets it again and reports it.
bool VideoPlayer::TakeAhead(int64_t frame) {
    if (!_ahead.valid()) return false;
    // Cleared before get, which may throw. get also empties the future, so PlanAhead can start
    // another decode.
    int64_t ahead = std::exchange(_aheadFrame, -1);
    try {
        _ahead.get();
    } catch (const VideoError&) {
        return false;
    }
    return ahead == frame;
}

// The decoder belongs to the worker until TakeAhead; nothing else touches it meanwhile.
void VideoPlayer::DecodeAhead(int64_t frame) {
    _aheadFrame = frame;
    // Without std::launch::async the decode could be put off until get is called, on the main
    // thread.
    _ahead = std::async(std::launch::async,
                        [decoder = _decoder.get(), frame, out = &_aheadPicture] { decoder->Decode(frame, *out); });
}

// Starts the sound at the picture's time, or keeps it silent past the sound's end.
void VideoPlayer::SyncAudio() {
    AudioSource* source = AudioOutput();
    if (!_audioClip || !source) return;
    // SetAudioOutput only stores its source; a source without this clip receives it here.
    if (source->Clip() != _audioClip.Raw()) source->SetClip(_audioClip);
    if (_time >= _audioClip->Length()) {
        source->Stop();
        return;
    }
    source->Play();
    source->SetTime(_time);
}

void VideoPlayer::Update(const FrameTime& time) {
    if (!_playing || !_decoder) return;
    // The delta of the frame in which playback began covers time before it, so that frame is not
    // counted.
    if (time.frame == _startFrame) {
        Runtime::Current().WakeWithin(0);
        return;
    }
    _time += time.unscaledDeltaTime;
    double length = Length();
    if (_time < length) {
        int64_t shown = FrameAt(_time);
        ShowFrame(shown);
        // The screen stands still between two of its pictures: the loop wakes for the next.
        if (_frameRate > 0) Runtime::Current().WakeWithin(double(shown + 1) / _frameRate - _time);
        return;
    }
    if (_loop && length > 0) {
        // With a length of 2 s, 5.1 s becomes 1.1 s, and Ended is raised once however many ends
        // one step passed. A length of 0 takes the other branch, as fmod by 0 gives NaN.
        _time = std::fmod(_time, length);
        ShowFrame(FrameAt(_time));
        SyncAudio();
    } else {
        _time = length;
        _playing = false;
        ShowFrame(_frameCount - 1);
        if (auto* source = AudioOutput()) source->Stop();
    }
    // Raised last, so a handler sees the settled time and playing state.
    Ended.Raise();
}

const Ref<Texture>& VideoPlayer::TargetTexture() {
    if (!_target) {
        _target = Texture::FromImage(Image(1, 1, glm::u8vec4(0, 0, 0, 255)));
        _targetVersion = 0;
        UpdateTarget();
    }
    return _target;
}

void VideoPlayer::SetTargetImage(UiRawImage* image) {
    _targetImage = image;
    if (image != nullptr) image->texture = TargetTexture();
}

UiRawImage* VideoPlayer::TargetImage() const noexcept { return _targetImage.TryGet(); }

// The span points into _pixels, so its contents change when a later picture is converted.
std::span<const uint8_t> VideoPlayer::Pixels() {
    if (!Look()) return {};
    if (_pixelsFrame != _pictureFrame) {
        _pixels.resize(static_cast<size_t>(_picture.width) * _picture.height * 4);
        _picture.ToRgba(_pixels);
        _pixelsFrame = _pictureFrame;
    }
    return _pixels;
}

bool VideoPlayer::WritePixels(std::span<uint8_t> rgba) { return WriteRows(0, _height, rgba); }

// Look is tested last, so a request with bad rows or a bad size neither decodes nor counts as a
// look.
bool VideoPlayer::WriteRows(int firstRow, int rows, std::span<uint8_t> rgba) {
    if (firstRow < 0 || rows < 0 || firstRow + rows > _height ||
        rgba.size() != static_cast<size_t>(_width) * rows * 4 || !Look())
        return false;
    // Both run from the bottom row.
    const size_t rowBytes = static_cast<size_t>(_width) * 4;
    // Rows already converted by Pixels are copied; otherwise only the requested rows are
    // converted.
    if (_pixelsFrame == _pictureFrame && _pixels.size() == rowBytes * _height)
        std::memcpy(rgba.data(), _pixels.data() + rowBytes * firstRow, rgba.size());
    else
        _picture.RowsToRgba(firstRow, rows, rgba);
    return true;
}

bool VideoPlayer::Look() {
    if (_pictureFrame != _shownFrame && !DecodeShown()) return false;
    // Set after DecodeShown, which clears the mark for a new picture.
    _lookedAt = true;
    return !_picture.Empty();
}

// Gives the target texture the new picture, painted when the texture is next drawn or read.
void VideoPlayer::UpdateTarget() {
    if (!_target || _targetVersion == _pixelsVersion) return;
    _targetVersion = _pixelsVersion;
    if (_picture.Empty() || _width <= 0 || _height <= 0) return;
    // A new size needs a whole new image now, and filling it through WritePixels counts as a look.
    if (_target->Width() != _width || _target->Height() != _height) {
        Image picture(_width, _height);
        WritePixels(picture.Bytes());
        _target->Replace(std::move(picture));
        if (auto* image = TargetImage()) image->texture = _target;
        return;
    }
    // Painting happens later, when the player may be gone, so a handle is captured instead of
    // `this`.
    _target->PaintLater([player = Handle<VideoPlayer>(this)](int firstRow, int rows, std::span<uint8_t> rgba) {
        if (auto* shown = player.TryGet()) shown->WriteRows(firstRow, rows, rgba);
    });
}

void VideoPlayer::OnDisabled() { Pause(); }

// Waits as the destructor does; repeating it there is harmless, since both waits return at once
// when nothing is running.
void VideoPlayer::OnDestroyed() {
    if (_job) _job->player = nullptr;
    _job.reset();
    JoinWorker();
    TakeAhead(-1);
    if (auto* source = AudioOutput()) source->Stop();
    if (auto prepared = std::exchange(_prepared, std::nullopt)) prepared->TrySetCancelled();
    Component::OnDestroyed();
}

void VideoPlayer::OnCreated() {
    // A path set directly wins over the authored video.
    if (_authoredVideo && _path.empty()) SetPath(_authoredVideo->path);
    if (auto* image = TargetImage()) image->texture = TargetTexture();
}

void VideoPlayer::OnStarted() {
    if (_playOnStart && !_path.empty()) Play();
}

void VideoPlayer::Fields(FieldTable<VideoPlayer>& t) {
    t.Add("video", &VideoPlayer::_authoredVideo);
    t.Add("path", &VideoPlayer::_path);
    t.Add("loop", &VideoPlayer::_loop);
    t.Add("playOnStart", &VideoPlayer::_playOnStart);
    t.Add("targetImage", &VideoPlayer::_targetImage);
}

}  // namespace engine
