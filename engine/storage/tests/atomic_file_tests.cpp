#include "engine/storage/atomic_file.hpp"
#include "engine/storage/file_writer.hpp"
#include "storage_fixture.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <optional>
#include <random>

namespace engine::testing {
namespace {

using AtomicFileTest = ScratchFolder;

TEST_F(AtomicFileTest, WritesReplacesAndReadsWholeFiles) {
    auto path = Folder() / "state.json";
    EXPECT_EQ(AtomicFile::Read(path), std::nullopt);
    AtomicFile::Write(path, "first");
    AtomicFile::Write(path, std::string("se\0cond", 7));
    EXPECT_EQ(AtomicFile::Read(path), std::string("se\0cond", 7));
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPath(path)));

    // Data files are the owner's alone unless asked otherwise.
    struct stat info{};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    AtomicFile::Write(path, "", 0640);
    EXPECT_EQ(AtomicFile::Read(path), "");
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(AtomicFileTest, FailuresThrowAndLeaveTheTargetAlone) {
    EXPECT_THROW(AtomicFile::Write(Folder() / "missing" / "file", "x"), StorageError);
    // A folder where the file should be cannot be replaced; reading one is an error, not absence.
    auto folder = Folder() / "taken";
    std::filesystem::create_directory(folder);
    EXPECT_THROW(AtomicFile::Write(folder, "x"), StorageError);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPath(folder)));
    EXPECT_THROW(AtomicFile::Read(folder), StorageError);
}

// What stands in the temporary file's place (a folder, a stray file that may not be written) does
// not stop the write: it takes a name of its own beside it, and leaves nothing of its own behind.
TEST_F(AtomicFileTest, ABlockedTemporaryNameDoesNotStopTheWrite) {
    auto path = Folder() / "progress_system";
    AtomicFile::Write(path, "one level");
    std::filesystem::create_directories(AtomicFile::TemporaryPath(path) / "inner");
    AtomicFile::Write(path, "two levels");
    EXPECT_EQ(AtomicFile::Read(path), "two levels");
    EXPECT_TRUE(std::filesystem::is_directory(AtomicFile::TemporaryPath(path) / "inner"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::string>{"progress_system", "progress_system.tmp"}));
}

// What is not a store's file is refused before a byte is read: a pipe would block the start, a
// device never end, a huge file take the memory.
TEST_F(AtomicFileTest, ReadsOnlyRegularFilesOfSensibleSize) {
    auto pipe = Folder() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    auto zero = Folder() / "zero";
    std::filesystem::create_symlink("/dev/zero", zero);
    auto large = Folder() / "large";
    AtomicFile::Write(large, std::string(1000, 'x'));
    for (const auto& path : {pipe, zero}) {
        try {
            (void)AtomicFile::Read(path);
            ADD_FAILURE() << path << " was read";
        } catch (const StorageError& error) {
            EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW((void)AtomicFile::Read(large, 999), StorageError);
    EXPECT_EQ(AtomicFile::Read(large, 1000)->size(), 1000u);
    // A link to a regular file is read through.
    std::filesystem::create_symlink(large, Folder() / "link");
    EXPECT_EQ(AtomicFile::Read(Folder() / "link")->size(), 1000u);
}

// A writer killed at random moments between alternating contents leaves one of them, whole, whether
// it writes each itself or leaves them to a writer's thread.
TEST_F(AtomicFileTest, KillDuringWritesLeavesOldOrNew) {
    auto path = Folder() / "state.bin";
    const std::string a(200000, 'a');
    const std::string b(300000, 'b');
    AtomicFile::Write(path, a);
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const int readyAfter = std::uniform_int_distribution<int>(1, 6)(random);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            std::optional<FileWriter> writer;
            if (round % 2) writer.emplace();
            for (int i = 1;; ++i) {
                if (writer) {
                    writer->Write(path, i % 2 ? b : a);
                    writer->Settle(path);
                } else {
                    AtomicFile::Write(path, i % 2 ? b : a);
                }
                if (i == readyAfter && ::write(ready[1], "x", 1) != 1) ::_exit(1);
            }
        }
        ::close(ready[1]);
        char byte;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ready[0]);
        auto contents = AtomicFile::Read(path);
        ASSERT_TRUE(contents == a || contents == b) << "round " << round << ": " << (contents ? contents->size() : 0);
    }
    AtomicFile::Write(path, "after");
    EXPECT_EQ(AtomicFile::Read(path), "after");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPath(path)));
}

using AtomicFileFullDiskTest = FullDiskTest;

TEST_F(AtomicFileFullDiskTest, FullDiskKeepsTheOldContents) {
    auto path = Folder() / "state.json";
    AtomicFile::Write(path, "saved");
    Exhaust();
    EXPECT_THROW(AtomicFile::Write(path, std::string(1 << 20, 'n')), StorageError);
    EXPECT_EQ(AtomicFile::Read(path), "saved");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPath(path)));
    // The same from a writer's thread: reported by the next caller, the old contents kept.
    FileWriter writer;
    writer.Write(path, std::string(1 << 20, 'n'));
    EXPECT_FALSE(writer.Flush());
    EXPECT_EQ(AtomicFile::Read(path), "saved");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPath(path)));
    Relieve();
    AtomicFile::Write(path, "later");
    EXPECT_EQ(AtomicFile::Read(path), "later");
    writer.Write(path, "latest");
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(AtomicFile::Read(path), "latest");
}

}  // namespace
}  // namespace engine::testing
