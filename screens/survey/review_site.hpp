#pragma once
// A review on the outside review site: the app asks its backend for a personal review link for the
// signed-in parent ("TrustPilotSettings"), opens it in the in-app web view, and knows the review is
// over when the site sends the page to the configured return address. The review-site question of
// a question flow (TrustPilotAdapter) puts these together.

#include "integrations/accounts/authentication_service.hpp"
#include "screens/questions/question_controller.hpp"
#include "services/localization/localization_system.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/web/connection_checker.hpp"
#include "services/web/endpoint.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/web_view/web_view_controller.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace screens::survey {

struct TrustPilotSettings {
    static constexpr std::string_view Key = "TrustPilotSettings";
    std::shared_ptr<const services::web::EnvironmentEndpoint> ReviewEndpoint;
    std::string RedirectUrl;

    // Strict: an undeclared name refuses the record; both properties are required.
    static const services::remote_configs::ConfigType& Type();
};

struct TrustPilotRedirectResult {
    std::string RedirectLink;  // empty on failure
    std::string Error;         // empty on success
    bool IsSuccess() const { return !RedirectLink.empty(); }
};

class TrustPilotRedirectModel final : public engine::Object {
public:
    static constexpr const char* NoEmailError = "User email is null or empty";
    static constexpr const char* NoConnectionError = "No internet connection";
    static constexpr const char* MissingLinkError = "Trustpilot response missing reviewLink";

    // Throws std::invalid_argument for a missing service or "Config TrustPilotSettings is null",
    // and the configs provider's error when the record is missing.
    TrustPilotRedirectModel(std::shared_ptr<services::localization::ILocalizationSystem> localization,
                            engine::Ref<integrations::IAuthenticationService> authentication,
                            services::remote_configs::IConfigsProvider& configs,
                            engine::Ref<services::web::IConnectionChecker> connection);

    const std::string& RedirectAfterReviewUrl() const { return _settings->RedirectUrl; }
    // The signed-in parent's address; none (logged) without one.
    std::optional<std::string> GetUserEmail() const;
    // Every expected failure is a result with an empty link and its reason.
    engine::Task<TrustPilotRedirectResult> GetRedirectLinkAsync();

private:
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    engine::Ref<integrations::IAuthenticationService> _authentication;
    engine::Ref<services::web::IConnectionChecker> _connection;
    std::shared_ptr<const TrustPilotSettings> _settings;
};

// The review site's pages full screen; reports the address of each page that finishes loading.
class WebTrustPilotViewController final : public ui::web_view::WebViewController {
public:
    using PageMaker = std::function<std::unique_ptr<ui::web_view::IWebViewPage>()>;
    explicit WebTrustPilotViewController(std::string url, PageMaker makePage = {});
    engine::Event<const std::string&> PageStarted;

protected:
    std::unique_ptr<ui::web_view::IWebViewPage> CreatePage() override;
    void PageLoaded(const std::string& url) override { PageStarted.Raise(url); }

private:
    PageMaker _makePage;
};

// The review-site question: asks for the link, opens it, and completes when the site returns to
// the after-review address, or at once when no link could be had. A page closed or ended before
// then completes it too, with the review not counted. It records no answer.
class TrustPilotAdapter final : public questions::IQuestionController {
public:
    using WebMaker = std::function<engine::Ref<WebTrustPilotViewController>(const std::string& url)>;

    // Throws std::invalid_argument for a missing view or model.
    TrustPilotAdapter(ui::core::BaseScreenView* view, engine::Ref<TrustPilotRedirectModel> model,
                      std::string surveyFlowId, WebMaker makeWebView = {});

    const std::vector<std::string>& Answers() const override { return _answers; }
    bool IsSkipped() const override { return false; }
    engine::Event<>& CompleteRequested() override { return _completeRequested; }
    engine::Event<>& RestartRequested() override { return _restartRequested; }
    engine::Event<>& RevokeRequested() override { return _revokeRequested; }
    // The settings are not read. Throws std::logic_error "_view" once the view is gone.
    void Initialize(const std::shared_ptr<questions::QuestionSettings>& settings) override;
    void Complete() override;

    WebTrustPilotViewController* WebView() const { return _webViewController.Raw(); }

private:
    engine::Task<> OpenTrustPilotWebViewAsync();
    void OnPageStarted(const std::string& url);
    void OnPageClosed();

    engine::Handle<ui::core::BaseScreenView> _view;
    engine::Ref<TrustPilotRedirectModel> _model;
    std::string _surveyFlowId;
    WebMaker _makeWebView;
    engine::Ref<WebTrustPilotViewController> _webViewController;
    engine::ListenerId _pageListener = 0;
    engine::ListenerId _closeListener = 0;
    bool _pageDone = false;  // the page came back to the after-review address, or closed
    std::string _trustPilotLink;
    std::vector<std::string> _answers;
    engine::Event<> _completeRequested, _restartRequested, _revokeRequested;
};

}  // namespace screens::survey
