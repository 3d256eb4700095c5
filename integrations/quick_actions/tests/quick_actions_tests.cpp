/*
 * Drives the quick-actions facade and its JSON helpers on a pretended Android device, with
 * QuickActionsBridge described in the reflection registry so that the facade finds it on first
 * use. Calls run from QuickActions through the bridge to LocalQuickActionsPlatform, which holds
 * the published list and the launch action. Picks travel the other way and reach listeners once a
 * frame is stepped. The chosen bridge, the current platform, the registry and the log sink are
 * static state, so the fixture sets them up and puts them back around each test.
 */
#include "engine/core/log.hpp"
#include "foundation/platform/platform_values.hpp"
#include "foundation/reflection/reflection.hpp"
#include "integrations/quick_actions/local_quick_actions.hpp"
#include "services/testing/service_test.hpp"

#include <gmock/gmock.h>

#include <thread>

namespace integrations {
namespace {

using ::testing::ElementsAre;

// Collects what the log receives as level and text pairs, so that a test can check both the
// facade's result and what it wrote.
class QuickActionsTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        previousSink = engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
        foundation::PlatformMappingUtils::SetCurrent(foundation::RuntimePlatform::Android);
        // Has to come before the facade's first use: the choice of bridge is made then and held
        // until Reset.
        QuickActionsBridge::Describe();
    }
    void TearDown() override {
        // The bridge is held in static state; without this the next test would go on with the one
        // chosen here.
        QuickActions::Reset();
        LocalQuickActionsPlatform::Reset();
        foundation::ReflectionRegistry::Reset();
        foundation::PlatformMappingUtils::SetCurrent(foundation::RuntimePlatform::Android);
        // The sink set in SetUp captures `this`, so it must be gone before the fixture is
        // destroyed.
        engine::Log::SetSink(previousSink);
        ServiceTest::TearDown();
    }
    bool Wrote(engine::LogLevel level, std::string_view text) const {
        // The level must match exactly, while the text may stand anywhere in the line; a test can
        // thus name just the telling part of a message.
        for (const auto& [l, line] : lines)
            if (l == level && line.find(text) != std::string::npos) return true;
        return false;
    }
    static QuickActionItem Item(std::string id, IconType icon = IconType::Compose) {
        return {std::move(id), "Play", std::nullopt, icon, R"({"ScreenType":"Games"})"};
    }

    engine::Log::Sink previousSink;
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
};

// Xlib ends the process by exit() when the X server goes away: the statics end then, in an order of
// their own, and the bridge must not reach a state that is already gone.
TEST_F(QuickActionsTest, AnExitWhileTheBridgeStandsEndsCleanly) {
    // In this style the child process runs the test binary anew up to the death test, instead of
    // going on from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Add makes the child choose its bridge, so the bridge stands when std::exit destroys the
    // statics. A crash in one of those destructors would end the child by a signal and not with
    // code 0.
    EXPECT_EXIT(
        {
            QuickActions::Add(Item("games"));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(QuickActionsTest, ItemsTravelAsTheirJsonObjects) {
    QuickActionItem item("games", "Play", "Now", IconType::Compose, "{}");
    // The text is compared whole, so the order of the members counts too; an ordered_json keeps
    // them as they were inserted.
    EXPECT_EQ(QuickActionsUtils::ItemToJson(item),
              R"({"id":"games","title":"Play","subTitle":"Now","iconType":"Compose","userInfo":"{}"})");
    std::optional<QuickActionItem> back;
    ASSERT_TRUE(QuickActionsUtils::TryToCreateItemFromJson(QuickActionsUtils::ItemToJson(item), back));
    EXPECT_EQ(*back, item);

    // Optional members that are missing or not strings read as none; an unknown icon as None.
    std::vector<QuickActionItem> items;
    // Three members give two items: the 7 is no object and is passed over. The subTitle 3 is no
    // string and reads as none, "Sparkles" names no icon, and the number 5 is taken as the enum's
    // value, Search.
    ASSERT_TRUE(QuickActionsUtils::TryToCreateItemsFromJson(
        R"([{"id":"a","title":"A","subTitle":3,"iconType":"Sparkles"}, 7, {"id":"b","title":"B","iconType":5}])",
        items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].SubTitle, std::nullopt);
    EXPECT_EQ(items[0].IconType, IconType::None);
    EXPECT_EQ(items[1].IconType, IconType::Search);
    EXPECT_FALSE(QuickActionsUtils::TryToCreateItemsFromJson("[]", items));
    EXPECT_FALSE(QuickActionsUtils::TryToCreateItemsFromJson("not json", items));

    struct Bad {
        std::string json, error;
    };
    // An id of 4 is present but no string, so it gets past the check for a missing member and
    // fails in the item's constructor as empty; hence the third message differs from the first.
    for (const auto& bad : std::vector<Bad>{{R"([{"title":"A"}])", "id not exist in json"},
                                            {R"([{"id":"a"}])", "title not exist in json"},
                                            {R"([{"id":4,"title":"A"}])", "id can`t be empty"},
                                            {R"([{"id":"a","title":""}])", "title can`t be empty"}}) {
        try {
            QuickActionsUtils::TryToCreateItemsFromJson(bad.json, items);
            ADD_FAILURE() << bad.json;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), bad.error.c_str()) << bad.json;
        }
    }
}

TEST_F(QuickActionsTest, PublishedActionsAreKeptByIdAndOutliveTheRun) {
    ASSERT_TRUE(QuickActions::IsPlatformSupported());
    EXPECT_TRUE(LocalQuickActionsPlatform::IsAppOpened());
    EXPECT_TRUE(QuickActions::GetAll().empty());
    EXPECT_FALSE(QuickActions::Get("games").has_value());

    EXPECT_TRUE(QuickActions::Add(Item("games")));
    EXPECT_TRUE(Wrote(engine::LogLevel::Message, "Item with id: 'games' added successfully\nJson: {\"id\""));
    // The same id with another icon is refused and not merged; the icon read back further down is
    // still Compose.
    EXPECT_FALSE(QuickActions::Add(Item("games", IconType::Play)));
    EXPECT_TRUE(Wrote(engine::LogLevel::Exception, "Quick action with id: 'games' already exists"));
    QuickActions::Add(std::vector{Item("parents")});
    EXPECT_THROW(QuickActions::Add(std::vector<QuickActionItem>{}), std::invalid_argument);

    // The device keeps them: a later run reads the same list.
    QuickActions::Reset();
    // Reset dropped only the facade's bridge. The platform's list was left alone, so "games" and
    // "parents" are both read back through a newly chosen bridge.
    ASSERT_EQ(QuickActions::GetAll().size(), 2u);
    EXPECT_EQ(QuickActions::Get("games")->IconType, IconType::Compose);
    EXPECT_TRUE(QuickActions::IsAdded("parents"));

    EXPECT_TRUE(QuickActions::Remove("parents"));
    // Removing an id that is no longer there is an ordinary false, logged at Message level; only
    // an empty id throws.
    EXPECT_FALSE(QuickActions::Remove("parents"));
    EXPECT_TRUE(Wrote(engine::LogLevel::Message, "Failed to remove item with id: parents"));
    EXPECT_THROW(QuickActions::Remove(""), std::invalid_argument);
    EXPECT_THROW(QuickActions::IsAdded(""), std::invalid_argument);
    QuickActions::RemoveAll();
    EXPECT_TRUE(QuickActions::GetAll().empty());

    // Switched off, the facade writes nothing.
    lines.clear();
    QuickActions::SetLoggingEnable(false);
    QuickActions::RemoveAll();
    EXPECT_TRUE(lines.empty());
}

TEST_F(QuickActionsTest, TheLaunchActionIsKeptUntilResetAndPicksArriveOnTheMainThread) {
    LocalQuickActionsPlatform::SetLaunchAction("games");
    EXPECT_EQ(QuickActions::LastPerformedId(), "games");
    QuickActions::ResetLastPerformedQuickActionId();
    EXPECT_EQ(QuickActions::LastPerformedId(), std::nullopt);

    QuickActions::Add(Item("games"));
    std::vector<std::string> picked;
    // The listener runs on the main thread, in Step, so `picked` needs no lock although the picks
    // are made on another thread.
    QuickActions::Performed().Add([&](const std::string& id) { picked.push_back(id); });
    std::thread launcher([] {
        LocalQuickActionsPlatform::Pick("games");
        LocalQuickActionsPlatform::Pick("never-published");
    });
    launcher.join();
    EXPECT_TRUE(picked.empty()) << "the pick waits for the main thread's frame";
    // Runs the frame that delivers the waiting pick. The id that was never published raises
    // nothing, which leaves one entry.
    Step();
    EXPECT_THAT(picked, ElementsAre("games"));
}

TEST_F(QuickActionsTest, WithoutABridgeEveryCallSucceedsQuietly) {
    for (auto platform : {foundation::RuntimePlatform::OSXEditor, foundation::RuntimePlatform::LinuxPlayer}) {
        // Needed in each round: a bridge chosen for the previous platform would otherwise answer
        // for this one.
        QuickActions::Reset();
        foundation::PlatformMappingUtils::SetCurrent(platform);
        EXPECT_FALSE(QuickActions::IsPlatformSupported());
        EXPECT_FALSE(QuickActions::Add(Item("games")));
        EXPECT_TRUE(QuickActions::GetAll().empty());
        EXPECT_EQ(QuickActions::LastPerformedId(), std::nullopt);
        QuickActions::RemoveAll();
    }
    // On Android without the bridge module described, the same.
    QuickActions::Reset();
    // With the registry empty, the lookup for Android finds no bridge type and the facade falls
    // back to the null bridge.
    foundation::ReflectionRegistry::Reset();
    foundation::PlatformMappingUtils::SetCurrent(foundation::RuntimePlatform::Android);
    EXPECT_FALSE(QuickActions::IsPlatformSupported());
}

}  // namespace
}  // namespace integrations
