#include "engine/storage/file_writer.hpp"

#include "engine/core/log.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/storage_error.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <utility>

namespace engine {
namespace {

void LogFailures(const std::vector<std::string>& failures) {
    for (const auto& failure : failures) Log::Error("a file was not saved: {}", failure);
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

FileWriter::FileWriter(Sync sync) : _sync(std::move(sync)) {
    _thread = std::thread([this] { Run(); });
}

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

FileWriter& FileWriter::Shared() {
    static FileWriter writer;
    return writer;
}

void FileWriter::Write(const std::filesystem::path& target, std::string bytes, mode_t mode) {
    Queue(target, Change{std::move(bytes), mode});
}

void FileWriter::Remove(const std::filesystem::path& target) { Queue(target, Change{}); }

void FileWriter::Queue(const std::filesystem::path& target, Change change) {
    std::vector<std::string> failures;
    {
        std::lock_guard lock(_mutex);
        auto queued = std::ranges::find(_queued, target, &Queued::first);
        if (queued != _queued.end())
            queued->second = std::move(change);
        else
            _queued.emplace_back(target, std::move(change));
        ++_asked;
        failures = TakeFailures();
    }
    _wake.notify_one();
    LogFailures(failures);
}

std::optional<FileWriter::Latest> FileWriter::LatestOf(const std::filesystem::path& target) {
    std::lock_guard lock(_mutex);
    for (const auto* changes : {&_queued, &_underWay}) {
        auto found = std::ranges::find(*changes, target, &Queued::first);
        if (found == changes->end()) continue;
        const Change& change = found->second;
        return change.bytes ? Latest{.bytes = *change.bytes} : Latest{.removed = true};
    }
    return std::nullopt;
}

void FileWriter::Settle(const std::filesystem::path& target) {
    std::unique_lock lock(_mutex);
    _done.wait(lock, [&] {
        return std::ranges::find(_queued, target, &Queued::first) == _queued.end() &&
               std::ranges::find(_underWay, target, &Queued::first) == _underWay.end();
    });
}

bool FileWriter::Flush() {
    std::unique_lock lock(_mutex);
    uint64_t wanted = _asked;
    _done.wait(lock, [&] { return _finished >= wanted; });
    bool failed = std::exchange(_failedSinceFlush, false);
    auto failures = TakeFailures();
    lock.unlock();
    LogFailures(failures);
    return !failed;
}

std::vector<std::string> FileWriter::TakeFailures() { return std::exchange(_failures, {}); }

void FileWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_queued.empty(); });
        if (_queued.empty()) return;
        // The batch stays readable (LatestOf) while it is written; nothing else changes it.
        _underWay = std::exchange(_queued, {});
        const auto& batch = _underWay;
        uint64_t upTo = _asked;
        lock.unlock();

        // Each file first, then the folders that name them: a folder synced before its file could
        // reach the disk naming contents that did not.
        std::vector<std::string> failures;
        std::set<std::filesystem::path> folders;
        for (const auto& [target, change] : batch) {
            if (auto failure = Apply(target, change))
                failures.push_back(std::move(*failure));
            else
                folders.insert(FolderOf(target));
        }
        for (const auto& folder : folders) {
            try {
                _sync(folder);
            } catch (const std::exception& error) {
                failures.emplace_back(error.what());
            }
        }

        lock.lock();
        if (!failures.empty()) _failedSinceFlush = true;
        _failures.insert(_failures.end(), std::make_move_iterator(failures.begin()),
                         std::make_move_iterator(failures.end()));
        _underWay.clear();
        _finished = upTo;
        _done.notify_all();
    }
}

std::optional<std::string> FileWriter::Apply(const std::filesystem::path& target, const Change& change) {
    try {
        if (change.bytes) {
            AtomicFile::Replace(target, *change.bytes, change.mode, _sync);
        } else {
            std::error_code error;
            std::filesystem::remove(target, error);
            if (error) throw StorageError(fmt::format("cannot delete {}: {}", target.string(), error.message()));
        }
        return std::nullopt;
    } catch (const std::exception& error) {
        return error.what();
    }
}

}  // namespace engine
