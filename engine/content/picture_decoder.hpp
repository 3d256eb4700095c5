#pragma once
// Decodes picture files on a few worker threads, so that the pictures a scene names are read
// while its objects are made. The threads start with the first picture asked for; destroying the
// decoder drops the pictures not yet begun and waits for those being decoded.

#include "engine/render/image.hpp"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class PictureDecoder final {
public:
    // `threads` below one counts as one.
    explicit PictureDecoder(int threads);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // The file's pixels, as Image::Load reads them; its ImageError comes out of the future's get.
    std::future<Image> Decode(std::filesystem::path file);

private:
    void Work();

    int _threads;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::packaged_task<Image()>> _queue;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

}  // namespace engine
