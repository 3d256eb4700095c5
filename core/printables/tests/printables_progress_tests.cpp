// The printables programme's memory: when a pack may be opened, which one is next, the timer that
// says a pack has become available, and a stored date that reads whatever the device's region.
#include "core/printables/printables_progress.hpp"
#include "engine/core/clock.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "services/testing/service_test.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace core::printables {
namespace {

using namespace std::chrono;

PackSettings Pack(const std::string& id) {
    PackSettings pack;
    pack.PackId = id;
    pack.PackIconId = id + "_icon";
    pack.PackLocalizationKey = id + "_title";
    return pack;
}

// Several managers may live in one test. They share the clock and the preferences store, which is
// how a later manager sees what an earlier one stored.
class PrintablesProgressTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        settings.NextStepUnlockSeconds = 5;
        settings.StepsCount = 3;
        // a2 stands in both categories, so opening it from one must take it out of the other. The
        // lists hold four different packs against a StepsCount of 3.
        settings.StepsSettings = {{"animals", {Pack("a1"), Pack("a2"), Pack("a3")}},
                                  {"letters", {Pack("l1"), Pack("a2")}}};
    }
    void TearDown() override {
        // The managers were given the base fixture's clock, so they are disposed before that
        // fixture goes down.
        for (auto& made : managers) made->Dispose();
        managers.clear();
        ServiceTest::TearDown();
    }
    // The reference is to the manager itself, not to its slot in the vector, so it stays good when
    // a later Make lets the vector grow.
    PrintablesProgressManager& Make(std::string culture = "en-US") {
        managers.push_back(engine::New<PrintablesProgressManager>(*clock, std::move(culture)));
        return *managers.back();
    }
    foundation::DateTime LocalNow() const {
        return foundation::DateTime(duration_cast<microseconds>(clock->LocalNow().time_since_epoch()));
    }
    std::string Stored(std::string_view key) const { return foundation::PlayerPrefs::Store().GetString(key); }
    void Store(std::string_view key, std::string_view value) { foundation::PlayerPrefs::Store().SetString(key, value); }

    PrintablesProgressTabSettings settings;
    std::vector<engine::Ref<PrintablesProgressManager>> managers;
};

TEST_F(PrintablesProgressTest, AFreshDeviceMayOpenAPackAtOnceAndNoStepsMeansNoneEver) {
    auto& progress = Make();
    progress.Initialize(settings);
    EXPECT_TRUE(progress.GetOpenedPacks().empty());
    EXPECT_EQ(Stored(PrintablesProgressManager::OpenedPacksKey), "[]");
    EXPECT_LT(progress.GetNextPackOpenDate(), LocalNow());
    EXPECT_TRUE(progress.IsOpenPackAvailable());

    // Zero opened packs equal zero steps, so the programme counts as finished, and that outranks
    // the date, which by itself would still allow a pack.
    settings.StepsCount = 0;
    progress.Initialize(settings);
    EXPECT_TRUE(progress.IsAllPacksOpened());
    EXPECT_FALSE(progress.IsOpenPackAvailable());
}

// One pack opened: the wait, the event raised once by the sixth check at the latest, and neither
// a second opening nor a second Initialize while waiting leaves a second timer to raise it again.
TEST_F(PrintablesProgressTest, AnOpenedPackStartsTheWaitAndTheEventComesOnceWhenItEnds) {
    auto& progress = Make();
    progress.Initialize(settings);
    int raised = 0;
    progress.OpenPackAvailable.Add([&] { ++raised; });
    EXPECT_EQ(progress.OpenPack(settings.StepsSettings[0]).PackId, "a1");
    EXPECT_FALSE(progress.IsOpenPackAvailable());
    // The stored date has whole seconds, so now is floored before the 5 are added: opened at
    // 10:00:00.7, the next pack is due at 10:00:05, not at 10:00:05.7.
    EXPECT_EQ(progress.GetNextPackOpenDate(), floor<seconds>(LocalNow()) + seconds{5});
    StepFor(4.5f);
    EXPECT_EQ(raised, 0);
    // 4.5 + 1.6 makes 6.1 seconds since the opening, enough for the sixth check.
    StepFor(1.6f);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(progress.IsOpenPackAvailable());

    // Two Initialize calls interrupt the second wait after 2 of its 5 seconds. A timer left over
    // from before them would bring the total above 2: one event belongs to the first wait and one
    // to this.
    progress.OpenPack(settings.StepsSettings[0]);
    StepFor(2);
    progress.Initialize(settings);
    progress.Initialize(settings);
    StepFor(10);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(progress.GetOpenedPacks(), (std::vector<std::string>{"a1", "a2"}));
}

TEST_F(PrintablesProgressTest, TheNextPackFollowsItsCategorysOrderSkippingPacksOpenedFromAnyCategory) {
    // With no wait between packs, the openings below can follow one another without stepping the
    // clock.
    settings.NextStepUnlockSeconds = 0;
    auto& progress = Make();
    progress.Initialize(settings);
    const auto& animals = settings.StepsSettings[0];
    const auto& letters = settings.StepsSettings[1];
    progress.OpenPack(animals);
    progress.OpenPack(animals);
    // Asking for the next pack does not open it: the OpenPack below still gets l1.
    EXPECT_EQ(progress.GetNextOpenPack(letters).PackId, "l1");
    progress.OpenPack(letters);
    // a1, a2 and l1 make three, the StepsCount, so the programme is over although a3 was not
    // opened.
    EXPECT_TRUE(progress.IsAllPacksOpened());
    EXPECT_FALSE(progress.IsOpenPackAvailable());

    // a2, the category's other pack, was opened from the animals.
    auto before = Stored(PrintablesProgressManager::NextPackOpenDateKey);
    try {
        progress.OpenPack(letters);
        FAIL() << "no pack left";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "All packs in category: letters, are opened");
    }
    EXPECT_EQ(progress.GetOpenedPacks(), (std::vector<std::string>{"a1", "a2", "l1"}));
    EXPECT_EQ(Stored(PrintablesProgressManager::NextPackOpenDateKey), before);

    // The steps lowered remotely below what was opened: the date alone decides.
    settings.StepsCount = 2;
    // Being finished means that the two counts are equal. Three opened packs against two steps are
    // not, and with no wait set the date has already come.
    progress.Initialize(settings);
    EXPECT_FALSE(progress.IsAllPacksOpened());
    EXPECT_TRUE(progress.IsOpenPackAvailable());
}

// The date is kept in one form whatever the region; one written by an earlier version in the
// region's form still reads; one that does not read leaves the pack available.
TEST_F(PrintablesProgressTest, TheNextDateReadsAfterAChangeOfRegionAndAnUnreadableOneLeavesAPackAvailable) {
    {
        auto& progress = Make("en-US");
        progress.Initialize(settings);
        progress.OpenPack(settings.StepsSettings[0]);
    }
    auto written = Stored(PrintablesProgressManager::NextPackOpenDateKey);
    ReopenPreferences();
    auto& otherRegion = Make("de-DE");
    otherRegion.Initialize(settings);
    EXPECT_EQ(otherRegion.GetNextPackOpenDate(), floor<seconds>(LocalNow()) + seconds{5}) << written;
    EXPECT_FALSE(otherRegion.IsOpenPackAvailable());

    // Day 3 and month 1 can both be read as a month, so taking the fields in the wrong order would
    // give 1 March without an error. The evening hour shows whether a 12-hour text is read as
    // afternoon.
    const auto evening = local_days{2026y / January / 3} + hours{20} + minutes{5} + seconds{7};
    struct Case {
        std::string text, culture;
        std::optional<foundation::DateTime> reads;
    };
    const std::vector<Case> cases{
        {"1/3/2026 8:05:07 PM", "en-US", evening},
        {"03/01/2026 20:05:07", "en-GB", evening},
        {"03.01.2026 20:05:07", "de-DE", evening},
        {"2026/01/03 20:05:07", "ja-JP", evening},
        {"2026-01-03 \xEC\x98\xA4\xED\x9B\x84 8:05:07", "ko-KR", evening},
        {"\u0660\u0663/\u0660\u0661/\u0662\u0660\u0662\u0666 \u0668:\u0660\u0665:\u0660\u0667 \u0645", "ar-EG",
         std::nullopt},
        {"13/13/2026 20:05:07", "fr-FR", std::nullopt},
        {"3 janv. 2026 20:05:07", "fr-FR", std::nullopt},
        {"", "en-US", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " in " + c.culture);
        EXPECT_EQ(ParseStoredOpenDate(c.text, c.culture), c.reads);
    }
    // The first manager opened a1, so a2 and a3 follow: the list of opened packs survives a date
    // that cannot be read.
    std::vector<std::string> next{"a2", "a3"};
    for (const char* unreadable : {"13/13/2026 20:05:07", "next week"}) {
        // The opening at the end of the first round stores a readable date, so the text is written
        // anew before the next manager initializes.
        Store(PrintablesProgressManager::NextPackOpenDateKey, unreadable);
        ReopenPreferences();
        auto& progress = Make("fr-FR");
        progress.Initialize(settings);
        EXPECT_TRUE(progress.IsOpenPackAvailable()) << unreadable;
        EXPECT_EQ(progress.OpenPack(settings.StepsSettings[0]).PackId, next.front());
        next.erase(next.begin());
    }
}

TEST_F(PrintablesProgressTest, TheTabsSettingsReadStrictly) {
    using Json = services::remote_configs::ConfigJson;
    const Json pack{{"PackId", "a1"}, {"PackIconId", "i"}, {"PackLocalizationKey", "k"}};
    // 604800 seconds are seven days. The second category has no Id and an empty list of packs, and
    // both must read.
    Json good{{"NextStepUnlockSeconds", 604800},
              {"StepsCount", 8},
              {"StepsSettings", {{{"Id", "animals"}, {"PacksSettings", {pack}}}, {{"PacksSettings", Json::array()}}}}};
    auto read = good.get<PrintablesProgressTabSettings>();
    EXPECT_EQ(read.NextStepUnlockSeconds, 604800);
    EXPECT_EQ(read.StepsCount, 8);
    ASSERT_EQ(read.StepsSettings.size(), 2u);
    EXPECT_EQ(read.StepsSettings[0].PacksSettings[0].PackId, "a1");
    EXPECT_EQ(read.StepsSettings[1].Id, "") << "the id may be left out";

    // One fault per function: a missing count, a null list, an unknown field, an Id that is null
    // rather than left out, and a category without its packs.
    for (auto broken : std::initializer_list<void (*)(Json&)>{
             [](Json& j) { j.erase("StepsCount"); }, [](Json& j) { j["StepsSettings"] = nullptr; },
             [](Json& j) { j["Extra"] = 1; }, [](Json& j) { j["StepsSettings"][0]["Id"] = nullptr; },
             [](Json& j) { j["StepsSettings"][1].erase("PacksSettings"); }}) {
        // A fresh copy, so that a refusal comes from this fault and not from an earlier one.
        Json copy = good;
        broken(copy);
        EXPECT_ANY_THROW(copy.get<PrintablesProgressTabSettings>()) << copy.dump();
    }
}

}  // namespace
}  // namespace core::printables
