#pragma once
// Replaces whole files on a thread of its own, in the order they were asked for.
//
// Why a thread: on a busy disk, even a rename can wait a hundred milliseconds for the file
// system's journal, and each sync that makes a file survive a power cut as long again. A store
// saved from the main thread would pay all of it inside a frame. So the caller hands over the new
// contents and goes on; the thread writes them beside the target, syncs them, renames them over the
// target and, after a batch of files, syncs each of their folders once. Every step is the one
// AtomicFile::Write takes, so a kill or a power cut at any moment leaves the old contents or the
// new ones. What a kill takes is the writes still queued: Flush before telling anyone that
// something is saved.
//
// Files are written in the order first asked for. A target asked for again before its turn is
// written once, in its first place, with the latest contents; a removal replaces a queued write of
// the same target. Changes of one target are therefore never reordered. A reader of a file that may
// be queued here asks Latest first: it answers with what is on the way, without waiting for it.
//
// Failures leave the target as it was, and the contents stay on the way: a failed write is tried
// again after RetryDelay, with every later batch and at each Flush, until it succeeds or a newer
// change of the target replaces it, and LatestOf answers with it meanwhile. A target's first
// failure (since it was last written) is reported through StorageReports, once, by the thread that
// calls Write, Remove or Flush next, never by the writer's own thread; the tries after it are
// quiet, and the write that succeeds at last is logged. The destructor tries each failed write once
// more but reports nothing: flush first to hear of failures.

#include "engine/storage/atomic_file.hpp"

#include <sys/types.h>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class FileWriter final {
public:
    // Syncs one file or folder; throws StorageError when it cannot.
    using Sync = std::function<void(const std::filesystem::path&)>;

    static constexpr std::chrono::milliseconds DefaultRetryDelay{5000};

    // `sync` and `retryDelay` are for tests; by default AtomicFile::SyncToDisk and DefaultRetryDelay.
    explicit FileWriter(Sync sync = AtomicFile::SyncToDisk, std::chrono::milliseconds retryDelay = DefaultRetryDelay);
    // Finishes the queue, then stops the thread; failures not yet reported are dropped.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // The writer of the app's files, for the whole process.
    static FileWriter& Shared();

    // Queues replacing (or creating) `target` with `bytes`, with `mode` (umask aside). Returns at once.
    void Write(const std::filesystem::path& target, std::string bytes, mode_t mode = AtomicFile::DefaultMode);
    // The same with contents that the caller goes on reading meanwhile (a page's paint, which its
    // icon is made from on another thread): the writer holds them, unchanged, until they are written
    // or replaced, and takes no copy. Null bytes throw std::invalid_argument.
    void Write(const std::filesystem::path& target, std::shared_ptr<const std::string> bytes,
               mode_t mode = AtomicFile::DefaultMode);
    // Queues deleting `target`; a target already gone is no failure.
    void Remove(const std::filesystem::path& target);
    // What `target` will hold once what is queued or under way for it is written.
    struct Latest {
        bool removed = false;  // a removal is on the way
        std::string bytes;     // else the contents on the way
    };
    // Nothing when nothing is on the way for `target` (the file is as the disk has it). Never waits
    // for the disk.
    std::optional<Latest> LatestOf(const std::filesystem::path& target);
    // Blocks until nothing for `target` is queued or under way: the file is then as last asked.
    void Settle(const std::filesystem::path& target);
    // Blocks until everything asked before the call is written and synced, and each failed write
    // tried again. Returns whether nothing failed since the last Flush. For shutdown, reports of
    // what is saved and tests, not for a frame.
    bool Flush();
    // Whether a change of `target` failed and no change of it succeeded since.
    bool Failing(const std::filesystem::path& target);

private:
    struct Change {
        std::shared_ptr<const std::string> bytes;  // none: remove the target
        mode_t mode = AtomicFile::DefaultMode;
    };

    struct Failure {
        std::filesystem::path target;
        std::string text;
    };

    void Queue(const std::filesystem::path& target, Change change);
    void Run();
    // Applies one change; returns the failure, if any.
    std::optional<std::string> Apply(const std::filesystem::path& target, const Change& change);
    // Under the lock: the failed writes join the queue, behind what is queued for other targets.
    void QueueRetries();
    std::vector<Failure> TakeFailures();
    static void Tell(const std::vector<Failure>& failures);

    Sync _sync;
    std::chrono::milliseconds _retryDelay;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    // In the order first asked for; a target at most once.
    using Queued = std::pair<std::filesystem::path, Change>;
    std::vector<Queued> _queued;
    std::vector<Queued> _underWay;          // the batch being written
    std::vector<Queued> _failed;            // failed writes to try again; a target at most once
    std::vector<Failure> _failures;         // first failures, not yet told
    std::set<std::filesystem::path> _told;  // failing since they were told
    uint64_t _asked = 0;                    // changes asked for so far
    uint64_t _finished = 0;                 // every change up to this one is written and synced
    bool _failedSinceFlush = false;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace engine
