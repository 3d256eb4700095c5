#include "flows/information/information_popup_screens.hpp"

#include "integrations/analytics/statistic.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/information/information_screen_data_factory.hpp"

#include <stdexcept>

namespace flows::information {

namespace {
ui::information::Formatters FormattersOf(::core::formatting::IFormatParametersProvider* provider) {
    if (!provider) return std::nullopt;
    std::vector<foundation::FormatArgument> values;
    for (const auto& parameter : provider->GetParameters()) values.emplace_back(parameter.value_or(""));
    return values;
}
}  // namespace

void ActionInformationPopupScreenController::Construct(
    std::shared_ptr<ui::core::IUIContext> uiContext, Setup setup,
    std::shared_ptr<::core::formatting::IFormatParametersProvider> formatParametersProvider) {
    if (!uiContext) throw std::invalid_argument("uiContext");
    _uiContext = std::move(uiContext);
    _setup = std::move(setup);
    _formatParametersProvider = std::move(formatParametersProvider);
}

void ActionInformationPopupScreenController::Raise(ScreenEvent screenEvent) {
    switch (screenEvent) {
        case ScreenEvent::Closed:
            Closed.Raise();
            break;
        case ScreenEvent::Revoked:
            Revoked.Raise();
            break;
        case ScreenEvent::Completed:
            Completed.Raise();
            break;
        default:
            break;
    }
}

void ActionInformationPopupScreenController::Show() {
    std::vector<ui::information::ButtonAction> buttons;
    engine::Handle<ActionInformationPopupScreenController> self(this);
    for (const auto& config : _setup.buttons)
        buttons.emplace_back(
            config._answerType,
            [self, event = config._triggersEvent] {
                if (auto* screen = self.TryGet()) screen->Raise(event);
            },
            config._textKey);
    auto data = std::make_shared<ui::information::InformationScreenData>(
        std::string(ui::information::InformationScreenDataFactory::DefaultCustomActionViewId),
        ui::information::ViewType::CustomAction, std::move(buttons), _setup.headerKey, _setup.messageKey,
        FormattersOf(_formatParametersProvider.get()), std::nullopt, "", 0.0f);
    _uiContext->ShowScreen(ui::core::ScreenType::Information, data);
    Shown.Raise();
}

void ActionInformationPopupScreenControllerInstaller::InstallLayerBindings() {
    LayerContainer->BindInterfacesTo<ActionInformationPopupScreenController>().AsCached().NonLazy().WithArguments(
        ActionInformationPopupScreenController::Setup{_headerKey, _messageKey, _buttons, _isOverlay});
    RootContainer()
        .Bind<screens::IScreenController>()
        .FromMethod(
            [layer = LayerContainer](engine::Container&) { return layer->Resolve<screens::IScreenController>(); })
        .AsCached();
}

void ActionInformationPopupAnalyticsHandler::Construct(engine::Ref<screens::IScreenController> screenController,
                                                       Labels labels) {
    if (!screenController) throw std::invalid_argument("screenController");
    _screenController = std::move(screenController);
    _labels = std::move(labels);
}

void ActionInformationPopupAnalyticsHandler::Initialize() {
    _listeners.push_back(_screenController->Shown.Add(this, [this] {
        integrations::EventData data = {{"type", _labels.type}, {"message", _labels.message}};
        if (!_labels.from.empty()) data["from"] = _labels.from;
        integrations::Statistic::Send("information_pop_up", data);
    }));
    _listeners.push_back(_screenController->Completed.Add(this, [this] { OnEnded(ScreenEvent::Completed); }));
    _listeners.push_back(_screenController->Closed.Add(this, [this] { OnEnded(ScreenEvent::Closed); }));
    _listeners.push_back(_screenController->Revoked.Add(this, [this] { OnEnded(ScreenEvent::Revoked); }));
}

void ActionInformationPopupAnalyticsHandler::OnEnded(ScreenEvent screenEvent) {
    auto found = _labels.eventToAnswer.find(screenEvent);
    if (found == _labels.eventToAnswer.end()) return;
    integrations::Statistic::Send("pop_up_click", {{"type", _labels.type}, {"answer_0", found->second}});
}

void ActionInformationPopupAnalyticsHandler::Dispose() {
    if (_listeners.size() == 4) {
        _screenController->Shown.Remove(_listeners[0]);
        _screenController->Completed.Remove(_listeners[1]);
        _screenController->Closed.Remove(_listeners[2]);
        _screenController->Revoked.Remove(_listeners[3]);
    }
    _listeners.clear();
}

void ActionInformationPopupAnalyticsInstaller::InstallBindings() {
    ActionInformationPopupAnalyticsHandler::Labels labels{_from, _type, _message, {}};
    for (const auto& entry : _answers) labels.eventToAnswer[entry._event] = entry._answer;
    RootContainer().BindInterfacesTo<ActionInformationPopupAnalyticsHandler>().AsCached().NonLazy().WithArguments(
        std::move(labels));
}

void AutoInformationPopupInvoker::Construct(
    std::shared_ptr<ui::core::IUIContext> uiContext, std::string localizationKey,
    std::shared_ptr<::core::formatting::IFormatParametersProvider> formatParametersProvider) {
    if (!uiContext) throw std::invalid_argument("uiContext");
    _uiContext = std::move(uiContext);
    _localizationKey = std::move(localizationKey);
    _formatParametersProvider = std::move(formatParametersProvider);
}

void AutoInformationPopupInvoker::Invoke() {
    _uiContext->ShowScreen(ui::core::ScreenType::Information,
                           ui::information::InformationScreenDataFactory::CreateInformationAutoData(
                               _localizationKey, FormattersOf(_formatParametersProvider.get())));
}

void AutoInformationPopupInstaller::InstallBindings() {
    RootContainer().BindInterfacesAndSelfTo<AutoInformationPopupInvoker>().AsSingle().WithArguments(_localizationKey);
}

}  // namespace flows::information
