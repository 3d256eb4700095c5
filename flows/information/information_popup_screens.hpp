#pragma once
// A screen of a template flow that is the app's information popup: it opens the popup with its
// header, message and buttons, and reports the button pressed as one of the screen's endings. Also
// the popup's analytics, and the auto-closing popup with one message for any service of a flow.

#include "core/formatting/format_parameters_provider.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "flows/screens/screen_controller_installer.hpp"
#include "ui/core/ui_context.hpp"
#include "ui/information/information_screen_data.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace flows::information {

using screens::ScreenEvent;

struct ButtonEventConfig {
    ui::information::AnswerType _answerType = ui::information::AnswerType::None;
    std::string _textKey;
    // Closed, Revoked and Completed end the screen so; None and Shown raise nothing.
    ScreenEvent _triggersEvent = ScreenEvent::None;
};

// The popup lives on the UI context's stack; this screen only opens it and reports its answer.
class ActionInformationPopupScreenController final : public screens::IScreenController {
public:
    using Contracts = engine::ContractList<screens::IScreenController>;
    struct Setup {
        std::string headerKey;
        std::string messageKey;
        std::vector<ButtonEventConfig> buttons;
        bool isOverlay = false;
    };
    void Construct(std::shared_ptr<ui::core::IUIContext> uiContext, Setup setup,
                   std::shared_ptr<::core::formatting::IFormatParametersProvider> formatParametersProvider);

    bool IsOverlay() const override { return _setup.isOverlay; }
    // Opens the information popup, then raises Shown.
    void Show() override;
    void Hide() override {}
    void Complete() override { Completed.Raise(); }
    void Revoke() override { Revoked.Raise(); }
    void Close() override { Closed.Raise(); }
    void Dispose() override {}

private:
    void Raise(ScreenEvent screenEvent);

    std::shared_ptr<ui::core::IUIContext> _uiContext;
    Setup _setup;
    std::shared_ptr<::core::formatting::IFormatParametersProvider> _formatParametersProvider;
};

class ActionInformationPopupScreenControllerInstaller final : public BridgeLayerInstaller,
                                                              public screens::IScreenControllerInstaller {
public:
    std::string _messageKey;
    std::string _headerKey;
    bool _isOverlay = false;
    std::vector<ButtonEventConfig> _buttons;

    std::string Label() const override { return _messageKey; }

protected:
    void InstallLayerBindings() override;
};

// "information_pop_up" when shown, "pop_up_click" with the answer mapped to the ending.
class ActionInformationPopupAnalyticsHandler final : public engine::Object,
                                                     public engine::IInitializable,
                                                     public engine::IDisposable {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;
    struct Labels {
        std::string from;
        std::string type;
        std::string message;
        std::map<ScreenEvent, std::string> eventToAnswer;
    };
    // Throws std::invalid_argument "screenController".
    void Construct(engine::Ref<screens::IScreenController> screenController, Labels labels);
    void Initialize() override;
    void Dispose() override;

private:
    void OnEnded(ScreenEvent screenEvent);

    engine::Ref<screens::IScreenController> _screenController;
    Labels _labels;
    std::vector<engine::ListenerId> _listeners;
};

struct ScreenEventAnswerEntry {
    ScreenEvent _event = ScreenEvent::None;
    std::string _answer;
};

class ActionInformationPopupAnalyticsInstaller final : public BridgeInstaller {
public:
    std::string _type;
    std::string _message;
    std::string _from;
    // A later entry for the same event replaces an earlier one.
    std::vector<ScreenEventAnswerEntry> _answers;

protected:
    void InstallBindings() override;
};

class IInformationPopupInvoker : public virtual engine::Object {
public:
    virtual void Invoke() = 0;
};

class AutoInformationPopupInvoker final : public IInformationPopupInvoker {
public:
    using Contracts = engine::ContractList<IInformationPopupInvoker>;
    void Construct(std::shared_ptr<ui::core::IUIContext> uiContext, std::string localizationKey,
                   std::shared_ptr<::core::formatting::IFormatParametersProvider> formatParametersProvider);
    // Opens the auto-closing popup with the message.
    void Invoke() override;

private:
    std::shared_ptr<ui::core::IUIContext> _uiContext;
    std::string _localizationKey;
    std::shared_ptr<::core::formatting::IFormatParametersProvider> _formatParametersProvider;
};

class AutoInformationPopupInstaller final : public BridgeInstaller {
public:
    std::string _localizationKey;

protected:
    void InstallBindings() override;
};

}  // namespace flows::information
