/*
 * Checks the deep-link classes through the static link source, as the app would use them: a launch
 * link is set or a link delivered, and listeners, alone or behind a mediator, must pick up their
 * parameter. The parser and the value listener are also called directly with tables of links. The
 * launch link and the receiver are static state that outlives a test, so the fixture puts both
 * back after each one. Log lines are gathered in a feed, which lets the tests check what is logged
 * and that no secret value is.
 */
#include "foundation/log/dev_log.hpp"
#include "integrations/deep_links/deep_link_receiver.hpp"

#include <gtest/gtest.h>

namespace integrations {
namespace {

// The log handler captures the fixture itself, so it must not be called once the fixture is gone.
class DeepLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::DevLog::Reset();
        foundation::DevLog::AddUnhandledLogReceived([this](const foundation::LoggedMessage& message, const std::string&,
                                                           foundation::LogType) { feed.push_back(message.text); });
    }
    void TearDown() override {
        DeepLinkReceiver::Reset();
        // The launch link is static, so a link left here would be read by the first listener of
        // the next test.
        EngineDeepLinkSource::SetLaunchUrl({});
        foundation::DevLog::Reset();
    }
    bool FeedHas(std::string_view text) const {
        return std::any_of(feed.begin(), feed.end(),
                           [&](const auto& line) { return line.find(text) != std::string::npos; });
    }
    std::vector<std::string> feed;
};

TEST_F(DeepLinksTest, QueryParametersAndNestedLinks) {
    struct Case {
        std::string url, name;
        bool found;
        std::string value;
    };
    // A repeated name joins its values with a comma, so a=1&a=2 gives "1,2". Only the first "="
    // splits, so a=b=c gives "b=c". A name without "=" counts as found with an empty value, and
    // escapes such as %20 stay as they are.
    const std::vector<Case> cases = {
        {"app://open", "a", false, ""},
        {"app://open?a=1&a=2", "a", true, "1,2"},
        {"app://open?a=b=c", "a", true, "b=c"},
        {"app://open?a", "a", true, ""},
        {"app://open?x=%20y", "x", true, "%20y"},
        {"app://share?link=app://open?screen_type=Settings", "screen_type", true, "Settings"},
        {"", "a", false, ""},
    };
    for (const auto& item : cases) {
        auto result = DeepLinkParameterParser::ParseParameter(item.url, item.name);
        EXPECT_EQ(result.IsSuccess, item.found) << item.url;
        EXPECT_EQ(result.Parameter, item.value) << item.url;
    }
}

TEST_F(DeepLinksTest, TheLaunchLinkReachesAListenerWithoutAnyEventAndStaysReceived) {
    EngineDeepLinkSource::SetLaunchUrl("pello://open?screen_type=Settings&web2app_signin_token=tok-secret");
    DeepLinkParameterListener screen("screen_type");
    DeepLinkParameterListener token("web2app_signin_token");
    screen.Initialize();
    token.Initialize();
    EXPECT_EQ(screen.Parameter(), "Settings");
    EXPECT_EQ(token.Parameter(), "tok-secret");
    int received = 0;
    // Added after Initialize, so the launch link is not counted. The next link lacks the parameter
    // and must neither raise the event nor clear the value already held.
    screen.ParameterReceived.Add([&] { ++received; });
    EngineDeepLinkSource::Deliver("pello://open?game_id=memory");
    EXPECT_EQ(received, 0);
    EXPECT_TRUE(screen.IsParameterReceived());
    EXPECT_EQ(screen.Parameter(), "Settings");
    EngineDeepLinkSource::Deliver("pello://open?screen_type=Games");
    EXPECT_EQ(received, 1);
    EXPECT_EQ(screen.Parameter(), "Games");
    screen.ResetReceived();
    EXPECT_FALSE(screen.IsParameterReceived());
    screen.Dispose();
    EngineDeepLinkSource::Deliver("pello://open?screen_type=Again");
    // Empty text shows two things: "Games" was dropped, and the disposed listener did not take
    // "Again".
    EXPECT_EQ(screen.Parameter(), "");
    EXPECT_TRUE(FeedHas("Received: pello://open?screen_type=***&web2app_signin_token=***"));
    EXPECT_FALSE(FeedHas("tok-secret"));
}

// A listener let go after the receiver's reset leaves it unmade, so that the receiver made next
// reads the launch link set by then rather than the one of the listener's day.
TEST_F(DeepLinksTest, AListenerDisposedAfterTheResetLeavesTheNextLaunchLinkToTheNextReceiver) {
    EngineDeepLinkSource::SetLaunchUrl("pello://open?screen_type=Settings");
    {
        // The inner scope makes the listener's destructor run after the reset, when the receiver
        // it subscribed to is already gone.
        DeepLinkParameterListener earlier("screen_type");
        earlier.Initialize();
        DeepLinkReceiver::Reset();
    }
    EngineDeepLinkSource::SetLaunchUrl("pello://open?screen_type=Games");
    DeepLinkParameterListener later("screen_type");
    later.Initialize();
    EXPECT_EQ(DeepLinkReceiver::Url(), "pello://open?screen_type=Games");
    EXPECT_EQ(later.Parameter(), "Games");
}

TEST_F(DeepLinksTest, ValueListenersReadBracketedPairs) {
    struct Case {
        std::string url, name;
        bool found;
        std::string value, logged;
    };
    // In an escaped link "+" reads as a space. One space after the comma is dropped and further
    // ones belong to the value, so "[a,  two]" gives " two". A missing key and a text without
    // pairs both fail, each with its own log message.
    const std::vector<Case> cases = {
        {"app://o?deep_link_value=[screen_type, Settings]", "screen_type", true, "Settings", ""},
        {"app://o?deep_link_value=%5Bscreen_type%2C+Settings%5D", "screen_type", true, "Settings", ""},
        {"app://o?deep_link_value=[screen_type,Settings][game_id, x]", "game_id", true, "x", ""},
        {"app://o?deep_link_value=[a,  two]", "a", true, " two", ""},
        {"app://o?deep_link_value=[screen_type, Settings]", "game_id", false, "", "Does not contain key: game_id"},
        {"app://o?deep_link_value=screen_type", "screen_type", false, "", "Can`t parse values"},
    };
    for (const auto& item : cases) {
        DeepLinkValueParameterListener listener(item.name);
        auto result = listener.ParseParameter(item.url);
        EXPECT_EQ(result.IsSuccess, item.found) << item.url;
        EXPECT_EQ(result.Parameter, item.value) << item.url;
        if (!item.logged.empty()) EXPECT_TRUE(FeedHas(item.logged)) << item.url;
    }
}

TEST_F(DeepLinksTest, AMediatorReportsTheMemberThatReceived) {
    auto first = std::make_shared<DeepLinkParameterListener>("second_device_token");
    auto second = std::make_shared<DeepLinkValueParameterListener>("second_device_token");
    // The link has no query parameter named second_device_token, only a pair inside
    // deep_link_value, so the second member alone receives it and the mediator must switch from
    // the first.
    DeepLinkParameterListenerMediator mediator({first, second});
    int received = 0;
    mediator.ParameterReceived.Add([&] { ++received; });
    mediator.Initialize();
    EngineDeepLinkSource::Deliver("app://o?deep_link_value=[second_device_token, abc]");
    EXPECT_EQ(received, 1);
    EXPECT_EQ(mediator.Parameter(), "abc");
    EXPECT_TRUE(mediator.IsParameterReceived());
    mediator.Dispose();
    EXPECT_THROW(DeepLinkParameterListenerMediator({}), std::invalid_argument);
}

}  // namespace
}  // namespace integrations
