/*
 * Opens a TrustPilot review page in a web view and lets the survey flow go on afterwards.
 * TrustPilotAdapter shows its view, then has the model post the user's email, locale and redirect
 * address to the review endpoint, and opens the link from the answer. The review counts once the
 * page reaches the after-review address; a page closed earlier does not count. A failed link, a
 * finished review and a closed page all raise _completeRequested, and _pageDone lets only the
 * first of a page's endings through.
 */
#include "screens/survey/review_site.hpp"

#include "core/conditions/survey_register.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/common/string_extensions.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/analytics/statistic.hpp"
#include "services/localization/language.hpp"
#include "services/web/http_status.hpp"
#include "services/web/rest_api.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace screens::survey {
namespace {

using Json = nlohmann::ordered_json;

}  // namespace

// Describes the config to the provider, with a strict parser: other than null, only an object with
// exactly the two known fields is accepted. The description is a static, built on the first call,
// so the returned reference stays valid.
const services::remote_configs::ConfigType& TrustPilotSettings::Type() {
    static const services::remote_configs::ConfigType type{
        typeid(TrustPilotSettings),
        "TrustPilotSettings",
        [](const services::remote_configs::ConfigJson& json) -> std::shared_ptr<void> {
            // A null config is not an error here. It gives no settings, the case the model's
            // constructor tests for.
            if (json.is_null()) return nullptr;
            if (!json.is_object()) throw std::runtime_error("TrustPilotSettings is not an object");
            // Names must match exactly, case included. "RedirectURL" is reported as an unknown
            // property before the missing "RedirectUrl" is noticed.
            for (const auto& [name, value] : json.items())
                if (name != "ReviewEndpoint" && name != "RedirectUrl")
                    throw std::runtime_error("Property with name: " + name +
                                             ", does not contain in type: TrustPilotSettings");
            // Treats an absent field and a null one alike. The returned reference points into
            // json, so it may be used only while the parser runs.
            auto required = [&](const char* name) -> const services::remote_configs::ConfigJson& {
                auto found = json.find(name);
                if (found == json.end() || found->is_null())
                    throw std::runtime_error(std::string("Required property '") + name +
                                             "' not found in TrustPilotSettings.");
                return *found;
            };
            auto settings = std::make_shared<TrustPilotSettings>();
            // FromJson takes text, so the already parsed endpoint is written out again for it.
            settings->ReviewEndpoint = std::make_shared<const services::web::EnvironmentEndpoint>(
                services::web::EnvironmentEndpoint::FromJson(required("ReviewEndpoint").dump()));
            // A value that is not a string throws nlohmann's type error.
            settings->RedirectUrl = required("RedirectUrl").get<std::string>();
            return settings;
        },
        {}};
    return type;
}

TrustPilotRedirectModel::TrustPilotRedirectModel(
    std::shared_ptr<services::localization::ILocalizationSystem> localization,
    engine::Ref<integrations::IAuthenticationService> authentication,
    services::remote_configs::IConfigsProvider& configs, engine::Ref<services::web::IConnectionChecker> connection)
    : _localization(std::move(localization)),
      _authentication(std::move(authentication)),
      _connection(std::move(connection)) {
    if (!_localization) throw std::invalid_argument("localization");
    if (!_authentication) throw std::invalid_argument("authentication");
    if (!_connection) throw std::invalid_argument("connection");
    // The provider hands back an untyped pointer and this cast checks nothing at run time. It
    // holds because the parser in Type() makes a TrustPilotSettings, so the two must change
    // together.
    _settings = std::static_pointer_cast<const TrustPilotSettings>(
        configs.TryGetConfigValue(std::string(TrustPilotSettings::Key), TrustPilotSettings::Type()));
    // The settings are mandatory for this model: without them it cannot be built, so later methods
    // use _settings untested.
    if (!_settings) throw std::invalid_argument("Config TrustPilotSettings is null");
}

// No user, no user data, no email and an empty email all end the same way: the error is logged on
// each such call and nullopt is returned.
std::optional<std::string> TrustPilotRedirectModel::GetUserEmail() const {
    auto user = _authentication->CurrentUser();
    std::string email = user && user->Data() && user->Data()->Email ? *user->Data()->Email : std::string();
    if (!email.empty()) return email;
    foundation::DevLog::LogException(foundation::LogTags::TrustPilot(),
                                     std::make_exception_ptr(std::runtime_error(NoEmailError)));
    return std::nullopt;
}

// The failures tested for here come back as an empty link with an error text rather than as
// exceptions, so the caller can report them and move on.
engine::Task<TrustPilotRedirectResult> TrustPilotRedirectModel::GetRedirectLinkAsync() {
    auto email = GetUserEmail();
    // Without an email there is nothing to post, so neither the connection nor the endpoint is
    // tried.
    if (!email) co_return TrustPilotRedirectResult{"", NoEmailError};
    Json body{{"email", *email},
              {"locale", services::localization::LanguageExtensions::ToLocaleCode(_localization->GetLanguage())},
              {"redirectUri", _settings->RedirectUrl}};
    // Checked before the post, so that being offline is reported as such and not as a failed
    // request.
    if (!co_await _connection->CheckConnectionAsync()) co_return TrustPilotRedirectResult{"", NoConnectionError};
    auto response = co_await services::web::RestAPI::PostAsync(_settings->ReviewEndpoint, body.dump());
    // Only 200 counts as success; a 201 or 204 is reported as a failure too.
    if (response->StatusCode() != 200) {
        co_return TrustPilotRedirectResult{
            "", fmt::format("Get TrustPilot redirect link failed with status code {}. Error: {}",
                            engine::EnumName(static_cast<services::web::HttpStatusCode>(response->StatusCode())),
                            response->Error())};
    }
    Json answer;
    try {
        // The answer comes from outside, so text that is not JSON becomes an error result. Other
        // kinds of exception still leave the task.
        answer = foundation::ParseOutsideJson<Json>(response->Data());
    } catch (const Json::exception& error) {
        co_return TrustPilotRedirectResult{"", std::string("Malformed Trustpilot response: ") + error.what()};
    }
    auto link = answer.is_object() ? answer.find("reviewLink") : answer.end();
    // The order matters: link may be dereferenced only after the test against end(). An array, an
    // object without the field, {"reviewLink": 5} and {"reviewLink": "  "} all give
    // MissingLinkError.
    if (!answer.is_object() || link == answer.end() || !link->is_string() ||
        foundation::StringExtensions::IsNullOrWhiteSpace(link->get<std::string>()))
        co_return TrustPilotRedirectResult{"", MissingLinkError};
    co_return TrustPilotRedirectResult{link->get<std::string>(), ""};
}

WebTrustPilotViewController::WebTrustPilotViewController(std::string url, PageMaker makePage)
    : WebViewController(std::move(url), nullptr), _makePage(std::move(makePage)) {}

std::unique_ptr<ui::web_view::IWebViewPage> WebTrustPilotViewController::CreatePage() {
    // Without a maker the base class supplies its usual page.
    return _makePage ? _makePage() : WebViewController::CreatePage();
}

TrustPilotAdapter::TrustPilotAdapter(ui::core::BaseScreenView* view, engine::Ref<TrustPilotRedirectModel> model,
                                     std::string surveyFlowId, WebMaker makeWebView)
    : _view(view),
      _model(std::move(model)),
      _surveyFlowId(std::move(surveyFlowId)),
      _makeWebView(std::move(makeWebView)) {
    if (!view) throw std::invalid_argument("view");
    if (!_model) throw std::invalid_argument("model");
    // An empty maker is replaced, so the opening code can call _makeWebView without a test.
    if (!_makeWebView)
        _makeWebView = [](const std::string& url) { return engine::New<WebTrustPilotViewController>(url); };
}

void TrustPilotAdapter::Initialize(const std::shared_ptr<questions::QuestionSettings>&) {
    auto* view = _view.TryGet();
    // The constructor saw a view, but the adapter holds only a handle to it and the view may have
    // been destroyed since.
    if (!view) throw std::logic_error("_view");
    view->Show();
    // Initialize returns while the link is still being fetched, so the view is already visible
    // during the wait.
    OpenTrustPilotWebViewAsync().Forget();
}

engine::Task<> TrustPilotAdapter::OpenTrustPilotWebViewAsync() {
    auto result = co_await _model->GetRedirectLinkAsync();
    auto email = _model->GetUserEmail();
    // Sent for success and failure alike, hence before the branch below.
    integrations::Statistic::Send("web_view_open", {{"from", "long_survey"},
                                                    {"result", result.IsSuccess() ? "success" : "fail"},
                                                    {"error", result.Error},
                                                    {"email", email.value_or("")}});
    if (!result.IsSuccess()) {
        // No page will open, so completion is requested here; otherwise the flow would wait for an
        // ending that never comes.
        _completeRequested.Raise();
        co_return;
    }
    _trustPilotLink = result.RedirectLink;
    // Cleared before the new page is wired, or an ending left from an earlier page would make both
    // handlers ignore this one.
    _pageDone = false;
    _webViewController = _makeWebView(_trustPilotLink);
    // Both listeners are added before Initialize starts the page, so neither an early page start
    // nor an early close is missed.
    _pageListener = _webViewController->PageStarted.Add([this](const std::string& url) { OnPageStarted(url); });
    _closeListener =
        _webViewController->PreviousWindowRequested().Add([this](ui::core::ScreenDataPtr) { OnPageClosed(); });
    _webViewController->Initialize(nullptr);
}

void TrustPilotAdapter::OnPageStarted(const std::string& url) {
    // Page starts elsewhere on the site are ignored. The comparison is exact: if the address ends
    // in "done", one ending in "done/" does not match.
    if (url != _model->RedirectAfterReviewUrl() || _pageDone) return;
    // Set before the controller is completed, so a close request raised by that call finds the
    // page done and does not request completion again.
    _pageDone = true;
    integrations::Statistic::Send("web_view_close", {{"from", "trust_pilot"}, {"flow_id", _surveyFlowId}});
    // Stored before completion is requested, so whoever reacts to that already finds the review
    // counted.
    core::conditions::SurveyRegister::SetTrustPilotSurveyState(true);
    if (_webViewController) _webViewController->Complete();
    _completeRequested.Raise();
}

// The parent closed the page, or it ended, before the site came back to the after-review address:
// the flow goes on without the review counted.
void TrustPilotAdapter::OnPageClosed() {
    // A close that follows a finished review ends here, since that ending has already requested
    // completion.
    if (_pageDone) return;
    _pageDone = true;
    foundation::DevLog::LogMessage(foundation::LogTags::TrustPilot(), "Review page closed before the review ended");
    if (_webViewController) _webViewController->Complete();
    _completeRequested.Raise();
}

// Can run at any stage. After a failed link there is no controller and only the view is hidden,
// and a repeated call stops at the same test because the controller is cleared below.
void TrustPilotAdapter::Complete() {
    if (auto* view = _view.TryGet()) view->Hide();
    if (!_webViewController) return;
    // The listeners capture this, so they are removed before the controller is disposed and
    // nothing it raises then reaches the adapter.
    if (_pageListener) _webViewController->PageStarted.Remove(_pageListener);
    if (_closeListener) _webViewController->PreviousWindowRequested().Remove(_closeListener);
    _pageListener = _closeListener = 0;
    _webViewController->Dispose();
    _webViewController = nullptr;
}

}  // namespace screens::survey
