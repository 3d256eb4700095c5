/*
 * Chooses from remote settings what a user sees after signing in, and drives that screen until it
 * is done. Two configs are parsed: an ordered list of flows, each with a condition and a view id,
 * and the views those ids name. The coordinator reads both once, in its constructor; its
 * Initialize looks for the first flow whose condition fits and whose view exists, then has a
 * prefab screen or a question sequence built for it. The requests of that controller are raised
 * again as the coordinator's own until Complete ends it.
 */
#include "screens/accounts/sign_in_success.hpp"

#include "core/conditions/condition_converter.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "engine/data/type_registry.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"

#include <set>
#include <stdexcept>

namespace screens::accounts {

namespace {
// A missing member and one of another type both read as empty: {"Id": 5} gives "", not "5" and not
// an exception.
std::string StringField(const nlohmann::ordered_json& json, const char* name) {
    auto found = json.find(name);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void SendSplitTest(const std::shared_ptr<const services::remote_configs::ISplitTest>& test) {
    // The event call takes a list, so the single test is wrapped in one that lives only for the
    // call.
    std::vector<std::shared_ptr<const integrations::ISplitTest>> tests{test};
    integrations::SplitTestsAnalytics::SendSplitTestEvent(&tests);
}
}  // namespace

void from_json(const nlohmann::ordered_json& json, SignInSuccessFlow& flow) {
    flow.Id = StringField(json, "Id");
    flow.ViewId = StringField(json, "ViewId");
    flow.Group = StringField(json, "SplitGroup");
    flow.Name = StringField(json, "SplitName");
    auto condition = json.find("Condition");
    // A missing and a null condition both become a null pointer, which parsing accepts but the
    // coordinator's Initialize refuses. The converter is given text, hence the dump.
    flow.Condition = condition == json.end() || condition->is_null()
                         ? nullptr
                         : core::conditions::ConditionConverter::ReadJson(condition->dump());
}

void from_json(const nlohmann::ordered_json& json, SignInSuccessFlowSettings& settings) {
    settings.Group = StringField(json, "SplitGroup");
    settings.Name = StringField(json, "SplitName");
    // Flows stays unset when the member is missing or not an array, which differs from an empty
    // list. Null entries are kept as null pointers, so code that walks the list must test each
    // one.
    settings.Flows.reset();
    auto flows = json.find("Flows");
    if (flows == json.end() || !flows->is_array()) return;
    settings.Flows.emplace();
    for (const auto& entry : *flows)
        settings.Flows->push_back(
            entry.is_null() ? nullptr : std::make_shared<SignInSuccessFlow>(entry.get<SignInSuccessFlow>()));
}

// Lets a config stored under a flow's own id replace that flow, in the same place, since order
// decides which flow is tried first. With flows A, null, B and a config for B, the list becomes A
// and the new B. If nothing is replaced the list is left untouched, null entries included.
void SignInSuccessFlowSettings::InitializeNestedValues(services::remote_configs::IConfigSource& source) {
    if (!Flows) return;
    std::vector<std::shared_ptr<SignInSuccessFlow>> flows;
    bool replaced = false;
    for (const auto& flow : *Flows) {
        if (!flow) continue;
        // Without an id there is no key to look up, so the flow is logged and kept as it is.
        if (flow->Id.empty()) {
            foundation::DevLog::LogError("", "SignInSuccessFlowSettings: detected sign-in-success flow with empty id");
            flows.push_back(flow);
            continue;
        }
        std::shared_ptr<SignInSuccessFlow> overridden;
        if (source.TryGetConfig(flow->Id, overridden) && overridden) {
            foundation::DevLog::LogMessage("SignInSuccessFlowSettings", "Override flow: " + flow->Id);
            flows.push_back(overridden);
            replaced = true;
        } else {
            flows.push_back(flow);
        }
    }
    if (replaced) Flows = std::move(flows);
}

// The JSON names no class, so the members present decide it: PrefabId makes a prefab view,
// otherwise QuestionsFlows makes a question view, and with neither the entry is refused. If both
// are present, PrefabId wins.
std::shared_ptr<const BaseSignInSuccessView> ReadSignInSuccessView(const nlohmann::ordered_json& json) {
    static const std::set<std::string> Known{"Id", "ViewType", "PrefabId", "QuestionsFlows"};
    // An unknown member is an error, so a misspelt name is reported instead of ignored; a new
    // member must be added to Known as well.
    for (const auto& [name, value] : json.items())
        if (!Known.contains(name))
            throw std::invalid_argument("Could not find member '" + name + "' on BaseSignInSuccessView");
    if (json.contains("PrefabId")) {
        auto view = std::make_shared<SignInSuccessWithPrefabView>();
        view->Id = StringField(json, "Id");
        view->PrefabId = StringField(json, "PrefabId");
        // ViewType may be a name or a number. An unknown name becomes None, which
        // SignInSuccessFactory refuses later; a number is cast without a range check. Without the
        // member the view keeps its default.
        if (auto type = json.find("ViewType"); type != json.end()) {
            if (type->is_string())
                view->ViewType = engine::TryParseEnum<ViewType>(type->get<std::string>()).value_or(ViewType::None);
            else if (type->is_number_integer())
                view->ViewType = static_cast<ViewType>(type->get<int32_t>());
        }
        return view;
    }
    if (json.contains("QuestionsFlows")) {
        auto view = std::make_shared<QuestionSignInSuccessView>();
        view->Id = StringField(json, "Id");
        // The round trip through text turns the ordered_json into the plain nlohmann::json handed
        // to the reader.
        for (const auto& flow : json.at("QuestionsFlows"))
            view->QuestionsFlows.push_back(
                questions::QuestionSettingsReader::ReadFlow(nlohmann::json::parse(flow.dump())));
        return view;
    }
    throw std::invalid_argument("Unable to determine the correct type to deserialize to for BaseSignInSuccessView");
}

void from_json(const nlohmann::ordered_json& json, SignInSuccessViewSettings& settings) {
    settings.Views.clear();
    // Unlike Flows, Views must be present: at() throws without it, and one bad entry fails the
    // whole settings object.
    for (const auto& entry : json.at("Views")) settings.Views.push_back(ReadSignInSuccessView(entry));
}

SignInSuccessScreenData::SignInSuccessScreenData(std::string from, std::shared_ptr<const SignInSuccessFlow> flow,
                                                 std::shared_ptr<const BaseSignInSuccessView> view)
    : ScreenData(std::move(from)), Flow(std::move(flow)), View(std::move(view)) {
    // The members are tested, not the parameters, which have been moved from by now.
    if (!Flow) throw std::invalid_argument("flow");
    if (!View) throw std::invalid_argument("view");
}

void SignInSuccessScreenView::Fields(engine::FieldTable<SignInSuccessScreenView>& t) {
    t.Add("confirmButton", &SignInSuccessScreenView::_confirmButton).Required();
}

// The button is connected for the life of the object, not for each Show, so hiding and showing
// again does not add a second handler.
void SignInSuccessScreenView::OnCreated() {
    BaseScreenView::OnCreated();
    if (auto* button = _confirmButton.TryGet()) button->OnClicked.Add(this, [this] { OnConfirmClicked(); });
}

void SignInSuccessScreenView::OnDestroyed() {
    if (auto* button = _confirmButton.TryGet()) button->OnClicked.RemoveAll(this);
    BaseScreenView::OnDestroyed();
}

// The event goes out with whatever AnalyticsParameters holds, so they must be filled before this
// call, as SignInSuccessScreenController::Initialize does.
void SignInSuccessScreenView::Show() {
    BaseScreenView::Show();
    integrations::Statistic::Send("sign_in_success_screen", AnalyticsParameters);
}

void SignInSuccessWithPersonalizationScreenView::Fields(
    engine::FieldTable<SignInSuccessWithPersonalizationScreenView>& t) {
    t.Inherit<SignInSuccessScreenView>();
    t.Add("personalizationButton", &SignInSuccessWithPersonalizationScreenView::_personalizationButton).Required();
    t.Add("popUpType", &SignInSuccessWithPersonalizationScreenView::_popUpType);
}

void SignInSuccessWithPersonalizationScreenView::OnCreated() {
    SignInSuccessScreenView::OnCreated();
    if (auto* button = _personalizationButton.TryGet())
        button->OnClicked.Add(this, [this] { OnPersonalizationClicked(); });
}

void SignInSuccessWithPersonalizationScreenView::OnDestroyed() {
    if (auto* button = _personalizationButton.TryGet()) button->OnClicked.RemoveAll(this);
    SignInSuccessScreenView::OnDestroyed();
}

// Both buttons send the same "pop_up_click" event with the type from _popUpType; only answer_0
// tells them apart, "get_started" here and "personalized" for the other.
void SignInSuccessWithPersonalizationScreenView::OnConfirmClicked() {
    SignInSuccessScreenView::OnConfirmClicked();
    integrations::Statistic::Send("pop_up_click", {{"type", _popUpType}, {"answer_0", "get_started"}});
}

void SignInSuccessWithPersonalizationScreenView::OnPersonalizationClicked() {
    PersonalizationClicked.Raise();
    integrations::Statistic::Send("pop_up_click", {{"type", _popUpType}, {"answer_0", "personalized"}});
}

SignInSuccessScreenController::SignInSuccessScreenController(
    std::shared_ptr<ui::core::IViewFactory> views, std::string prefabId,
    std::shared_ptr<ui::core::IUIContext> authenticationContext)
    : _views(std::move(views)),
      _prefabId(std::move(prefabId)),
      _authenticationContext(std::move(authenticationContext)) {
    if (!_views) throw std::invalid_argument("views");
    if (!_authenticationContext) throw std::invalid_argument("authenticationContext");
}

SignInSuccessScreenView* SignInSuccessScreenController::CreateView() {
    return _views->Create<SignInSuccessScreenView>(_prefabId);
}

void SignInSuccessScreenController::Initialize(const ui::core::ScreenDataPtr& screenData) {
    // Cleared so that a controller completed before can be opened again; otherwise Complete would
    // return at once.
    _completed = false;
    Subscribe();
    // Set before Show, which sends them. Missing screen data gives an empty origin.
    View()->AnalyticsParameters = {{"from", screenData ? screenData->From() : ""}};
    View()->Show();
}

void SignInSuccessScreenController::Subscribe() {
    // Dropping the old handler first keeps a repeated Subscribe from connecting Complete twice.
    Unsubscribe();
    View()->ConfirmClicked.Add(this, &SignInSuccessScreenController::Complete);
}

void SignInSuccessScreenController::Unsubscribe() {
    if (!IsNullView()) View()->ConfirmClicked.RemoveAll(this);
}

void SignInSuccessScreenController::Complete() {
    if (_completed || IsNullView()) return;
    // Set before the steps below, so that a call coming back here while the view or the context is
    // being hidden does nothing.
    _completed = true;
    Unsubscribe();
    View()->Hide();
    _authenticationContext->HideContext();
}

SignInSuccessFactory::SignInSuccessFactory(std::shared_ptr<ui::core::IViewFactory> views,
                                           std::shared_ptr<ui::core::IUIContext> authenticationContext)
    : _views(std::move(views)), _authenticationContext(std::move(authenticationContext)) {}

// Only a prefab view of type Default can be built. Any other pairing throws, and the coordinator's
// Initialize lets that exception through to its caller.
ui::core::ScreenControllerPtr SignInSuccessFactory::Create(const BaseSignInSuccessWithViewTypeView& view) {
    const auto* withPrefab = dynamic_cast<const SignInSuccessWithPrefabView*>(&view);
    if (view.ViewType != ViewType::Default || !withPrefab)
        throw std::invalid_argument("Unsupported screen type: " + std::string(engine::EnumName(view.ViewType)));
    return engine::New<SignInSuccessScreenController>(_views, withPrefab->PrefabId, _authenticationContext);
}

SignInSuccessScreenCoordinator::SignInSuccessScreenCoordinator(
    services::remote_configs::IConfigsProvider& configs,
    std::shared_ptr<core::condition_checker::IConditionChecker> conditions,
    std::shared_ptr<ISignInSuccessFactory> factory, std::function<ui::core::ScreenControllerPtr()> makeQuestions)
    : _conditions(std::move(conditions)), _factory(std::move(factory)), _makeQuestions(std::move(makeQuestions)) {
    if (!_factory) throw std::invalid_argument("factory");
    // The two configs are useful only together, so an exception while reading either one drops
    // both: if the flows were read and the views then throw, _flows is cleared too. Initialize
    // then logs that there are no settings and shows nothing.
    try {
        std::shared_ptr<SignInSuccessFlowSettings> flows;
        if (configs.TryGetConfig(std::string(SignInSuccessFlowSettings::Key), flows)) _flows = flows;
        std::shared_ptr<SignInSuccessViewSettings> views;
        if (configs.TryGetConfig(std::string(SignInSuccessViewSettings::Key), views)) _views = views;
    } catch (const std::exception&) {
        foundation::DevLog::LogException(foundation::LogTags::UI(), std::current_exception());
        _flows = nullptr;
        _views = nullptr;
    }
}

void SignInSuccessScreenCoordinator::Initialize(const ui::core::ScreenDataPtr& screenData) {
    if (!_flows || !_views || !_flows->Flows) {
        foundation::DevLog::LogMessage(foundation::LogTags::UI(), "SignInSuccessScreenCoordinator: no settings");
        return;
    }
    std::string from = screenData ? screenData->From() : std::string();
    // Flows are tried in list order and the first usable one ends the search. If A's condition
    // does not fit, B names a view that is missing and C passes both tests, C is used, and only
    // C's condition and CounterKey are counted.
    for (const auto& flow : *_flows->Flows) {
        if (!flow) continue;
        // A flow without a condition is a configuration error, not a flow that always fits. It
        // throws only if the search gets as far as that flow.
        if (!flow->Condition) throw std::invalid_argument("The sign-in success flow " + flow->Id + " has no condition");
        // Without a condition checker no flow fits, so nothing is shown.
        if (!_conditions || !_conditions->IsFit(*flow->Condition, true)) continue;
        auto view = std::find_if(_views->Views.begin(), _views->Views.end(),
                                 [&flow](const auto& candidate) { return candidate && candidate->Id == flow->ViewId; });
        if (view == _views->Views.end()) {
            foundation::DevLog::LogError(foundation::LogTags::UI(),
                                         "SignInSuccessScreenCoordinator: view '" + flow->ViewId +
                                             "' referenced by flow '" + flow->Id +
                                             "' not found in SignInSuccessViewSettings, skipping flow");
            continue;
        }
        // Counted only after the view is found, so a flow skipped above leaves its counter
        // unchanged.
        core::conditions::ConditionsCounterRegister::IncreaseCounter(flow->Condition->Id);
        core::conditions::ConditionsCounterRegister::IncreaseCounter(CounterKey);
        auto data = std::make_shared<SignInSuccessScreenData>(from, flow, *view);
        if (const auto* typed = dynamic_cast<const BaseSignInSuccessWithViewTypeView*>(view->get())) {
            _current = _factory->Create(*typed);
            Forward(_current);
            // A prefab screen gets the caller's data unchanged, while the question sequence below
            // gets the new data object with its flow and view.
            _current->Initialize(screenData);
        } else if (dynamic_cast<const QuestionSignInSuccessView*>(view->get()) && _makeQuestions) {
            // A sequence of its own each time: the last one was disposed with its factory.
            _current = _makeQuestions();
            Forward(_current);
            _current->Initialize(data);
        } else {
            // Reached for a view of neither kind, or for a question view when no _makeQuestions
            // was given. The search stops here: later flows are not tried and no split test is
            // sent.
            foundation::DevLog::LogException(foundation::LogTags::UI(),
                                             std::make_exception_ptr(std::invalid_argument(
                                                 "SignInSuccessScreenCoordinator: unsupported view type " +
                                                 std::string(dynamic_cast<const QuestionSignInSuccessView*>(view->get())
                                                                 ? "QuestionSignInSuccessView"
                                                                 : "BaseSignInSuccessView"))));
            return;
        }
        // Sent once the controller is initialized, first for the settings as a whole and then for
        // the chosen flow, as each has a group and name of its own.
        SendSplitTest(_flows);
        SendSplitTest(flow);
        return;
    }
}

// Raises the inner controller's requests as the coordinator's own, so a listener need not know
// which controller is in use. The returned ids are kept for disconnecting later.
void SignInSuccessScreenCoordinator::Forward(const ui::core::ScreenControllerPtr& controller) {
    StopForwarding();
    _requested = controller->ScreenRequested().Add(
        this, [this](engine::EnumKey key, ui::core::ScreenDataPtr data) { _screenRequested.Raise(key, data); });
    _previous = controller->PreviousWindowRequested().Add(
        this, [this](ui::core::ScreenDataPtr data) { _previousWindowRequested.Raise(data); });
}

// An id of 0 means not connected, so a second call removes nothing. The ids belong to _current, so
// this must run before _current is cleared.
void SignInSuccessScreenCoordinator::StopForwarding() {
    if (_current) {
        if (_requested) _current->ScreenRequested().Remove(_requested);
        if (_previous) _current->PreviousWindowRequested().Remove(_previous);
    }
    _requested = _previous = 0;
}

void SignInSuccessScreenCoordinator::Complete() {
    // Disconnected first, so a request raised by the controller while it completes is not passed
    // on.
    StopForwarding();
    if (!_current) return;
    // _current is emptied before the controller is completed, so a nested call finds nothing to
    // do. A controller that already completed itself, as the prefab screen does on confirm,
    // ignores the second Complete and is then disposed.
    auto current = std::move(_current);
    _current = nullptr;
    current->Complete();
    current->Dispose();
}

// Harmless after an explicit Complete, which has already emptied _current.
void SignInSuccessScreenCoordinator::Dispose() { Complete(); }

void RegisterSignInSuccessTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<ViewType>();
    registry.Add<SignInSuccessScreenView>();
    registry.Add<SignInSuccessWithPersonalizationScreenView>();
}

}  // namespace screens::accounts
