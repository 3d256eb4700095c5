/*
 * Checks tag lists, the routing of log lines, and the adding and stripping of decorations. The
 * DevLogTest fixture records both destinations: feed collects what the unhandled-log listener
 * hears, console what reaches the engine sink. Lines go to the feed while DevLog is off and to the
 * console while it is on, so the routing tests assert on one and expect the other to be empty. The
 * format tests need no fixture and run through tables of results and expected texts.
 */
#include "engine/core/log.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

struct Received {
    LoggedMessage message;
    LogType level;
};

class DevLogTest : public ::testing::Test {
protected:
    // DevLog is used through static calls, so its state outlasts a single test; the reset comes
    // before the listener is added.
    void SetUp() override {
        DevLog::Reset();
        DevLog::AddUnhandledLogReceived(
            [this](const LoggedMessage& m, const std::string& stack, LogType level) { feed.push_back({m, level}); });
        _previous =
            engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) { console.emplace_back(text); });
    }
    // Both lambdas capture this, so they must be gone before the fixture is destroyed; the sink
    // that SetUp displaced goes back in.
    void TearDown() override {
        DevLog::Reset();
        engine::Log::SetSink(std::move(_previous));
    }
    std::vector<Received> feed;
    std::vector<std::string> console;

private:
    engine::Log::Sink _previous;
};

TEST(LogTagTest, WritesNonBlankTagsInBracketsAndAddsWithoutChangingTheOriginal) {
    EXPECT_EQ(LogTag({"Web", "   "}).ToString(), "[Web]");
    EXPECT_EQ(LogTag({"  ", ""}).ToString(), "");
    EXPECT_EQ(LogTag().ToString(), "");
    EXPECT_EQ(LogTag({"Web", "Profiles"}).ToString(), "[Web][Profiles]");

    const LogTag web("Web");
    // Equality here means that Add refused the duplicate, and on the next line the blank.
    EXPECT_EQ(web.Add("Web"), web);
    EXPECT_EQ(web.Add(" "), web);
    auto both = web.Add("UI");
    EXPECT_EQ(both.ToString(), "[Web][UI]");
    EXPECT_EQ(web.Tags().size(), 1u);
    EXPECT_EQ(web.Add(LogStatus::Fail).ToString(), "[Web][Fail]");
    // A list of lists keeps each list's text as one tag.
    EXPECT_EQ(LogTag({web, both}).ToString(), "[[Web]][[Web][UI]]");
}

TEST_F(DevLogTest, WhileOffLinesReachOnlyTheFeedWithTheCallerSuffix) {
    bool built = false;
    DevLog::LogMessage("Web", LazyMessage([&] {
                           built = true;
                           return std::string("lazy");
                       }));
    // The flag shows that a lazy message is not even built while logging is off.
    EXPECT_FALSE(built);

    DevLog::LogMessage("Web", "x");
    DevLog::LogMessage("Web", "");
    DevLog::LogError("Web", std::vector<std::string>{"a", "b"});
    DevLog::LogException("Web", nullptr);
    DevLog::LogException(LogTags::Utils(), std::make_exception_ptr(std::runtime_error("boom")));

    // Six calls give four entries: the lazy message and the null exception leave none.
    ASSERT_EQ(feed.size(), 4u);
    // The suffix holds this file's name without its extension and TestBody, the method GoogleTest
    // makes from a test's body, so renaming the file breaks these expectations.
    const std::string suffix = "\n- dev_log_tests.TestBody\n";
    EXPECT_EQ(feed[0].message.text, "x" + suffix);
    EXPECT_EQ(feed[0].level, LogType::Log);
    EXPECT_EQ(feed[1].message.text, suffix);  // an empty text still carries the suffix
    // Each item ends with its own newline and the suffix begins with one, which leaves an empty
    // line between them.
    EXPECT_EQ(feed[2].message.text, "a\nb\n" + suffix);
    EXPECT_EQ(feed[2].level, LogType::Error);
    EXPECT_EQ(DevLog::ExceptionText(feed[3].message.exception), "boom");
    EXPECT_EQ(feed[3].level, LogType::Exception);
    EXPECT_TRUE(console.empty());
}

TEST_F(DevLogTest, WhileOnLinesGoToTheConsoleWithTheirTags) {
    DevLog::SetEnabled(true);
    // Enabling twice must not double the output; the count of three below would catch it.
    DevLog::SetEnabled(true);
    DevLog::LogMessage("Web", LazyMessage([] { return std::string("lazy"); }));
    DevLog::LogWarning(LogTag(), "w");
    DevLog::LogError("plain");
    ASSERT_EQ(console.size(), 3u);
    EXPECT_EQ(console[0], "[Web]: lazy\n- dev_log_tests.TestBody\n");
    // An empty tag list still gets the separator, while the call without a tag, checked next, gets
    // none.
    EXPECT_EQ(console[1], ": w\n- dev_log_tests.TestBody\n");
    EXPECT_EQ(console[2], "plain\n- dev_log_tests.TestBody\n");
    EXPECT_TRUE(feed.empty());
    DevLog::SetEnabled(false);
    DevLog::LogMessage("after");
    EXPECT_EQ(feed.size(), 1u);
}

TEST_F(DevLogTest, RemovedListenersHearNothing) {
    int calls = 0;
    auto id = DevLog::AddUnhandledLogReceived([&](const LoggedMessage&, const std::string&, LogType) { ++calls; });
    DevLog::LogMessage("one");
    DevLog::Unhandled().LogFormat(LogType::Warning, "{} of {}", 1, 2);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(DevLog::RemoveUnhandledLogReceived(id));
    // The id is spent after the first removal, so a second one reports false.
    EXPECT_FALSE(DevLog::RemoveUnhandledLogReceived(id));
    DevLog::LogMessage("two");
    EXPECT_EQ(calls, 2);
    // A line sent with LogFormat through Unhandled() carries no caller suffix, unlike one from
    // LogMessage.
    EXPECT_EQ(feed[1].message.text, "1 of 2");
    EXPECT_EQ(feed[1].level, LogType::Warning);
}

TEST(LogFormatTest, DecorationsApplyOnlyWhereTheyCan) {
    struct Case {
        std::string got, expected;
    };
    const Case cases[] = {
        {FormatExtension::Color("a", LogColor::Blue), "<color=#0000FF>a</color>"},
        {FormatExtension::Color("a", std::string_view("12AB34")), "a"},
        {FormatExtension::Color("", LogColor::Red), ""},
        {FormatExtension::Color("a", LogColor::None), "a"},
        {FormatExtension::Style("a", LogStyle::Bold), "<b>a</b>"},
        {FormatExtension::Style("a", LogStyle::None), "a"},
        {FormatExtension::Status("a", LogStatus::Request), "<color=#20B2AA>a</color>"},
        {FormatExtension::Status("a", LogStatus::None), "a"},
        {LogFormatter::Format("a", {LogStatus::Fail, LogColor::Blue}), "<color=#FF0000>a</color>"},
        {LogFormatter::Format("a", {std::string("#123456"), LogStyle::Italic}), "<i><color=#123456>a</color></i>"},
        {LogFormatter(LogColor::Gold, LogStyle::Bold).Format("a"), "<b><color=#FFD700>a</color></b>"},
        {LogFormatter(LogStatus::Success).Format(""), ""},
        {LogTags::Web(), "<color=#69F3BF>Web</color>"},
        {LogTags::Utils(), "<color=#FCDFFF>Utils</color>"},
        {LogTags::Development(), "<color=#726E6D>Development</color>"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
    // One entry for each value from 1 to 42; a colour added to the table needs this count raised.
    EXPECT_EQ(ColorTextFormatter::Colors().size(), 42u);
}

TEST(LogFormatTest, PlainSinksGetTheTextWithoutDecorations) {
    struct Case {
        std::string marked, plain;
    };
    const Case cases[] = {
        {LogTags::Web() + ": " + LogFormatter(LogColor::Gold, LogStyle::Bold).Format("GET") + " done", "Web: GET done"},
        {LogFormatter::Format("a", {std::string("#12345678"), LogStyle::Italic}), "a"},
        // Not decorations: a comparison, an unknown tag, a colour without a code, an unclosed tag.
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        {"<size=4>x</size> <color=red>y <color=#12", "<size=4>x</size> <color=red>y <color=#12"},
        {"<color=#>z", "<color=#>z"},
    };
    for (const auto& c : cases) EXPECT_EQ(StripLogMarkup(c.marked), c.plain) << c.marked;
}

}  // namespace
}  // namespace foundation
