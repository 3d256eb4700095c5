// The first-launch questionnaire in the real app, passed by touch and typing as a parent would.

#include "engine/core/log.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/window/window.hpp"
#include "foundation/common/utf8.hpp"
#include "menu/game_selection/game_selection_views.hpp"
#include "tools/backend/backend_server.hpp"
#include "tools/driver/onboarding_walk.hpp"
#include "tools/driver/session.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace driver {
namespace {

class OnboardingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / fmt::format("pello-onboarding-{}", ::getpid());
        std::filesystem::remove_all(folder);
        options.dataFolder = folder;
        options.width = 1280;
        options.height = 720;
        engine::Log::ResetCounts();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    static app::Environment Environment() {
        return {.offscreen = true, .steppedClock = true, .seed = 5, .contentFolder = PELLO_CONTENT_FOLDER};
    }

    // The child's name in the header of game selection; empty without one.
    static std::string MenuName() {
        for (const auto& scene : engine::SceneManager::Current().Scenes())
            for (auto* header : scene->FindObjectsOfType<menu::game_selection::GameSelectionHeaderView>())
                if (auto* text = header->profileName.TryGet()) return text->Text();
        return {};
    }
    // Whether game selection, when it last showed, offered the game of that id.
    bool LastSelectionOffers(const std::string& gameId) const {
        std::string events = out.str();
        auto shown = events.rfind("\"event\":\"game_selection_screen\"");
        if (shown == std::string::npos) return false;
        auto end = events.find('\n', shown);
        return events.substr(shown, end - shown).find('"' + gameId + '"') != std::string::npos;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder;
    app::AppOptions options;
    std::ostringstream out;
};

// The default flow, passed by touch with names a parent may type: the menu then shows the name,
// in landscape, and a restart keeps it. A name too long for the field keeps its first 30
// characters; without a name the parent skips the question and the menu shows the default one.
// The name game is offered only for a name with letters it traces.
TEST_F(OnboardingTest, TheDefaultFlowEndsAtGameSelectionWithTheChildsNameThatARestartKeeps) {
    const std::string longName = "Maximilian-Alexander Bartholomew von Hohenberg";
    struct Case {
        std::string typed, shown;
        bool nameGame;
    };
    const std::vector<Case> cases = {
        {"Mia", "Mia", true},
        {"", "", true},
        {longName, foundation::EncodeUtf8(foundation::DecodeUtf8(longName).substr(0, 30)), true},
        {"Léa 🦊🌈", "Léa 🦊🌈", true},
        {"ليلى", "ليلى", false},
    };
    std::string defaultName;
    for (const auto& [typed, shown, nameGame] : cases) {
        SCOPED_TRACE(typed);
        std::filesystem::remove_all(folder);
        std::string named;
        {
            app::Application application(options, Environment());
            Session session(application, out);
            int pages = session.Onboard(typed);
            // Skipping the name skips the rest of the child's group too.
            EXPECT_GE(pages, typed.empty() ? 5 : 10) << "the default flow has about a dozen pages";
            EXPECT_EQ(application.GetWindow().Size(), glm::ivec2(1280, 720)) << "the menu is in landscape";
            named = MenuName();
            if (!shown.empty()) EXPECT_EQ(named, shown);
            EXPECT_FALSE(named.empty());
            EXPECT_EQ(LastSelectionOffers("trace_child_name"), nameGame);
        }
        if (typed.empty()) defaultName = named;
        {
            app::Application application(options, Environment());
            Session session(application, out);
            ASSERT_TRUE(session.WaitForMenu(30));
            session.Wait(1);
            EXPECT_FALSE(OnboardingWalk::IsShown()) << "the questionnaire is not asked twice";
            EXPECT_TRUE(Session::InGameSelection());
            EXPECT_EQ(MenuName(), named);
        }
        EXPECT_EQ(engine::Log::ErrorCount(), 0);
    }
    EXPECT_FALSE(defaultName.empty());
}

// A parent who quits half-way finds the questionnaire again at the next launch and can pass it.
// While it shows, no game opens: a script must pass it first.
TEST_F(OnboardingTest, QuittingHalfWayOpensTheQuestionnaireAgainAndItCanBeFinished) {
    {
        app::Application application(options, Environment());
        Session session(application, out);
        session.PassOnboardingPages(4, "Noor");
        EXPECT_TRUE(OnboardingWalk::IsShown());
        try {
            session.Open("MemoryCards");
            ADD_FAILURE() << "a game opened over the questionnaire";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr("questionnaire is shown"));
        }
        EXPECT_FALSE(Session::InGame());
    }
    app::Application application(options, Environment());
    Session session(application, out);
    EXPECT_GE(session.Onboard("Noor"), 10);
    EXPECT_EQ(MenuName(), "Noor");
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

// Each shipped flow, served as the remote settings, walked forwards with every page left once by
// Back first; the default flow needs no host.
TEST_F(OnboardingTest, EveryShippedFlowIsWalkedForwardsAndBackWithoutAnError) {
    std::vector<std::filesystem::path> tours;
    for (const auto& entry : std::filesystem::directory_iterator(PELLO_ONBOARDING_TOURS)) tours.push_back(entry);
    std::ranges::sort(tours);
    ASSERT_FALSE(tours.empty());
    tours.insert(tours.begin(), std::filesystem::path());
    for (const auto& tour : tours) {
        SCOPED_TRACE(tour.filename().string());
        std::filesystem::remove_all(folder);
        backend::BackendServer server;
        auto online = options;
        if (!tour.empty()) {
            server.SetRemoteSettings(ReadFile(tour));
            server.Start();
            online.backendUrl = server.Url();
        }
        {
            app::Application application(online, Environment());
            Session session(application, out);
            EXPECT_GE(session.Onboard("Sami", true), 3);
            EXPECT_TRUE(Session::InGameSelection());
        }
        if (!tour.empty()) server.Stop();
        EXPECT_EQ(engine::Log::ErrorCount(), 0);
    }
}

// In Arabic the frame is mirrored (back at the top right, its arrow turned): the default flow is
// still walked forwards with every page left once by Back, and its end keeps the Arabic name.
TEST_F(OnboardingTest, TheDefaultFlowIsWalkedForwardsAndBackInArabic) {
    nlohmann::json languages{{"RemoteEnabled", false},
                             {"Settings",
                              {{{"Type", "English"}, {"SystemLanguages", {"English"}}},
                               {{"Type", "Arabic"},
                                {"SystemLanguages", {"Arabic"}},
                                {"Alignment", "Right"},
                                {"DirectionRule", "RightToLeft"}}}}};
    backend::BackendServer server;
    server.SetRemoteSettings(nlohmann::json{{"values", {{"LocalizationSettings", languages.dump()}}}}.dump());
    server.Start();
    auto online = options;
    online.backendUrl = server.Url();
    {
        app::Application application(online, Environment());
        Session session(application, out);
        EXPECT_THROW(session.SetLanguage("ar"), std::runtime_error) << "before the start-up";
        session.Wait(2);
        session.SetLanguage("ar");
        EXPECT_GE(session.Onboard("ليلى", true), 10);
        EXPECT_EQ(MenuName(), "ليلى");
    }
    server.Stop();
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace driver
