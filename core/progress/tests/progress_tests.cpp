/*
 * Checks the progress counters from both sides: what the system returns, and what its JSON file in
 * the fixture's folder holds. Most tests register keys through a ProgressSystem and then read the
 * file with StoredFile. The test for unreadable entries goes the other way and writes the file by
 * hand before the system is created.
 */
#include "core/common/testing/core_test.hpp"
#include "core/progress/progress_system.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/file_writer.hpp"
#include "engine/storage/storage_reports.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

namespace core::progress {
namespace {

class ProgressTest : public testing::CoreTest {
protected:
    // Saves go through the shared writer, so it is flushed before the file is parsed; otherwise
    // the file could be missing or older than the last registration.
    nlohmann::ordered_json StoredFile() {
        engine::FileWriter::Shared().Flush();
        return nlohmann::ordered_json::parse(std::ifstream(folder / "progress_system"));
    }
};

TEST_F(ProgressTest, CountersAreKeptPerGameTypeAndSourceInFirstRegistrationOrder) {
    ProgressSystem progress;
    EXPECT_TRUE(progress.GetProgresses().empty());
    std::vector<std::string> raised;
    progress.ProgressChanged.Add([&](const ProgressKey& key) { raised.push_back(key.Key()); });

    ProgressKey fromGames("memory_cards", ProgressType::GamePlayedWithLevelComplete, "Games");
    ProgressKey fromPush("memory_cards", ProgressType::GamePlayedWithLevelComplete, "Push");
    progress.RegisterProgress(fromGames);
    EXPECT_EQ(raised.size(), 1u);
    progress.RegisterProgress(fromPush);
    progress.RegisterProgress(fromGames);

    // A second system on the same store must see what the first one registered: two for Games, one
    // for Push.
    ProgressSystem reopened;
    EXPECT_EQ(reopened.GetProgresses(), (ProgressCounts{{fromGames, 2}, {fromPush, 1}}));
    // Pins the exact text, because it is the name a count is stored under: with another member
    // order or type number, counts already saved would no longer be found under it.
    EXPECT_EQ(StoredFile()["progress"].begin().key(), R"({"Key":"memory_cards","Type":1,"Source":"Games"})");
}

// Something in the way of the file's temporary name (a folder left there) loses no won level.
TEST_F(ProgressTest, LevelsAreSavedWithTheTemporaryNameBlocked) {
    // The inner folder makes the blocking one non-empty, so a plain remove cannot clear it away.
    std::filesystem::create_directories(folder / "progress_system.tmp" / "inner");
    ProgressKey won("memory_cards", ProgressType::GamePlayedWithLevelComplete, "Games");
    {
        ProgressSystem progress;
        progress.RegisterProgress(won);
        progress.RegisterProgress(won);
    }
    EXPECT_TRUE(engine::FileWriter::Shared().Flush());
    // A count of 2 shows that the second save reached the file too, not just the first.
    EXPECT_EQ(StoredFile()["progress"][won.ToJsonText()], 2);
}

TEST_F(ProgressTest, TimestampsAreStoredInUniversalTimeAndReadInLocalTime) {
    // The local zone is 120 minutes ahead, so a stamp stored as 12:00 reads back as 14:00.
    clock = engine::New<engine::SteppedClock>(StartUtc(), std::chrono::minutes{120});
    foundation::AppInfo::SetClock(clock);
    ProgressSystem progress;
    ProgressKey ended("colour_fish", ProgressType::LevelEnded, "Games");
    progress.RegisterProgress(ended);
    // Registering a level end records no time by itself; that takes SetTimestamp.
    EXPECT_FALSE(progress.GetTimestamp(ended));

    progress.SetTimestamp(ended);
    auto stamp = progress.GetTimestamp(ended);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(foundation::FormatIsoDateTime(*stamp), "2026-03-10T14:00:00.000000");
    EXPECT_EQ(StoredFile()["timestamps"][ended.ToJsonText()], "2026-03-10T12:00:00.000000");
}

// One entry that cannot be read costs only itself: it is skipped and reported once, later levels
// are stored, and the entry stays in the file as it was.
TEST_F(ProgressTest, AnEntryThatCannotBeReadIsSkippedReportedAndKept) {
    ProgressKey good("memory_cards", ProgressType::LevelEnded, "Games");
    ProgressKey later("colour_fish", ProgressType::LevelEnded, "Games");
    // One good entry and three unreadable ones: a valid key whose count is text, a name that is
    // not JSON, and a name of 1000 opening brackets that strains the parser with deep nesting.
    nlohmann::ordered_json progress{
        {good.ToJsonText(), 2}, {later.ToJsonText(), "three"}, {"not a key", 1}, {std::string(1000, '[') + "]", 1}};
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // system opens it.
    std::ofstream(folder / "progress_system")
        << nlohmann::ordered_json{{"progress", progress}, {"timestamps", {{good.ToJsonText(), "noon"}}}}.dump();
    engine::StorageReports::Reset();
    // The reports are expected here, so log lines are swallowed until the previous sink is put
    // back.
    auto previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    {
        ProgressSystem system;
        EXPECT_EQ(system.GetProgresses(), (ProgressCounts{{good, 2}}));
        EXPECT_FALSE(system.GetTimestamp(good));
        system.RegisterProgress(later);
        system.RegisterProgress(good);
        // In the file's order, where the unreadable entry of the later game stood.
        EXPECT_EQ(system.GetProgresses(), (ProgressCounts{{good, 3}, {later, 1}}));
        // Three bad counts and the time "noon" make four, although the entries are read again on
        // each call.
        EXPECT_EQ(engine::StorageReports::Kept().size(), 4u);
    }
    engine::Log::SetSink(previous);
    auto stored = StoredFile()["progress"];
    EXPECT_EQ(stored["not a key"], 1);
    EXPECT_EQ(stored[later.ToJsonText()], 1);
    // Still four names: registering the later game replaced its bad value in place, and nothing
    // was added or lost.
    EXPECT_EQ(stored.size(), 4u);
    engine::StorageReports::Reset();
}

TEST(ProgressKeyText, InvalidKeysAreRefused) {
    EXPECT_THROW(ProgressKey(" ", ProgressType::LevelEnded, "Games"), std::invalid_argument);
    EXPECT_THROW(ProgressKey("game", ProgressType::LevelEnded, ""), std::invalid_argument);
    // Text that is cut off fails in the parser, before the constructor's checks, so just the base
    // exception type is expected.
    EXPECT_THROW(ProgressKey::FromJsonText("{\"Key\":1"), std::exception);
}

}  // namespace
}  // namespace core::progress
