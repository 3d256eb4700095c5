#pragma once
// The parents' survey popup: a proposal, then the parental gate when the survey asks for it, then
// the survey itself in the orientation it is answered in (a web form full screen, or in-app
// questions on their own screen), then a thank-you note. Each survey's status is kept for the
// display conditions: closed, started or completed.

#include "foundation/screen/screen_utils.hpp"
#include "screens/questions/question_records.hpp"
#include "screens/survey/printables_reward.hpp"
#include "services/device_data/device_data.hpp"
#include "services/localization/localization_system.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/web/connection_checker.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/screen_controller.hpp"
#include "ui/core/view_factory.hpp"
#include "ui/information/information_views.hpp"
#include "ui/localization/texts_keys_setter.hpp"
#include "ui/survey/survey_settings.hpp"
#include "ui/web_view/web_view_controller.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
}

namespace screens::survey {

using ui::survey::ProposalViewSettings;
using ui::survey::SurveyScreenData;

PELLO_ENUM(ProposalViewType, int32_t, None = 0, Popup = 1, Banner = 2)

class ProposalScreenView final : public ui::core::BaseScreenView {
public:
    std::vector<engine::Handle<engine::Button>> _closeButtons;
    engine::Handle<engine::Button> _confirmButton;
    ProposalViewType _viewType = ProposalViewType::Popup;
    ui::localization::TextsKeysSetter _textsKeysSetter;

    engine::Event<> CloseClicked;
    engine::Event<> ConfirmClicked;

    ProposalViewType ViewType() const noexcept { return _viewType; }
    // An absent map counts as empty. Throws as the keys setter does for a text id the view lacks.
    void SetTextLocalizationKeys(const std::map<std::string, std::string>* textKeys,
                                 const ui::localization::Formatters& formatters);
    // Enables the root and wires the buttons.
    void Show() override;
    // Disables the root and lets the buttons go.
    void Hide() override;

protected:
    void OnDestroyed() override;

private:
    void Unwire();
    std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerId>> _listeners;
};

// The proposal's view, made for a view key and kept while the next proposal names the same key.
class ProposalScreenController final {
public:
    // The arguments the proposal's texts are formatted with ({0} the child's name).
    using FormatArguments = std::function<ui::localization::Formatters()>;

    // Throws std::invalid_argument without a view factory.
    ProposalScreenController(std::shared_ptr<ui::core::IViewFactory> viewFactory, FormatArguments arguments = {});
    ~ProposalScreenController();

    // Throws std::runtime_error when the factory has no view for the key.
    void Show(const ProposalViewSettings& settings);
    void Hide();
    // Destroys the view and forgets it.
    void Dispose();
    ProposalViewType ViewType() const;
    ProposalScreenView* CurrentView() const { return _view.TryGet(); }

    engine::Event<> Confirmed;
    engine::Event<> Canceled;

private:
    void Follow();
    void StopFollowing();

    std::shared_ptr<ui::core::IViewFactory> _viewFactory;
    FormatArguments _arguments;
    std::string _currentProposalPrefabId;
    engine::Handle<ProposalScreenView> _view;
    engine::ListenerId _closeListener = 0, _confirmListener = 0;
};

class WebSurveyScreenData final : public ui::core::ScreenData {
public:
    WebSurveyScreenData(std::string from, std::optional<std::vector<std::string>> formIds)
        : ScreenData(std::move(from)), FromIds(std::move(formIds)) {}
    // The forms to open; none means the controller's default form.
    const std::optional<std::vector<std::string>> FromIds;
};

// A web form of the survey provider, full screen: its address carries the forms to show, the
// device's data as hidden fields, a time stamp and the app's language.
class WebSurveyViewController final : public ui::web_view::WebViewController {
public:
    using PageMaker = std::function<std::unique_ptr<ui::web_view::IWebViewPage>()>;

    // Throws std::invalid_argument without localization or device data. Pages are hosted ones
    // unless `makePage` makes them.
    WebSurveyViewController(std::string defaultFormId, std::string formUrl,
                            engine::Ref<ui::core::IScreenController> fallbackController,
                            std::shared_ptr<services::localization::ILocalizationSystem> localization,
                            std::shared_ptr<services::device_data::IDeviceData> deviceData, PageMaker makePage = {});

    // Throws std::invalid_argument unless the data is a WebSurveyScreenData.
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    const std::string& FormUrl() const noexcept { return _formUrl; }
    // Characters allowed in an address stay; every other byte is percent-encoded.
    static std::string EscapeForAddress(const std::string& text);

    engine::Event<> CloseClicked;

protected:
    void ConfigureUrl() override;
    std::unique_ptr<ui::web_view::IWebViewPage> CreatePage() override;
    void CloseClick() override { CloseClicked.Raise(); }

private:
    PageMaker _makePage;
    std::string _defaultFormId;
    std::string _formUrl;
    nlohmann::ordered_json _defaultHiddenFields;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    std::shared_ptr<services::device_data::IDeviceData> _deviceData;
};

// The information note that thanks for a survey's answers ("thank_you" with its tick), made through
// the factory on first use and kept in `view`. Throws std::runtime_error when the factory has no
// "thank_you_popup".
void ShowThankYouNote(ui::core::IViewFactory& factory,
                      engine::Handle<ui::information::AutoInformationScreenView>& view);

struct SurveyPopupServices {
    services::remote_configs::IConfigsProvider* configs = nullptr;
    std::shared_ptr<services::localization::ILocalizationSystem> localization;
    std::shared_ptr<services::device_data::IDeviceData> deviceData;
    engine::Ref<services::web::IConnectionChecker> connection;
    // The proposal's and the thank-you note's views.
    std::shared_ptr<ui::core::IViewFactory> viewFactory;
    ProposalScreenController::FormatArguments proposalArguments;
    // Makes the web form's controller for an address; the app's own by default.
    std::function<engine::Ref<WebSurveyViewController>(const std::string& formUrl)> makeWebSurvey;
    // The printables reward's popup, for the surveys that give one.
    engine::Ref<PrintablesPackScreenController> reward;
};

class SurveyScreenController final : public ui::core::ScreenController<ui::core::IView> {
public:
    static constexpr int ParentalGateMaxWrongAnswersCount = 3;
    static constexpr const char* ThankYouViewKey = "thank_you_popup";
    static constexpr const char* ThankYouTextKey = "thank_you";

    // Throws std::invalid_argument for a missing service (the reward's among them).
    explicit SurveyScreenController(SurveyPopupServices services);

    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::Survey; }
    // Throws std::invalid_argument unless the data is a SurveyScreenData.
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;
    void Dispose() override;

    ProposalScreenController& Proposal() { return _proposal; }
    WebSurveyViewController* WebSurvey() const { return _webView.Raw(); }

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    // Every event's parameters, in order: "flow_id", "type", "launch_section".
    std::vector<std::pair<std::string, std::string>> Parameters() const;
    void Send(const std::string& event, std::vector<std::pair<std::string, std::string>> extra = {}) const;
    void ShowProposal();
    void OnConfirmed();
    void OnCanceled();
    void GoBack();
    void RequestSurvey();
    void OnGateAnswered(bool passed);
    void Restart();
    void OpenSurvey();
    void OpenInApp(const ui::survey::InAppSurvey& survey);
    void LeaveUnanswered();
    void OpenWebForm(const ui::survey::WebSurvey& survey);
    void CompleteSurvey();
    void ShowThankYou();
    void ShowReward(const ui::survey::RewardSetting& reward);
    void EndReward();

    SurveyPopupServices _services;
    std::shared_ptr<const ui::survey::SurveySettings> _settings;
    std::shared_ptr<const questions::QuestionSurveySettings> _questionSurveySettings;
    ProposalScreenController _proposal;
    std::shared_ptr<const SurveyScreenData> _screenData;
    engine::Ref<WebSurveyViewController> _webView;
    engine::Handle<ui::information::AutoInformationScreenView> _thankYouView;
    foundation::ScreenOrientation _currentSurveyOrientation = foundation::ScreenOrientation::LandscapeLeft;
    foundation::ScreenOrientation _previousOrientation = foundation::ScreenOrientation::LandscapeLeft;
    engine::ListenerId _confirmedListener = 0, _canceledListener = 0, _webCloseListener = 0, _webEndListener = 0;
    engine::ListenerId _rewardScreenListener = 0, _rewardDownloadedListener = 0, _rewardAbortedListener = 0;
    bool _isCompleted = false;
    // While the in-app questions show and have not ended: a page that closes their flow reopens the
    // window under the popup, which completes it, and the screen turns back then.
    bool _inAppShowing = false;
    // Ends a gate answer or an orientation change of an earlier showing.
    int _showing = 0;
};

}  // namespace screens::survey
