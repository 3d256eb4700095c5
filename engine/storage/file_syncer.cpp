/*
 * Collects files to sync in a set and works through them in batches on one background thread. Add
 * and Flush talk to that thread through two counters under the mutex: one counts requests, the
 * other tells up to which request the work is done. The lock is released while the disk is busy,
 * so Add can queue for the next batch meanwhile.
 */
#include "engine/storage/file_syncer.hpp"

#include "engine/core/log.hpp"
#include "engine/storage/storage_error.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {
namespace {

void LogFailures(const std::vector<std::string>& failures) {
    for (const auto& failure : failures) Log::Error("a saved file may not survive a power cut: {}", failure);
}

}  // namespace

FileSyncer::FileSyncer(Sync sync) : _sync(std::move(sync)) {
    _thread = std::thread([this] { Run(); });
}

FileSyncer::~FileSyncer() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

FileSyncer& FileSyncer::Shared() {
    static FileSyncer syncer;
    return syncer;
}

void FileSyncer::Add(const std::filesystem::path& target) {
    std::vector<std::string> failures;
    {
        std::lock_guard lock(_mutex);
        _pending.insert(target);
        ++_asked;
        // Taken under the lock but logged after it, so that logging never holds up the thread.
        failures = std::exchange(_failures, {});
    }
    _wake.notify_one();
    LogFailures(failures);
}

bool FileSyncer::Flush() {
    std::unique_lock lock(_mutex);
    // Fixed at the call: requests added while it waits do not prolong it.
    uint64_t wanted = _asked;
    _done.wait(lock, [&] { return _synced >= wanted; });
    bool failed = std::exchange(_failedSinceFlush, false);
    auto failures = std::exchange(_failures, {});
    lock.unlock();
    LogFailures(failures);
    return !failed;
}

void FileSyncer::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_pending.empty(); });
        // Awake with nothing pending means stopping; files still pending are synced before the
        // thread ends.
        if (_pending.empty()) return;
        auto files = std::exchange(_pending, {});
        // Read under the same lock that takes the set. Three Adds of one file leave one entry and
        // a count of 3, and this one sync answers all three.
        uint64_t upTo = _asked;
        lock.unlock();

        // Each file first, then the folders that name them: a folder synced before its file could
        // reach the disk naming contents that did not.
        std::vector<std::string> failures;
        std::set<std::filesystem::path> folders;
        auto sync = [&](const std::filesystem::path& path) {
            try {
                _sync(path);
            } catch (const std::exception& error) {
                // Kept as text, since an exception leaving the thread's function would end the
                // process.
                failures.emplace_back(error.what());
            }
        };
        for (const auto& file : files) {
            sync(file);
            folders.insert(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
        }
        for (const auto& folder : folders) sync(folder);

        lock.lock();
        if (!failures.empty()) _failedSinceFlush = true;
        _failures.insert(_failures.end(), std::make_move_iterator(failures.begin()),
                         std::make_move_iterator(failures.end()));
        // Not the current count: an Add made during the syncs belongs to the next batch.
        _synced = upTo;
        _done.notify_all();
    }
}

void FileSyncer::SyncToDisk(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return;
        throw StorageError(fmt::format("cannot open {} to sync it: {}", path.string(), std::strerror(errno)));
    }
    int result = ::fsync(fd);
    // Saved before close, which may overwrite errno.
    int error = errno;
    ::close(fd);
    if (result != 0) throw StorageError(fmt::format("cannot sync {}: {}", path.string(), std::strerror(error)));
}

}  // namespace engine
