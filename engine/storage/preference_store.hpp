#pragma once
// Small persistent values by string key: 32-bit integers, 32-bit floats and strings.
//
// Why a writer thread: a preference is set about once a second of play, and a durable write costs
// a file sync, which can take tens of milliseconds on a phone's flash. Batching on the main thread
// would still pay that sync inside some frame. So the values live in memory, where every getter
// reads them, and each change is queued (a lock and a push) for one writer thread that owns the
// database connection and commits whatever has queued up as one transaction. Failures come back
// through a queue that the main thread drains (DrainFailures), never by a callback on the writer.
//
// Durability: the database is SQLite in write-ahead-log mode. Every commit is atomic, and the
// writer applies the queue in order, so after a kill at any moment the file holds exactly the
// changes up to some point of the sequence, never a mix within one commit. Commits survive a kill
// of the process; Save additionally checkpoints the log with a sync, so that what was set before it
// survives a power cut too. A failed commit (a full disk) rolls back: the file keeps what it had,
// the values stay in memory, and the changes are retried with the next commit.
//
// A database that was read and is not one, or fails its integrity check, is set aside (renamed, with
// its log files, to preferences.damaged-N.db) and reported through engine::StorageReports; a fresh
// one is started. So is an empty file without a log, which lost what it held. A path the app cannot
// use (a folder or no regular file in its place, a file it may not read or write) is left as it is,
// reported, and the store opens preferences.fallback.db beside it instead, at every start until the
// path can be opened again. One that cannot be opened for any other reason (a second process, a
// read-only disk) is left as it is and the store is not made. None is ever overwritten.
//
// One thread (the main thread) uses a store; the writer is internal.

#include "engine/storage/storage_error.hpp"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

class PreferenceStore final {
public:
    static constexpr std::string_view FileName = "preferences.db";
    static constexpr std::string_view FallbackFileName = "preferences.fallback.db";
    using Value = std::variant<int32_t, float, std::string>;

    // Opens or creates the database in `folder` (created, for the owner only, if missing). Throws
    // StorageError when the folder cannot be written to, when the database cannot be opened and is
    // not damaged, or when not even a fresh database can be made there.
    explicit PreferenceStore(const std::filesystem::path& folder);
    // Commits what is queued (waiting for it), then stops the writer.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(std::string_view key) const;
    // The stored value, or `fallback` when the key is absent or holds another type.
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    // Take effect in memory at once; the writer commits them shortly after. A key holds one value
    // of one type: setting another type replaces it.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Asks the writer to make everything set so far safe from a power cut as well. Returns at once.
    void Save();
    // Blocks until everything set so far is committed, or a commit attempt made after this call
    // fails. Returns whether all is committed. For shutdown and tests, not for a frame.
    bool Flush();

    // Main thread: the writer's failures since the last call, each also logged as an error.
    std::vector<std::string> DrainFailures();

    // Where a damaged database was moved when this store opened, if it was.
    const std::optional<std::filesystem::path>& SetAsidePath() const noexcept { return _setAside; }
    // The database in use: FileName, or FallbackFileName when that path cannot be used.
    const std::filesystem::path& Path() const noexcept { return _path; }
    size_t Count() const noexcept { return _values.size(); }
    // Every key held, in no particular order.
    std::vector<std::string> Keys() const;

private:
    struct Change {
        enum class Kind : uint8_t { Set, Delete, DeleteAll, Checkpoint };
        Kind kind;
        std::string key;
        Value value;
        uint64_t sequence = 0;
    };

    // Opens, checks and loads the database; on damage sets it aside and starts afresh.
    void Open();
    // Opens _path, setting it aside and starting afresh when it is damaged; returns any other failure.
    std::optional<std::pair<int, std::string>> OpenOrSetAside();
    // Why the path cannot be used whatever it holds, if so.
    static std::optional<std::string> Unusable(const std::filesystem::path& path);
    // Returns the SQLite result code and its message when the file is unusable.
    std::optional<std::pair<int, std::string>> TryOpen();
    void SetAside(const std::string& reason);
    void Enqueue(Change change);
    void RunWriter();
    // Writer thread: applies the changes in one transaction. Returns an error text on failure.
    std::optional<std::string> Commit(const std::vector<Change>& changes);

    std::filesystem::path _folder;
    std::filesystem::path _path;
    std::optional<std::filesystem::path> _setAside;
    std::unordered_map<std::string, Value> _values;
    struct DatabaseCloser {
        void operator()(sqlite3* database) const noexcept;
    };
    std::unique_ptr<sqlite3, DatabaseCloser> _database;  // used only by the writer once it runs

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _progress;
    std::deque<Change> _queue;   // handed over, not yet attempted
    std::vector<Change> _retry;  // attempted and failed, retried first
    std::vector<std::string> _failures;
    uint64_t _lastSequence = 0;  // of the last change queued
    uint64_t _committed = 0;     // every change up to this one is committed
    uint64_t _attempts = 0;      // commit attempts, to let Flush see a failure after its call
    bool _lastAttemptFailed = false;
    bool _kicked = false;  // a Flush or Save wants the retries attempted again
    bool _stopping = false;
    std::thread _writer;
};

}  // namespace engine
