/*
 * Turns a received deep-link parameter into a screen, along two paths. The controller's handlers,
 * made by name through the factory, check in the base class that both contexts are there and the
 * parameter is theirs, then show sign-in, password reset or a named screen. The menu's own links
 * instead go through a listener subscription that is renewed for each menu scene. Both paths to a
 * named screen share the parsing, the portrait check and the availability check, and both depend
 * on the menu announcing when its contexts come and go.
 */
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

// From here on TryUseLogic declines again. The contexts may be held without ownership, so they
// have to be dropped before the scene that owns them ends.
void BaseDeepLinkHandler::UnregisterUIContext() {
    MainUIContext.reset();
    AuthenticationContext.reset();
}

// Derived handlers dereference both contexts once this returns true, so the null checks must stay
// ahead of the match. An empty parameter counts as no match.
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

// The screen data carries a plain pointer to the listener, which must therefore outlive its use by
// the screen. The parameter is not marked as used here.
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

// Opens the same screen with the same flags as the token handler; only the listener, and with it
// the parameter's name, tells the screen which kind of sign-in it is.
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

// Tries the enum name first, then a decimal number that must fill the whole text: "12abc" stops at
// the a and gives none, as does a number too large for int32_t.
std::optional<ScreenType> ParseScreenType(const std::string& text) {
    if (auto named = engine::TryParseEnum<ScreenType>(text)) return named;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    // A number is accepted only if the enum's table has it, so the cast below cannot produce a
    // value without a name.
    if (!engine::TableOfEnum<ScreenType>().FindName(value)) return std::nullopt;
    return static_cast<ScreenType>(value);
}

namespace {

const entry::ScreenRequester Link{"link", LogTags::DeepLinking()};

void ShowLinkedScreen(const std::shared_ptr<ui::core::IUIContext>& main, ScreenType screen) {
    entry::ShowRequestedScreen(main, screen, std::make_shared<ui::core::ScreenData>(std::string(LinkOrigin)));
}

bool InPortrait() { return foundation::ScreenUtils::Orientation() == foundation::ScreenOrientation::Portrait; }

std::string UnparsedScreen(const std::string& parameter) {
    return "Can`t parse: " + parameter + " to type: ScreenType";
}

}  // namespace

ScreenOpenDeepLinkHandler::ScreenOpenDeepLinkHandler(std::string parameterName, ScreenAvailability available)
    : BaseDeepLinkHandler(std::move(parameterName)), _available(entry::OrMenuAvailability(std::move(available))) {}

// A text that names no screen leaves the parameter received. Once it parses, the parameter is used
// up before the portrait and availability checks, so a refused screen returns false but is not
// tried again later.
bool ScreenOpenDeepLinkHandler::TryUseLogic(integrations::IDeeplinkParameterListener& listener) {
    if (!BaseDeepLinkHandler::TryUseLogic(listener)) return false;
    auto screen = ParseScreenType(listener.Parameter());
    if (!screen) {
        DevLog::LogWarning(LogTags::DeepLinking(), UnparsedScreen(listener.Parameter()));
        return false;
    }
    listener.ResetReceived();
    if (InPortrait() || !entry::OffersRequestedScreen(*MainUIContext, *screen, _available, Link)) return false;
    // The authentication context is hidden only now, when the screen is sure to be requested; a
    // refused link leaves it as it was.
    AuthenticationContext->HideContext();
    ShowLinkedScreen(MainUIContext, *screen);
    return true;
}

// The checks read the members, since the arguments have been moved from, and come before the
// subscription. The subscribed lambda captures this, so Dispose must remove it before the object
// goes.
DeepLinkScreenOpenHandler::DeepLinkScreenOpenHandler(std::shared_ptr<integrations::IDeeplinkParameterListener> listener,
                                                     std::shared_ptr<ui::core::IUIContext> context,
                                                     ScreenAvailability available)
    : _listener(std::move(listener)),
      _context(std::move(context)),
      _available(entry::OrMenuAvailability(std::move(available))) {
    if (!_listener) throw std::invalid_argument("DeepLinkScreenOpenHandler needs a listener");
    if (!_context) throw std::invalid_argument("DeepLinkScreenOpenHandler needs a context");
    _subscription = _listener->ParameterReceived.Add([this] { OnParameterReceived(); });
}

DeepLinkScreenOpenHandler::~DeepLinkScreenOpenHandler() { Dispose(); }

// The listener itself is disposed too, so a caller that wants to keep its listener has to pass a
// wrapper, as ScreenLinkFollower does. The flag makes the destructor's call harmless after an
// explicit one.
void DeepLinkScreenOpenHandler::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _listener->ParameterReceived.Remove(_subscription);
    _listener->Dispose();
}

// A notice without a received parameter is ignored. A text that does not parse stays received, so
// the next menu scene offers it, and logs it, again.
void DeepLinkScreenOpenHandler::OnParameterReceived() {
    if (!_listener->IsParameterReceived()) return;
    auto screen = ParseScreenType(_listener->Parameter());
    if (!screen) {
        DevLog::LogError(LogTags::DeepLinking(), UnparsedScreen(_listener->Parameter()));
        return;
    }
    _listener->ResetReceived();
    if (InPortrait() || !entry::OffersRequestedScreen(*_context, *screen, _available, Link)) return;
    ShowLinkedScreen(_context, *screen);
}

void RegisterDeepLinkHandlers() {
    using integrations::DeepLinkHandlerFactory;
    // Followed by each menu scene's own handler (ConnectDeepLinkControllerToMenu), not the controller's.
    DeepLinkHandlerFactory::Register(std::string(DeepLinkScreenOpenHandler::ParameterName), {});
    DeepLinkHandlerFactory::Register("hashed_email", [](const std::string& name) {
        return std::make_shared<SingInWithHashedEmailDeepLinkHandler>(name);
    });
    // Both names get the same handler class; the name the factory passes in decides which
    // parameter each instance matches.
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
    // The aliasing constructor gives pointers that point at the contexts but count references to
    // _main, so releasing the last one destroys a Lifetime and never a context.
    void RegisterUIContext(ui::core::IUIContext& main, ui::core::IUIContext& authentication) override {
        _main = std::make_shared<Lifetime>();
        _controller->RegisterUIContext(std::shared_ptr<ui::core::IUIContext>(_main, &main),
                                       std::shared_ptr<ui::core::IUIContext>(_main, &authentication));
    }
    void UnregisterUIContext() override {
        // Resetting _main does not clear the pointers the controller holds, so the controller has
        // to be told to drop them.
        _controller->UnregisterUIContext();
        _main.reset();
    }

private:
    struct Lifetime {};
    std::shared_ptr<integrations::IDeepLinkController> _controller;
    std::shared_ptr<Lifetime> _main;
};

// A menu scene's hold on one of the controller's listeners: it repeats the listener's receptions
// and, when disposed, lets go of them while the controller keeps the listener.
class BorrowedParameterListener final : public integrations::IDeeplinkParameterListener {
public:
    // The forwarding lambda raises this object's own ParameterReceived, which is what the scene's
    // handler follows. _forward is initialised through _listener, so _listener must stay declared
    // before it.
    explicit BorrowedParameterListener(std::shared_ptr<integrations::IDeeplinkParameterListener> listener)
        : _listener(std::move(listener)), _forward(_listener->ParameterReceived.Add([this] { ParameterReceived(); })) {}
    ~BorrowedParameterListener() override { Dispose(); }
    const std::string& ParameterName() const override { return _listener->ParameterName(); }
    const std::string& Parameter() const override { return _listener->Parameter(); }
    bool IsParameterReceived() const override { return _listener->IsParameterReceived(); }
    // The controller started the listener.
    void Initialize() override {}
    void ResetReceived() override { _listener->ResetReceived(); }
    // Removes only the forwarding and leaves the controller's listener running for the next scene.
    void Dispose() override {
        if (_disposed) return;
        _disposed = true;
        _listener->ParameterReceived.Remove(_forward);
    }
    // Repeats a reception that came while nobody followed.
    void OfferReceived() {
        if (!_disposed && _listener->IsParameterReceived()) ParameterReceived();
    }

private:
    std::shared_ptr<integrations::IDeeplinkParameterListener> _listener;
    engine::ListenerId _forward;
    bool _disposed = false;
};

// One DeepLinkScreenOpenHandler per menu scene, over the controller's listener of the menu's screen
// links.
class ScreenLinkFollower final : public entry::IMenuContextsListener {
public:
    explicit ScreenLinkFollower(std::shared_ptr<integrations::IDeeplinkParameterListener> listener)
        : _listener(std::move(listener)) {}
    void RegisterUIContext(ui::core::IUIContext& main, ui::core::IUIContext&) override {
        // Ends a former scene's handler first, so that one link is not followed by two handlers.
        UnregisterUIContext();
        _scene = std::make_shared<Lifetime>();
        auto borrowed = std::make_shared<BorrowedParameterListener>(_listener);
        _handler =
            std::make_unique<DeepLinkScreenOpenHandler>(borrowed, std::shared_ptr<ui::core::IUIContext>(_scene, &main));
        // Must come after the handler has subscribed; a notice raised earlier would reach nobody,
        // and the waiting link would not open.
        borrowed->OfferReceived();
    }
    void UnregisterUIContext() override {
        if (_handler) _handler->Dispose();
        _handler.reset();
        _scene.reset();
    }

private:
    struct Lifetime {};
    std::shared_ptr<integrations::IDeeplinkParameterListener> _listener;
    std::shared_ptr<Lifetime> _scene;
    std::unique_ptr<DeepLinkScreenOpenHandler> _handler;
};

}  // namespace

// The listeners are searched once, at this call, so the controller must already have its
// "open_screen" listener; the first match is followed. Without a controller nothing is connected.
void ConnectDeepLinkControllerToMenu(std::shared_ptr<integrations::IDeepLinkController> controller) {
    if (!controller) return;
    for (const auto& listener : controller->DeeplinkParameterListeners())
        if (listener->ParameterName() == DeepLinkScreenOpenHandler::ParameterName) {
            entry::MenuContextsListeners::Add(std::make_shared<ScreenLinkFollower>(listener));
            break;
        }
    // The controller is moved from only here, after the loop has finished with its listeners.
    entry::MenuContextsListeners::Add(std::make_shared<ControllerMenuListener>(std::move(controller)));
}

}  // namespace menu::handlers
