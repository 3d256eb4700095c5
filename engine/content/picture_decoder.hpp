#pragma once
// Decodes picture files, with their mip levels, on a few worker threads, so that the pictures a
// scene names are read while its objects are made, and the sounds, voice lines and rigs asked for ahead. The threads
// start with the first file asked for; destroying the decoder drops the files not yet begun and waits for those being
// decoded. Sounds are decoded on a thread of their own: a sound is a few milliseconds of work that a
// playback may be waiting for, and behind a picture, a page's icon or a scene's document it would
// wait for theirs too.

#include "engine/render/image.hpp"
#include "engine/render/texture_levels.hpp"
#include "engine/sound/decoded_sound.hpp"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

class PictureDecoder final {
public:
    // `threads` below one counts as one.
    explicit PictureDecoder(int threads);
    // What a decoder is given: half the processors the process may run on, at most four, at least
    // one. Decoding shares them with drawing and the frame loop.
    static int ThreadsForThisProcess();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // The file's pixels, as Image::Load reads them, and their mip levels (WithMipLevels); its
    // ImageError comes out of the future's get.
    std::future<MippedImage> Decode(std::filesystem::path file);
    // Whether a sound is wanted now (it is being played) or ahead of its play.
    enum class SoundNeed : uint8_t { Ahead, Now };
    // The sound file's samples, as DecodeSoundFile reads them, on the sounds' thread; its AudioError
    // comes out of the future's get. A sound wanted now is decoded before those asked for ahead
    // that have not begun.
    std::future<DecodedSound> DecodeSound(std::string file, SoundNeed need = SoundNeed::Ahead);
    // What `make` gives, made on a decoder thread; what it throws comes out of the future's get.
    // `make` must touch nothing that the main thread uses meanwhile.
    template <class Make>
    std::future<std::invoke_result_t<Make&>> Run(Make make) {
        return RunOn(_pictures, std::move(make), false);
    }

private:
    // Jobs and the threads that take them, in turn.
    struct Lane {
        int threads = 1;
        std::condition_variable wake;
        std::deque<std::function<void()>> queue;
        std::vector<std::thread> workers;
    };

    template <class Make>
    std::future<std::invoke_result_t<Make&>> RunOn(Lane& lane, Make make, bool first) {
        using Result = std::invoke_result_t<Make&>;
        auto promise = std::make_shared<std::promise<Result>>();
        auto result = promise->get_future();
        Queue(
            lane,
            [promise = std::move(promise), make = std::move(make)]() mutable {
                try {
                    promise->set_value(make());
                } catch (...) {
                    promise->set_exception(std::current_exception());
                }
            },
            first);
        return result;
    }
    void Queue(Lane& lane, std::function<void()> job, bool first);
    void Work(Lane& lane);

    std::mutex _mutex;
    bool _stopping = false;
    Lane _pictures;
    Lane _sounds;
};

}  // namespace engine
