#pragma once
// Decodes picture files, with their mip levels, on a few worker threads, so that the pictures a
// scene names are read while its objects are made, and the sounds, voice lines and rigs asked for ahead. The threads
// start with the first file asked for; destroying the decoder drops the files not yet begun and waits for those being
// decoded.

#include "engine/render/image.hpp"
#include "engine/render/texture_levels.hpp"
#include "engine/sound/decoded_sound.hpp"

#include <condition_variable>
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
    // The sound file's samples, as DecodeSoundFile reads them; its AudioError comes out of the
    // future's get.
    std::future<DecodedSound> DecodeSound(std::string file);
    // What `make` gives, made on a decoder thread; what it throws comes out of the future's get.
    // `make` must touch nothing that the main thread uses meanwhile.
    template <class Make>
    std::future<std::invoke_result_t<Make&>> Run(Make make) {
        using Result = std::invoke_result_t<Make&>;
        auto promise = std::make_shared<std::promise<Result>>();
        auto result = promise->get_future();
        Queue([promise = std::move(promise), make = std::move(make)]() mutable {
            try {
                promise->set_value(make());
            } catch (...) {
                promise->set_exception(std::current_exception());
            }
        });
        return result;
    }

private:
    void Queue(std::function<void()> job);
    void Work();

    int _threads;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

}  // namespace engine
