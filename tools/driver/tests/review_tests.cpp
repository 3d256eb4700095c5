// The review popup a tester asks for in the data folder's settings, answered by touch: it comes
// each time game selection opens, "Later" closes it, and "Leave a review" asks the gate first, so
// that only a passed gate opens the review page.
#include "app/testing/returning_user.hpp"
#include "engine/window/window.hpp"
#include "foundation/app_state/app_info.hpp"
#include "tools/backend/backend_server.hpp"
#include "tools/driver/script.hpp"
#include "tools/driver/session.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <sstream>

namespace driver {
namespace {

constexpr const char* ReviewUrl = "https://store.test/pello/review";

class ReviewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / fmt::format("pello-review-{}", ::getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        options.dataFolder = folder;
        app::testing::FinishOnboarding(folder);
        // The tester's request, as docs/menu.md gives it: each time game selection opens.
        nlohmann::json condition{
            {"Id", "review_at_menu"}, {"AllowConditionLoop", true}, {"NextWindows", {{{"Key", "GameSelection"}}}}};
        nlohmann::json view{{"ViewType", "CustomReview"},
                            {"ShowDelaySeconds", 0.5},
                            {"PrefabId", "popup-custom_review"},
                            {"ReviewUrl", ReviewUrl},
                            {"TextLocalizationKeys", nlohmann::json::object()}};
        nlohmann::json rateMe{{"Settings", {{{"Condition", condition}, {"ViewSettings", view}}}},
                              {"SplitGroup", nullptr},
                              {"SplitName", nullptr}};
        std::ofstream(folder / "DevelopmentConfigsSource.json") << nlohmann::json{{"RateMeSettings", rateMe.dump()}};
        // Online, so that the review page can be reached.
        server.Start();
        options.backendUrl = server.Url();
    }
    void TearDown() override {
        server.Stop();
        std::filesystem::remove_all(folder);
    }
    static std::string YearTaps(int yearsBack) {
        std::chrono::year_month_day date{
            std::chrono::floor<std::chrono::days>(foundation::AppInfo::Clock().LocalNow())};
        std::string taps;
        for (char digit : std::to_string(static_cast<int>(date.year()) - yearsBack))
            taps += fmt::format("tap Digit{}\n", digit);
        return taps + "wait 1\n";
    }
    bool Lists(const std::string& name) const {
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with(R"({"target":)") &&
                nlohmann::json::parse(line)["target"].get<std::string>().ends_with("/" + name))
                return true;
        return false;
    }
    std::string Outbox() const {
        std::stringstream text;
        if (!std::filesystem::exists(folder / "outbox")) return {};
        for (const auto& entry : std::filesystem::directory_iterator(folder / "outbox")) {
            std::ifstream in(entry.path());
            text << in.rdbuf();
        }
        return text.str();
    }
    void Run(Session& session, const std::string& script, const std::string& name) {
        out.str("");
        session.Run(ParseScript(script, name), name);
    }

    std::filesystem::path folder;
    app::AppOptions options;
    backend::BackendServer server;
    std::ostringstream out;
};

TEST_F(ReviewTest, ThePopupComesAtGameSelectionLaterClosesItAndOnlyAPassedGateOpensTheReviewPage) {
    app::Application application(
        options, {.offscreen = true, .steppedClock = true, .seed = 5, .contentFolder = PELLO_CONTENT_FOLDER});
    Session session(application, out);
    // It waits behind its blocker for its delay, then comes in.
    Run(session, "until game_selection_screen\ntargets\n", "request");
    EXPECT_FALSE(Lists("LaterButton")) << "nothing shows during the delay";
    Run(session, "wait 1\ntargets\n", "shown");
    EXPECT_TRUE(Lists("LaterButton")) << out.str();
    EXPECT_TRUE(Lists("LeaveReviewButton"));

    Run(session, "tap LaterButton\nuntil leave_review_submit choice=later\nwait 0.5\ntargets\n", "later");
    EXPECT_FALSE(Lists("LaterButton")) << "Later closes the popup";
    EXPECT_TRUE(Lists("Profile")) << "game selection is there again";

    // Back from a game, game selection opens and so does the popup.
    Run(session, "open MemoryCards\nwait 2\nleave\nwait 1\ntargets\n", "again");
    EXPECT_TRUE(Lists("LeaveReviewButton")) << out.str();

    // The gate closed: no review page, and the popup is still there to answer.
    Run(session, "tap LeaveReviewButton\nwait 0.5\ntargets\n", "gate");
    EXPECT_TRUE(Lists("Digit1")) << "the review asks the gate first";
    Run(session, "tap CloseButton\nwait 0.5\ntargets\n", "refused");
    EXPECT_FALSE(Lists("Digit1"));
    EXPECT_TRUE(Lists("LeaveReviewButton"));
    EXPECT_EQ(Outbox().find(ReviewUrl), std::string::npos) << "a refused gate opens nothing";

    Run(session, "tap LeaveReviewButton\nwait 0.5\n" + YearTaps(30) + "targets\n", "passed");
    EXPECT_NE(Outbox().find(ReviewUrl), std::string::npos) << Outbox();
    EXPECT_FALSE(Lists("LeaveReviewButton")) << "the popup closes once the page opened";
    EXPECT_FALSE(Lists("Digit1"));
}

}  // namespace
}  // namespace driver
