/*
 * Runs the reward services together against a real progress system, with the clock and storage
 * folder of the base fixture. A test adjusts the flow, calls Start, completes levels and then
 * checks the stickers, the carried points, the events sent or the stored file. Calling Start again
 * stands for a restart, since the services are rebuilt while the stored data remains. The settings
 * readers are tested apart, without the fixture.
 */
#include "cmake/build_tree.hpp"
#include "core/common/testing/core_test.hpp"
#include "core/rewards/reward_amount_calculation.hpp"
#include "core/rewards/reward_distributor.hpp"
#include "core/rewards/reward_points_calculation.hpp"
#include "core/rewards/rewards_system.hpp"
#include "engine/data/data_error.hpp"
#include "engine/storage/file_writer.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

namespace core::rewards {
namespace {

// Keeps the sent events in order, so a test can check both their number and their content; user
// properties are ignored.
class RecordedEvents final : public IAnalyticsEvents {
public:
    std::vector<std::pair<std::string, AnalyticsParameters>> sent;
    void SetUserProperty(std::string_view, const AnalyticsValue&) override {}
    void Send(std::string_view name, const AnalyticsParameters& parameters) override {
        sent.emplace_back(std::string(name), parameters);
    }
};

// Prices: 10 points for the first two stickers, 20 after.
constexpr const char* FlowJson = R"({"FlowSettings":[{
    "Id":"stickers","ViewId":"album","IsIntroEnabled":true,"RewardLimitForDay":3,
    "ProgressResetAfterDay":false,"ProgressOverflow":false,
    "RewardReceiveSettings":[{"RewardRange":{"IncludeRange":{"Min":0,"Max":2}},"PointsCount":10},
                             {"RewardRange":{"IncludeRange":{"Min":2,"Max":1000}},"PointsCount":20}],
    "PointsForLevelsSettings":[{"GameId":"memory","PointsCount":25},{"GameId":"fish","PointsCount":4}],
    "RewardIds":["owl","fox","bee"],"DefaultRewardIds":["star","moon"]}]})";

class RewardsTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Parsed anew for each test, so a change made through Flow does not reach the next one.
        settings = ReadRewardFlowSettings(FlowJson);
    }
    void TearDown() override {
        // The services go while the base fixture is still up.
        Stop();
        CoreTest::TearDown();
    }
    // Changes have to be made before Start, because the system copies the flow when it is
    // initialized.
    FlowSettings& Flow() { return settings.FlowSettings.at(0); }
    // A new process: services built by the container, then the start-up step.
    void Start() {
        // The former services are gone before new ones read the same storage.
        Stop();
        progressSystem = std::make_unique<progress::ProgressSystem>();
        // Takes its baseline here, so only levels completed after Start can earn.
        progressCalculation = std::make_unique<RewardProgressCalculation>(*progressSystem);
        distributor = engine::New<RewardDistributor>();
        amount = std::make_unique<RewardAmountCalculation>(*distributor);
        system =
            engine::New<RewardsSystem>(*progressSystem, *progressCalculation, points, *amount, *distributor, events);
        system->Initialize(&Flow());
    }
    void Stop() {
        // Users go before what they refer to: the system first, the progress system last.
        system.Reset();
        amount.reset();
        distributor.Reset();
        progressCalculation.reset();
        progressSystem.reset();
    }
    // What the game launcher registers for one completed level.
    void CompleteLevel(const std::string& game) {
        // Both registrations raise progress for one level, but only this type counts towards
        // rewards, so a level must not earn twice.
        progressSystem->RegisterProgress({game, progress::ProgressType::GamePlayedWithLevelComplete, "Games"});
        progressSystem->RegisterProgress({game, progress::ProgressType::LevelEnded, "Games"});
    }
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (auto& reward : system->AllRewards()) ids.push_back(reward->Id());
        return ids;
    }
    nlohmann::ordered_json Stored(const char* file, const char* key) {
        // Pending writes have to reach the file before it is read.
        engine::FileWriter::Shared().Flush();
        return nlohmann::ordered_json::parse(std::ifstream(folder / file)).at(key);
    }

    RewardFlowSettings settings;
    // Events and the points service outlive a restart, so the number of sent events covers all
    // runs within a test.
    RecordedEvents events;
    RewardPointsCalculation points;
    // Declared in the order of use, so that destruction in reverse also takes the users first.
    std::unique_ptr<progress::ProgressSystem> progressSystem;
    std::unique_ptr<RewardProgressCalculation> progressCalculation;
    engine::Ref<RewardDistributor> distributor;
    std::unique_ptr<RewardAmountCalculation> amount;
    engine::Ref<RewardsSystem> system;
};

TEST_F(RewardsTest, AFirstStartOwnsTheDefaultStickersSeenAndEarnsByCompletedLevels) {
    Start();
    ASSERT_EQ(Ids(), (std::vector<std::string>{"star", "moon"}));
    EXPECT_EQ(system->AllRewards()[0]->Status(), Status::None);
    // The default sticker is written on the first start, before any level is completed.
    EXPECT_EQ(Stored("all_rewards", "rewarded_items_storage_key")[0].dump(),
              R"({"Id":"star","Status":0,"ReceivedDate":"2026-03-10T00:00:00.000000"})");

    CompleteLevel("memory");  // 25 points at price 10, without overflow: one sticker, the rest dropped
    EXPECT_EQ(Ids(), (std::vector<std::string>{"star", "moon", "owl"}));
    EXPECT_EQ(system->AllRewards()[2]->Status(), Status::New);
    EXPECT_EQ(system->RemainingProgress(), 0);
    ASSERT_EQ(events.sent.size(), 1u);
    EXPECT_EQ(events.sent[0].first, "prize_awarded");
    // The number leaves the defaults out: the third sticker in the list is prize 1.
    EXPECT_EQ(events.sent[0].second, (AnalyticsParameters{{"prize_number", int64_t{1}}, {"prize_name", "owl"}}));

    CompleteLevel("fish");  // 4 points carried
    EXPECT_EQ(system->RemainingProgress(), 4);
    // Carrying points without a new sticker sends no event.
    EXPECT_EQ(events.sent.size(), 1u);
}

TEST_F(RewardsTest, WithOverflowOneGrantGivesSeveralStickersAndCarriesTheRest) {
    Flow().ProgressOverflow = true;
    Start();
    CompleteLevel("fish");
    EXPECT_EQ(system->RemainingProgress(), 4);
    CompleteLevel("memory");  // 4 + 25: two stickers at 10, 9 carried
    // Two defaults and two earned.
    EXPECT_EQ(Ids().size(), 4u);
    EXPECT_EQ(system->RemainingProgress(), 9);
    // Two earned stickers reach the first range's exclusive bound of 2, so the next one costs 20.
    EXPECT_EQ(system->TotalProgress(), 20);
    // The first parameter is the prize number, the total after both stickers and not one event for
    // each.
    EXPECT_EQ(std::get<int64_t>(events.sent.back().second[0].second), 2);
}

TEST_F(RewardsTest, TheDailyCapStopsGrantsAndLosesThePointsForThisRunOnly) {
    Flow().ProgressOverflow = true;
    Flow().RewardLimitForDay = 1;
    Start();
    CompleteLevel("fish");
    CompleteLevel("fish");
    // Twice 4 points stay below the price of 10, so they add up.
    EXPECT_EQ(system->RemainingProgress(), 8);
    CompleteLevel("fish");  // 12 points: one sticker, 2 carried; the cap is now reached
    EXPECT_TRUE(system->IsDailyLimitReached());
    EXPECT_EQ(system->RemainingProgress(), 2);
    CompleteLevel("memory");
    // The two defaults and the one sticker the cap allows; the 25 points bought nothing.
    EXPECT_EQ(Ids().size(), 3u);
    EXPECT_EQ(events.sent.size(), 1u);
    // The 2 carried points were lost in memory together with the 25 new ones.
    EXPECT_EQ(system->RemainingProgress(), 0);

    Start();
    // The capped grant returned before saving, so the restart finds the 2 points of the last
    // stored record.
    EXPECT_EQ(system->RemainingProgress(), 2);
    clock->Advance(24 * 3600);
    // The sticker now carries yesterday's date and no longer counts towards the cap.
    EXPECT_FALSE(system->IsDailyLimitReached());
}

TEST_F(RewardsTest, CarriedPointsFromYesterdayAreDroppedWhenTheFlowSaysSo) {
    Flow().ProgressResetAfterDay = true;
    Start();
    CompleteLevel("fish");
    clock->Advance(24 * 3600);
    // Reading the carried points is enough to apply the reset; no grant is needed.
    EXPECT_EQ(system->RemainingProgress(), 0);
    CompleteLevel("fish");
    // Only today's 4 points are there, not 8.
    EXPECT_EQ(system->RemainingProgress(), 4);
}

TEST_F(RewardsTest, StickersCycleThroughTheHandOutOrderAndSeenOnesAreStored) {
    Flow().ProgressOverflow = true;
    // High enough that six stickers in one day do not meet the cap.
    Flow().RewardLimitForDay = 100;
    Start();
    // Grants of 25, 30, 35 and 40 points: two stickers at 10, then one, one and two at 20.
    for (int i = 0; i < 4; ++i) CompleteLevel("memory");
    // The grants leave 5, 10, 15 and 0 points, each carried into the next. Six stickers make two
    // full rounds of the three ids.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"star", "moon", "owl", "fox", "bee", "owl", "fox", "bee"}));
    // After the last id the index has wrapped to the start.
    EXPECT_EQ(foundation::PlayerPrefs::Store().GetInt("rewarded_distributed_index"), 0);

    // Marking it seen raises StatusChanged, and the distributor stores the list without any
    // further call.
    system->AllRewards()[2]->Received();
    EXPECT_EQ(Stored("all_rewards", "rewarded_items_storage_key")[2]["Status"], 0);
    Start();
    EXPECT_EQ(system->AllRewards()[2]->Status(), Status::None);
    // Its neighbour was not marked and is still new after the restart.
    EXPECT_EQ(system->AllRewards()[3]->Status(), Status::New);
}

TEST_F(RewardsTest, ProgressOfEarlierRunsAndGamesWithoutPointsEarnNothing) {
    progress::ProgressSystem earlier;
    // Registered before Start, hence before the baseline is taken.
    earlier.RegisterProgress({"memory", progress::ProgressType::GamePlayedWithLevelComplete, "Games"});
    Start();
    // A progress change of another type gives no levels, so the chain ends early.
    progressSystem->RegisterProgress({"memory", progress::ProgressType::GameAttended, "Games"});
    EXPECT_EQ(Ids().size(), 2u);
    // The level is counted, but without a points setting it is worth 0 and only leaves a log
    // entry.
    CompleteLevel("jigsaw");
    EXPECT_EQ(Ids().size(), 2u);
    EXPECT_TRUE(FeedHas("No PointForLevelsSettings found for GameId: jigsaw"));

    system->Dispose();
    // Worth 25 points, enough for a sticker had the system still been following progress.
    CompleteLevel("memory");
    EXPECT_EQ(Ids().size(), 2u);
}

// Guards the settings in the source tree: the chosen flow id must name one of the flows beside it.
// Each part is turned back into text because the readers take JSON text.
TEST(RewardSettingsJson, TheShippedDefaultsNameAFlowTheyHold) {
    auto file = pello::build_tree::Source() / "core/rewards/content/settings.json";
    auto shipped = nlohmann::ordered_json::parse(std::ifstream(file));
    auto chosen = ReadRewardSettings(shipped.at("RewardSettings").dump());
    auto flows = ReadRewardFlowSettings(shipped.at("RewardFlowSettings").dump());
    // An assertion that stops the test, as the id is dereferenced below.
    ASSERT_TRUE(chosen.FlowId);
    const auto* flow = flows.Find(*chosen.FlowId);
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->DefaultRewardIds.size(), 2u);
    EXPECT_FALSE(flow->RewardIds.empty());
}

TEST(RewardSettingsJson, MissingMembersAndBackwardRangesAreRefused) {
    // A null member is accepted and read as no value; leaving the member out is refused.
    auto chosen = ReadRewardSettings(R"({"FlowId":"stickers","SplitGroup":null,"SplitName":null})");
    EXPECT_EQ(chosen.FlowId, "stickers");
    EXPECT_FALSE(chosen.SplitGroup);
    EXPECT_THROW(ReadRewardSettings(R"({"FlowId":"stickers","SplitGroup":null})"), engine::DataError);

    // Each case starts from the valid flow and breaks one thing, so the exception can be traced to
    // that change.
    auto flows = nlohmann::ordered_json::parse(FlowJson);
    flows["FlowSettings"][0].erase("ViewId");
    EXPECT_THROW(ReadRewardFlowSettings(flows.dump()), engine::DataError);
    flows = nlohmann::ordered_json::parse(FlowJson);
    // Both bounds are present and well typed, so the read succeeds and the range check refuses 3
    // above 2.
    flows["FlowSettings"][0]["RewardReceiveSettings"][0]["RewardRange"]["IncludeRange"] = {{"Min", 3}, {"Max", 2}};
    EXPECT_THROW(ReadRewardFlowSettings(flows.dump()), std::invalid_argument);
}

TEST_F(RewardsTest, WithoutAFlowNothingIsSetUp) {
    // Built by hand, because Start would pass a real flow.
    progressSystem = std::make_unique<progress::ProgressSystem>();
    progressCalculation = std::make_unique<RewardProgressCalculation>(*progressSystem);
    distributor = engine::New<RewardDistributor>();
    amount = std::make_unique<RewardAmountCalculation>(*distributor);
    system = engine::New<RewardsSystem>(*progressSystem, *progressCalculation, points, *amount, *distributor, events);
    EXPECT_THROW(system->Initialize(nullptr), std::invalid_argument);
    // The exception came before the subscription, so no handler was left behind.
    EXPECT_EQ(progressSystem->ProgressChanged.Count(), 0u);

    // The failed start never reached the points service, which therefore still has no settings.
    EXPECT_THROW(points.CalculatePoints({{"memory", 1}}), std::logic_error);
    EXPECT_EQ(points.CalculatePoints({}), 0);

    AvailableRewardIdsProvider available;
    FlowSettings flow;
    flow.RewardIds = {"owl", "fox"};
    flow.DefaultRewardIds = {"star"};
    available.Initialize(flow);
    EXPECT_EQ(available.AvailableReward(), (std::vector<std::string>{"owl", "fox", "star"}));
}

}  // namespace
}  // namespace core::rewards
