#include "core/common/testing/core_test.hpp"
#include "core/progress/progress_system.hpp"
#include "engine/storage/file_writer.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

namespace core::progress {
namespace {

class ProgressTest : public testing::CoreTest {
protected:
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

    ProgressSystem reopened;
    EXPECT_EQ(reopened.GetProgresses(), (ProgressCounts{{fromGames, 2}, {fromPush, 1}}));
    EXPECT_EQ(StoredFile()["progress"].begin().key(), R"({"Key":"memory_cards","Type":1,"Source":"Games"})");
}

TEST_F(ProgressTest, TimestampsAreStoredInUniversalTimeAndReadInLocalTime) {
    clock = engine::New<engine::SteppedClock>(StartUtc(), std::chrono::minutes{120});
    foundation::AppInfo::SetClock(clock);
    ProgressSystem progress;
    ProgressKey ended("colour_fish", ProgressType::LevelEnded, "Games");
    progress.RegisterProgress(ended);
    EXPECT_FALSE(progress.GetTimestamp(ended));

    progress.SetTimestamp(ended);
    auto stamp = progress.GetTimestamp(ended);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(foundation::FormatIsoDateTime(*stamp), "2026-03-10T14:00:00.000000");
    EXPECT_EQ(StoredFile()["timestamps"][ended.ToJsonText()], "2026-03-10T12:00:00.000000");
}

TEST(ProgressKeyText, InvalidKeysAreRefused) {
    EXPECT_THROW(ProgressKey(" ", ProgressType::LevelEnded, "Games"), std::invalid_argument);
    EXPECT_THROW(ProgressKey("game", ProgressType::LevelEnded, ""), std::invalid_argument);
    EXPECT_THROW(ProgressKey::FromJsonText("{\"Key\":1"), std::exception);
}

}  // namespace
}  // namespace core::progress
