#include "engine/content/picture_decoder.hpp"

#include <algorithm>
#include <memory>

namespace engine {

PictureDecoder::PictureDecoder(int threads) : _threads(std::max(threads, 1)) {}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _queue.clear();
    }
    _wake.notify_all();
    for (auto& worker : _workers) worker.join();
}

namespace {

// A job that hands what `make` gives, or what it throws, to the future of `promise`.
template <class T, class Make>
std::function<void()> Fulfil(std::shared_ptr<std::promise<T>> promise, Make make) {
    return [promise = std::move(promise), make = std::move(make)] {
        try {
            promise->set_value(make());
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    };
}

}  // namespace

std::future<MippedImage> PictureDecoder::Decode(std::filesystem::path file) {
    auto promise = std::make_shared<std::promise<MippedImage>>();
    auto result = promise->get_future();
    Queue(Fulfil(std::move(promise), [file = std::move(file)] { return WithMipLevels(Image::Load(file)); }));
    return result;
}

std::future<DecodedSound> PictureDecoder::DecodeSound(std::string file) {
    auto promise = std::make_shared<std::promise<DecodedSound>>();
    auto result = promise->get_future();
    Queue(Fulfil(std::move(promise), [file = std::move(file)] { return DecodeSoundFile(file); }));
    return result;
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
