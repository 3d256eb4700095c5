/*
 * Checks typed properties that each keep one preference, along with the dictionary that builds its
 * keys from a suffix. A property settles its value in its constructor, from the store or from the
 * default, and then answers from its own copy. The tests therefore look into the store directly
 * through `preferences`, and build a new property wherever they need a fresh read.
 */
#include "foundation/log/log_format.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "storage_fixture.hpp"

namespace foundation {

namespace testing {
namespace {

using PlayerPrefsPropertyTest = StorageTest;
using namespace std::chrono;

TEST_F(PlayerPrefsPropertyTest, DefaultIsWrittenOnlyWhenAbsentAndReadsComeFromMemory) {
    PlayerPrefsBool fresh("fresh", true);
    EXPECT_EQ(preferences->GetInt("fresh"), 1);
    EXPECT_TRUE(fresh.Value());

    preferences->SetInt("zero", 0);
    preferences->SetInt("two", 2);
    // The key exists, so the stored 0 wins over the default true and is not rewritten.
    EXPECT_FALSE(PlayerPrefsBool("zero", true).Value());
    EXPECT_EQ(preferences->GetInt("zero"), 0);
    // Being nonzero is not enough: a stored 2 reads as false, where the 1 written for `fresh`
    // stands for true.
    EXPECT_FALSE(PlayerPrefsBool("two", true).Value());

    PlayerPrefsInt count("count", 3);
    count.SetValue(4);
    EXPECT_EQ(preferences->GetInt("count"), 4);
    // This empties the store behind the property's back: `count` still answers 4 from its copy,
    // while a new property finds no key and takes its own default, 9.
    preferences->DeleteAll();
    EXPECT_EQ(count.Value(), 4);  // not seen until assigned or made anew
    EXPECT_EQ(PlayerPrefsInt("count", 9).Value(), 9);

    PlayerPrefsFloat volume("volume", 0.5f);
    PlayerPrefsString name("name", "Tibo");
    EXPECT_EQ(volume.Value(), 0.5f);
    EXPECT_EQ(name.Value(), "Tibo");
}

TEST_F(PlayerPrefsPropertyTest, ValuesSurviveReopeningTheStore) {
    PlayerPrefsString("name", "").SetValue("Ada");
    PlayerPrefsEnum<LogStyle>("style", LogStyle::None).SetValue(LogStyle::Bold);
    // Replaces the store with a new one over the same folder, so the values below have to come
    // from what the first one left there.
    OpenPreferences();
    EXPECT_EQ(PlayerPrefsString("name", "x").Value(), "Ada");
    EXPECT_EQ(PlayerPrefsEnum<LogStyle>("style", LogStyle::None).Value(), LogStyle::Bold);
}

TEST_F(PlayerPrefsPropertyTest, DateTimesKeepWholeSecondsAndBadTextReadsAsMinimum) {
    DateTime when = local_days{year{2026} / December / 20} + hours{5} + minutes{3} + seconds{44} + milliseconds{250};
    PlayerPrefsDateTime("when", MinDateTime).SetValue(when);
    EXPECT_EQ(preferences->GetString("when"), "12/20/2026 05:03:44");
    EXPECT_EQ(PlayerPrefsDateTime("when", MinDateTime).Value(), floor<seconds>(when));

    // The key is present in each round, so the default passed in plays no part: unreadable text
    // gives MinDateTime. The text is month first, which makes 13/01 a thirteenth month, and
    // February has no day 30.
    for (const char* bad : {"", "garbage", "13/01/2026 00:00:00", "02/30/2026"}) {
        preferences->SetString("bad", bad);
        EXPECT_EQ(PlayerPrefsDateTime("bad", floor<seconds>(when)).Value(), MinDateTime) << bad;
        // Reading bad text does not repair or replace it in the store.
        EXPECT_EQ(preferences->GetString("bad"), bad);
    }
    // The default is cached as it reads back from its text.
    EXPECT_EQ(PlayerPrefsDateTime("fresh", when).Value(), floor<seconds>(when));
}

TEST_F(PlayerPrefsPropertyTest, EnumsAreStoredByNameAndUnknownNamesFallBack) {
    PlayerPrefsEnum<LogStyle> style("style", LogStyle::Bold);
    EXPECT_EQ(preferences->GetString("style"), "Bold");
    // A value without a name is stored as its number and comes back from that number.
    style.SetValue(static_cast<LogStyle>(7));
    EXPECT_EQ(preferences->GetString("style"), "7");
    EXPECT_EQ(PlayerPrefsEnum<LogStyle>("style", LogStyle::None).Value(), static_cast<LogStyle>(7));
    preferences->SetString("style", "bold");  // names are case-sensitive
    EXPECT_EQ(PlayerPrefsEnum<LogStyle>("style", LogStyle::Italic).Value(), LogStyle::Italic);
    // One message is expected from the whole test: the round trip of 7 and the fall back from
    // "bold" together log once.
    EXPECT_EQ(feed.size(), 1u);
}

TEST_F(PlayerPrefsPropertyTest, EnumDictionarySharesASuffix) {
    PlayerPrefsEnumDictionary<LogStyle> states("_state");
    EXPECT_EQ(states.GetSaveKey("a"), "a_state");
    states.AddValue("a", LogStyle::Italic);
    EXPECT_EQ(preferences->GetString("a_state"), "Italic");
    LogStyle value = LogStyle::Bold;
    EXPECT_FALSE(states.TryGetValue("b", value));
    // A failed lookup overwrites the output as well: Bold from before the call has become None.
    EXPECT_EQ(value, LogStyle::None);
    // Looking up an absent key leaves the store alone, unlike constructing a property, which
    // writes its default.
    EXPECT_FALSE(preferences->HasKey("b_state"));
    EXPECT_TRUE(states.TryGetValue("a", value));
    EXPECT_EQ(value, LogStyle::Italic);
    preferences->SetString("c_state", "Bold");
    PlayerPrefsEnumDictionary<LogStyle> other("_state");
    EXPECT_TRUE(other.TryGetValue("c", value));
    EXPECT_EQ(value, LogStyle::Bold);
}

TEST_F(PlayerPrefsPropertyTest, UsingPropertiesWithoutAStoreIsAnError) {
    // The constructor itself needs the store, so it throws before any value is asked for.
    PlayerPrefs::Use(nullptr);
    EXPECT_THROW(PlayerPrefsInt("x", 1), std::logic_error);
}

}  // namespace
}  // namespace testing
}  // namespace foundation
