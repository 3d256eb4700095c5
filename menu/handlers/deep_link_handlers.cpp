#include "menu/handlers/deep_link_handlers.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "menu/entry/menu_scene.hpp"
#include "menu/entry/menu_ui_contexts.hpp"
#include "menu/game_selection/menu_screen_data.hpp"

#include <charconv>

namespace menu::handlers {

using foundation::DevLog;
using foundation::LogTags;
using ui::core::ScreenType;

void BaseDeepLinkHandler::RegisterUIContext(std::shared_ptr<ui::core::IUIContext> mainUIContext,
                                            std::shared_ptr<ui::core::IUIContext> authenticationUIContext) {
    MainUIContext = std::move(mainUIContext);
    AuthenticationContext = std::move(authenticationUIContext);
}

void BaseDeepLinkHandler::UnregisterUIContext() {
    MainUIContext.reset();
    AuthenticationContext.reset();
}

bool BaseDeepLinkHandler::TryUseLogic(integrations::IDeeplinkParameterListener& listener) {
    if (!AuthenticationContext) {
        DevLog::LogWarning(LogTags::DeepLinking(), "AuthenticationContext is null");
        return false;
    }
    if (!MainUIContext) {
        DevLog::LogWarning(LogTags::DeepLinking(), "UIContext is null");
        return false;
    }
    return listener.ParameterName() == ParameterName && !listener.Parameter().empty();
}

std::string BaseDeepLinkHandler::CurrentWindowName() const {
    auto key = MainUIContext ? MainUIContext->CurrentWindowKey() : std::nullopt;
    return key ? key->Name() : std::string();
}

namespace {

void ShowSignIn(ui::core::IUIContext& authentication, std::string origin,
                integrations::IDeeplinkParameterListener& listener) {
    authentication.ShowScreen(ScreenType::SignIn,
                              std::make_shared<SignInScreenData>(std::move(origin), true, false, false, &listener));
}

}  // namespace

bool SignInWithTokenDeepLinkHandler::TryUseLogic(integrations::IDeeplinkParameterListener& listener) {
    if (!BaseDeepLinkHandler::TryUseLogic(listener)) return false;
    ShowSignIn(*AuthenticationContext, CurrentWindowName(), listener);
    return true;
}

bool SingInWithHashedEmailDeepLinkHandler::TryUseLogic(integrations::IDeeplinkParameterListener& listener) {
    if (!BaseDeepLinkHandler::TryUseLogic(listener)) return false;
    ShowSignIn(*AuthenticationContext, CurrentWindowName(), listener);
    return true;
}

bool ResetPasswordDeepLinkHandler::TryUseLogic(integrations::IDeeplinkParameterListener& listener) {
    if (!BaseDeepLinkHandler::TryUseLogic(listener)) return false;
    AuthenticationContext->ShowScreen(ScreenType::ResetPassword,
                                      std::make_shared<ResetPasswordScreenData>(CurrentWindowName(), true, &listener));
    return true;
}

std::optional<ScreenType> ParseScreenType(const std::string& text) {
    if (auto named = engine::TryParseEnum<ScreenType>(text)) return named;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    if (!engine::TableOfEnum<ScreenType>().FindName(value)) return std::nullopt;
    return static_cast<ScreenType>(value);
}

ScreenOpenDeepLinkHandler::ScreenOpenDeepLinkHandler(std::string parameterName, ScreenAvailability available)
    : BaseDeepLinkHandler(std::move(parameterName)), _available(std::move(available)) {
    if (!_available)
        _available = [](const ui::core::IUIContext& context, ScreenType screen) {
            const auto* menu = dynamic_cast<const entry::MenuContextBase*>(&context);
            return menu && menu->HasScreen(screen);
        };
}

bool ScreenOpenDeepLinkHandler::TryUseLogic(integrations::IDeeplinkParameterListener& listener) {
    if (!BaseDeepLinkHandler::TryUseLogic(listener)) return false;
    auto screen = ParseScreenType(listener.Parameter());
    if (!screen) {
        DevLog::LogWarning(LogTags::DeepLinking(), "Can`t parse: " + listener.Parameter() + " to type: ScreenType");
        return false;
    }
    listener.ResetReceived();
    if (foundation::ScreenUtils::Orientation() == foundation::ScreenOrientation::Portrait) return false;
    if (!_available(*MainUIContext, *screen)) {
        DevLog::LogWarning(LogTags::DeepLinking(), "The link names the screen " + engine::EnumName(*screen) +
                                                       ", which the menu does not offer");
        return false;
    }
    AuthenticationContext->HideContext();
    auto data = std::make_shared<ui::core::ScreenData>(std::string(From));
    if (!IsBehindParentalGate(*screen)) {
        MainUIContext->ShowScreen(*screen, data);
        return true;
    }
    if (!_available(*MainUIContext, ScreenType::ParentalGate)) {
        DevLog::LogWarning(LogTags::DeepLinking(), "The link's screen " + engine::EnumName(*screen) +
                                                       " needs the parental gate, which the menu does not offer");
        return false;
    }
    std::weak_ptr<ui::core::IUIContext> main = MainUIContext;
    MainUIContext->ShowScreen(
        ScreenType::ParentalGate,
        std::make_shared<menu::ParentalScreenData>(std::string(From), [main, screen = *screen, data](bool passed) {
            auto context = main.lock();
            if (passed && context) context->ShowScreen(screen, data);
        }));
    return true;
}

void RegisterDeepLinkHandlers() {
    using integrations::DeepLinkHandlerFactory;
    DeepLinkHandlerFactory::Register("hashed_email", [](const std::string& name) {
        return std::make_shared<SingInWithHashedEmailDeepLinkHandler>(name);
    });
    for (const char* name : {"web2app_signin_token", "second_device_token"})
        DeepLinkHandlerFactory::Register(name, [](const std::string& parameter) {
            return std::make_shared<SignInWithTokenDeepLinkHandler>(parameter);
        });
    DeepLinkHandlerFactory::Register("reset-password-token", [](const std::string& name) {
        return std::make_shared<ResetPasswordDeepLinkHandler>(name);
    });
    DeepLinkHandlerFactory::Register(
        "screen_type", [](const std::string& name) { return std::make_shared<ScreenOpenDeepLinkHandler>(name); });
}

namespace {

// The menu lends its contexts for its scene's life; the controller holds them without owning them.
class ControllerMenuListener final : public entry::IMenuContextsListener {
public:
    explicit ControllerMenuListener(std::shared_ptr<integrations::IDeepLinkController> controller)
        : _controller(std::move(controller)) {}
    void RegisterUIContext(ui::core::IUIContext& main, ui::core::IUIContext& authentication) override {
        _main = std::make_shared<Lifetime>();
        _controller->RegisterUIContext(std::shared_ptr<ui::core::IUIContext>(_main, &main),
                                       std::shared_ptr<ui::core::IUIContext>(_main, &authentication));
    }
    void UnregisterUIContext() override {
        _controller->UnregisterUIContext();
        _main.reset();
    }

private:
    struct Lifetime {};
    std::shared_ptr<integrations::IDeepLinkController> _controller;
    std::shared_ptr<Lifetime> _main;
};

}  // namespace

void ConnectDeepLinkControllerToMenu(std::shared_ptr<integrations::IDeepLinkController> controller) {
    if (!controller) return;
    entry::MenuContextsListeners::Add(std::make_shared<ControllerMenuListener>(std::move(controller)));
}

}  // namespace menu::handlers
