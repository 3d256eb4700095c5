#include "engine/storage/log_file.hpp"
#include "engine/storage/storage_reports.hpp"
#include "storage_fixture.hpp"

#include <fstream>
#include <iterator>

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using LogFileTest = ScratchFolder;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// However long the app runs and however often it starts, the log and the one kept before it stay
// near their size: a log past it, found at the start or grown while writing, is kept as the old
// one in place of the last, and the lines go on in a new log.
TEST_F(LogFileTest, ALogPastItsSizeIsKeptAsTheOldOneAndBegunAfresh) {
    auto path = Folder() / "app.log";
    auto old = LogFile::OldPath(path);
    std::ofstream(path) << std::string(100, 'x') << '\n';
    {
        LogFile log(path, 100);
        EXPECT_EQ(Read(old), std::string(100, 'x') + '\n');
        log.Write("first start");
    }
    // The new log is the owner's alone, as every data file is.
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    {
        LogFile log(path, 100);
        log.Write("second start");
        EXPECT_EQ(Read(path), "first start\nsecond start\n");
        for (int line = 0; line < 1000; ++line) {
            log.Write(fmt::format("line {:04}", line));
            ASSERT_LT(fs::file_size(path), 100u);
        }
    }
    // The newest lines are in the log and the ones just before them in the old one.
    auto kept = Read(old) + Read(path);
    EXPECT_TRUE(kept.ends_with("line 0997\nline 0998\nline 0999\n")) << kept;
    EXPECT_TRUE(kept.starts_with("line 09")) << kept;
    // It ended with the line that took it past its size.
    EXPECT_LE(fs::file_size(old), 100u + std::string_view("line 0000\n").size());
    EXPECT_TRUE(Errors().empty());

    // With nowhere to keep them, the lines before are dropped rather than grow the log.
    fs::remove(old);
    fs::create_directory(old);
    LogFile log(path, 100);
    for (int line = 0; line < 100; ++line) log.Write(fmt::format("line {:04}", line));
    EXPECT_LT(fs::file_size(path), 100u);
    EXPECT_TRUE(fs::is_directory(old));
}

// A log the app cannot write is said so where every build looks for the data folder's faults, and
// what stands in its place stays as it was.
TEST_F(LogFileTest, ALogThatCannotBeWrittenIsReportedAndLeftAsItIs) {
    StorageReports::Reset();
    auto path = Folder() / "app.log";
    fs::create_directories(path / "inner");
    LogFile log(path);
    EXPECT_FALSE(log.IsOpen());
    log.Write("dropped");
    auto expected = fmt::format(
        "cannot write the log to {}: it is not a regular file; it is left as it is, and no log is kept in the data "
        "folder",
        path.string());
    EXPECT_EQ(Errors(), std::vector<std::string>{expected});
    EXPECT_EQ(StorageReports::Kept(), std::vector<std::string>{expected});
    EXPECT_TRUE(fs::is_directory(path / "inner"));
    StorageReports::Reset();
}

}  // namespace
}  // namespace engine::testing
