#include "engine/storage/atomic_file.hpp"
#include "engine/storage/file_writer.hpp"
#include "engine/storage/storage_reports.hpp"
#include "storage_fixture.hpp"

#include <sys/stat.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace engine::testing {
namespace {

using FileWriterTest = ScratchFolder;

// Syncs nothing; records what it was asked, and holds the first sync until let go.
class RecordedSyncs final {
public:
    FileWriter::Sync Sync() {
        return [this](const std::filesystem::path& path) {
            std::unique_lock lock(_mutex);
            _held = !_open && _synced.empty();
            _changed.notify_all();
            _changed.wait(lock, [this] { return _open || !_synced.empty(); });
            _synced.push_back(path);
            if (path.filename() == "broken" || path.filename() == "broken.tmp")
                throw StorageError("cannot sync " + path.string() + ": I/O error");
        };
    }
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

TEST_F(FileWriterTest, EachFileIsSyncedBeforeItsRenameAndItsFolderAfter) {
    RecordedSyncs syncs;
    FileWriter writer(syncs.Sync());
    auto inner = Folder() / "inner";
    std::filesystem::create_directory(inner);
    const std::vector<std::filesystem::path> writes{Folder() / "a", inner / "b", Folder() / "a", inner / "b",
                                                    Folder() / "a"};
    for (size_t i = 0; i < writes.size(); ++i) writer.Write(writes[i], std::to_string(i));
    writer.Write(Folder() / "private", "key", 0600);
    EXPECT_TRUE(writer.Flush());
    auto synced = syncs.Synced();
    auto last = [&](const std::filesystem::path& path) {
        auto found = std::find(synced.rbegin(), synced.rend(), path);
        EXPECT_NE(found, synced.rend()) << path;
        return synced.rend() - found;
    };
    EXPECT_LT(last(AtomicFile::TemporaryPath(Folder() / "a")), last(Folder()));
    EXPECT_LT(last(AtomicFile::TemporaryPath(inner / "b")), last(inner));
    EXPECT_EQ(AtomicFile::Read(Folder() / "a"), "4");
    EXPECT_EQ(AtomicFile::Read(inner / "b"), "3");
    struct stat info{};
    ASSERT_EQ(::stat((Folder() / "private").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    for (const auto& path : writes) EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPath(path)));
    EXPECT_TRUE(Errors().empty());
}

// Saves asked for while a write is under way are written once, with the latest contents, after
// it, even by a writer that is being destroyed; a removal in between is honoured in order.
TEST_F(FileWriterTest, ABurstIsWrittenOnceInOrderAndFinishedBeforeTheWriterEnds) {
    RecordedSyncs syncs;
    syncs.HoldFirst();
    auto first = Folder() / "first";
    auto burst = Folder() / "burst";
    auto removed = Folder() / "removed";
    AtomicFile::Write(removed, "old");
    {
        FileWriter writer(syncs.Sync());
        writer.Write(first, "1");
        syncs.AwaitHeld();
        writer.Write(Folder() / "z", "asked first");
        for (int i = 0; i < 5; ++i) writer.Write(burst, std::to_string(i));
        writer.Write(Folder() / "y", "asked last");
        writer.Write(removed, "new");
        writer.Remove(removed);
        writer.Remove(Folder() / "never there");
        // What is on the way is answered at once, the first file's contents while it is written.
        auto latest = [&](const std::filesystem::path& path) {
            auto found = writer.LatestOf(path);
            return !found ? std::string("nothing") : found->removed ? std::string("removed") : found->bytes;
        };
        EXPECT_EQ(latest(first), "1");
        EXPECT_EQ(latest(burst), "4");
        EXPECT_EQ(latest(removed), "removed");
        EXPECT_EQ(latest(Folder() / "elsewhere"), "nothing");
        syncs.Release();
        writer.Settle(burst);
        EXPECT_EQ(AtomicFile::Read(burst), "4");
        EXPECT_FALSE(writer.LatestOf(burst)) << "written";
        writer.Write(burst, "after");
    }
    auto synced = syncs.Synced();
    EXPECT_EQ(std::count(synced.begin(), synced.end(), AtomicFile::TemporaryPath(burst)), 2);
    auto at = [&](const char* name) {
        return std::ranges::find(synced, AtomicFile::TemporaryPath(Folder() / name)) - synced.begin();
    };
    EXPECT_LT(at("z"), at("burst"));
    EXPECT_LT(at("burst"), at("y"));
    ASSERT_FALSE(synced.empty());
    EXPECT_EQ(synced.back(), Folder());
    EXPECT_EQ(AtomicFile::Read(burst), "after");
    EXPECT_FALSE(std::filesystem::exists(removed));
    EXPECT_TRUE(Errors().empty());
}

// Contents shared with the caller are held, not copied, until written or replaced, and the caller
// reads them unchanged meanwhile and after; no contents at all is refused, the queue untouched.
TEST_F(FileWriterTest, SharedContentsAreWrittenAsTheCallerKeepsReadingThem) {
    RecordedSyncs syncs;
    syncs.HoldFirst();
    auto shared = Folder() / "shared";
    auto replaced = Folder() / "replaced";
    auto kept = std::make_shared<const std::string>(std::string(100000, 'k'));
    {
        FileWriter writer(syncs.Sync());
        writer.Write(Folder() / "first", "1");
        syncs.AwaitHeld();
        writer.Write(shared, kept);
        EXPECT_GE(kept.use_count(), 2) << "the writer holds the caller's contents";
        writer.Write(replaced, std::make_shared<const std::string>("old"));
        writer.Write(replaced, "new");
        EXPECT_THROW(writer.Write(shared, std::shared_ptr<const std::string>()), std::invalid_argument);
        EXPECT_EQ(writer.LatestOf(shared)->bytes, *kept);
        syncs.Release();
        writer.Flush();
        EXPECT_EQ(kept.use_count(), 1) << "let go once written";
    }
    EXPECT_EQ(AtomicFile::Read(shared), *kept);
    EXPECT_EQ(*kept, std::string(100000, 'k'));
    EXPECT_EQ(AtomicFile::Read(replaced), "new");
    EXPECT_TRUE(Errors().empty());
}

// A failed write leaves the target as it was and stays on the way: it is told once, by the next
// caller, tried again until a newer change replaces it, and a reader meanwhile gets its contents.
TEST_F(FileWriterTest, FailuresLeaveTheTargetAreToldOnceAndStayOnTheWay) {
    StorageReports::Reset();
    RecordedSyncs syncs;
    FileWriter writer(syncs.Sync());
    auto broken = Folder() / "broken";
    AtomicFile::Write(broken, "kept");
    writer.Write(broken, "unsaved");
    EXPECT_FALSE(writer.Flush());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("broken.tmp: I/O error"), std::string::npos) << Errors()[0];
    EXPECT_NE(Errors()[0].find("could not be saved"), std::string::npos) << Errors()[0];
    EXPECT_EQ(StorageReports::Kept(), Errors());
    EXPECT_EQ(AtomicFile::Read(broken), "kept");
    EXPECT_TRUE(writer.Failing(broken));
    ASSERT_TRUE(writer.LatestOf(broken));
    EXPECT_EQ(writer.LatestOf(broken)->bytes, "unsaved");
    EXPECT_FALSE(writer.Flush()) << "tried again, and failing still";
    EXPECT_EQ(Errors().size(), 1u);
    writer.Remove(broken);
    EXPECT_TRUE(writer.Flush());
    EXPECT_FALSE(writer.Failing(broken));
    EXPECT_FALSE(std::filesystem::exists(broken));
    EXPECT_EQ(Errors().size(), 1u);

    // A folder in the target's place can be neither replaced nor removed.
    auto taken = Folder() / "taken";
    std::filesystem::create_directories(taken / "inner");
    writer.Write(taken, "x");
    writer.Settle(taken);
    writer.Remove(taken);  // tells of the failed write
    EXPECT_EQ(Errors().size(), 2u);
    EXPECT_FALSE(writer.Flush());
    EXPECT_EQ(Errors().size(), 2u) << "the target failing still is not told again";
    EXPECT_TRUE(std::filesystem::is_directory(taken / "inner"));
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPath(taken)));
    StorageReports::Reset();
}

// A write that fails for a while (a full disk, a busy card) is written once it can be, untold again.
TEST_F(FileWriterTest, AFailedWriteIsTriedAgainUntilItIsWritten) {
    StorageReports::Reset();
    std::atomic<int> failing{3};
    FileWriter writer(
        [&](const std::filesystem::path& path) {
            if (path.extension() == ".tmp" && failing-- > 0) throw StorageError("cannot sync " + path.string());
        },
        std::chrono::milliseconds(10));
    auto progress = Folder() / "progress";
    writer.Write(progress, "two levels");
    EXPECT_FALSE(writer.Flush());
    for (int waited = 0; waited < 500 && writer.Failing(progress); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(writer.Failing(progress));
    EXPECT_EQ(AtomicFile::Read(progress), "two levels");
    EXPECT_LE(failing.load(), 0);
    writer.Flush();
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(StorageReports::Kept().size(), 1u);
    StorageReports::Reset();
}

TEST_F(FileWriterTest, SyncsToTheDiskFilesAndFolders) {
    FileWriter writer;
    auto path = Folder() / "state.json";
    writer.Write(path, "kept");
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(AtomicFile::Read(path), "kept");
    EXPECT_THROW(AtomicFile::SyncToDisk(path / "under a file"), StorageError);
    EXPECT_NO_THROW(AtomicFile::SyncToDisk(Folder() / "gone"));
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace engine::testing
