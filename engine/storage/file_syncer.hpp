#pragma once
// Syncs replaced files and their folders to the disk on a thread of its own.
//
// Why a thread: a file in place by rename already survives a kill of the process; the two syncs
// only make it survive a power cut, and each can take tens of milliseconds on a busy disk. A store
// saved from the main thread would pay them inside a frame. So the main thread writes and renames,
// and hands the target here; the thread syncs the file as it is then (the latest contents, once for
// a burst of saves of one file) and, after its files, each of their folders once.
//
// Failures are kept and logged by the thread that calls Add or Flush next, never by the syncer's
// own thread. Flush waits for every sync asked for before it. The destructor finishes the pending
// syncs too but reports nothing: flush first to hear of failures.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class FileSyncer final {
public:
    // Syncs one file or folder; throws StorageError when it cannot.
    using Sync = std::function<void(const std::filesystem::path&)>;

    // `sync` is for tests; by default SyncToDisk.
    explicit FileSyncer(Sync sync = SyncToDisk);
    // Finishes every pending sync, then stops the thread; failures not yet reported are dropped.
    ~FileSyncer();
    FileSyncer(const FileSyncer&) = delete;
    FileSyncer& operator=(const FileSyncer&) = delete;

    // The syncer of the app's stores, for the whole process.
    static FileSyncer& Shared();

    // Asks for `target` (a file just renamed into place) and its folder to be synced. Returns at
    // once. A target that is gone by then (deleted) only has its folder synced.
    void Add(const std::filesystem::path& target);
    // Blocks until every sync asked for before the call is done. Returns whether none failed since
    // the last Flush. For shutdown and tests, not for a frame.
    bool Flush();

    // Syncs a file's data or a folder's entries; a file that does not exist is left alone.
    static void SyncToDisk(const std::filesystem::path& path);

private:
    void Run();
    // Logs the failures kept so far; returns whether there were any.
    bool ReportFailures();

    Sync _sync;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::set<std::filesystem::path> _pending;
    std::vector<std::string> _failures;
    uint64_t _asked = 0;   // Add calls so far
    uint64_t _synced = 0;  // every Add up to this one is synced
    bool _failedSinceFlush = false;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace engine
