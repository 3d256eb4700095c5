/*
 * Lets a test steer the questionnaire by hand and supplies settings for it to run on. The factory
 * gives the code under test a page for a view, and the test reaches the same page by view id to
 * raise its events or read what it was told. A page is kept for the factory's lifetime, so a view
 * visited twice meets the same object with its counters and data intact. The settings builder
 * produces text in the form the config source parses.
 */
#pragma once
// Stand-ins for the questionnaire's tests: a condition checker, pages that report what the test
// tells them, and a factory that keeps them by view id.

#include "core/condition_checker/condition_checker.hpp"
#include "screens/onboarding/page_controller_interface.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace screens::onboarding::testing {

// Fits every condition but those named.
class Checker final : public core::condition_checker::IConditionChecker {
public:
    // Read on each check, so an id added in the middle of a walk counts from the next check on.
    // The checker's second argument has no effect.
    std::set<std::string> failing;
    bool IsFit(const core::conditions::Condition& condition, bool) override { return !failing.contains(condition.Id); }
};

// Events are raised only when the test calls Continue, Skip, Back or Request, or when
// completeOnStart is set. Complete merely counts the call and raises nothing.
class Page final : public IPageController {
public:
    engine::Event<>& Completed() override { return _completed; }
    engine::Event<>& Skipped() override { return _skipped; }
    engine::Event<>& Revoked() override { return _revoked; }
    engine::Event<engine::EnumKey, ui::core::ScreenDataPtr>& ScreenRequested() override { return _screen; }
    // Expects the progress at index 2, held as exactly a shared pointer to PageProgressData.
    // any_cast throws for another type, so a change in the argument order shows up as a failing
    // test.
    void Initialize(bool canBeRevoked, const PageArguments& arguments) override {
        ++starts;
        revocable = canBeRevoked;
        progress = std::any_cast<std::shared_ptr<PageProgressData>>(arguments.at(2).second);
        // Raised last, when the fields above are already set, because a handler may move on to
        // another page before this call returns.
        if (completeOnStart) _completed.Raise();
    }
    void Complete() override { ++completes; }
    AnalyticsMap GetInteractionData() override { return interaction; }
    AnalyticsMap GetBaseAnalyticsData() override { return base; }

    void Continue() { _completed.Raise(); }
    void Skip() { _skipped.Raise(); }
    void Back() { _revoked.Raise(); }
    void Request(engine::EnumKey key) { _screen.Raise(key, nullptr); }

    int starts = 0;
    int completes = 0;
    bool revocable = false;
    bool completeOnStart = false;
    std::shared_ptr<PageProgressData> progress;
    // Both analytics values start as null, the case of a page with nothing to add, until a test
    // assigns them.
    AnalyticsMap interaction;
    AnalyticsMap base;

private:
    engine::Event<> _completed, _skipped, _revoked;
    engine::Event<engine::EnumKey, ui::core::ScreenDataPtr> _screen;
};

class Factory final : public IPageFactory {
public:
    std::map<std::string, std::shared_ptr<Page>> made;
    // Counts calls and not pages: showing one view twice gives 2 here but a single entry in made.
    int creations = 0;
    bool disposed = false;
    std::shared_ptr<IPageController> Create(const std::shared_ptr<IOnBoardingViewSettings>& view,
                                            engine::SceneObject*) override {
        ++creations;
        // Indexing inserts a null pointer for a new view id, which the next line fills; a known id
        // returns its existing page.
        auto& page = made[view->Id()];
        if (!page) page = std::make_shared<Page>();
        return page;
    }
    // Keeps the pages, so a test can still look at them after the screen is closed.
    void Dispose() override { disposed = true; }
};

// The four onboarding settings as one settings object: groups of flows, and for each flow its view
// id and page type; every flow's condition is "yes".
struct ConfiguredFlow {
    std::string flowId, viewId, pageType;
};
// Builds the settings text from the two lists. For example, a flow {"a1", "v", "Name"} becomes one
// entry in Flows pointing at "v" and one view "v" whose prefab id and page type are both "Name".
inline std::string OnboardingConfig(const std::vector<std::pair<std::string, std::vector<std::string>>>& groups,
                                    const std::vector<ConfiguredFlow>& flows) {
    auto groupList = nlohmann::ordered_json::array();
    for (const auto& [id, flowIds] : groups) groupList.push_back({{"GroupId", id}, {"FlowIds", flowIds}});
    auto flowList = nlohmann::ordered_json::array();
    auto viewList = nlohmann::ordered_json::array();
    for (const auto& flow : flows) {
        flowList.push_back({{"Id", flow.flowId}, {"ConditionId", "yes"}, {"ViewId", flow.viewId}});
        viewList.push_back({{"Id", flow.viewId},
                            {"PrefabId", flow.pageType},
                            {"PageType", flow.pageType},
                            {"Data", nlohmann::ordered_json::object()}});
    }
    nlohmann::ordered_json config;
    // The split values are written as explicit nulls because the reader requires both names to be
    // present, even without a split.
    config["OnBoardingSettings"] = {{"FlowGroups", groupList}, {"SplitGroup", nullptr}, {"SplitName", nullptr}};
    config["OnBoardingFlowSettings"] = {{"Flows", flowList}};
    config["OnBoardingViewsSettings"] = {{"Engine", viewList}};
    // The outer braces list the array's elements and the inner ones make an object, which gives
    // [{"Id": "yes"}].
    config["OnBoardingConditionSettings"] = nlohmann::ordered_json::array({{{"Id", "yes"}}});
    return config.dump();
}

}  // namespace screens::onboarding::testing
