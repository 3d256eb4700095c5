/*
 * Checks which values are read from the clipboard and that their text stays out of the log. `Copy`
 * registers a reader that returns fixed text, Base64-encoded unless told otherwise, and each
 * `ClipboardParameters` made afterwards reads it. Log messages are gathered in `feed` for
 * searching.
 */
#include "foundation/crypto/string_encryptor.hpp"
#include "foundation/log/dev_log.hpp"
#include "integrations/clipboard/clipboard_parameters.hpp"

#include <gtest/gtest.h>

namespace integrations {
namespace {

class ClipboardParametersTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::DevLog::Reset();
        foundation::DevLog::AddUnhandledLogReceived([this](const foundation::LoggedMessage& message, const std::string&,
                                                           foundation::LogType) { feed.push_back(message.text); });
    }
    void TearDown() override {
        // The reader is static and would carry over into the next test. The log is reset too,
        // because its handler captured this fixture.
        ClipboardParameters::SetClipboardReader({});
        foundation::DevLog::Reset();
    }
    void Copy(std::string text, bool encode = true) {
        if (encode) text = foundation::StringEncryptor::EncodeBase64({text.begin(), text.end()});
        ClipboardParameters::SetClipboardReader([text] { return text; });
    }
    std::vector<std::string> feed;
};

TEST_F(ClipboardParametersTest, ValuesStandBetweenPairsOfMarkers) {
    // Two markers with nothing between them give one empty value, not none. In the line-break case
    // the first marker is given up and "y" is found after the break.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"$pello$abc$pello$$pello$42$pello$", {"abc", "42"}},
        {"$pello$a$pello$b$pello$", {"a"}},
        {"$pello$$pello$", {""}},
        {"before $pello$x$pello$ after", {"x"}},
        {"$pello$not\nthis$pello$y$pello$", {"y"}},
        {"no markers", {}},
    };
    for (const auto& [text, values] : cases) {
        Copy(text);
        EXPECT_EQ(ClipboardParameters().Data(), values) << text;
    }
}

TEST_F(ClipboardParametersTest, ACopiedWordIsRefusedWithoutItsTextReachingTheLog) {
    Copy("secret-word!", false);
    EXPECT_TRUE(ClipboardParameters().Data().empty());
    // Some line must have been logged, or the search below would pass without checking anything.
    ASSERT_FALSE(feed.empty());
    for (const auto& line : feed) EXPECT_EQ(line.find("secret-word"), std::string::npos);
    Copy("$pello$token-123$pello$");
    EXPECT_EQ(ClipboardParameters().Data(), std::vector<std::string>{"token-123"});
    for (const auto& line : feed) EXPECT_EQ(line.find("token-123"), std::string::npos);
}

// Empty text and an unset reader both return before the first log message.
TEST_F(ClipboardParametersTest, AnEmptyClipboardGivesNothingAndLogsNothing) {
    Copy("", false);
    EXPECT_TRUE(ClipboardParameters().Data().empty());
    ClipboardParameters::SetClipboardReader({});
    EXPECT_TRUE(ClipboardParameters().Data().empty());
    EXPECT_TRUE(feed.empty());
}

}  // namespace
}  // namespace integrations
