/*
 * Checks that stored key and value lists rebuild their map, and that AndroidUtils turns exceptions
 * from its bridge into log entries and a plain false. The bridge and the log listeners are static
 * state, so the second test installs its own and resets both at its end.
 */
#include "foundation/log/dev_log.hpp"
#include "foundation/platform/platform_utils.hpp"
#include "foundation/platform/serialized_dictionary.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

TEST(SerializedDictionaryTest, ListsPairUpAndRoundTrip) {
    IntDictionary loaded;
    // Three keys meet two values, so "c" finds no partner and is dropped.
    loaded.keyData = {"a", "b", "c"};
    loaded.valueData = {1, 2};
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.Map(), (engine::OrderedMap<std::string, int32_t>{{"a", 1}, {"b", 2}}));

    // Loading again into the same object also shows that the old entries are cleared first.
    loaded.keyData = {"a", "b", "a"};
    loaded.valueData = {1, 2, 3};
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.Map(), (engine::OrderedMap<std::string, int32_t>{{"a", 3}, {"b", 2}}));

    StringDictionary stored;
    stored.Map().InsertOrAssign("z", "last");
    stored.Map().InsertOrAssign("m", "middle");
    stored.OnBeforeSerialize();
    // "z" stays before "m": the lists follow insertion order, not sorting.
    EXPECT_EQ(stored.keyData, (std::vector<std::string>{"z", "m"}));
    StringDictionary copy;
    copy.keyData = stored.keyData;
    copy.valueData = stored.valueData;
    copy.OnAfterDeserialize();
    EXPECT_EQ(copy.Map(), stored.Map());
}

// A bridge whose calls both throw, to drive the error paths.
class Failing final : public IPlatformUtilsBridge {
public:
    bool GetNotificationsPermission() override { throw std::runtime_error("no activity"); }
    void OpenAppSettings() override { throw std::runtime_error("no activity"); }
};

TEST(PlatformUtilsTest, BridgeFailuresAreLoggedNotRaised) {
    std::vector<std::string> feed;
    DevLog::Reset();
    DevLog::AddUnhandledLogReceived(
        [&](const LoggedMessage& m, const std::string&, LogType) { feed.push_back(m.text); });
    auto recording = std::make_shared<RecordingPlatformUtilsBridge>();
    recording->permitted = false;
    AndroidUtils::SetBridge(recording);
    EXPECT_FALSE(AndroidUtils::GetNotificationsPermission());
    AndroidUtils::OpenAppSettings();
    EXPECT_EQ(recording->calls, (std::vector<std::string>{"GetNotificationsPermission", "OpenAppSettings"}));

    AndroidUtils::SetBridge(std::make_shared<Failing>());
    EXPECT_FALSE(AndroidUtils::GetNotificationsPermission());
    AndroidUtils::OpenAppSettings();
    // One entry for each failing call; the recording bridge before it logged nothing, not even for
    // the refused permission.
    ASSERT_EQ(feed.size(), 2u);
    EXPECT_TRUE(feed[1].starts_with("Unable to open app settings:\nno activity"));

    std::string opened;
    DefaultStoreReviewInvoker("org.pello.app", [&](const std::string& url) { opened = url; }).RequestStoreReview();
    EXPECT_EQ(opened, "market://details?id=org.pello.app");
    EXPECT_TRUE(feed.back().starts_with("Request store review"));
    AndroidUtils::Reset();
    // The listener refers to the local feed, so it is dropped before the test returns.
    DevLog::Reset();
}

}  // namespace
}  // namespace foundation
