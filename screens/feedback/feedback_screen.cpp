/*
 * Runs the feedback form from opening to leaving. The view turns control events into its own
 * events. The controller keeps the typed e-mail and message with their validity, decides when send
 * is available, and asks for the next screen. The model supplies the signed-in user and creates
 * the sender on first use. Initialize must come before the other steps, because it sets the screen
 * data that Send and Close read, and Complete ends the showing. The parents' zone variant wraps
 * both calls with its tab bar and changes where closing and the thank-you screen lead.
 */
#include "screens/feedback/feedback_screen.hpp"

#include "screens/feedback/delete_feedback_screen.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "foundation/app_state/validators.hpp"
#include "foundation/common/string_extensions.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/analytics/statistic.hpp"
#include "menu/game_selection/menu_screen_data.hpp"
#include "screens/parent_zone/parent_zone_tabs.hpp"
#include "ui/information/information_screen_data_factory.hpp"
#include "ui/inputs/text_input_views.hpp"
#include "ui/shared_screens/we_will_contact_you_soon.hpp"
#include "ui/tools/localized_text.hpp"

#include <stdexcept>

namespace screens::feedback {
namespace {

using ui::core::ScreenType;
using Factory = ui::information::InformationScreenDataFactory;

// The feedback sender's settings record, read the way the sender reads it.
const services::remote_configs::ConfigType& FeedbackSettingsType() {
    // A function-local static is built once, on the first call, and the returned reference stays
    // valid for the rest of the program.
    static const services::remote_configs::ConfigType type{
        typeid(integrations::FeedbackSettings),
        "FeedbackSettings",
        [](const services::remote_configs::ConfigJson& json) -> std::shared_ptr<void> {
            // A JSON null becomes a null pointer, which FeedbackModel::Feedback treats the same as
            // a missing record.
            if (json.is_null()) return nullptr;
            return std::make_shared<integrations::FeedbackSettings>(
                integrations::FeedbackSettings::FromJson(json.dump()));
        },
        {}};
    return type;
}

// The user, its data or the e-mail may each be absent, and any of these gives an empty string.
// Callers therefore need only one test for "no account e-mail".
std::string AccountEmail(const IFeedbackModel& model) {
    auto user = model.User();
    return user && user->Data() && user->Data()->Email ? *user->Data()->Email : std::string();
}

}  // namespace

void FeedbackScreenView::Fields(engine::FieldTable<FeedbackScreenView>& t) {
    t.Add("messageInput", &FeedbackScreenView::_messageInput);
    t.Add("emailInput", &FeedbackScreenView::_emailInput);
    t.Add("sendButton", &FeedbackScreenView::_sendButton);
    t.Add("closeButton", &FeedbackScreenView::_closeButton);
}

void FeedbackScreenView::OnCreated() {
    BaseScreenView::OnCreated();
    // Controls the template leaves out are skipped. Each listener is added under this view as
    // owner, which is what lets OnDestroyed take it off with RemoveAll(this).
    if (auto* send = _sendButton.TryGet()) send->Clicked.Add(this, [this] { OnFeedbackSendClicked.Raise(); });
    if (auto* close = _closeButton.TryGet()) close->Clicked.Add(this, [this] { OnCloseClicked.Raise(); });
    if (auto* email = _emailInput.TryGet())
        email->InputCompleted.Add(this, [this](const std::string& text) { OnEmailChanged.Raise(text); });
    if (auto* message = _messageInput.TryGet())
        message->ValueChanged.Add(this, [this](const std::string& text) { OnMessageChanged.Raise(text); });
}

// The lambdas capture this view, so they are removed before the base class is torn down. The
// handles are tried again because a control may already be gone.
void FeedbackScreenView::OnDestroyed() {
    if (auto* send = _sendButton.TryGet()) send->Clicked.RemoveAll(this);
    if (auto* close = _closeButton.TryGet()) close->Clicked.RemoveAll(this);
    if (auto* email = _emailInput.TryGet()) email->InputCompleted.RemoveAll(this);
    if (auto* message = _messageInput.TryGet()) message->ValueChanged.RemoveAll(this);
    BaseScreenView::OnDestroyed();
}

void FeedbackScreenView::SetEmail(const std::string& text) {
    if (auto* email = _emailInput.TryGet()) email->SetText(text);
}

void FeedbackScreenView::SetEmailValidated(bool valid) {
    if (auto* email = _emailInput.TryGet()) email->SetValidationState(valid);
}

void FeedbackScreenView::SetSendButtonAvailability(bool available) {
    if (auto* send = _sendButton.TryGet()) send->SetInteractable(available);
}

void FeedbackScreenView::ResetView() {
    // Set without notifying, because Complete resets the view while the controller is still
    // subscribed. A notification would reach MessageChanged and run Refresh on a form that is
    // being closed.
    if (auto* message = _messageInput.TryGet()) message->SetTextWithoutNotify("");
    if (auto* email = _emailInput.TryGet()) email->Reset();
    SetSendButtonAvailability(false);
}

FeedbackModel::FeedbackModel(std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
                             std::shared_ptr<services::device_data::IDeviceData> deviceData,
                             engine::Ref<integrations::IAuthenticationService> authentication)
    : _configs(std::move(configs)), _deviceData(std::move(deviceData)), _authentication(std::move(authentication)) {
    // The parameters have been moved from by now, so the members are checked. The authentication
    // service is left unchecked because User() returns null without it.
    if (!_configs) throw std::invalid_argument("configs");
    if (!_deviceData) throw std::invalid_argument("deviceData");
}

std::shared_ptr<const integrations::User> FeedbackModel::User() const {
    return _authentication ? _authentication->CurrentUser() : nullptr;
}

// The endpoint is read once, at the first successful call, and this model then keeps that sender.
// If the settings are missing, _feedback stays empty, so the next call looks them up again.
// SendAsync calls this inside its try block, so the user sees the general error popup and not a
// crash.
integrations::IFeedback& FeedbackModel::Feedback() {
    if (!_feedback) {
        // The static cast relies on the parser in FeedbackSettingsType producing exactly this
        // type; the two must be changed together.
        auto settings = std::static_pointer_cast<const integrations::FeedbackSettings>(
            _configs->TryGetConfigValue("FeedbackSettings", FeedbackSettingsType()));
        if (!settings) throw std::runtime_error("There is no config for key FeedbackSettings");
        _feedback = engine::New<integrations::Feedback>(_deviceData, settings->Endpoint);
    }
    return *_feedback;
}

FeedbackScreenController::FeedbackScreenController(std::shared_ptr<ui::core::IScreenViewFactory> viewFactory,
                                                   std::shared_ptr<IFeedbackModel> model,
                                                   engine::Ref<services::web::IConnectionChecker> connection,
                                                   std::shared_ptr<services::localization::ILocalizationSystem> texts)
    : _viewFactory(std::move(viewFactory)),
      _texts(std::move(texts)),
      _model(std::move(model)),
      _connection(std::move(connection)) {
    if (!_viewFactory) throw std::invalid_argument("viewFactory");
    if (!_model) throw std::invalid_argument("model");
    if (!_connection) throw std::invalid_argument("connection");
}

FeedbackScreenView* FeedbackScreenController::CreateView() {
    auto* view = _viewFactory->Create<FeedbackScreenView>(ScreenKey());
    // A template's labels know no texts of their own: they show the app's, in its language.
    if (view && _texts)
        for (auto* label : view->Owner().GetComponentsInChildren<ui::tools::LocalizedText>(true))
            if (!label->IsConstructed()) label->Construct(_texts);
    return view;
}

// Used when the opening data is null or of another type. Closing and the thank-you screen both
// lead to game selection, and the origin is kept if one was given. ScreenKey() is virtual, so the
// name passed on is that of the actual screen.
std::shared_ptr<const ui::core::FeedbackScreenData> FeedbackScreenController::DefaultData(
    const ui::core::ScreenDataPtr& given) const {
    return std::make_shared<ui::core::FeedbackScreenData>(
        given ? given->From() : std::string(), ScreenType::Information, ScreenType::GameSelection,
        ScreenType::WeWillContactYouSoon,
        std::make_shared<ui::shared_screens::WeWillContactYouSoonScreenData>(
            engine::EnumName(ScreenKey()), ScreenType::GameSelection,
            ui::shared_screens::WeWillContactYouSoonCloseButtonType::Home));
}

void FeedbackScreenController::Initialize(const ui::core::ScreenDataPtr& screenData) {
    // Marks a new opening, so that a send started in an earlier one can tell that its result is
    // out of date.
    ++_opening;
    _screenData = std::dynamic_pointer_cast<const ui::core::FeedbackScreenData>(screenData);
    if (!_screenData) _screenData = DefaultData(screenData);
    _email = AccountEmail(*_model);
    // The account's e-mail counts as valid without passing through the validator, which runs only
    // on what the user edits.
    _emailValid = !_email.empty();
    _message.clear();
    _messageValid = false;
    _transitionScreenKey = _screenData->TransitionKey;
    auto* view = View();
    view->SetEmail(_email);
    // An untouched field shows no error even when it is empty and _emailValid is false. The real
    // state appears with the first Refresh.
    view->SetEmailValidated(true);
    view->Show();
    // The message is empty at this point, so send starts unavailable even with an account's e-mail
    // filled in.
    view->SetSendButtonAvailability(false);
    Subscribe();
    // The event carries the origin, so an opening without data reports nothing.
    if (screenData) integrations::Statistic::Send("feedback_screen", {{"from", screenData->From()}});
}

void FeedbackScreenController::Subscribe() {
    // Opening again without a Complete between would otherwise add a second set of listeners, and
    // one tap would call Send twice.
    Unsubscribe();
    auto* view = View();
    if (!view) return;
    // Unsubscribe removes these by position, so the order here must match the indexes 0 to 3
    // there.
    _viewListeners = {view->OnFeedbackSendClicked.Add([this] { Send(); }),
                      view->OnEmailChanged.Add([this](const std::string& email) { EmailChanged(email); }),
                      view->OnMessageChanged.Add([this](const std::string& message) { MessageChanged(message); }),
                      view->OnCloseClicked.Add([this] { Close(); })};
}

void FeedbackScreenController::Unsubscribe() {
    // The list holds either nothing or four ids. With the view gone there is nothing to detach
    // from, and the ids are just dropped. IsNullView is asked first because View() is also the
    // call that makes the view.
    if (_viewListeners.size() == 4 && !IsNullView()) {
        auto* view = View();
        view->OnFeedbackSendClicked.Remove(_viewListeners[0]);
        view->OnEmailChanged.Remove(_viewListeners[1]);
        view->OnMessageChanged.Remove(_viewListeners[2]);
        view->OnCloseClicked.Remove(_viewListeners[3]);
    }
    _viewListeners.clear();
}

void FeedbackScreenController::EmailChanged(const std::string& email) {
    _email = email;
    _emailValid = foundation::EmailValidator::Validate(email);
    Refresh();
}

void FeedbackScreenController::MessageChanged(const std::string& message) {
    _message = message;
    // A message of spaces alone does not count, though _message keeps the text exactly as typed.
    _messageValid = !foundation::StringExtensions::IsNullOrWhiteSpace(message);
    Refresh();
}

// Either edit updates both marks. With no account e-mail, typing "Hi" marks the empty address as
// invalid and send stays off; once a valid address is completed, both flags are true and send
// turns on.
void FeedbackScreenController::Refresh() {
    auto* view = View();
    view->SetEmailValidated(_emailValid);
    view->SetSendButtonAvailability(_emailValid && _messageValid);
}

void FeedbackScreenController::Send() {
    std::string from = engine::EnumName(ScreenKey());
    // Without a connection only the popup is requested. The texts and the button stay as they are,
    // so the user can tap send again.
    if (!_connection->IsConnectionReachable()) {
        RequestScreen(_screenData->InformationPopupKey, Factory::CreateNoInternetScreenData(from, {}));
        return;
    }
    View()->SetSendButtonAvailability(false);
    SendAsync(_email, _message).Forget();
}

// The texts are taken by value because the coroutine outlives the call in Send, and the members
// may change while it waits.
engine::Task<> FeedbackScreenController::SendAsync(std::string email, std::string message) {
    // Both are copied before the wait, since a later Initialize replaces the members.
    int opening = _opening;
    auto data = _screenData;
    services::web::WebResponse response;
    try {
        response = co_await _model->Feedback().SendMailAsync(email, message);
    } catch (const engine::TaskCancelledError&) {
        // Cancelling is not a failed send, so it is passed on and shows no popup.
        throw;
    } catch (const std::exception&) {
        // A send that could not be made is the generic error, and Send can be tapped again.
        foundation::DevLog::LogException(foundation::LogTags::UI(), std::current_exception());
    }
    // If the form was opened again during the wait, for example as opening 2 after a send from
    // opening 1, the late answer must not move the user or touch the new form.
    if (opening != _opening) co_return;
    // Only status 200 is a success. An empty response, as left by a caught exception, and any
    // other status, such as 204 or 500, end in the error popup.
    if (response && response->StatusCode() == 200) {
        integrations::Statistic::Send("feedback_sent", {{"from", data->From()}, {"email", email}, {"text", message}});
        RequestScreen(data->ScreenToOpenAfterSend, data->ScreenToOpenData);
        co_return;
    }
    RequestScreen(data->InformationPopupKey, Factory::CreateSomethingWentWrongData(engine::EnumName(ScreenKey()), {}));
    // The view may have gone during the wait, so it is checked before the button is turned back
    // on.
    if (!IsNullView()) View()->SetSendButtonAvailability(true);
}

void FeedbackScreenController::Close() {
    std::string account = AccountEmail(*_model);
    // Decides whether leaving would lose anything. A blank message does not count, nor does an
    // e-mail that is empty or still the account's. So a message of two spaces with the account's
    // e-mail closes at once, while one typed word or a different address asks first.
    bool changed = !foundation::StringExtensions::IsNullOrWhiteSpace(_message) ||
                   (!foundation::StringExtensions::IsNullOrWhiteSpace(_email) && _email != account);
    if (!changed) {
        Leave();
        return;
    }
    // The popup may outlive this controller, so its callback holds a handle and does nothing once
    // the controller is gone.
    engine::Handle<FeedbackScreenController> self(this);
    RequestScreen(_screenData->InformationPopupKey, Factory::CreateDiscardFeedbackScreenData(
                                                        [self] {
                                                            if (auto* live = self.TryGet()) live->Leave();
                                                        },
                                                        {}));
}

void FeedbackScreenController::Leave() {
    // Complete clears the key, so confirming the discard popup after the form has ended requests
    // nothing.
    if (!_transitionScreenKey) return;
    RequestScreen(*_transitionScreenKey, std::make_shared<ui::core::ScreenData>(engine::EnumName(ScreenKey())));
}

void FeedbackScreenController::Complete() {
    // Cleared before the check for a view, so leaving is switched off even when no view exists.
    // The typed texts stay in the members until the next Initialize overwrites them.
    _transitionScreenKey.reset();
    if (IsNullView()) return;
    auto* view = View();
    view->Hide();
    view->ResetView();
    Unsubscribe();
}

ParentZoneFeedbackScreenController::ParentZoneFeedbackScreenController(
    engine::Ref<parent_zone::ParentZoneTabController> tabs, std::shared_ptr<ui::core::IScreenViewFactory> viewFactory,
    std::shared_ptr<IFeedbackModel> model, engine::Ref<services::web::IConnectionChecker> connection,
    std::shared_ptr<services::localization::ILocalizationSystem> texts)
    : FeedbackScreenController(std::move(viewFactory), std::move(model), std::move(connection), std::move(texts)),
      _tabs(std::move(tabs)) {
    // The base constructor has run its own checks by now, so a missing view factory, model or
    // connection is reported before missing tabs.
    if (!_tabs) throw std::invalid_argument("parentZoneTabController");
}

// Closing the tab's form leads where the zone closes to; the note after sending comes back here.
std::shared_ptr<const ui::core::FeedbackScreenData> ParentZoneFeedbackScreenController::DefaultData(
    const ui::core::ScreenDataPtr& given) const {
    auto zone = std::dynamic_pointer_cast<const menu::ParentZoneScreenData>(given);
    // The zone's own data names the screen to close to; with other data or none, closing goes to
    // game selection.
    ScreenType close = zone ? zone->ScreenTypeWhenClose() : ScreenType::GameSelection;
    return std::make_shared<ui::core::FeedbackScreenData>(
        given ? given->From() : std::string(), ScreenType::Information, close, ScreenType::WeWillContactYouSoon,
        std::make_shared<ui::shared_screens::WeWillContactYouSoonScreenData>(
            "Feedback", ScreenType::Feedback, ui::shared_screens::WeWillContactYouSoonCloseButtonType::Close));
}

void ParentZoneFeedbackScreenController::Initialize(const ui::core::ScreenDataPtr& screenData) {
    // The view first, so that the bar, made after it, lies over it.
    View();
    // The bar gets the data as it was given, before the base class replaces anything that is not
    // FeedbackScreenData with its default.
    _tabs->Show(parent_zone::TabType::Feedback, screenData);
    FeedbackScreenController::Initialize(screenData);
}

void ParentZoneFeedbackScreenController::Complete() {
    _tabs->Hide();
    FeedbackScreenController::Complete();
}

// Also registers the types of the delete question, so one call covers both screens.
void RegisterFeedbackTypes(engine::TypeRegistry& registry) {
    registry.Add<FeedbackScreenView>("FeedbackScreenView");
    RegisterDeleteFeedbackTypes(registry);
}

}  // namespace screens::feedback
