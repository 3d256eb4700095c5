// The parents' side of the menu played by touch: the lock asks the gate, and only a year an adult
// was born in opens the parents' zone, whose tab bar marks the opened tab and whose cards ask
// before they leave for the store. Settings are the testers' own file in the data folder.
#include "app/testing/returning_user.hpp"
#include "engine/window/window.hpp"
#include "foundation/app_state/app_info.hpp"
#include "tools/driver/script.hpp"
#include "tools/driver/session.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <sstream>

namespace driver {
namespace {

class ParentsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / fmt::format("pello-parents-{}", ::getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        options.dataFolder = folder;
        // A later launch: the questionnaire was finished before, so the menu opens at game selection.
        app::testing::FinishOnboarding(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    static app::Environment Environment() {
        return {.offscreen = true, .steppedClock = true, .seed = 7, .contentFolder = PELLO_CONTENT_FOLDER};
    }
    // The testers' settings: each member a settings key, each value the record's JSON as text.
    void DevelopmentSettings(const nlohmann::json& records) {
        nlohmann::json file = nlohmann::json::object();
        for (const auto& [key, record] : records.items()) file[key] = record.dump();
        std::ofstream(folder / "DevelopmentConfigsSource.json") << file.dump();
    }
    static nlohmann::json TwoPromotedApps() {
        return {{"CrossPromoSettings",
                 {{"IsEnabled", true},
                  {"CompanyName", "Pello"},
                  {"CrossPromoItems",
                   {{{"ViewId", "pello_stories"},
                     {"PromotedAppId", "pello.stories"},
                     {"DefaultCrossPromoUrl", "https://store.test/pello.stories"}},
                    {{"ViewId", "pello_coloring"},
                     {"PromotedAppId", "pello.coloring"},
                     {"DefaultCrossPromoUrl", "https://store.test/pello.coloring"}}}},
                  {"SplitGroup", ""},
                  {"SplitName", ""}}}};
    }
    static std::string YearTaps(int yearsBack) {
        std::chrono::year_month_day date{
            std::chrono::floor<std::chrono::days>(foundation::AppInfo::Clock().LocalNow())};
        std::string taps;
        for (char digit : std::to_string(static_cast<int>(date.year()) - yearsBack))
            taps += fmt::format("tap Digit{}\n", digit);
        return taps + "wait 1\n";
    }
    static bool Lists(const std::string& printed, const std::string& name) {
        std::istringstream lines(printed);
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with(R"({"target":)") &&
                nlohmann::json::parse(line)["target"].get<std::string>().ends_with("/" + name))
                return true;
        return false;
    }
    // What the app handed to the outside: opened links and the attribution's store openings.
    std::string Outbox() const {
        std::stringstream text;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "outbox")) {
            std::ifstream in(entry.path());
            text << in.rdbuf();
        }
        return text.str();
    }

    std::filesystem::path folder;
    app::AppOptions options;
};

TEST_F(ParentsTest, TheLockOpensThePromotedAppsOnlyPastTheGateAndACardAsksBeforeTheStore) {
    DevelopmentSettings(TwoPromotedApps());
    app::Application application(options, Environment());
    std::ostringstream out;
    Session session(application, out);
    session.Run(ParseScript("until game_selection_screen\nwait 1\ntap ParentZone\nwait 0.5\ntap CloseButton\n"
                            "wait 0.5\ntargets\n",
                            "refused"),
                "refused");
    EXPECT_FALSE(Lists(out.str(), "pello_stories")) << "the close button refuses";
    EXPECT_TRUE(Lists(out.str(), "ParentZone"));

    // A child's year: the gate shakes and stays, and opens nothing.
    out.str("");
    session.Run(ParseScript("tap ParentZone\nwait 0.5\n" + YearTaps(5) + "targets\n", "wrong"), "wrong");
    EXPECT_TRUE(Lists(out.str(), "Digit1"));
    EXPECT_FALSE(Lists(out.str(), "pello_stories"));

    out.str("");
    session.Run(ParseScript(YearTaps(30) + "until cross_promo_screen\nwait 0.5\ntargets\n", "passed"), "passed");
    EXPECT_TRUE(Lists(out.str(), "pello_stories"));
    EXPECT_TRUE(Lists(out.str(), "pello_coloring"));
    EXPECT_TRUE(Lists(out.str(), "MoreActivities")) << "the zone's bar shows the tab this device has";
    EXPECT_FALSE(Lists(out.str(), "Profiles")) << "a tab whose screen the menu lacks is not offered";
    EXPECT_FALSE(Lists(out.str(), "ParentZone")) << "game selection is behind the zone";

    // Cancelling the question leaves for nowhere; confirming opens the card's store page.
    session.Run(ParseScript("tap pello_coloring\nuntil cross_promo_popup app=coloring\nwait 0.5\ntap SkipButton\n"
                            "wait 0.5\ntap pello_coloring\nwait 0.5\ntap YesButton\nuntil cross_promo_redirect\n",
                            "card"),
                "card");
    auto sent = Outbox();
    EXPECT_NE(sent.find("pello.coloring"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("pello.stories"), std::string::npos) << sent;

    out.str("");
    session.Run(ParseScript("wait 0.5\ntap Close\nwait 1\ntargets\n", "close"), "close");
    EXPECT_TRUE(Lists(out.str(), "ParentZone")) << "the zone closes to game selection";
    EXPECT_FALSE(Lists(out.str(), "pello_stories"));
}

TEST_F(ParentsTest, WithNothingPromotedTheLockIsNotOffered) {
    app::Application application(options, Environment());
    std::ostringstream out;
    Session session(application, out);
    session.Run(ParseScript("until game_selection_screen\nwait 1\ntargets\n", "menu"), "menu");
    EXPECT_FALSE(Lists(out.str(), "ParentZone")) << out.str();
}

// A link naming a screen of the parents' zone asks the gate first, as the lock does; a link naming
// no screen changes nothing.
TEST_F(ParentsTest, ALinkToTheZoneOpensItOnlyPastTheGateAndAMalformedOneIsIgnored) {
    DevelopmentSettings(TwoPromotedApps());
    app::Application application(options, Environment());
    std::ostringstream out;
    Session session(application, out);
    session.Run(ParseScript("until game_selection_screen\nwait 1\nlink pello://open?screen_type=NoSuchScreen\n"
                            "wait 1\nlink pello://open?screen_type=\nwait 1\ntargets\n",
                            "malformed"),
                "malformed");
    EXPECT_TRUE(Lists(out.str(), "ParentZone")) << "game selection stays";
    EXPECT_FALSE(Lists(out.str(), "Digit1")) << "no gate for a link to nothing";

    out.str("");
    session.Run(ParseScript("link pello://open?screen_type=MoreActivities\nwait 1\ntargets\n", "link"), "link");
    EXPECT_TRUE(Lists(out.str(), "Digit1")) << "the gate comes first";
    EXPECT_FALSE(Lists(out.str(), "pello_stories"));
    out.str("");
    session.Run(ParseScript("tap CloseButton\nwait 1\ntargets\n", "refused"), "refused");
    EXPECT_FALSE(Lists(out.str(), "pello_stories")) << "a refused gate opens nothing";
    EXPECT_TRUE(Lists(out.str(), "ParentZone"));

    out.str("");
    session.Run(ParseScript("link pello://open?screen_type=MoreActivities\nwait 1\n" + YearTaps(30) +
                                "until cross_promo_screen\nwait 0.5\ntargets\n",
                            "passed"),
                "passed");
    EXPECT_TRUE(Lists(out.str(), "pello_stories"));
    EXPECT_TRUE(Lists(out.str(), "pello_coloring"));
}

}  // namespace
}  // namespace driver
