/*
 * Queues writes and removals by target and carries them out in batches on one background thread. A
 * change moves from the queue to the batch under way and, if it fails, to the failed list, from
 * which it is queued again. The lists, the counters and the set of failures already told share one
 * mutex, which is released while the files are written. Failures are collected by the thread but
 * told by whichever caller next runs Queue or Flush.
 */
#include "engine/storage/file_writer.hpp"

#include "engine/core/log.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/storage_error.hpp"
#include "engine/storage/storage_reports.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

FileWriter::FileWriter(Sync sync, std::chrono::milliseconds retryDelay)
    : _sync(std::move(sync)), _retryDelay(retryDelay) {
    _thread = std::thread([this] { Run(); });
}

// Queued changes are still written before the thread ends, and those that failed get one more try,
// so this can block on the disk.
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
    Queue(target, Change{std::make_shared<const std::string>(std::move(bytes)), mode});
}

void FileWriter::Write(const std::filesystem::path& target, std::shared_ptr<const std::string> bytes, mode_t mode) {
    // Null contents mean a removal inside a Change, so a null pointer let through here would
    // delete the target.
    if (!bytes) throw std::invalid_argument(fmt::format("no contents to write to {}", target.string()));
    Queue(target, Change{std::move(bytes), mode});
}

void FileWriter::Remove(const std::filesystem::path& target) { Queue(target, Change{}); }

// Keeps at most one queued change per target, the newest. Ten writes of a file before the thread
// wakes cost one write, yet each adds to the request count, so Flush covers them all.
void FileWriter::Queue(const std::filesystem::path& target, Change change) {
    std::vector<Failure> failures;
    {
        std::lock_guard lock(_mutex);
        // A newer change replaces a failed one: that is what the file is to hold now.
        std::erase_if(_failed, [&](const Queued& failed) { return failed.first == target; });
        auto queued = std::ranges::find(_queued, target, &Queued::first);
        if (queued != _queued.end())
            queued->second = std::move(change);
        else
            _queued.emplace_back(target, std::move(change));
        ++_asked;
        failures = TakeFailures();
    }
    _wake.notify_one();
    Tell(failures);
}

std::optional<FileWriter::Latest> FileWriter::LatestOf(const std::filesystem::path& target) {
    std::lock_guard lock(_mutex);
    // Newest first: a target can be queued again while its older contents are still being written,
    // and the queued ones are then the answer.
    for (const auto* changes : {&_queued, &_underWay, &_failed}) {
        auto found = std::ranges::find(*changes, target, &Queued::first);
        if (found == changes->end()) continue;
        const Change& change = found->second;
        return change.bytes ? Latest{.bytes = *change.bytes} : Latest{.removed = true};
    }
    return std::nullopt;
}

// Waits until the target is neither queued nor being written. That says nothing of success: a
// failed write also ends the wait, and its change then sits in the failed list.
void FileWriter::Settle(const std::filesystem::path& target) {
    std::unique_lock lock(_mutex);
    _done.wait(lock, [&] {
        return std::ranges::find(_queued, target, &Queued::first) == _queued.end() &&
               std::ranges::find(_underWay, target, &Queued::first) == _underWay.end();
    });
}

bool FileWriter::Flush() {
    std::unique_lock lock(_mutex);
    if (!_failed.empty()) {
        QueueRetries();
        ++_asked;  // so that this call waits for the retries as well
        _wake.notify_one();
    }
    // Requests made after this point are not waited for.
    uint64_t wanted = _asked;
    _done.wait(lock, [&] { return _finished >= wanted; });
    bool failed = std::exchange(_failedSinceFlush, false);
    auto failures = TakeFailures();
    lock.unlock();
    Tell(failures);
    return !failed;
}

bool FileWriter::Failing(const std::filesystem::path& target) {
    std::lock_guard lock(_mutex);
    return _told.contains(target);
}

// Call with the mutex held. A change queued meanwhile for the same target is newer, so the failed
// one is dropped in its favour.
void FileWriter::QueueRetries() {
    for (auto& failed : _failed)
        if (std::ranges::find(_queued, failed.first, &Queued::first) == _queued.end())
            _queued.push_back(std::move(failed));
    _failed.clear();
}

std::vector<FileWriter::Failure> FileWriter::TakeFailures() { return std::exchange(_failures, {}); }

void FileWriter::Tell(const std::vector<Failure>& failures) {
    for (const auto& failure : failures) {
        // An empty text marks a target that failed before and has now succeeded.
        if (failure.text.empty())
            Log::Info("{} is saved after all", failure.target.string());
        else
            StorageReports::Report(fmt::format("{} could not be saved ({}); what it holds is kept and written again",
                                               failure.target.string(), failure.text));
    }
}

void FileWriter::Run() {
    std::unique_lock lock(_mutex);
    bool lastTry = false;
    auto asked = [this] { return _stopping || !_queued.empty(); };
    for (;;) {
        // With nothing failed the thread sleeps until asked. Otherwise it wakes after the retry
        // delay too, and a timeout puts the failed changes back in the queue.
        if (_failed.empty())
            _wake.wait(lock, asked);
        else if (!_wake.wait_for(lock, _retryDelay, asked))
            QueueRetries();
        if (_queued.empty()) {
            if (!_stopping) continue;
            // Once more as the writer ends, for each write that failed.
            if (lastTry || _failed.empty()) return;
            // Lets the loop through once with only failed changes; if they fail again, the next
            // round returns instead of trying forever.
            lastTry = true;
        }
        // What failed before is tried again with every batch.
        QueueRetries();
        // The batch stays readable (LatestOf) while it is written; nothing else changes it.
        _underWay = std::exchange(_queued, {});
        const auto& batch = _underWay;
        // Taken with the batch under one lock, so it counts exactly the requests that the batch
        // answers; later ones wait for the next.
        uint64_t upTo = _asked;
        lock.unlock();

        // Each file first, then the folders that name them: a folder synced before its file could
        // reach the disk naming contents that did not.
        std::vector<std::pair<const Queued*, std::string>> failures;
        std::vector<Failure> folderFailures;
        std::set<std::filesystem::path> folders;
        for (const auto& queued : batch) {
            // A folder is synced only if some change in it went through, and once however many
            // did.
            if (auto failure = Apply(queued.first, queued.second))
                failures.emplace_back(&queued, std::move(*failure));
            else
                folders.insert(FolderOf(queued.first));
        }
        for (const auto& folder : folders) {
            try {
                _sync(folder);
            } catch (const std::exception& error) {
                folderFailures.push_back({folder, error.what()});
            }
        }

        lock.lock();
        if (!failures.empty() || !folderFailures.empty()) _failedSinceFlush = true;
        for (const auto& queued : batch) {
            // Compared by address: the failures point into the batch, which stays in place until
            // it is cleared below.
            bool failed = std::ranges::any_of(failures, [&](const auto& failure) { return failure.first == &queued; });
            if (!failed && _told.erase(queued.first) > 0) _failures.push_back({queued.first, {}});
        }
        for (auto& [queued, text] : failures) {
            // Unless a newer change of the target was asked for meanwhile, this one is still due.
            if (std::ranges::find(_queued, queued->first, &Queued::first) == _queued.end()) _failed.push_back(*queued);
            // The insert succeeds only for a target not told yet, so a file that fails five times
            // in a row is reported once. A success in between erases it, and a later failure is
            // told anew.
            if (_told.insert(queued->first).second) _failures.push_back({queued->first, std::move(text)});
        }
        for (const auto& folder : folders)
            if (std::ranges::none_of(folderFailures,
                                     [&](const Failure& failure) { return failure.target == folder; }) &&
                _told.erase(folder) > 0)
                _failures.push_back({folder, {}});
        for (auto& failure : folderFailures)
            if (_told.insert(failure.target).second) _failures.push_back(std::move(failure));
        // Cleared only now, as the failures above point into it. Settle's waiters look at this
        // list and Flush's at the counter, so both change before the wake-up.
        _underWay.clear();
        _finished = upTo;
        _done.notify_all();
    }
}

// Returns the failure's text, or nothing on success. Exceptions stop here so that one bad target
// neither ends the thread nor holds back the rest of the batch.
std::optional<std::string> FileWriter::Apply(const std::filesystem::path& target, const Change& change) {
    try {
        if (change.bytes) {
            AtomicFile::Replace(target, *change.bytes, change.mode, _sync);
        } else {
            std::error_code error;
            // A file that is already gone sets no error, so removing it again counts as success.
            std::filesystem::remove(target, error);
            if (error) throw StorageError(fmt::format("cannot delete {}: {}", target.string(), error.message()));
        }
        return std::nullopt;
    } catch (const std::exception& error) {
        return error.what();
    }
}

}  // namespace engine
