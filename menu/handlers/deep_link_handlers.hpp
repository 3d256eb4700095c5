#pragma once
// What the menu does with a deep link's parameters: sign the parent in with a token or a hashed
// e-mail, open the password reset, or open a menu screen named in the link. Every handler declines
// until the menu has registered its two contexts, so a parameter received meanwhile waits in its
// listener. A named screen that game selection keeps behind the parental gate opens only once the
// gate has passed; a screen the main context does not have as a window is refused with a log line.

#include "integrations/deep_link_controller/deep_link_controller.hpp"
#include "menu/entry/requested_screen.hpp"
#include "ui/core/screen_data.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/core/sign_in_screen_data.hpp"
#include "ui/core/ui_context.hpp"

#include <functional>
#include <memory>
#include <string>

namespace menu::handlers {

class BaseDeepLinkHandler : public integrations::IDeepLinkHandler {
public:
    explicit BaseDeepLinkHandler(std::string parameterName) : ParameterName(std::move(parameterName)) {}

    void RegisterUIContext(std::shared_ptr<ui::core::IUIContext> mainUIContext,
                           std::shared_ptr<ui::core::IUIContext> authenticationUIContext) override;
    void UnregisterUIContext() override;
    // True when both contexts are registered and the listener holds this handler's parameter.
    bool TryUseLogic(integrations::IDeeplinkParameterListener& listener) override;

    const std::string ParameterName;

protected:
    // The name of the main context's current window, empty when it has none.
    std::string CurrentWindowName() const;

    std::shared_ptr<ui::core::IUIContext> MainUIContext;
    std::shared_ptr<ui::core::IUIContext> AuthenticationContext;
};

using ui::core::SignInScreenData;

using ui::core::ResetPasswordScreenData;

class SignInWithTokenDeepLinkHandler final : public BaseDeepLinkHandler {
public:
    using BaseDeepLinkHandler::BaseDeepLinkHandler;
    bool TryUseLogic(integrations::IDeeplinkParameterListener& listener) override;
};

class SingInWithHashedEmailDeepLinkHandler final : public BaseDeepLinkHandler {
public:
    using BaseDeepLinkHandler::BaseDeepLinkHandler;
    bool TryUseLogic(integrations::IDeeplinkParameterListener& listener) override;
};

class ResetPasswordDeepLinkHandler final : public BaseDeepLinkHandler {
public:
    using BaseDeepLinkHandler::BaseDeepLinkHandler;
    bool TryUseLogic(integrations::IDeeplinkParameterListener& listener) override;
};

// A screen type by exact name or by decimal value; none for anything else.
std::optional<ui::core::ScreenType> ParseScreenType(const std::string& text);

// Whether a link may show a screen in the main context: by default one of the menu's windows, or
// its parental gate, which comes before a gated one. No link opens the gate itself or another
// popup: each opens with its caller's own record.
using ScreenAvailability = entry::ScreenAvailability;

// The origin of a screen opened by a link.
inline constexpr std::string_view LinkOrigin = "deeplink";

class ScreenOpenDeepLinkHandler final : public BaseDeepLinkHandler {
public:
    static constexpr std::string_view From = LinkOrigin;
    using ScreenAvailability = handlers::ScreenAvailability;

    explicit ScreenOpenDeepLinkHandler(std::string parameterName, ScreenAvailability available = {});
    bool TryUseLogic(integrations::IDeeplinkParameterListener& listener) override;

private:
    ScreenAvailability _available;
};

// Opens the screen that one listener's parameter names, in one context, each time the listener
// receives: a name that is no screen type is logged as an error and left received; otherwise the
// parameter is used up, and the screen opens unless the device is in portrait, behind the gate
// when game selection gates it. A screen the context does not offer is refused with a log line.
class DeepLinkScreenOpenHandler final {
public:
    // The parameter of the menu's own screen links, in the shipped deep-link table.
    static constexpr std::string_view ParameterName = "open_screen";

    // Throws std::invalid_argument without a listener or a context.
    DeepLinkScreenOpenHandler(std::shared_ptr<integrations::IDeeplinkParameterListener> listener,
                              std::shared_ptr<ui::core::IUIContext> context, ScreenAvailability available = {});
    ~DeepLinkScreenOpenHandler();
    DeepLinkScreenOpenHandler(const DeepLinkScreenOpenHandler&) = delete;
    DeepLinkScreenOpenHandler& operator=(const DeepLinkScreenOpenHandler&) = delete;

    // Stops following and disposes the listener; once only.
    void Dispose();

private:
    void OnParameterReceived();

    std::shared_ptr<integrations::IDeeplinkParameterListener> _listener;
    std::shared_ptr<ui::core::IUIContext> _context;
    ScreenAvailability _available;
    engine::ListenerId _subscription = 0;
    bool _disposed = false;
};

// Registers the handlers with the controller's factory by parameter name.
void RegisterDeepLinkHandlers();

// Hands the menu's contexts to the deep-link controller for as long as the menu scene lives, and
// follows the controller's "open_screen" listener with a DeepLinkScreenOpenHandler in each menu
// scene's main context: a link received while no menu is shown opens its screen when one is.
void ConnectDeepLinkControllerToMenu(std::shared_ptr<integrations::IDeepLinkController> controller);

}  // namespace menu::handlers
