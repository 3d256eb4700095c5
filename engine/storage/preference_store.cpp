/*
 * Answers every read from a map in memory that is filled from a SQLite file on opening, while each
 * change goes to the map at once and to a queue that a writer thread commits in batches. The
 * constructor opens the file, sets a damaged one aside or falls back to a second file, and starts
 * the thread last; from then on the connection is the thread's alone. The mutex guards the queue,
 * the counters and the failure texts, but not the map, so calls that touch the map must not run at
 * the same time. Changes are numbered as they are queued, and Flush compares those numbers with
 * the last one committed.
 */
#include "engine/storage/preference_store.hpp"

#include "engine/core/log.hpp"
#include "engine/storage/storage_reports.hpp"

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// The value column has no declared type, so SQLite stores each value as it was bound. A float of
// 2.0 therefore comes back as SQLITE_FLOAT and not as an integer, and TryOpen can tell the type
// from the row alone.
constexpr std::string_view Schema =
    "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Whether the file was read and is no sound database: only such a file is set aside. Every other
// failure (no permission, a folder in its place, a read-only disk, a busy or full one) says nothing
// against what the file holds: it is kept and the open fails.
bool IsDamage(int code) {
    // Extended result codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) is
    // 11 + 256, and masked it is 11, SQLITE_CORRUPT. Without the mask such variants would not
    // count as damage.
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return true;
        default:
            return false;
    }
}

// Owns one prepared statement for the length of a scope. The constructor does not throw, so check
// Code before using Get.
class Statement final {
public:
    Statement(sqlite3* database, std::string_view sql) {
        _code = sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr);
    }
    // Finalizing a null statement does nothing, so one that failed to prepare needs no special
    // case.
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int Code() const { return _code; }
    sqlite3_stmt* Get() const { return _statement; }

private:
    sqlite3_stmt* _statement = nullptr;
    int _code;
};

// sqlite3_errmsg describes the connection's latest call, so take this text before any further call
// on it. Without a connection, only the code's general text is left.
std::string ErrorText(sqlite3* database, int code) {
    return fmt::format("{} ({})", database ? sqlite3_errmsg(database) : sqlite3_errstr(code), code);
}

// For statements whose rows nobody needs: they are dropped. The copy gives sqlite3_exec the
// terminating zero that a string_view does not promise.
int Execute(sqlite3* database, std::string_view sql) {
    return sqlite3_exec(database, std::string(sql).c_str(), nullptr, nullptr, nullptr);
}

}  // namespace

// TryOpen drops the connection while a Statement in its scope is still alive. The v2 close allows
// that: it puts off the real closing until the last statement is finalized.
void PreferenceStore::DatabaseCloser::operator()(sqlite3* database) const noexcept { sqlite3_close_v2(database); }

PreferenceStore::PreferenceStore(const std::filesystem::path& folder) : _folder(folder), _path(folder / FileName) {
    std::error_code error;
    // create_directories returns true only when it made the folder, so one that was already there
    // keeps its permissions.
    if (std::filesystem::create_directories(_folder, error))
        std::filesystem::permissions(_folder, std::filesystem::perms::owner_all, error);
    if (error)
        throw StorageError(fmt::format("cannot create the data folder {}: {}", _folder.string(), error.message()));
    // SQLite creates its log beside the database, so the folder itself must allow new files, which
    // takes both the write and the search permission.
    if (::access(_folder.c_str(), W_OK | X_OK) != 0)
        throw StorageError(fmt::format("{} cannot be written to: {}", _folder.string(), std::strerror(errno)));
    Open();
    // Only the owner reads the preferences, whatever the umask.
    ::chmod(_path.c_str(), 0600);
    // Started last: Open fills the map and uses the connection on this thread, and a throw before
    // this line leaves no running thread behind.
    _writer = std::thread([this] { RunWriter(); });
}

PreferenceStore::~PreferenceStore() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _kicked = true;
    }
    _wake.notify_one();
    // The writer makes its last attempt before it ends. After the join nothing else touches
    // _retry, so it is read without the lock.
    _writer.join();
    if (!_retry.empty())
        Log::Error("preferences: {} changes could not be written to {} before closing", _retry.size(), _path.string());
}

// Tries the usual file first, and the fallback only if the path itself is at fault. A failure with
// a usable path, such as a database locked by another process, throws instead: a fallback would
// then split the values between two files.
void PreferenceStore::Open() {
    auto failure = OpenOrSetAside();
    if (!failure) return;
    auto unusable = Unusable(_path);
    if (!unusable)
        throw StorageError(fmt::format("cannot open {}: {}; it is left as it is", _path.string(), failure->second));
    // Nothing the app can do mends the path, and the file may be whole: it stays, and the values
    // live in a file beside it until it can be opened again.
    std::filesystem::path original = std::exchange(_path, _folder / FallbackFileName);
    if (auto again = OpenOrSetAside())
        throw StorageError(fmt::format("cannot open {} ({}), nor {} instead: {}", original.string(), *unusable,
                                       _path.string(), again->second));
    StorageReports::Report(
        fmt::format("preferences: {} cannot be used ({}); it is left as it is, and {} is used instead",
                    original.string(), *unusable, _path.filename().string()));
}

std::optional<std::pair<int, std::string>> PreferenceStore::OpenOrSetAside() {
    // An empty file with no log beside it lost whatever it held: a database, once made, holds its
    // header, or its first pages wait in the log.
    auto sizeOf = [](const std::filesystem::path& path) -> std::optional<uintmax_t> {
        std::error_code error;
        // A missing file gives nullopt, not 0, so the first start, with no database yet, is not
        // taken for an emptied one.
        if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
        auto size = std::filesystem::file_size(path, error);
        return error ? std::nullopt : std::optional(size);
    };
    std::filesystem::path log = _path;
    log += "-wal";
    // A database of 0 bytes beside a log of 4096 is opened as usual, since its pages may still be
    // in the log; with an empty or missing log it is set aside.
    if (sizeOf(_path) == 0u && sizeOf(log).value_or(0) == 0) SetAside("it is empty");
    auto failure = TryOpen();
    if (!failure || !IsDamage(failure->first)) return failure;
    SetAside(failure->second);
    // Thrown, not returned: a returned failure would make Open consider the fallback file.
    if (auto again = TryOpen())
        throw StorageError(fmt::format("cannot start a fresh {}: {}", _path.string(), again->second));
    return std::nullopt;
}

std::optional<std::string> PreferenceStore::Unusable(const std::filesystem::path& path) {
    struct stat info{};
    // A path that cannot be examined gives no reason here, so Open throws with the error of its
    // own attempt.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    if (S_ISDIR(info.st_mode)) return "a folder is in its place";
    if (!S_ISREG(info.st_mode)) return "it is no regular file";
    if (::access(path.c_str(), R_OK | W_OK) != 0)
        return fmt::format("it cannot be read and written: {}", std::strerror(errno));
    return std::nullopt;
}

std::optional<std::pair<int, std::string>> PreferenceStore::TryOpen() {
    // An earlier attempt may have loaded some rows before it met the damage; they must not mix
    // with those of a fresh file.
    _values.clear();
    sqlite3* raw = nullptr;
    // Opening hardly looks at the contents; a file that is no database shows itself in the
    // statements below. NOMUTEX leaves out SQLite's own locking, so only one thread at a time may
    // use the connection.
    int code =
        sqlite3_open_v2(_path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands out a connection even when opening fails. It is taken over before the
    // code is checked, so that it gets closed and can still supply the error text.
    _database.reset(raw);
    auto fail = [&](int failed) {
        auto result = std::make_pair(failed, ErrorText(_database.get(), failed));
        _database.reset();
        return result;
    };
    if (code != SQLITE_OK) return fail(code);
    sqlite3* database = _database.get();
    sqlite3_extended_result_codes(database, 1);

    // Exclusive locking before the first access keeps the log's index in memory (no shared-memory
    // file, which a full disk would turn into a crash) and makes a second process fail with BUSY.
    if ((code = Execute(database, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return fail(code);
    {
        // When SQLite cannot switch, it may answer with the mode that stays in force and no error
        // code, so the answer has to be read and compared.
        Statement mode(database, "PRAGMA journal_mode=WAL");
        if (mode.Code() != SQLITE_OK) return fail(mode.Code());
        code = sqlite3_step(mode.Get());
        if (code != SQLITE_ROW) return fail(code);
        std::string_view journal = reinterpret_cast<const char*>(sqlite3_column_text(mode.Get(), 0));
        if (journal != "wal") return std::make_pair(SQLITE_ERROR, fmt::format("journal mode stays {}", journal));
    }
    // In log mode a commit is atomic and survives a kill; the sync happens at checkpoints.
    if ((code = Execute(database, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(code);
    {
        // A sound database gives the single row "ok"; otherwise the rows describe problems, and
        // the first is enough for the report.
        Statement check(database, "PRAGMA quick_check");
        if (check.Code() != SQLITE_OK) return fail(check.Code());
        code = sqlite3_step(check.Get());
        if (code != SQLITE_ROW) return fail(code);
        std::string_view verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
        if (verdict != "ok") {
            // SQLITE_CORRUPT makes IsDamage true, so the file is set aside. The text is built
            // before the reset, because the verdict points into memory of the statement.
            auto result = std::make_pair(SQLITE_CORRUPT, fmt::format("integrity check: {}", verdict));
            _database.reset();
            return result;
        }
    }
    if ((code = Execute(database, Schema)) != SQLITE_OK) return fail(code);

    Statement select(database, "SELECT key, value FROM preferences");
    if (select.Code() != SQLITE_OK) return fail(select.Code());
    while ((code = sqlite3_step(select.Get())) == SQLITE_ROW) {
        // Lengths come from SQLite and not from a terminator, so a text with a zero byte in it is
        // read whole.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 0)),
                        static_cast<size_t>(sqlite3_column_bytes(select.Get(), 0)));
        switch (sqlite3_column_type(select.Get(), 1)) {
            case SQLITE_INTEGER:
                _values[key] = static_cast<int32_t>(sqlite3_column_int64(select.Get(), 1));
                break;
            case SQLITE_FLOAT:
                // Floats are stored widened to double, which is exact, so narrowing gives back the
                // very float that was set.
                _values[key] = static_cast<float>(sqlite3_column_double(select.Get(), 1));
                break;
            case SQLITE_TEXT:
                _values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 1)),
                                           static_cast<size_t>(sqlite3_column_bytes(select.Get(), 1)));
                break;
            default:
                // The row stays in the table but is missing from the map: HasKey says no and
                // DeleteKey does nothing for it. Setting the key replaces it, and DeleteAll
                // removes it.
                Log::Warning("preferences: key {} holds a value of no known type; it is ignored", key);
        }
    }
    // The loop also ends on an error. Accepting that would pass off the rows read so far as the
    // whole set.
    if (code != SQLITE_DONE) return fail(code);
    return std::nullopt;
}

// Moves the database and its log to a free name, so that the next TryOpen creates a new file.
// Throws if either cannot be moved.
void PreferenceStore::SetAside(const std::string& reason) {
    // The connection is closed first, so that SQLite no longer works on files that are about to be
    // renamed.
    _database.reset();
    std::filesystem::path target;
    for (int n = 1;; ++n) {
        target = _folder / fmt::format("preferences.damaged-{}.db", n);
        // Takes the first free number: with 1 and 2 present, the file becomes
        // preferences.damaged-3.db. symlink_status also counts a dangling link as taken, which a
        // rename would replace.
        if (!std::filesystem::exists(std::filesystem::symlink_status(target))) break;
    }
    std::error_code error;
    std::filesystem::rename(_path, target, error);
    if (error)
        throw StorageError(
            fmt::format("{} is unusable ({}) and cannot be set aside: {}", _path.string(), reason, error.message()));
    // The log belongs with the file it was written for; a fresh database must not replay it.
    for (std::string_view suffix : {"-wal", "-shm"}) {
        std::filesystem::path from = _path;
        from += suffix;
        // SQLite finds a log by the database's name plus the suffix, so the copy keeps its log
        // only if both get the same new name.
        std::filesystem::path to = target;
        to += suffix;
        if (std::filesystem::exists(std::filesystem::symlink_status(from))) {
            std::filesystem::rename(from, to, error);
            if (error) throw StorageError(fmt::format("cannot set aside {}: {}", from.string(), error.message()));
        }
    }
    _setAside = target;
    StorageReports::Report(fmt::format("preferences: {} is damaged ({}); set aside as {} and started afresh",
                                       _path.string(), reason, target.filename().string()));
}

bool PreferenceStore::HasKey(std::string_view key) const { return _values.contains(std::string(key)); }

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& [key, value] : _values) keys.push_back(key);
    return keys;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t fallback) const {
    auto found = _values.find(std::string(key));
    if (found == _values.end()) return fallback;
    // A value of another type counts as missing and is not converted: GetInt on a key set with
    // SetFloat returns the fallback.
    const auto* value = std::get_if<int32_t>(&found->second);
    return value ? *value : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto found = _values.find(std::string(key));
    if (found == _values.end()) return fallback;
    const auto* value = std::get_if<float>(&found->second);
    return value ? *value : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto found = _values.find(std::string(key));
    if (found == _values.end()) return std::string(fallback);
    const auto* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(fallback);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    _values[std::string(key)] = value;
    Enqueue({Change::Kind::Set, std::string(key), value});
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    _values[std::string(key)] = value;
    Enqueue({Change::Kind::Set, std::string(key), value});
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    _values[std::string(key)] = std::string(value);
    Enqueue({Change::Kind::Set, std::string(key), std::string(value)});
}

void PreferenceStore::DeleteKey(std::string_view key) {
    // A key that is not in the map queues nothing, so repeated deletes cost no commit.
    if (_values.erase(std::string(key)) == 0) return;
    Enqueue({Change::Kind::Delete, std::string(key), {}});
}

void PreferenceStore::DeleteAll() {
    _values.clear();
    Enqueue({Change::Kind::DeleteAll, {}, {}});
}

// Returns without waiting. The checkpoint takes a number like any change, so a Flush after it
// waits for the checkpoint too.
void PreferenceStore::Save() { Enqueue({Change::Kind::Checkpoint, {}, {}}); }

void PreferenceStore::Enqueue(Change change) {
    {
        std::lock_guard lock(_mutex);
        // Numbering and queueing share one lock, so the queue's order is the order of the numbers,
        // on which _committed relies.
        change.sequence = ++_lastSequence;
        _queue.push_back(std::move(change));
    }
    _wake.notify_one();
}

// Waits for the changes queued before the call, not for later ones. With _lastSequence at 7 and
// _committed at 4, it returns true once 7 is committed, or false when an attempt fails first.
bool PreferenceStore::Flush() {
    std::unique_lock lock(_mutex);
    const uint64_t target = _lastSequence;
    if (_committed >= target) return true;
    const uint64_t attempts = _attempts;
    _kicked = true;
    _wake.notify_one();
    // _lastAttemptFailed may still be set from an earlier attempt; the count makes sure that one
    // has finished since the call began.
    _progress.wait(lock, [&] { return _committed >= target || (_attempts > attempts && _lastAttemptFailed); });
    return _committed >= target;
}

std::vector<std::string> PreferenceStore::DrainFailures() {
    std::vector<std::string> failures;
    {
        std::lock_guard lock(_mutex);
        failures.swap(_failures);
    }
    // Logged after the lock is released, so that slow logging holds up neither the writer nor a
    // setter.
    for (const auto& failure : failures) Log::Error("preferences: {}", failure);
    return failures;
}

void PreferenceStore::RunWriter() {
    std::unique_lock lock(_mutex);
    for (;;) {
        // A failed batch alone does not wake the thread, or a full disk would keep it trying
        // without pause. It goes out again with the next change, at a Flush or on closing.
        _wake.wait(lock, [&] { return _stopping || !_queue.empty() || (_kicked && !_retry.empty()); });
        _kicked = false;
        if (_queue.empty() && _retry.empty()) {
            if (_stopping) return;
            continue;
        }
        // Failed changes go before newer ones: with 3 and 4 to retry and 5 queued, the batch is 3,
        // 4, 5. If 3 and 5 set the same key, the value of 5 must win.
        std::vector<Change> batch = std::move(_retry);
        _retry.clear();
        for (auto& change : _queue) batch.push_back(std::move(change));
        _queue.clear();

        // The lock is free during the commit, so setters do not wait for the disk; what they queue
        // meanwhile goes into the next batch.
        lock.unlock();
        std::optional<std::string> error = Commit(batch);
        lock.lock();

        ++_attempts;
        _lastAttemptFailed = error.has_value();
        if (error) {
            _failures.push_back(std::move(*error));
            _retry = std::move(batch);
        } else {
            // The batch is in ascending order and not empty here, so its last number covers all
            // before it.
            _committed = batch.back().sequence;
        }
        _progress.notify_all();
        // One last attempt when closing; what still fails is reported by the destructor.
        if (_stopping && (error || _queue.empty())) return;
    }
}

// Applies the whole batch in one transaction, in order. Returns nothing on success, else the error
// text, and RunWriter then keeps the batch.
std::optional<std::string> PreferenceStore::Commit(const std::vector<Change>& changes) {
    sqlite3* database = _database.get();
    auto failure = [&](int code) {
        // Built before the rollback, which would replace the connection's error message.
        std::string text = fmt::format("commit to {} failed: {}", _path.string(), ErrorText(database, code));
        // Autocommit is on when no transaction is open: BEGIN failed, or SQLite already rolled
        // back by itself. One left open would make the next BEGIN fail.
        if (!sqlite3_get_autocommit(database)) Execute(database, "ROLLBACK");
        return std::optional<std::string>(std::move(text));
    };
    bool checkpoint = false;
    int code = Execute(database, "BEGIN IMMEDIATE");
    if (code != SQLITE_OK) return failure(code);
    {
        Statement upsert(database,
                         "INSERT INTO preferences(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        Statement remove(database, "DELETE FROM preferences WHERE key = ?1");
        Statement clear(database, "DELETE FROM preferences");
        for (const Statement* statement : {&upsert, &remove, &clear})
            if (statement->Code() != SQLITE_OK) return failure(statement->Code());

        for (const Change& change : changes) {
            sqlite3_stmt* statement = nullptr;
            switch (change.kind) {
                case Change::Kind::Checkpoint:
                    checkpoint = true;
                    // Goes on with the next change: a checkpoint has no statement to run and has
                    // to wait until the transaction is over.
                    continue;
                case Change::Kind::Set:
                    statement = upsert.Get();
                    std::visit(
                        [&](const auto& value) {
                            using T = std::decay_t<decltype(value)>;
                            if constexpr (std::is_same_v<T, int32_t>)
                                sqlite3_bind_int(statement, 2, value);
                            else if constexpr (std::is_same_v<T, float>)
                                sqlite3_bind_double(statement, 2, value);
                            else
                                sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()),
                                                  SQLITE_STATIC);
                        },
                        change.value);
                    break;
                case Change::Kind::Delete:
                    statement = remove.Get();
                    break;
                case Change::Kind::DeleteAll:
                    statement = clear.Get();
                    break;
            }
            // Both other statements take the key as ?1, while the one for DeleteAll has no
            // parameters. SQLITE_STATIC makes no copy, which works because the batch outlives the
            // step.
            if (change.kind != Change::Kind::DeleteAll)
                sqlite3_bind_text(statement, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
            code = sqlite3_step(statement);
            // A reset makes the statement ready for the next change but keeps its bindings, so
            // they are cleared separately. The step's code is already saved.
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            if (code != SQLITE_DONE) return failure(code);
        }
    }
    if ((code = Execute(database, "COMMIT")) != SQLITE_OK) return failure(code);
    if (checkpoint) {
        // Runs after COMMIT, as SQLite refuses a checkpoint inside the connection's own write
        // transaction. If it fails, the values are already committed, yet the batch is kept and
        // applied again; in the same order, that ends in the same values.
        code = sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (code != SQLITE_OK)
            return fmt::format("checkpoint of {} failed: {}", _path.string(), ErrorText(database, code));
    }
    return std::nullopt;
}

}  // namespace engine
