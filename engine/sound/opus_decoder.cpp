/*
 * Opens an Ogg Opus file through opusfile and gives out its sound as interleaved float frames. The
 * constructor settles the channel count and the length once; Read and Seek then work on the one
 * read position inside the handle. Failures leave as an AudioError that names the path.
 */
#include "engine/sound/opus_decoder.hpp"

#include "engine/sound/audio_error.hpp"

#include <fmt/format.h>
#include <opus/opusfile.h>

#include <algorithm>

namespace engine {

// Defined here so that the header needs no opusfile include. As a member it also closes the handle
// when the constructor throws after a successful open.
struct OpusDecoder::File {
    OggOpusFile* handle = nullptr;
    ~File() {
        if (handle) op_free(handle);
    }
};

OpusDecoder::OpusDecoder(std::string path) : _path(std::move(path)), _file(std::make_unique<File>()) {
    int error = 0;
    _file->handle = op_open_file(_path.c_str(), &error);
    if (!_file->handle) {
        if (error == OP_EFAULT) throw AudioError(fmt::format("audio file '{}': cannot be opened", _path));
        throw AudioError(fmt::format("audio file '{}': not a readable Ogg Opus stream (error {})", _path, error));
    }
    // More than two channels are mixed down to stereo, which is what the mixer plays.
    _channels = op_channel_count(_file->handle, -1) == 1 ? 1 : 2;
    _frames = op_pcm_total(_file->handle, -1);
    if (_frames < 0) throw AudioError(fmt::format("audio file '{}': damaged, its length cannot be read", _path));
}

// Must follow the definition of File, because unique_ptr needs the complete type to delete it.
OpusDecoder::~OpusDecoder() = default;

int64_t OpusDecoder::Read(std::span<float> out) {
    int64_t total = 0;
    int64_t capacity = static_cast<int64_t>(out.size()) / _channels;
    while (total < capacity) {
        float* at = out.data() + total * _channels;
        // Counts floats, not frames, and is capped so that it fits an int; the loop fetches the
        // rest.
        int size = static_cast<int>(std::min<int64_t>((capacity - total) * _channels, 1 << 20));
        int frames = 0;
        if (_channels == 2) {
            frames = op_read_float_stereo(_file->handle, at, size);
        } else {
            int link = 0;
            frames = op_read_float(_file->handle, at, size, &link);
            if (frames > 0 && op_channel_count(_file->handle, link) != 1)
                throw AudioError(fmt::format("audio file '{}': damaged, its channel count changes", _path));
        }
        if (frames == OP_HOLE) continue;  // a gap in the data: playback goes on after it
        if (frames < 0) throw AudioError(fmt::format("audio file '{}': damaged data (error {})", _path, frames));
        // End of the stream: the caller sees a count below what the span could hold.
        if (frames == 0) break;
        total += frames;
    }
    return total;
}

void OpusDecoder::Seek(int64_t frame) {
    int result = op_pcm_seek(_file->handle, std::clamp<int64_t>(frame, 0, _frames));
    if (result < 0) throw AudioError(fmt::format("audio file '{}': seeking failed (error {})", _path, result));
}

}  // namespace engine
