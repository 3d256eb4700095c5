#pragma once
// The one-time proposal to the parents to fill in a web survey about the app's content, a popup of
// the profiles screen. Closing it or confirming it is kept as the survey's status, so that it never
// comes back once the parent answered it; confirming opens the form full screen in portrait, and
// the form's closing turns the screen back and thanks the parent.

#include "foundation/screen/screen_utils.hpp"
#include "integrations/analytics/analytic_service.hpp"
#include "screens/survey/survey_popup.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace screens::survey {

struct ParentsContentSurveySettings {
    static constexpr std::string_view Key = "ParentsContentSurveySettings";
    bool Enable = false;
    // The key of the stored status and the events' "flow_id".
    std::string Id;
    // The form's address, which the form's parameters follow.
    std::string FormUrl;
    // None: the form gets one empty form id.
    std::optional<std::vector<std::string>> FormIds;
};
// Throws nlohmann's type errors for a field of the wrong kind.
void from_json(const nlohmann::ordered_json& json, ParentsContentSurveySettings& settings);

class ParentsContentSurveyScreenModel final {
public:
    // Reads the settings once; missing ones leave none.
    explicit ParentsContentSurveyScreenModel(services::remote_configs::IConfigsProvider& configs);
    const ParentsContentSurveySettings* Settings() const noexcept { return _settings.get(); }

private:
    std::shared_ptr<ParentsContentSurveySettings> _settings;
};

class ParentsContentSurveyScreenView final : public ui::core::BaseScreenView {
public:
    engine::Handle<engine::Button> _closeButton;
    engine::Handle<engine::Button> _confirmButton;
    ProposalViewType _viewType = ProposalViewType::Popup;

    engine::Event<> CloseButtonClicked;
    engine::Event<> ConfirmButtonClicked;

    ProposalViewType ViewType() const noexcept { return _viewType; }
    // Shows the root and wires the buttons.
    void Show() override;
    // Hides the root and lets the buttons go.
    void Hide() override;

protected:
    void OnDestroyed() override;

private:
    void Unwire();
    std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerId>> _listeners;
};

class ParentsContentSurveyScreenAdapter final : public ui::core::ScreenController<ParentsContentSurveyScreenView> {
public:
    static constexpr foundation::ScreenOrientation WebViewOrientation = foundation::ScreenOrientation::Portrait;
    static constexpr const char* ProposalShownEventKey = "proposal_screen";
    static constexpr const char* SurveyStartEventKey = "survey_start";
    static constexpr const char* SurveyCompletedEventKey = "survey_completed";
    static constexpr const char* FlowIdEventParamKey = "flow_id";
    static constexpr const char* ViewTypeEventParamKey = "type";
    static constexpr const char* ViewId = "parents_content";
    static constexpr const char* Origin = "ParentsContentSurvey";
    static constexpr float FadeSeconds = 1;

    // Throws std::invalid_argument for a missing service or model (the configs are read by the
    // model, and may be absent here).
    ParentsContentSurveyScreenAdapter(SurveyPopupServices services,
                                      std::shared_ptr<const ParentsContentSurveyScreenModel> model);

    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::ParentsContentSurvey; }
    // Shows the proposal when the settings enable it and the survey was never answered.
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;
    void Dispose() override;

    WebSurveyViewController* WebSurvey() const { return _view.Raw(); }

protected:
    // Throws std::runtime_error when the factory has no view "parents_content".
    ParentsContentSurveyScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    // "flow_id" and "type".
    integrations::EventData GetAnalyticsData();
    void OnCloseButtonClicked();
    void OnConfirmButtonClicked();
    void GoBack();
    void ShowNoConnection();
    void ShowWebView();
    void OpenForm();
    void ViewClosed();
    // The form's page ended, or its host could not start: the screen turns back, unthanked.
    void FormEnded();
    void ThankYouView();
    void ForgetWebSurvey();

    SurveyPopupServices _services;
    std::shared_ptr<const ParentsContentSurveyScreenModel> _model;
    engine::Ref<WebSurveyViewController> _view;
    engine::Handle<ui::information::AutoInformationScreenView> _thankYouView;
    foundation::ScreenOrientation _previousOrientation = foundation::ScreenOrientation::LandscapeLeft;
    engine::ListenerId _closeListener = 0, _confirmListener = 0, _formClosedListener = 0, _formEndedListener = 0;
    bool _isCompleted = false;
};

}  // namespace screens::survey
