// The first-launch questionnaire in the real app, passed by touch and typing as a parent would.

#include "app/app_startup.hpp"
#include "app/testing/app_folder_test.hpp"
#include "cmake/build_tree.hpp"
#include "engine/core/log.hpp"
#include "engine/render/testing/picture_checks.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/window/window.hpp"
#include "foundation/common/utf8.hpp"
#include "menu/game_selection/game_selection_views.hpp"
#include "screens/onboarding/age_page_views.hpp"
#include "screens/onboarding/choice_page_views.hpp"
#include "screens/onboarding/milestone_page_views.hpp"
#include "screens/onboarding/page_view.hpp"
#include "services/localization/localization_system.hpp"
#include "tools/backend/backend_server.hpp"
#include "tools/driver/layout_check.hpp"
#include "tools/driver/onboarding_walk.hpp"
#include "tools/driver/session.hpp"
#include "tools/driver/tests/offered_languages.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace driver {
namespace {

class OnboardingTest : public app::testing::AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        options.width = 1280;
        options.height = 720;
        engine::Log::ResetCounts();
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
    // The header of the questionnaire's page on screen; empty without one.
    static std::string ShownHeader() {
        for (const auto& scene : engine::SceneManager::Current().Scenes())
            for (auto* page : scene->FindObjectsOfType<screens::onboarding::PageView>())
                if (auto* root = page->Root(); root && root->Enabled() && root->Owner().ActiveInHierarchy())
                    if (auto* header = page->Owner().Find("Header"))
                        if (auto* text = header->GetComponent<engine::UiText>()) return text->Text();
        return {};
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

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
            app::Application application(options, Offscreen(5));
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
            app::Application application(options, Offscreen(5));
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
        app::Application application(options, Offscreen(5));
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
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    EXPECT_GE(session.Onboard("Noor"), 10);
    EXPECT_EQ(MenuName(), "Noor");
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

// A quarter of the picture each way, each pixel the mean of the sixteen it stands for.
engine::Image Thumbnail(const engine::Image& picture) {
    constexpr int Step = 4;
    engine::Image small(picture.Width() / Step, picture.Height() / Step);
    for (int y = 0; y < small.Height(); ++y)
        for (int x = 0; x < small.Width(); ++x) {
            glm::uvec4 sum(0);
            for (int dy = 0; dy < Step; ++dy)
                for (int dx = 0; dx < Step; ++dx) sum += glm::uvec4(picture.At(x * Step + dx, y * Step + dy));
            small.Set(x, y, glm::u8vec4(sum / unsigned(Step * Step)));
        }
    return small;
}

// The pictures side by side, `columns` to a row from the top left, on the paper colour.
engine::Image ContactSheet(const std::vector<engine::Image>& pictures, int columns) {
    constexpr int Gap = 8;
    glm::ivec2 cell(0);
    for (const auto& picture : pictures) cell = glm::max(cell, picture.Size());
    int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    engine::Image sheet(columns * (cell.x + Gap) + Gap, rows * (cell.y + Gap) + Gap, {255, 249, 236, 255});
    for (size_t i = 0; i < pictures.size(); ++i) {
        int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        // Image rows count from the bottom: the first row of pictures is the top one.
        glm::ivec2 origin(Gap + column * (cell.x + Gap), sheet.Height() - (row + 1) * (cell.y + Gap));
        for (int y = 0; y < pictures[i].Height(); ++y)
            for (int x = 0; x < pictures[i].Width(); ++x) sheet.Set(origin.x + x, origin.y + y, pictures[i].At(x, y));
    }
    return sheet;
}

// The view ids the groups of an "OnBoardingSettings" record show, through the shipped flows.
std::set<std::string> ViewsOfGroups(const nlohmann::json& onboarding, const nlohmann::json& flows) {
    std::map<std::string, std::string> viewOfFlow;
    for (const auto& flow : flows.at("Flows")) viewOfFlow[flow.at("Id")] = flow.at("ViewId");
    std::set<std::string> views;
    for (const auto& group : onboarding.at("FlowGroups"))
        for (const auto& flow : group.value("FlowIds", nlohmann::json::array())) views.insert(viewOfFlow.at(flow));
    return views;
}

// The view ids of the questionnaire's pages whose showing the events report.
std::set<std::string> ShownViews(const std::string& events) {
    std::set<std::string> views;
    std::istringstream lines(events);
    for (std::string line; std::getline(lines, line);) {
        auto event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded() && event.value("event", "") == "onboarding_screen")
            views.insert(event.at("params").value("view_id", ""));
    }
    return views;
}

// Each shipped flow, served as the remote settings, walked forwards with every page left once by
// Back first; the default flow needs no host. Every page of the flow's groups shows, and each one's
// picture goes on a contact sheet of all the questionnaire's pages (onboarding_contact_sheet.png,
// among the test pictures).
TEST_F(OnboardingTest, EveryShippedFlowIsWalkedForwardsAndBackShowingEachOfItsPages) {
    std::vector<std::filesystem::path> tours;
    for (const auto& entry : std::filesystem::directory_iterator(
             pello::build_tree::Source() / "screens/onboarding/content/resources/onboarding/tours"))
        tours.push_back(entry);
    std::ranges::sort(tours);
    ASSERT_FALSE(tours.empty());
    tours.insert(tours.begin(), std::filesystem::path());
    auto shipped = nlohmann::json::parse(ReadFile(std::filesystem::path(PELLO_CONTENT_DIR) / "settings.json"));
    const auto& flows = shipped.at("settings").at("OnBoardingFlowSettings");
    std::vector<engine::Image> pictures;
    for (const auto& tour : tours) {
        SCOPED_TRACE(tour.filename().string());
        std::filesystem::remove_all(folder);
        out.str({});
        backend::BackendServer server;
        auto online = options;
        nlohmann::json onboarding = shipped.at("settings").at("OnBoardingSettings");
        if (!tour.empty()) {
            auto records = nlohmann::json::parse(ReadFile(tour));
            onboarding = records.at("OnBoardingSettings");
            server.SetRemoteSettings(nlohmann::json{{"values", records}}.dump());
            server.Start();
            online.backendUrl = server.Url();
        }
        {
            app::Application application(online, Offscreen(5));
            Session session(application, out);
            session.onboardingPageShown = [&](const std::string&) {
                pictures.push_back(Thumbnail(application.Screenshot()));
            };
            EXPECT_GE(session.Onboard("Sami", true), 3);
            EXPECT_TRUE(Session::InGameSelection());
        }
        if (!tour.empty()) server.Stop();
        EXPECT_EQ(engine::Log::ErrorCount(), 0);
        std::set<std::string> unseen;
        std::ranges::set_difference(ViewsOfGroups(onboarding, flows), ShownViews(out.str()),
                                    std::inserter(unseen, unseen.end()));
        EXPECT_THAT(unseen, ::testing::IsEmpty()) << "pages of the flow that never showed";
    }
    ASSERT_FALSE(pictures.empty());
    engine::testing::SaveTestPicture(ContactSheet(pictures, 10), "onboarding_contact_sheet");
}

// The character page's carousel shows the friend in view alone, at 4:3 and 21:9 and in either
// reading direction: the next friend comes in only as the parent swipes.
TEST_F(OnboardingTest, TheCharacterPageShowsOneFriendAtATimeInEitherLanguage) {
    for (const char* language : {"en", "ar"})
        for (glm::ivec2 size : {glm::ivec2(1024, 768), glm::ivec2(2520, 1080)}) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", language, size.x, size.y));
            std::filesystem::remove_all(folder);
            options.width = size.x;
            options.height = size.y;
            app::Application application(options, Offscreen(5));
            Session session(application, out);
            int checked = 0;
            session.onboardingPageShown = [&](const std::string&) {
                const engine::SceneObject* carousel = nullptr;
                for (const auto& scene : engine::SceneManager::Current().Scenes())
                    for (auto* view : scene->FindObjectsOfType<screens::onboarding::ChooseCharacterPageView>())
                        if (view->Owner().ActiveInHierarchy()) carousel = view->Owner().Find("Content/Carousel");
                if (!carousel) return;
                ++checked;
                auto screen = application.GetWindow().Size();
                glm::vec4 shown = ScreenRect(*carousel, screen);
                int friends = 0, inView = 0;
                for (const auto& item : carousel->Find("Friends")->Children()) {
                    glm::vec4 rect = ScreenRect(*item, screen);
                    ++friends;
                    if (rect.x < shown.z && rect.z > shown.x) ++inView;
                }
                EXPECT_GT(friends, 1);
                EXPECT_EQ(inView, 1) << "a neighbour peeks into the carousel";
            };
            ASSERT_TRUE(session.FramesUntil([] { return !OnboardingWalk::CurrentPage().empty(); }, 30));
            session.SetLanguage(language);
            session.Onboard();
            EXPECT_EQ(checked, 1) << "the character page showed";
        }
}

// The questionnaire's striped buttons carry their light stripe at the reading side's top corner:
// in Arabic the picture is drawn mirrored and the label as it is, back in English as authored.
TEST_F(OnboardingTest, InArabicTheStripedButtonsLightFallsFromTheRight) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    session.Wait(2);
    for (int wait = 0; wait < 60 && ShownHeader().empty(); ++wait) session.Wait(0.5);
    ASSERT_FALSE(ShownHeader().empty());
    // The shown page's continue button: whether its picture is drawn mirrored, and its label.
    auto shownContinue = []() -> engine::UiImage* {
        for (const auto& scene : engine::SceneManager::Current().Scenes())
            for (auto* image : scene->FindObjectsOfType<engine::UiImage>())
                if (image->Owner().Name() == "Continue" && image->Owner().ActiveInHierarchy()) return image;
        return nullptr;
    };
    for (const char* language : {"en", "ar", "en"}) {
        session.SetLanguage(language);
        session.Wait(0.5);
        auto* button = shownContinue();
        ASSERT_NE(button, nullptr) << language;
        EXPECT_EQ(button->DrawsMirrored(), std::string(language) == "ar") << language;
        auto* label = button->Owner().Find("Label");
        ASSERT_NE(label, nullptr);
        EXPECT_GT(label->GetTransform().LossyScale().x, 0) << "the label reads as ever in " << language;
    }
}

// On the skill-level page the goal in view is marked at the reading side: the goals' markers run
// from the left in English and from the right in Arabic, in the middle of their row either way,
// and in Arabic each marker's highlight falls from the right (its picture drawn mirrored once,
// the marker itself not turned).
TEST_F(OnboardingTest, TheSkillLevelPageMarksTheGoalsFromTheReadingSide) {
    backend::BackendServer server;
    auto online = options;
    online.backendUrl = OfferLanguages(server, {"Arabic"});
    {
        app::Application application(online, Offscreen(5));
        Session session(application, out);
        auto shownPage = []() -> screens::onboarding::MilestoneChooseSkillLevelPageView* {
            for (const auto& scene : engine::SceneManager::Current().Scenes())
                for (auto* page : scene->FindObjectsOfType<screens::onboarding::MilestoneChooseSkillLevelPageView>())
                    if (page->Owner().ActiveInHierarchy()) return page;
            return nullptr;
        };
        // Three goals, so that the markers stand apart in the middle of their row.
        const std::vector<std::string> goals{"PracticeBasicMath", "BoostMemoryAndFocus", "BuildLogicalSkills"};
        auto goalsShown = [&goals] {
            for (const auto& scene : engine::SceneManager::Current().Scenes())
                for (auto* page : scene->FindObjectsOfType<screens::onboarding::MultipleChoicesPageView>())
                    if (auto* goal = page->Owner().Find("Content/Answers/" + goals.front()))
                        if (goal->ActiveInHierarchy()) return true;
            return false;
        };
        for (int pages = 0; pages < 20 && !goalsShown(); ++pages) session.PassOnboardingPages(1);
        ASSERT_TRUE(goalsShown()) << "the default flow asks for no goals";
        session.Wait(1);
        for (const auto& goal : goals) session.TapTarget(goal);
        for (int pages = 0; pages < 5 && !shownPage(); ++pages) session.PassOnboardingPages(1);
        ASSERT_NE(shownPage(), nullptr) << "the default flow has no skill-level page";
        session.Wait(1);
        std::vector<engine::SceneObject*> markers;
        for (const auto& marker : shownPage()->milestoneItems)
            if (auto* object = marker.TryGet(); object && object->ActiveSelf()) markers.push_back(object);
        ASSERT_EQ(markers.size(), goals.size());
        auto middle = [](const engine::SceneObject& object) {
            auto corners = object.GetComponent<engine::RectTransform>()->WorldCorners();
            return (corners[0].x + corners[2].x) / 2;
        };
        const float row = markers.front()->Parent()->GetTransform().Position().x;
        for (const char* language : {"en", "ar", "en"}) {
            SCOPED_TRACE(language);
            session.SetLanguage(language);
            session.Wait(0.5);
            const bool arabic = std::string(language) == "ar";
            for (size_t i = 0; i + 1 < markers.size(); ++i)
                EXPECT_EQ(middle(*markers[i]) > middle(*markers[i + 1]), arabic) << "goal " << i;
            EXPECT_NEAR((middle(*markers.front()) + middle(*markers.back())) / 2, row, 1) << "off the middle";
            for (auto* marker : markers) {
                EXPECT_GT(marker->GetTransform().LossyScale().x, 0) << "a marker turned as a whole";
                EXPECT_EQ(marker->GetComponent<engine::UiImage>()->DrawsMirrored(), arabic);
            }
        }
    }
    server.Stop();
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

// In Arabic the frame is mirrored (back at the top right, its arrow turned): the default flow is
// still walked forwards with every page left once by Back, and its end keeps the Arabic name. The
// greeting already shown in English turns Arabic with the language.
TEST_F(OnboardingTest, TheDefaultFlowIsWalkedForwardsAndBackInArabic) {
    backend::BackendServer server;
    auto online = options;
    online.backendUrl = OfferLanguages(server, {"Arabic"});
    {
        app::Application application(online, Offscreen(5));
        Session session(application, out);
        EXPECT_THROW(session.SetLanguage("ar"), std::runtime_error) << "before the start-up";
        session.Wait(2);
        for (int wait = 0; wait < 60 && ShownHeader().empty(); ++wait) session.Wait(0.5);
        auto texts = application.Startup().Localization();
        ASSERT_EQ(ShownHeader(), texts->GetTextIn("onb_greeting_header", services::localization::Language::English));
        session.SetLanguage("ar");
        EXPECT_EQ(ShownHeader(), texts->GetTextIn("onb_greeting_header", services::localization::Language::Arabic))
            << "the greeting shown follows the language";
        EXPECT_GE(session.Onboard("ليلى", true), 10);
        EXPECT_EQ(MenuName(), "ليلى");
    }
    server.Stop();
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace driver
