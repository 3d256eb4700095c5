#pragma once
// A fixture for scripted sessions of the whole app on a later launch: the questionnaire was
// finished in a data folder of the test's own, so the menu opens at game selection. It carries
// what these tests read back: the touch targets a `targets` line printed, the folder's outbox, and
// the tiles of game selection.

#include "app/application.hpp"
#include "app/testing/app_folder_test.hpp"
#include "app/testing/returning_user.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/touch_targets.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/window/window.hpp"
#include "foundation/app_state/app_info.hpp"
#include "menu/game_selection/game_selector_views.hpp"
#include "tools/driver/script.hpp"
#include "tools/driver/session.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

namespace driver {

class LaterLaunchTest : public app::testing::AppFolderTest {
protected:
    // The shipped parents' content survey, asked for when the profiles first open.
    static constexpr const char* ParentsContentSurveyId = "parents_content_v1";

    void SetUp() override {
        AppFolderTest::SetUp();
        FinishOnboarding();
        // The parent already answered the content survey, whose proposal would cover the profiles
        // the first time the zone opens; that survey's own tests ask it again.
        app::testing::SetSurveyStatus(folder, ParentsContentSurveyId, core::conditions::SurveyStatus::Closed);
    }

    // Runs the script with `out` emptied first, so that what it holds afterwards is the script's.
    void Run(Session& session, const std::string& script, const std::string& name) {
        out.str("");
        session.Run(ParseScript(script, name), name);
    }
    // Whether a `targets` line in `out` names a touch target of that name.
    bool Lists(const std::string& name) const {
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with(R"({"target":)") &&
                nlohmann::json::parse(line)["target"].get<std::string>().ends_with("/" + name))
                return true;
        return false;
    }
    // The taps of a birth year `yearsBack` years ago on the parental gate, and a wait for its answer.
    static std::string YearTaps(int yearsBack) {
        std::chrono::year_month_day date{
            std::chrono::floor<std::chrono::days>(foundation::AppInfo::Clock().LocalNow())};
        std::string taps;
        for (char digit : std::to_string(static_cast<int>(date.year()) - yearsBack))
            taps += fmt::format("tap Digit{}\n", digit);
        return taps + "wait 1\n";
    }

    // The testers' settings file: each member a settings key, each value the record's JSON as text.
    void DevelopmentSettings(const nlohmann::json& records) const {
        nlohmann::json file = nlohmann::json::object();
        for (const auto& [key, record] : records.items()) file[key] = record.dump();
        std::ofstream(folder / "DevelopmentConfigsSource.json") << file.dump();
    }
    // Settings that offer a web survey, "parents_feedback", behind a proposal and the gate at game
    // selection: each time it opens when `everyTime`, else once a run.
    static nlohmann::json FormSurveyAtGameSelection(bool everyTime) {
        nlohmann::json survey{
            {"Id", "parents_feedback"},
            {"ConditionId", "survey_at_menu"},
            {"LaunchSection", "TallyGameSelection"},
            {"ScreenOrientation", "LandscapeLeft"},
            {"UseParentalGate", true},
            {"FormUrl", "https://forms.test/pello?data="},
            {"FormIds", {"families"}},
            {"ProposalSettings",
             {{"PrefabId", "popup-survey_proposal"}, {"TextLocalizationKeys", nlohmann::json::object()}}}};
        nlohmann::json condition{{"Id", "survey_at_menu"}, {"NextWindows", {{{"Key", "GameSelection"}}}}};
        if (everyTime) condition["AllowConditionLoop"] = true;
        return {{"SurveySettings", {{"Flows", {"parents"}}, {"SplitGroup", nullptr}, {"SplitName", nullptr}}},
                {"SurveyFlowSettings", {{{"Id", "parents"}, {"Survey", {survey}}}}},
                {"SurveyConditionsSettings", {condition}}};
    }
    // Settings that promote two apps, so that the parents' zone has its tab of other activities.
    static nlohmann::json PromotedApps() {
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
    // What the app handed to the outside: opened links and the attribution's store openings.
    std::string Outbox() const {
        std::stringstream text;
        if (!std::filesystem::exists(folder / "outbox")) return {};
        for (const auto& entry : std::filesystem::directory_iterator(folder / "outbox")) {
            std::ifstream in(entry.path());
            text << in.rdbuf();
        }
        return text.str();
    }

    // The paths of what can be touched now.
    static std::vector<std::string> Targets() {
        std::vector<std::string> paths;
        for (const auto& target : engine::FindTouchTargets(engine::EventSystem::Current()))
            paths.push_back(target.path);
        return paths;
    }
    static bool Touchable(std::string_view path) {
        auto targets = Targets();
        return std::find(targets.begin(), targets.end(), path) != targets.end();
    }
    // Where game selection's list and each of its rows are scrolled to, the list first.
    static std::vector<glm::vec2> ScrollPositions() {
        std::vector<glm::vec2> positions;
        auto* list = engine::SceneManager::Current().ActiveScene().Find("Screens/GameSelectionScreen/Scenery/List");
        if (!list) return positions;
        for (auto* scroll : list->GetComponentsInChildren<engine::ScrollRect>())
            positions.push_back(scroll->NormalizedPosition());
        return positions;
    }
    // The first object of the active scene with a `T`, or null.
    template <class T>
    static T* FirstInScene() {
        auto found = engine::SceneManager::Current().ActiveScene().FindObjectsOfType<T>();
        return found.empty() ? nullptr : found.front();
    }
    // Game selection's tile of the game of that id, or null.
    static menu::game_selection::GameSelectorView* GameTile(const std::string& game) {
        auto& scene = engine::SceneManager::Current().ActiveScene();
        for (auto* view : scene.FindObjectsOfType<menu::game_selection::GameSelectorView>())
            if (auto* icon = view->gameIcon.TryGet(); icon && icon->picture == "GameSelection/" + game) return view;
        return nullptr;
    }
    // Where a finger touches the object's centre, in pixels from the top left.
    static glm::vec2 TouchOf(const engine::SceneObject& object, glm::ivec2 screen) {
        auto corners = object.GetComponent<engine::RectTransform>()->WorldCorners();
        glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        return {centre.x, static_cast<float>(screen.y) - centre.y};
    }

    std::ostringstream out;
};

}  // namespace driver
