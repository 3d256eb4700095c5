#include "foundation/log/log_tag.hpp"
#include "screens/config_checks/check_json.hpp"
#include "screens/config_checks/config_checks.hpp"

namespace screens::config_checks {

using namespace detail;

namespace {

// A view id to try, with what a missing view is reported by.
struct ViewToTry {
    std::string viewId;
    std::string reportedAs;
};

// The ids whose view a new factory of `make` cannot build, as they are reported, in order. The views
// built stay alive until the factory is disposed, after the last id.
std::vector<std::string> MissingViews(const ViewFactoryMaker& make, const std::vector<ViewToTry>& views) {
    std::shared_ptr<ui::core::IViewFactory> factory;
    if (make) factory = make();
    if (!factory) throw std::logic_error("No view factory to build the views with");
    std::vector<std::string> missing;
    for (const auto& view : views) {
        bool built = false;
        if (!foundation::IsBlank(view.viewId)) {
            try {
                built = factory->Create<ui::core::IView>(view.viewId) != nullptr;
            } catch (...) {
                // A view that cannot be built is what the check reports.
            }
        }
        if (!built) missing.push_back(view.reportedAs);
    }
    factory->Dispose();
    return missing;
}

// The view ids under `key` of each entry of a list, reported as themselves.
void AddViewIds(std::vector<ViewToTry>& views, const Json& list, const char* key) {
    for (const auto& entry : list) {
        auto id = TextAt(entry, key);
        views.push_back({id, id});
    }
}

}  // namespace

void ConfigsViewsTests::CallAllTests() {
    // Each check runs on its own: a factory that cannot be made fails that check alone.
    auto check = [this](std::string_view name, auto&& body) {
        try {
            body();
        } catch (const std::exception& error) {
            _report.Fail(name, error.what());
        }
    };

    check("PrefabId_in_each_SurveyFlow_exist_in_SurveyViewsContainer", [&] {
        auto flows = ReadRecord(_source, "SurveyFlowSettings");
        if (flows.is_null()) return;
        std::vector<ViewToTry> views;
        // Surveys without proposal settings are passed over.
        for (const auto& flow : flows.is_array() ? flows : Json::array())
            for (const auto& survey : ListAt(flow, "Survey"))
                if (auto proposal = survey.is_object() ? survey.value("ProposalSettings", Json()) : Json();
                    proposal.is_object())
                    AddViewIds(views, Json::array({proposal}), "PrefabId");
        _report.FailList("PrefabId_in_each_SurveyFlow_exist_in_SurveyViewsContainer",
                         MissingViews(_factories.surveys, views));
    });

    check("ViewKeys_in_AuthenticationFlowSettings_exist_in_ScreensViewContainer", [&] {
        auto flow = ReadRecord(_source, "AuthenticationFlowSettings");
        if (flow.is_null()) return;
        std::vector<ViewToTry> views;
        AddViewIds(views, ListAt(flow, "VerticalAuthenticationViewSettings"), "PrefabId");
        AddViewIds(views, ListAt(flow, "HorizontalAuthenticationViewSettings"), "PrefabId");
        _report.FailList("ViewKeys_in_AuthenticationFlowSettings_exist_in_ScreensViewContainer",
                         MissingViews(_factories.screens, views));
    });

    check("ViewId_in_GameSelectionSettings_exist_in_ScreensViewContainer", [&] {
        auto selections = ReadRecord(_source, "GameSelectionViewSettings");
        if (selections.is_null()) return;
        std::vector<ViewToTry> views;
        if (selections.is_array()) AddViewIds(views, selections, "ViewId");
        for (const auto& id : MissingViews(_factories.screens, views))
            _report.FailList("ViewId_in_GameSelectionSettings_exist_in_ScreensViewContainer", {id});
    });

    check("Id_in_each_OnBoardingViewSettings_in_Settings_exist_in_OnBoardingPagesViewContainer", [&] {
        auto pages = ReadRecord(_source, "OnBoardingViewsSettings");
        if (pages.is_null()) return;
        std::vector<ViewToTry> views;
        for (const auto& entry : OnBoardingViewEntries(pages))
            if (!entry.is_null()) views.push_back({TextAt(entry, "PrefabId"), TextAt(entry, "Id")});
        _report.FailList("Id_in_each_OnBoardingViewSettings_in_Settings_exist_in_OnBoardingPagesViewContainer",
                         MissingViews(_factories.onboardingPages, views));
    });
}

}  // namespace screens::config_checks
