/*
 * Checks that a file written through a syncer is in place at once while its sync follows on
 * another thread, that writes made during a sync share the next one, and that failures come back
 * through Flush. Most tests give the syncer a recording function instead of the disk sync; it
 * notes the order of paths and can hold the first, so that writes queue up behind it. The last
 * test syncs for real.
 */
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/file_syncer.hpp"
#include "storage_fixture.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace engine::testing {
namespace {

using FileSyncerTest = ScratchFolder;

// Syncs nothing; records what it was asked, and holds the first sync until let go.
class RecordedSyncs final {
public:
    // The function refers to this object, so the recorder is declared before the syncer and
    // outlives it. A path is recorded before the failure is thrown, so Synced lists failed syncs
    // too.
    FileSyncer::Sync Sync() {
        return [this](const std::filesystem::path& path) {
            std::unique_lock lock(_mutex);
            // True only for the first sync while closed: once a path is recorded, later syncs pass
            // without waiting.
            _held = !_open && _synced.empty();
            _changed.notify_all();
            _changed.wait(lock, [this] { return _open || !_synced.empty(); });
            _synced.push_back(path);
            if (path.filename() == "broken") throw StorageError("cannot sync " + path.string() + ": I/O error");
        };
    }
    // Takes no lock, so it is called before a syncer has the function.
    void HoldFirst() { _open = false; }
    // Waits until the first sync is held.
    void AwaitHeld() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _held; });
    }
    void Release() {
        std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    std::vector<std::filesystem::path> Synced() {
        std::lock_guard lock(_mutex);
        return _synced;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::filesystem::path> _synced;
    bool _open = true;
    bool _held = false;
};

TEST_F(FileSyncerTest, WritesAreInPlaceAtOnceAndEachFileIsSyncedBeforeItsFolder) {
    RecordedSyncs syncs;
    FileSyncer syncer(syncs.Sync());
    auto inner = Folder() / "inner";
    std::filesystem::create_directory(inner);
    const std::vector<std::filesystem::path> writes{Folder() / "a", inner / "b", Folder() / "a", inner / "b",
                                                    Folder() / "a"};
    for (size_t i = 0; i < writes.size(); ++i) {
        AtomicFile::Write(writes[i], std::to_string(i), syncer);
        EXPECT_EQ(AtomicFile::Read(writes[i]), std::to_string(i));
        EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPath(writes[i])));
    }
    EXPECT_TRUE(syncer.Flush());
    auto synced = syncs.Synced();
    // One-based place of the path's last sync, or 0 with a test failure if it has none: in {a,
    // folder, a} it gives 3 for a and 2 for folder.
    auto last = [&](const std::filesystem::path& path) {
        auto found = std::find(synced.rbegin(), synced.rend(), path);
        EXPECT_NE(found, synced.rend()) << path;
        return synced.rend() - found;
    };
    EXPECT_LT(last(Folder() / "a"), last(Folder()));
    EXPECT_LT(last(inner / "b"), last(inner));
    EXPECT_EQ(AtomicFile::Read(Folder() / "a"), "4");
    EXPECT_EQ(AtomicFile::Read(inner / "b"), "3");
    EXPECT_TRUE(Errors().empty());
}

// Saves made while a sync is under way are synced once each, after it, even by a syncer that is
// being destroyed.
TEST_F(FileSyncerTest, ABurstIsSyncedOnceAndFinishedBeforeTheSyncerEnds) {
    RecordedSyncs syncs;
    syncs.HoldFirst();
    auto first = Folder() / "first";
    auto burst = Folder() / "burst";
    {
        FileSyncer syncer(syncs.Sync());
        AtomicFile::Write(first, "1", syncer);
        syncs.AwaitHeld();
        // The syncer's thread is stuck in the first sync, so all five writes wait together and
        // lead to one sync of the last contents, 4.
        for (int i = 0; i < 5; ++i) AtomicFile::Write(burst, std::to_string(i), syncer);
        // Comes before the block ends, since the syncer finishes its syncs while being destroyed
        // and a held one would not return.
        syncs.Release();
    }
    auto synced = syncs.Synced();
    EXPECT_EQ(std::count(synced.begin(), synced.end(), burst), 1);
    ASSERT_FALSE(synced.empty());
    EXPECT_EQ(synced.back(), Folder());
    EXPECT_EQ(AtomicFile::Read(burst), "4");
}

TEST_F(FileSyncerTest, FailedSyncsAreReportedByTheNextCaller) {
    RecordedSyncs syncs;
    FileSyncer syncer(syncs.Sync());
    AtomicFile::Write(Folder() / "broken", "x", syncer);
    EXPECT_FALSE(syncer.Flush());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("broken: I/O error"), std::string::npos) << Errors()[0];
    // The failure was told by the Flush before and the sync is not tried again, so this one
    // succeeds.
    EXPECT_TRUE(syncer.Flush());
    EXPECT_EQ(Errors().size(), 1u);
    // A failed write throws as a synced one does, before anything is handed over.
    auto taken = Folder() / "taken";
    std::filesystem::create_directory(taken);
    EXPECT_THROW(AtomicFile::Write(taken, "x", syncer), StorageError);
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPath(taken)));
    EXPECT_TRUE(syncer.Flush());
}

TEST_F(FileSyncerTest, SyncsToTheDiskFilesFoldersAndFilesSinceDeleted) {
    FileSyncer syncer;
    auto path = Folder() / "state.json";
    AtomicFile::Write(path, "kept", syncer);
    AtomicFile::Write(Folder() / "gone", "x", syncer);
    std::filesystem::remove(Folder() / "gone");
    EXPECT_TRUE(syncer.Flush());
    EXPECT_EQ(AtomicFile::Read(path), "kept");
    // A regular file stands where a folder is needed, which is an error, unlike the plain absence
    // of a deleted file.
    EXPECT_THROW(FileSyncer::SyncToDisk(path / "under a file"), StorageError);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace engine::testing
