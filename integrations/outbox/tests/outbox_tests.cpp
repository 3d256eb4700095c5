/*
 * Runs Outbox against real folders on disk: rotation at the cap, obstacles in place of the file or
 * folder, a file another user owns, and writes that fail. Each test points
 * foundation::PersistentData at its own temporary folder before appending, since Outbox builds its
 * path from that folder at every call, and resets it at the end. Failures are read back from
 * engine::StorageReports, because Append returns nothing and is noexcept.
 */
#include "engine/core/log.hpp"
#include "engine/storage/storage_reports.hpp"
#include "engine/storage/testing/as_other_user.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "integrations/outbox/outbox.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>

namespace integrations {
namespace {

TEST(OutboxTest, AppendsLinesAndKeepsAtMostTwoCappedFiles) {
    auto folder = std::filesystem::temp_directory_path() / fmt::format("outbox-{}", ::getpid());
    std::filesystem::remove_all(folder);
    foundation::PersistentData::SetFolder(folder);
    Outbox outbox("service", 64);
    // A line takes 27 bytes with its newline, so two make 54 and a third would make 81, past the
    // cap of 64. The file is moved after every second line: 8 and 9 end in the current file, 6 and
    // 7 in the older one, and 0 to 5 are gone.
    for (int i = 0; i < 10; ++i) outbox.Append({{"n", i}, {"pad", "0123456789"}});
    auto read = [](const std::filesystem::path& path) {
        std::vector<nlohmann::json> lines;
        std::ifstream file(path);
        // A torn line makes parse throw; an absent file gives an empty list.
        for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    };
    auto current = read(outbox.Path());
    auto older = read(folder / "outbox" / "service.1.jsonl");
    EXPECT_LE(std::filesystem::file_size(outbox.Path()), 64u);
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(current.back()["n"], 9);
    // No line may fall between the two files: the older one ends with 7, the current one starts
    // with 8.
    EXPECT_EQ(older.back()["n"].get<int>() + 1, current.front()["n"].get<int>());
    foundation::PersistentData::SetFolder(std::nullopt);
    std::filesystem::remove_all(folder);
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test an empty data folder named by process and test, no kept reports and a silent
// log; TearDown puts the earlier log sink back.
class OutboxDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() /
            fmt::format("outbox-{}-{}", ::getpid(), ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        foundation::PersistentData::SetFolder(folder);
        engine::StorageReports::Reset();
        previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }
    void TearDown() override {
        engine::Log::SetSink(previous);
        engine::StorageReports::Reset();
        foundation::PersistentData::SetFolder(std::nullopt);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    engine::Log::Sink previous;
};

// Whatever stands where an outbox file belongs is set aside and reported, and the line is written
// to a fresh file; the caller never hears of it.
TEST_F(OutboxDamageTest, WhatStandsInTheWayIsSetAsideAndTheLineWritten) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        const char* setAside;  // relative to the data folder
    };
    const Case cases[] = {
        {"folder", [](const auto& path) { std::filesystem::create_directories(path / "inner"); },
         "outbox/folder.jsonl.damaged-1/inner"},
        {"dangling", [](const auto& path) { std::filesystem::create_symlink("/nowhere/at/all", path); },
         "outbox/dangling.jsonl.damaged-1"},
        {"pipe", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "outbox/pipe.jsonl.damaged-1"},
    };
    std::filesystem::create_directories(folder / "outbox");
    for (const auto& [name, damage, setAside] : cases) {
        // Cleared per case, so that the single report expected below belongs to this case alone.
        engine::StorageReports::Reset();
        Outbox outbox(name);
        damage(outbox.Path());
        EXPECT_NO_THROW(outbox.Append({{"n", 1}})) << name;
        EXPECT_EQ(ReadText(outbox.Path()), "{\"n\":1}\n") << name;
        // symlink_status looks at the link itself; a plain exists would follow the dangling link
        // and answer false.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(folder / setAside))) << name;
        auto reports = engine::StorageReports::Kept();
        ASSERT_EQ(reports.size(), 1u) << name;
        EXPECT_NE(reports[0].find("set aside"), std::string::npos) << reports[0];
    }
    struct stat info{};
    ASSERT_EQ(::stat(Outbox("folder").Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The outbox folder itself a file.
    auto other = folder / "other";
    // Here Append has to create the outbox folder itself, so its 0700 mode can be checked; above,
    // the test had made it.
    std::filesystem::create_directories(other);
    std::ofstream(other / "outbox") << "not a folder";
    foundation::PersistentData::SetFolder(other);
    Outbox outbox("service");
    EXPECT_NO_THROW(outbox.Append({{"n", 2}}));
    EXPECT_EQ(ReadText(outbox.Path()), "{\"n\":2}\n");
    EXPECT_EQ(ReadText(other / "outbox.damaged-1"), "not a folder");
    ASSERT_EQ(::stat((other / "outbox").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(OutboxDamageTest, AFileThisProcessMayNotWriteIsSetAside) {
    Outbox outbox("service");
    outbox.Append({{"n", 1}});
    ::chmod(folder.c_str(), 0777);
    ::chmod((folder / "outbox").c_str(), 0777);
    // The first file is 0600, so another user's open fails with EACCES, while the 0777 folders
    // still let that user rename it and create a new one.
    EXPECT_EQ(engine::testing::AsOtherUser(folder,
                                           [&] {
                                               Outbox("service").Append({{"n", 2}});
                                               if (ReadText(Outbox("service").Path()) != "{\"n\":2}\n")
                                                   return std::string("not written anew");
                                               return std::string();
                                           }),
              "");
    EXPECT_EQ(ReadText(folder / "outbox" / "service.jsonl.damaged-1"), "{\"n\":1}\n");
}

// A full disk loses the line, with a report, and the caller goes on.
TEST_F(OutboxDamageTest, AFullDiskLosesTheLineWithoutFailingTheCaller) {
    Outbox outbox("service");
    outbox.Append({{"n", 1}});
    // A child process takes the limit, so the test runner can go on writing files; the exit code
    // brings the child's result back.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Any growth of a file now fails as it would on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
        // process. Append sets a file aside only for EACCES, EPERM or ELOOP, so the line is lost
        // and the first one stays in place.
        rlimit limit{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            outbox.Append({{"n", 2}});
        } catch (...) {
            ::_exit(1);
        }
        auto reports = engine::StorageReports::Kept();
        ::_exit(reports.size() == 1 && reports[0].find("is lost") != std::string::npos ? 0 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadText(outbox.Path()), "{\"n\":1}\n");
}

}  // namespace
}  // namespace integrations
