/*
 * Runs jobs on two lanes of worker threads, sounds on one and pictures with other work on the
 * other, each lane with its own queue and both under one mutex. Decode and DecodeSound wrap a load
 * as a job, Queue places it and may start a thread, and Work takes jobs until the destructor sets
 * the stop flag.
 */
#include "engine/content/picture_decoder.hpp"

#include "engine/core/processors.hpp"

#include <algorithm>

namespace engine {

PictureDecoder::PictureDecoder(int threads) { _pictures.threads = std::max(threads, 1); }

int PictureDecoder::ThreadsForThisProcess() { return std::clamp(UsableProcessors() / 2, 1, 4); }

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        // Dropping a job destroys its promise, so a future still waiting on it gets a
        // broken_promise error.
        _pictures.queue.clear();
        _sounds.queue.clear();
    }
    for (Lane* lane : {&_pictures, &_sounds}) {
        lane->wake.notify_all();
        for (auto& worker : lane->workers) worker.join();
    }
}

std::future<MippedImage> PictureDecoder::Decode(std::filesystem::path file) {
    return Run([file = std::move(file)] { return WithMipLevels(Image::Load(file)); });
}

std::future<DecodedSound> PictureDecoder::DecodeSound(std::string file, SoundNeed need) {
    return RunOn(_sounds, [file = std::move(file)] { return DecodeSoundFile(file); }, need == SoundNeed::Now);
}

void PictureDecoder::Queue(Lane& lane, std::function<void()> job, bool first) {
    {
        std::lock_guard lock(_mutex);
        if (first)
            lane.queue.push_front(std::move(job));
        else
            lane.queue.push_back(std::move(job));
        // With a limit of 4 and one worker, a second waiting job starts another thread, while a
        // single one does not.
        if (static_cast<int>(lane.workers.size()) < std::min<int>(lane.threads, static_cast<int>(lane.queue.size())))
            lane.workers.emplace_back([this, &lane] { Work(lane); });
    }
    lane.wake.notify_one();
}

void PictureDecoder::Work(Lane& lane) {
    while (true) {
        std::function<void()> task;
        {
            std::unique_lock lock(_mutex);
            lane.wake.wait(lock, [this, &lane] { return _stopping || !lane.queue.empty(); });
            if (_stopping) break;
            task = std::move(lane.queue.front());
            lane.queue.pop_front();
        }
        // Run without the lock, so that other threads can queue and take jobs meanwhile.
        task();
    }
    Image::EndDecodingThread();
}

}  // namespace engine
