/*
 * Opens the legal texts in an in-app screen or on a web page. The model cuts the provider's
 * policies into text parts by type and redoes this when the provider raises PoliciesUpdated. The
 * screen controller takes the parts of the chosen type, hands them to the view and then shows it.
 * A tab tap goes from the button's OnSelect through PolicyClicked to OnPolicyClicked, and the
 * controller answers with SetPolicy on the view. The web controller appends the chosen type and
 * the platform to the configured address instead.
 */
#include "ui/policies/policies_screen.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "foundation/common/paragraph_text_splitter.hpp"
#include "foundation/log/dev_log.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/outbox/outbox.hpp"
#include "ui/web_view/web_view.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace ui::policies {

namespace {

constexpr std::string_view LogTag = "Policies";

// Null screen data and an empty origin end alike: a log line is written, and the event still goes
// out with an empty "from".
void ReportOpening(const core::ScreenDataPtr& screenData, std::string_view eventKey) {
    std::string from = screenData ? screenData->From() : "";
    if (from.empty()) foundation::DevLog::LogMessage(LogTag, "ArgumentException: the screen data has no origin (From)");
    integrations::Statistic::Send(std::string(eventKey), {{"from", from}});
}

// The cast yields null for null data and for data of another class, so both fall back to the
// privacy policy, as None does.
PolicyType Chosen(const core::ScreenDataPtr& screenData) {
    auto data = std::dynamic_pointer_cast<const PoliciesScreenData>(screenData);
    if (!data || data->OverridenSelectedPolicyType() == PolicyType::None) return PolicyType::PrivacyPolicy;
    return data->OverridenSelectedPolicyType();
}

// Percent-encodes what an address cannot hold; reserved characters stay.
std::string EscapeUriData(const std::string& text) {
    static constexpr std::string_view Kept = "-_.~:/?#[]@!$&'()*+,;=";
    std::string escaped;
    // Bytes are taken as unsigned because std::isalnum is undefined for negative values. Text is
    // escaped byte by byte: a quote becomes %22, and a two-byte UTF-8 letter becomes two escapes.
    // A percent sign is escaped too, so pass raw text only.
    for (unsigned char c : text) {
        if (std::isalnum(c) || Kept.find(static_cast<char>(c)) != std::string_view::npos)
            escaped += static_cast<char>(c);
        else
            escaped += fmt::format("%{:02X}", c);
    }
    return escaped;
}

}  // namespace

PoliciesScreenModel::PoliciesScreenModel(engine::Ref<integrations::IPoliciesProvider> policiesProvider,
                                         std::optional<integrations::PoliciesSettings> settings)
    : _policiesProvider(std::move(policiesProvider)), _settings(std::move(settings)) {
    // The callback holds a bare this, so it must be removed before the model dies; the destructor
    // does that through Dispose. The map is not built here but on its first read.
    _policiesProvider->PoliciesUpdated.Add(this, [this] { Rebuild(); });
    _subscribed = true;
}

PoliciesScreenModel::~PoliciesScreenModel() { Dispose(); }

// The flag lets the destructor call this again after an explicit Dispose. The map stays readable
// afterwards but no longer follows the provider.
void PoliciesScreenModel::Dispose() {
    if (_subscribed && _policiesProvider) _policiesProvider->PoliciesUpdated.RemoveAll(this);
    _subscribed = false;
}

std::optional<integrations::PoliciesSettings> PoliciesScreenModel::ReadSettings(
    services::remote_configs::IConfigsProvider& configs) {
    static const services::remote_configs::ConfigType type{
        typeid(integrations::PoliciesSettings),
        "PoliciesSettings",
        [](const services::remote_configs::ConfigJson& json) -> std::shared_ptr<void> {
            return std::make_shared<integrations::PoliciesSettings>(
                integrations::PoliciesSettings::FromJson(json.dump()));
        },
        {}};
    // The parser returns a shared_ptr<void>, so this cast must name the same type that the parser
    // creates.
    auto found = std::static_pointer_cast<integrations::PoliciesSettings>(
        configs.TryGetConfigValue(std::string(SettingsKey), type));
    if (!found) return std::nullopt;
    return *found;
}

// An empty map counts as not built yet, so while the provider has no policies each call asks it
// again.
const std::map<PolicyType, TextParts>& PoliciesScreenModel::PoliciesContentMap() {
    if (_policiesContentMap.empty()) Rebuild();
    return _policiesContentMap;
}

// Fills a local map and swaps it in last, so an exception on the way leaves the old texts in
// place. Of two policies with one type the later wins. References into the old map do not outlive
// this call.
void PoliciesScreenModel::Rebuild() {
    std::map<PolicyType, TextParts> map;
    for (const auto& policy : _policiesProvider->GetPolicies()) {
        if (!policy) continue;
        foundation::ParagraphTextSplitter splitter(MaxCharactersPerTextPart);
        map[policy->Type()] = splitter.SplitText(policy->Text());
    }
    _policiesContentMap = std::move(map);
}

void PoliciesScreenView::PolicyButton::Initialize() {
    if (auto* button = stateButton.TryGet()) button->OnClicked.Add(this, [this] { OnSelect.Raise(policyType); });
}

void PoliciesScreenView::PolicyButton::Dispose() {
    if (auto* button = stateButton.TryGet()) button->OnClicked.RemoveAll(this);
}

// Subscriptions are made under this as the key, and Hide removes them by the same key. A control
// whose handle is empty is skipped.
void PoliciesScreenView::Show() {
    BaseScreenView::Show();
    for (auto& button : selectionButtons) {
        button->OnSelect.Add(this, [this](PolicyType type) { PolicyClicked(type); });
        button->Initialize();
    }
    if (auto* close = closeButton.TryGet()) close->OnClicked.Add(this, [this] { OnCloseClicked.Raise(); });
    if (auto* text = policiesText.TryGet())
        text->OnTextLinkClicked.Add(this, [this](const tools::TextLinkInfo& link) { OnLinkClicked(link.Id); });
}

void PoliciesScreenView::Hide() {
    BaseScreenView::Hide();
    if (auto* text = policiesText.TryGet()) {
        text->Clear();
        text->OnTextLinkClicked.RemoveAll(this);
    }
    for (auto& button : selectionButtons) {
        button->OnSelect.RemoveAll(this);
        button->Dispose();
    }
    if (auto* close = closeButton.TryGet()) close->OnClicked.RemoveAll(this);
}

void PoliciesScreenView::OnDestroyed() {
    // A pending routine would resume on a destroyed view, so it is cancelled first.
    if (_textRoutine && !_textRoutine->IsDone()) _textRoutine->Cancel();
    for (auto& button : selectionButtons) button->Dispose();
    BaseScreenView::OnDestroyed();
}

// Puts the view into its loading state, with the tabs blocked until SetTextAfterDelay ends. The
// selected type is stored at once, which is what makes PolicyClicked ignore a second tap on the
// same tab.
void PoliciesScreenView::SetPolicy(const TextParts& parts, PolicyType type) {
    _selectedPolicy = type;
    if (auto* scroll = scrollView.TryGet()) scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, 1});
    if (auto* loading = loadingView.TryGet()) loading->SetActive(true);
    if (auto* group = buttonsCanvasGroup.TryGet()) group->interactable = false;
    for (auto& button : selectionButtons)
        if (auto* state = button->stateButton.TryGet())
            state->SetState(button->policyType == type, buttonsStateChangingSpeed, true);
    // Only the latest choice may write the text, so an unfinished routine is cancelled before its
    // replacement starts.
    if (_textRoutine && !_textRoutine->IsDone()) _textRoutine->Cancel();
    _textRoutine = SetTextAfterDelay(parts);
}

// The parts are taken by value: the coroutine outlives the caller's reference, and the model may
// rebuild its map during the delay. Unscaled time keeps the wait independent of the game's time
// scale.
engine::Task<> PoliciesScreenView::SetTextAfterDelay(TextParts parts) {
    co_await engine::DelayUnscaled(TextDelay);
    if (auto* text = policiesText.TryGet()) text->SetText(parts);
    if (auto* loading = loadingView.TryGet()) loading->SetActive(false);
    if (auto* group = buttonsCanvasGroup.TryGet()) group->interactable = true;
}

void PoliciesScreenView::PolicyClicked(PolicyType type) {
    if (type == _selectedPolicy) return;
    OnPolicyClicked.Raise(type);
}

// Policy names are tried before web addresses. The id "TermsOfService" switches the tab, a web
// address is queued in the outbox, and anything else, such as "2", is only logged.
void PoliciesScreenView::OnLinkClicked(const std::string& linkId) {
    // Member names only, never numbers.
    for (auto type : {PolicyType::None, PolicyType::PrivacyPolicy, PolicyType::TermsOfService})
        if (engine::EnumName(type) == linkId) {
            PolicyClicked(type);
            return;
        }
    if (web_view::WebView::IsWebAddress(linkId)) {
        integrations::Outbox("url_opening").Append({{"call", "OpenURL"}, {"url", linkId}});
        return;
    }
    foundation::DevLog::LogError(LogTag, "String \"" + linkId + "\" cannot be converted to PolicyType");
}

PoliciesScreenController::PoliciesScreenController(std::shared_ptr<core::IScreenViewFactory> screenViewFactory,
                                                   engine::Ref<IPoliciesScreenModel> model)
    : _screenViewFactory(std::move(screenViewFactory)), _model(std::move(model)) {}

// The reference points into the model's map and holds until its next rebuild, so pass it on at
// once and do not store it.
const TextParts& PoliciesScreenController::PartsOf(PolicyType type) {
    const auto& map = _model->PoliciesContentMap();
    auto found = map.find(type);
    if (found == map.end()) throw std::logic_error("Policies content map not found for " + engine::EnumName(type));
    return found->second;
}

void PoliciesScreenController::Initialize(const core::ScreenDataPtr& screenData) {
    // No texts or the wrong data are refused before the view is requested. A missing type throws
    // in PartsOf, still before the view is shown or the opening is reported.
    if (_model->PoliciesContentMap().empty()) throw std::logic_error("Policies content map cant be empty");
    if (!std::dynamic_pointer_cast<const PoliciesScreenData>(screenData))
        throw std::invalid_argument("PoliciesScreenController can not be initialized without PoliciesScreenData");
    auto type = Chosen(screenData);
    auto* view = View();
    view->SetPolicy(PartsOf(type), type);
    view->Show();
    Subscribe();
    ReportOpening(screenData, ShowEventKey);
}

void PoliciesScreenController::SetPolicy(PolicyType type) { View()->SetPolicy(PartsOf(type), type); }

void PoliciesScreenController::Complete() {
    if (IsNullView()) return;
    Unsubscribe();
    View()->Hide();
}

IPoliciesScreenView* PoliciesScreenController::CreateView() {
    return _screenViewFactory->Create<IPoliciesScreenView>(core::ScreenType::Policies);
}

// Dropping the old listeners first leaves one of each when the controller is initialized again.
void PoliciesScreenController::Subscribe() {
    Unsubscribe();
    _policyListener = View()->OnPolicyClicked.Add([this](PolicyType type) { SetPolicy(type); });
    _closeListener = View()->OnCloseClicked.Add([this] { Complete(); });
}

void PoliciesScreenController::Unsubscribe() {
    if (!IsNullView()) {
        if (_policyListener != 0) View()->OnPolicyClicked.Remove(_policyListener);
        if (_closeListener != 0) View()->OnCloseClicked.Remove(_closeListener);
    }
    // Zero means no listener. The ids are reset even without a view, so a later view is never
    // asked to remove ids that belonged to an earlier one.
    _policyListener = _closeListener = 0;
}

PoliciesWebViewController::PoliciesWebViewController(engine::Ref<IPoliciesScreenModel> model,
                                                     engine::Ref<core::IScreenController> fallbackController,
                                                     std::shared_ptr<services::device_data::IDeviceData> deviceData)
    : WebViewController(model->PoliciesSettings() ? model->PoliciesSettings()->WebViewUrl : std::string(),
                        std::move(fallbackController)),
      _configuredUrl(Url()),
      _deviceData(std::move(deviceData)) {}

void PoliciesWebViewController::Initialize(const core::ScreenDataPtr& screenData) {
    WebViewController::Initialize(screenData);
    ReportOpening(screenData, ShowEventKey);
}

std::string PoliciesWebViewController::InitializationData(const core::ScreenDataPtr& screenData,
                                                          const std::string& platform) {
    std::string lower = platform;
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The ordered type keeps the keys as written here. TermsOfService on "Android" gives
    // {"selected_policy_type":"terms_of_service","device_platform":"android"}.
    nlohmann::ordered_json data{
        {"selected_policy_type",
         Chosen(screenData) == PolicyType::TermsOfService ? "terms_of_service" : "privacy_policy"},
        {"device_platform", lower}};
    return data.dump();
}

void PoliciesWebViewController::ConfigureUrl() {
    // Starts from the stored address, not from Url(), so repeated calls do not pile up data.
    // Nothing is put between the two, so the configured address must end exactly where the data
    // should begin, for example after "data=".
    SetUrl(_configuredUrl + EscapeUriData(InitializationData(CurrentScreenData(), _deviceData->DevicePlatform())));
}

}  // namespace ui::policies
