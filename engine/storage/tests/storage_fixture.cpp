/*
 * Gives each test an empty folder, collects the error lines logged meanwhile, and makes writes run
 * out of space on demand. Plain files get a tiny mounted file system that a filler file uses up,
 * or a file-size limit where mounting fails. Databases go through an SQLite layer that hands each
 * call to the default one and refuses growth while a flag is set. The limit, the flag and the log
 * sink belong to the whole process, so every teardown undoes them before the next test starts.
 */
#include "storage_fixture.hpp"

#include <fcntl.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

namespace engine::testing {
namespace {

// Small enough that Exhaust() fills it with at most 128 blocks of 4096 bytes.
constexpr const char* FileSystemSize = "size=512k";
constexpr const char* FillerName = "filler";

// A private mount namespace keeps the test's file system invisible to the rest of the machine and
// lets it vanish with the process. Possible only while the process has a single thread.
bool PrivateMounts() {
    // Tried once and remembered, as the new namespace holds for the rest of the process.
    static const bool available = [] {
        if (::geteuid() != 0) return false;
        if (::unshare(CLONE_NEWNS) != 0) return false;
        // A new namespace may still pass its mounts on to the one it was copied from; marking the
        // whole tree private stops that.
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return available;
}

// A file of the layer: its own methods in front, the default layer's file right behind it.
struct ShimFile {
    // Must stay the first member: SQLite only knows a pointer to this part, and Real() casts it
    // back to the whole.
    sqlite3_file base;
    // Points into the same block of memory, just behind this struct, so it is not freed
    // separately.
    sqlite3_file* real;
};

// Atomic because the test sets it while another thread may be writing to a database.
std::atomic<bool> databaseDiskFull{false};
sqlite3_vfs* defaultVfs = nullptr;

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }

// Refuses a write that would end past the file's present size, before any byte of it is written.
// In a file of 8192 bytes, 4096 bytes at offset 4096 end at 8192 and pass; at offset 8192 they
// would end at 12288 and give SQLITE_FULL.
int ShimWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = Real(file);
    if (databaseDiskFull) {
        sqlite3_int64 size = 0;
        if (int rc = real->pMethods->xFileSize(real, &size); rc != SQLITE_OK) return rc;
        if (offset + amount > size) return SQLITE_FULL;
    }
    return real->pMethods->xWrite(real, data, amount, offset);
}

int ShimClose(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

// The methods of a shim file: every call goes on to the real file, writes through ShimWrite.
const sqlite3_io_methods* ShimMethods(const sqlite3_io_methods& real) {
    // Filled in when the first file is opened and shared by the files after it; it must be static,
    // as open files keep pointing to it.
    static sqlite3_io_methods methods = [&real] {
        sqlite3_io_methods m{};
        // SQLite reads from the version which methods it may call, so the shim must not claim more
        // than the real file offers.
        m.iVersion = real.iVersion;
        m.xClose = ShimClose;
        m.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
        };
        m.xWrite = ShimWrite;
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); };
        m.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); };
        m.xLock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); };
        m.xUnlock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
        // The shared-memory methods, which write-ahead logging needs, exist from version 2 on, and
        // the memory-mapping ones below from version 3.
        if (real.iVersion >= 2) {
            m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
            };
            m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
            };
            m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
            m.xShmUnmap = [](sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); };
        }
        if (real.iVersion >= 3) {
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
                return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
            };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* at) {
                return Real(f)->pMethods->xUnfetch(Real(f), offset, at);
            };
        }
        return m;
    }();
    return &methods;
}

// SQLite hands over one block of szOsFile bytes. The shim takes the front and the default layer's
// file starts at shim + 1.
int ShimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    shim->base.pMethods = nullptr;
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    shim->real->pMethods = nullptr;
    int rc = defaultVfs->xOpen(defaultVfs, name, shim->real, flags, outFlags);
    // SQLite closes a file exactly when its methods are set, even if opening it failed. Following
    // the real file here means that it is closed when it needs to be and not otherwise.
    if (shim->real->pMethods) shim->base.pMethods = ShimMethods(*shim->real->pMethods);
    return rc;
}

// Puts the layer in front of the default one, once per process.
void InstallDatabaseShim() {
    static const bool installed = [] {
        // Must come before the registration: afterwards the default would be the shim itself, and
        // opening a file would call itself without end.
        defaultVfs = sqlite3_vfs_find(nullptr);
        // Static because SQLite keeps the pointer. The copy brings along the default's other
        // functions, such as those that delete files, so only opening changes.
        static sqlite3_vfs shim = *defaultVfs;
        shim.zName = "full-disk-shim";
        // Room for both halves of the block that ShimOpen splits.
        shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + defaultVfs->szOsFile;
        shim.xOpen = ShimOpen;
        // The 1 makes the layer the default, so connections that name no layer of their own go
        // through it.
        return sqlite3_vfs_register(&shim, 1) == SQLITE_OK;
    }();
    ASSERT_TRUE(installed);
}

}  // namespace

void ScratchFolder::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep test processes that run side by side out of each
    // other's folders.
    _folder = std::filesystem::temp_directory_path() /
              fmt::format("storage-{}-{}-{}", ::getpid(), info->test_suite_name(), info->name());
    std::filesystem::remove_all(_folder);
    // Parameterized tests have slashes in their names, so the path can be several folders deep.
    std::filesystem::create_directories(_folder);
    _previousSink = Log::SetSink([this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error || level == LogLevel::Exception) _errors.emplace_back(text);
    });
}

void ScratchFolder::TearDown() {
    // The sink holds a pointer to this fixture and must be gone before the fixture is.
    Log::SetSink(std::move(_previousSink));
    std::filesystem::remove_all(_folder);
}

void FullDiskTest::SetUp() {
    ScratchFolder::SetUp();
    // Mounted over the folder that the base has just created. If mounting fails, Exhaust() uses
    // the size limit instead.
    if (PrivateMounts()) _mounted = ::mount("scratch", Folder().c_str(), "tmpfs", 0, FileSystemSize) == 0;
}

void FullDiskTest::TearDown() {
    Relieve();
    // A mount point cannot be removed, so this comes before the base deletes the folder. Detaching
    // works even while a file in it is still open.
    if (_mounted) ::umount2(Folder().c_str(), MNT_DETACH);
    ScratchFolder::TearDown();
}

void FullDiskTest::Exhaust() {
    if (_mounted) {
        int fd = ::open((Folder() / FillerName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        std::vector<char> block(4096, 'x');
        // A last, partly written block still counts as progress; the loop ends at the write that
        // gets nothing in.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
        return;
    }
    // No mount: forbid every file from growing past the largest one there now.
    uintmax_t largest = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        if (entry.is_regular_file()) largest = std::max(largest, entry.file_size());
    // Going past the limit raises this signal, which would end the process; when it is ignored,
    // the write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. With the hard one left unlimited, Relieve() can raise it
    // again without privileges.
    rlimit limit{static_cast<rlim_t>(largest), RLIM_INFINITY};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    _limited = true;
}

// Does no harm when nothing was exhausted, which TearDown() relies on: removing a missing filler
// is no error, and the limit is touched only if it was set.
void FullDiskTest::Relieve() {
    if (_mounted) std::filesystem::remove(Folder() / FillerName);
    if (_limited) {
        rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        _limited = false;
    }
}

void FullDatabaseDiskTest::SetUp() {
    ScratchFolder::SetUp();
    InstallDatabaseShim();
}

void FullDatabaseDiskTest::TearDown() {
    // The flag outlives the test, as the layer does, and left set it would starve the databases of
    // the next one.
    Relieve();
    ScratchFolder::TearDown();
}

// Connections that are already open feel this at their next write, since the layer checks the flag
// each time.
void FullDatabaseDiskTest::Exhaust() { databaseDiskFull = true; }

void FullDatabaseDiskTest::Relieve() { databaseDiskFull = false; }

}  // namespace engine::testing
