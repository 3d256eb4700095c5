#include "engine/content/picture_decoder.hpp"

#include "engine/core/processors.hpp"

#include <algorithm>

namespace engine {

PictureDecoder::PictureDecoder(int threads) : _threads(std::max(threads, 1)) {}

int PictureDecoder::ThreadsForThisProcess() { return std::clamp(UsableProcessors() / 2, 1, 4); }

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _queue.clear();
    }
    _wake.notify_all();
    for (auto& worker : _workers) worker.join();
}

std::future<MippedImage> PictureDecoder::Decode(std::filesystem::path file) {
    return Run([file = std::move(file)] { return WithMipLevels(Image::Load(file)); });
}

std::future<DecodedSound> PictureDecoder::DecodeSound(std::string file) {
    return Run([file = std::move(file)] { return DecodeSoundFile(file); });
}

void PictureDecoder::Queue(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(job));
        if (static_cast<int>(_workers.size()) < std::min<int>(_threads, static_cast<int>(_queue.size())))
            _workers.emplace_back([this] { Work(); });
    }
    _wake.notify_one();
}

void PictureDecoder::Work() {
    while (true) {
        std::function<void()> task;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) break;
            task = std::move(_queue.front());
            _queue.pop_front();
        }
        task();
    }
    Image::EndDecodingThread();
}

}  // namespace engine
