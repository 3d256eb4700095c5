/*
 * Runs a survey proposal from its popup to the thank-you note. The adapter shows the popup only
 * when the model has enabled settings and the register holds no answer for their Id. A button
 * click passes through the view's own events to the adapter, which stores the answer, leaves the
 * popup and, on a confirm with a connection, opens the web form. The form ends through ViewClosed
 * or FormEnded, and both bring back _previousOrientation. Mind the names in the adapter: _view is
 * the web form's controller, while View() is the popup.
 */
#include "screens/survey/parents_content_survey.hpp"

#include "core/conditions/survey_register.hpp"
#include "engine/ui/button.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/information/information_screen_data_factory.hpp"
#include "ui/tools/fader.hpp"

#include <stdexcept>

namespace screens::survey {

using core::conditions::SurveyRegister;
using core::conditions::SurveyStatus;
using ui::core::ScreenType;

// An absent field takes its default, but a null Enable, Id or FormUrl counts as a wrong type and
// throws.
void from_json(const nlohmann::ordered_json& json, ParentsContentSurveySettings& settings) {
    settings.Enable = json.value("Enable", false);
    settings.Id = json.value("Id", std::string());
    settings.FormUrl = json.value("FormUrl", std::string());
    // Null is treated like an absent field and leaves FormIds unset. An empty array is different:
    // it gives a set but empty list.
    if (auto ids = json.find("FormIds"); ids != json.end() && !ids->is_null())
        settings.FormIds = ids->get<std::vector<std::string>>();
}

ParentsContentSurveyScreenModel::ParentsContentSurveyScreenModel(services::remote_configs::IConfigsProvider& configs) {
    // _settings stays null when there is no config. Initialize returns on that before it wires the
    // popup, which is why the button handlers use Settings() without testing it.
    configs.TryGetConfig(std::string(ParentsContentSurveySettings::Key), _settings);
}

// ---- The view ----

void ParentsContentSurveyScreenView::Show() {
    BaseScreenView::Show();
    // A second Show without a Hide between would otherwise add a second listener to each button
    // and raise every click twice.
    Unwire();
    if (auto* close = _closeButton.TryGet())
        _listeners.emplace_back(_closeButton, close->Clicked.Add(this, [this] { CloseButtonClicked.Raise(); }));
    if (auto* confirm = _confirmButton.TryGet())
        _listeners.emplace_back(_confirmButton, confirm->Clicked.Add(this, [this] { ConfirmButtonClicked.Raise(); }));
}

void ParentsContentSurveyScreenView::Hide() {
    BaseScreenView::Hide();
    Unwire();
}

void ParentsContentSurveyScreenView::Unwire() {
    // Each listener is stored with the handle it was added through, so it is removed from that
    // same button even if the public handles are reassigned. A button destroyed in the meantime is
    // skipped.
    for (auto& [button, listener] : _listeners)
        if (auto* live = button.TryGet()) live->Clicked.Remove(listener);
    _listeners.clear();
}

// A view can be destroyed without a Hide, and the button listeners capture this, so they must go
// here too.
void ParentsContentSurveyScreenView::OnDestroyed() { Unwire(); }

// ---- The adapter ----

ParentsContentSurveyScreenAdapter::ParentsContentSurveyScreenAdapter(
    SurveyPopupServices services, std::shared_ptr<const ParentsContentSurveyScreenModel> model)
    : _services(std::move(services)), _model(std::move(model)) {
    // makeWebSurvey is not tested because it is optional: Initialize builds a
    // WebSurveyViewController itself when it is empty.
    if (!_model) throw std::invalid_argument("model");
    if (!_services.viewFactory) throw std::invalid_argument("viewFactory");
    if (!_services.localization) throw std::invalid_argument("localization");
    if (!_services.deviceData) throw std::invalid_argument("deviceData");
    if (!_services.connection) throw std::invalid_argument("connection");
}

ParentsContentSurveyScreenView* ParentsContentSurveyScreenAdapter::CreateView() {
    auto* view = _services.viewFactory->Create<ParentsContentSurveyScreenView>(ViewId);
    if (!view) throw std::runtime_error(std::string("No view '") + ViewId + "'");
    return view;
}

// Tolerates missing settings, sent as an empty id, and a missing view, sent as
// ProposalViewType::None.
integrations::EventData ParentsContentSurveyScreenAdapter::GetAnalyticsData() {
    const auto* settings = _model->Settings();
    auto* view = View();
    return {{FlowIdEventParamKey, settings ? settings->Id : std::string()},
            {ViewTypeEventParamKey, engine::EnumName(view ? view->ViewType() : ProposalViewType::None)}};
}

void ParentsContentSurveyScreenAdapter::Initialize(const ui::core::ScreenDataPtr&) {
    const auto* settings = _model->Settings();
    // Either answer, Closed or Completed, differs from None and ends the call here, with nothing
    // created, wired or reported.
    if (!settings || !settings->Enable || SurveyRegister::GetSurveyStatus(settings->Id) != SurveyStatus::None) return;
    // Complete does nothing while this flag is set, so each new showing has to clear it.
    _isCompleted = false;
    // The form's controller is only built here. It starts in OpenForm, after the parent has
    // confirmed.
    if (!_view) {
        if (_services.makeWebSurvey)
            _view = _services.makeWebSurvey(settings->FormUrl);
        else
            _view = engine::New<WebSurveyViewController>("", settings->FormUrl, nullptr, _services.localization,
                                                         _services.deviceData);
    }
    // The adapter listens before Show wires the buttons, so the first click already has a
    // receiver.
    Subscribe();
    View()->Show();
    integrations::Statistic::Send(ProposalShownEventKey, GetAnalyticsData());
}

void ParentsContentSurveyScreenAdapter::Subscribe() {
    auto* view = View();
    // A non-zero _closeListener stands for both listeners, since they are added and cleared
    // together. This makes repeated calls harmless.
    if (!view || _closeListener) return;
    _closeListener = view->CloseButtonClicked.Add([this] { OnCloseButtonClicked(); });
    _confirmListener = view->ConfirmButtonClicked.Add([this] { OnConfirmButtonClicked(); });
}

void ParentsContentSurveyScreenAdapter::Unsubscribe() {
    if (IsNullView()) return;
    auto* view = View();
    if (_closeListener) view->CloseButtonClicked.Remove(_closeListener);
    if (_confirmListener) view->ConfirmButtonClicked.Remove(_confirmListener);
    _closeListener = _confirmListener = 0;
}

void ParentsContentSurveyScreenAdapter::OnCloseButtonClicked() {
    // From here on the status is no longer None, so the check in Initialize fails for this Id.
    SurveyRegister::SetSurveyStatus(_model->Settings()->Id, SurveyStatus::Closed);
    GoBack();
}

// Completed as soon as the parent agrees, before the form is filled in: the proposal never comes
// back, whatever becomes of the form.
void ParentsContentSurveyScreenAdapter::OnConfirmButtonClicked() {
    SurveyRegister::SetSurveyStatus(_model->Settings()->Id, SurveyStatus::Completed);
    // The popup is left before anything else opens. Offline, the requests go out as
    // ProfilesManager and then Information, so the note is not replaced by the profiles screen.
    GoBack();
    if (_services.connection->IsConnectionReachable())
        ShowWebView();
    else
        ShowNoConnection();
}

void ParentsContentSurveyScreenAdapter::GoBack() { RequestScreen(engine::EnumKey(ScreenType::ProfilesManager), ""); }

void ParentsContentSurveyScreenAdapter::ShowNoConnection() {
    RequestScreen(engine::EnumKey(ScreenType::Information),
                  ui::information::InformationScreenDataFactory::CreateNoInternetScreenData(Origin, [] {}));
}

void ParentsContentSurveyScreenAdapter::ShowWebView() {
    // Must be read before the turn, since afterwards it would be Portrait and the way back would
    // be lost. From LandscapeLeft the fader goes up and the form opens in the turn's callback;
    // from Portrait it opens at once, without a fader.
    _previousOrientation = foundation::ScreenUtils::Orientation();
    if (_previousOrientation == WebViewOrientation) {
        OpenForm();
        return;
    }
    ui::tools::Fader::ShowWhiteAsync(FadeSeconds).Forget();
    // The callback may run after this method has returned, so it holds a Ref to the adapter
    // instead of a bare this.
    engine::Ref<ParentsContentSurveyScreenAdapter> self(this);
    foundation::ScreenUtils::SetOrientation(WebViewOrientation, [self] { self->OpenForm(); });
}

void ParentsContentSurveyScreenAdapter::OpenForm() {
    if (!_view) return;
    integrations::Statistic::Send(SurveyStartEventKey, GetAnalyticsData());
    // Both endings are wired before the form's Initialize, so a form that fails to start is heard
    // too. The tests on the ids keep a second opening from wiring them twice.
    if (!_formClosedListener) _formClosedListener = _view->CloseClicked.Add([this] { ViewClosed(); });
    if (!_formEndedListener)
        _formEndedListener = _view->PreviousWindowRequested().Add([this](ui::core::ScreenDataPtr) { FormEnded(); });
    _view->Initialize(std::make_shared<WebSurveyScreenData>("", _model->Settings()->FormIds));
}

void ParentsContentSurveyScreenAdapter::ViewClosed() {
    // This event belongs to the closing path alone; FormEnded sends none.
    integrations::Statistic::Send(SurveyCompletedEventKey, GetAnalyticsData());
    _view->Complete();
    ForgetWebSurvey();
    engine::Ref<ParentsContentSurveyScreenAdapter> self(this);
    // Runs once the screen is back in its old orientation, so the white fader covers the turn. The
    // fader is tested first because a form opened from Portrait never raised it.
    auto thank = [self] {
        if (ui::tools::Fader::IsShown()) ui::tools::Fader::HideAsync(FadeSeconds).Forget();
        self->ThankYouView();
    };
    // With Portrait remembered, nothing has to turn and the thanks follow at once. With
    // LandscapeLeft remembered, the screen is still in Portrait here and turns first.
    if (foundation::ScreenUtils::Orientation() == _previousOrientation) {
        thank();
        return;
    }
    foundation::ScreenUtils::SetOrientation(_previousOrientation, thank);
}

void ParentsContentSurveyScreenAdapter::FormEnded() {
    _view->Complete();
    ForgetWebSurvey();
    // Uses only the static Fader, so unlike the callback in ViewClosed it needs no Ref to the
    // adapter.
    auto back = [] {
        if (ui::tools::Fader::IsShown()) ui::tools::Fader::HideAsync(FadeSeconds).Forget();
    };
    if (foundation::ScreenUtils::Orientation() == _previousOrientation) {
        back();
        return;
    }
    foundation::ScreenUtils::SetOrientation(_previousOrientation, back);
}

void ParentsContentSurveyScreenAdapter::ThankYouView() { ShowThankYouNote(*_services.viewFactory, _thankYouView); }

// Clearing the ids lets OpenForm wire the events again and makes a repeated call do nothing.
void ParentsContentSurveyScreenAdapter::ForgetWebSurvey() {
    if (_view && _formClosedListener) _view->CloseClicked.Remove(_formClosedListener);
    if (_view && _formEndedListener) _view->PreviousWindowRequested().Remove(_formEndedListener);
    _formClosedListener = _formEndedListener = 0;
}

void ParentsContentSurveyScreenAdapter::Complete() {
    if (_isCompleted) return;
    _isCompleted = true;
    if (_view) {
        // The listeners go before the controller is disposed, so an event raised during disposal
        // cannot start a turn or the thanks.
        ForgetWebSurvey();
        _view->Dispose();
    }
    if (!IsNullView()) {
        Unsubscribe();
        View()->Hide();
    }
}

void ParentsContentSurveyScreenAdapter::Dispose() {
    ScreenController::Dispose();
    // Does not look at _isCompleted: the form's listeners and controller are released whether or
    // not Complete ran before.
    if (_view) {
        ForgetWebSurvey();
        _view->Dispose();
    }
}

}  // namespace screens::survey
