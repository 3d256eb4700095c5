// The rewards panel: the stickers' state, a day back for every sticker, and the progress weighed
// again.
#include "core/common/analytics_events.hpp"
#include "core/rewards/reward_amount_calculation.hpp"
#include "core/rewards/reward_points_calculation.hpp"
#include "engine/container/container.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "ui/development/reward_values_view.hpp"
#include "ui/development/tests/development_fixture.hpp"

namespace ui::development {
namespace {

namespace rewards = ::core::rewards;
namespace rc = services::remote_configs;

// Runs the rewards panel over a real reward system, built by hand from one flow of settings, with
// analytics swallowed. SetUp builds the parts in the order they refer to each other, and Open
// binds the same parts for the panel, so what it shows or changes can be checked on the
// distributor and the progress directly. One test moves the stickers a day back, the other turns a
// completed level into new stickers. TearDown closes the panel before the parts it reaches are
// released.
class NoEvents final : public ::core::IAnalyticsEvents {
public:
    void SetUserProperty(std::string_view, const ::core::AnalyticsValue&) override {}
    void Send(std::string_view, const ::core::AnalyticsParameters&) override {}
};

// The tests count on these numbers: three default stickers held from the start, three more to
// earn, 25 points for a level of memory_cards and 10 points for a sticker.
constexpr const char* Settings = R"({
    "RewardSettings": {"FlowId": "stickers", "SplitGroup": "", "SplitName": ""},
    "RewardFlowSettings": {"FlowSettings": [{
        "Id": "stickers", "ViewId": "album", "IsIntroEnabled": false, "RewardLimitForDay": 3,
        "ProgressResetAfterDay": false, "ProgressOverflow": true,
        "RewardReceiveSettings": [{"RewardRange": {"IncludeRange": {"Min": 0, "Max": 1000}}, "PointsCount": 10}],
        "PointsForLevelsSettings": [{"GameId": "memory_cards", "PointsCount": 25}],
        "RewardIds": ["owl", "fox", "bee"], "DefaultRewardIds": ["star", "moon", "sun"]}]}})";

class RewardValuesTest : public testing::DevelopmentUiTest {
protected:
    void SetUp() override {
        DevelopmentUiTest::SetUp();
        auto flows =
            rewards::ReadRewardFlowSettings(nlohmann::ordered_json::parse(Settings).at("RewardFlowSettings").dump());
        // Kept as a member because Initialize is given its address; a local would be gone once
        // SetUp returns.
        flow = flows.FlowSettings.at(0);
        progress = std::make_shared<::core::progress::ProgressSystem>();
        progressCalculation = std::make_unique<rewards::RewardProgressCalculation>(*progress);
        // The distributor must exist before the amount calculation that refers to it, and both
        // before the system, which takes references to all the parts.
        distributor = engine::New<rewards::RewardDistributor>();
        amount = std::make_unique<rewards::RewardAmountCalculation>(*distributor);
        system =
            engine::New<rewards::RewardsSystem>(*progress, *progressCalculation, points, *amount, *distributor, events);
        system->Initialize(&flow);
    }
    // Lets go in the reverse of the building order: the panel first, as it holds pointers that own
    // nothing, then the system, then the parts it refers to. The fixture's own teardown comes
    // last.
    void TearDown() override {
        invoker.OnCloseClicked();
        system.Reset();
        amount.reset();
        distributor.Reset();
        progressCalculation.reset();
        progress.reset();
        DevelopmentUiTest::TearDown();
    }
    RewardSystemValuesDevelopmentView& Open() {
        auto configs = std::make_shared<rc::ConfigsProvider>();
        // The panel reads the same Settings that SetUp gave the system, so both speak of the same
        // flow.
        configs->RegisterSource(
            std::make_shared<rc::DefaultConfigsSource>(rc::DefaultConfigsSource::ParseObject(Settings), "Defaults"), 1);
        auto games = std::make_shared<DevelopmentGames>();
        games->ids = [] { return std::vector<std::string>{"memory_cards"}; };
        container = engine::New<engine::Container>();
        container->Bind<std::shared_ptr<::core::progress::ProgressSystem>>().FromInstance(progress);
        container->Bind<std::shared_ptr<DevelopmentGames>>().FromInstance(games);
        container->Bind<std::shared_ptr<rc::IConfigsProvider>>().FromInstance(
            std::shared_ptr<rc::IConfigsProvider>(configs));
        // The fixture's Ref owns the system, so the shared pointer gets a deleter that does
        // nothing; an ordinary one would delete it a second time. The pointer is good only until
        // TearDown resets the Ref, and the same goes for the distributor below.
        container->Bind<std::shared_ptr<rewards::IRewardSystem>>().FromInstance(
            std::shared_ptr<rewards::IRewardSystem>(system.Raw(), [](auto*) {}));
        container->Bind<std::shared_ptr<rewards::IRewardDistributor>>().FromInstance(
            std::shared_ptr<rewards::IRewardDistributor>(distributor.Raw(), [](auto*) {}));
        RewardSystemValuesDevelopmentView::Register(SharedFonts(), [this] { return screen; });
        invoker.ConstructService(*container);
        invoker.Invoke();
        Step();
        return *dynamic_cast<RewardSystemValuesDevelopmentView*>(invoker.Panel());
    }

    rewards::FlowSettings flow;
    std::shared_ptr<::core::progress::ProgressSystem> progress;
    std::unique_ptr<rewards::RewardProgressCalculation> progressCalculation;
    engine::Ref<rewards::RewardDistributor> distributor;
    std::unique_ptr<rewards::RewardAmountCalculation> amount;
    rewards::RewardPointsCalculation points;
    NoEvents events;
    engine::Ref<rewards::RewardsSystem> system;
    engine::Ref<engine::Container> container;
    PanelInvoker invoker{"RewardValues"};
};

TEST_F(RewardValuesTest, ThePanelTellsTheStickersAndADayBackMovesEveryOneToYesterday) {
    auto& panel = Open();
    // The three are the default stickers. The limit for a day is also 3, yet LimitReached stays
    // False, so the defaults do not use it up.
    EXPECT_EQ(panel.FieldText("RewardsCollected"), "RewardsCollected: 3");
    EXPECT_EQ(panel.FieldText("RewardPerDay"), "RewardPerDay: 3");
    EXPECT_EQ(panel.FieldText("ProgressOverflow"), "ProgressOverflow: True");
    EXPECT_EQ(panel.FieldText("LimitReached"), "LimitReached: False");
    // The dates are copied out first, because going back changes the stickers themselves.
    std::vector<foundation::DateTime> before;
    for (const auto& reward : distributor->AllRewards()) before.push_back(reward->ReceivedDate());
    // Set to 1 so that the 0 read below shows the panel cleared it, and not that it was never set.
    foundation::PlayerPrefs::Store().SetInt(std::string(RewardSystemValuesDevelopmentView::LimitShownKey), 1);

    panel.GoBackToPast();
    // Stops the test on a changed count, as the loop below indexes both lists by the old size.
    ASSERT_EQ(distributor->AllRewards().size(), before.size());
    for (size_t index = 0; index < before.size(); ++index)
        EXPECT_EQ(distributor->AllRewards()[index]->ReceivedDate(), before[index] - std::chrono::days(1));
    // The panel names the day of the last sticker in the list, hence back() and not front().
    EXPECT_EQ(panel.FieldText("LastReceivedDay"),
              "LastReceivedDay: " + foundation::FormatInvariantDateTime(before.back() - std::chrono::days(1)));
    EXPECT_EQ(foundation::PlayerPrefs::Store().GetInt(std::string(RewardSystemValuesDevelopmentView::LimitShownKey)),
              0);

    // A new store of the stickers reads them a day back too.
    auto reread = engine::New<rewards::RewardDistributor>();
    reread->Initialize(flow);
    EXPECT_EQ(reread->AllRewards().front()->ReceivedDate(), before.front() - std::chrono::days(1));
}

TEST_F(RewardValuesTest, WeighingTheProgressAgainHandsOutWhatTheLevelsEarned) {
    auto& panel = Open();
    // One completed level earns 25 points, which pays for two stickers at 10 each and leaves 5
    // over. With the three defaults that makes 5 collected.
    progress->SetProgress({"memory_cards", ::core::progress::ProgressType::GamePlayedWithLevelComplete, "Games"}, 1);
    // The progress changed after the panel was opened, so its figures are read only after this
    // call has weighed it again.
    panel.UpdateData();
    EXPECT_EQ(panel.FieldText("RewardsCollected"), "RewardsCollected: 5") << "25 points at 10 a sticker";
}

}  // namespace
}  // namespace ui::development
