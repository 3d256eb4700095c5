#pragma once
// The app's deep-link parameter listeners and deep-link handlers, both built from one shipped table
// (the resource "DeepLink/DeepLinksDataStorage"). Whenever a listener has received its parameter, the
// controller offers it to the handlers until one uses it. The handlers (sign-in by hashed e-mail or
// by token, password reset, screen opening) belong to the higher layers, which register them by
// parameter name; they act only while the menu has registered its UI contexts, so a link that
// arrives earlier waits, received, until then.

#include "engine/data/enum_table.hpp"
#include "integrations/attribution/attribution_endpoints.hpp"
#include "integrations/deep_links/deep_link_receiver.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui::core {
class IUIContext;
}

namespace integrations {

PELLO_ENUM(DeepLinkType, int32_t, None = 0, AppsFlyerDeferred = 1, ParameterListener = 2, ValueParameterListener = 3,
           AppsFlyerUnified = 4)

struct DeepLinkData {
    DeepLinkData() = default;
    DeepLinkData(std::string parameterName, std::string eventType, integrations::DeepLinkType type)
        : ParameterName(std::move(parameterName)), EventType(std::move(eventType)), DeepLinkType(type) {}
    std::string ParameterName;
    std::string EventType;
    integrations::DeepLinkType DeepLinkType = integrations::DeepLinkType::None;
};

// One group per holder: the channels through which one parameter can arrive.
struct DeepLinksDataStorage {
    static constexpr std::string_view ResourcePath = "DeepLink/DeepLinksDataStorage";
    struct DeepLinksHolder {
        std::vector<DeepLinkData> DeepLinksData;
    };
    std::vector<DeepLinksHolder> DeepLinkDataList;

    // Reads {"DeepLinkDataList": [{"DeepLinksData": [{"ParameterName", "EventType", "DeepLinkType"}]}]};
    // the type by name or number. Throws std::invalid_argument on anything else.
    static DeepLinksDataStorage FromJson(const std::string& json);
};

using DeepLinkGroups = std::vector<std::vector<DeepLinkData>>;

class IDeepLinkDataProvider {
public:
    virtual ~IDeepLinkDataProvider() = default;
    virtual DeepLinkGroups DeepLinksData() = 0;
};

// Loads the shipped table once; throws std::runtime_error when it is missing or unreadable.
class DeepLinkDataProvider final : public IDeepLinkDataProvider {
public:
    DeepLinkDataProvider();
    explicit DeepLinkDataProvider(DeepLinksDataStorage storage) : _storage(std::move(storage)) {}
    DeepLinkGroups DeepLinksData() override;

private:
    DeepLinksDataStorage _storage;
};

class IDeepLinkHandler {
public:
    virtual ~IDeepLinkHandler() = default;
    virtual void RegisterUIContext(std::shared_ptr<ui::core::IUIContext> main,
                                   std::shared_ptr<ui::core::IUIContext> authentication) = 0;
    virtual void UnregisterUIContext() = 0;
    // True when the handler used the listener's parameter.
    virtual bool TryUseLogic(IDeeplinkParameterListener& listener) = 0;
};

class IDeepLinkHandlerFactory {
public:
    virtual ~IDeepLinkHandlerFactory() = default;
    virtual std::vector<std::shared_ptr<IDeepLinkHandler>> CreateDeeplinkHandlers(IDeepLinkDataProvider& provider) = 0;
};

// One handler per parameter name, kept across calls. The names are those of the handler table; the
// higher layers register each name's handler class, and a name whose class is not registered yet
// gets no handler. A name registered without a class is one the higher layers follow through its
// listener on their own: it gets no handler either, and no note of a missing one.
class DeepLinkHandlerFactory final : public IDeepLinkHandlerFactory {
public:
    static constexpr std::array<std::string_view, 6> ParameterNames{"hashed_email",        "web2app_signin_token",
                                                                    "second_device_token", "reset-password-token",
                                                                    "screen_type",         "open_screen"};
    using Constructor = std::function<std::shared_ptr<IDeepLinkHandler>(const std::string& parameterName)>;

    // Throws std::invalid_argument for a name outside the table.
    static void Register(const std::string& parameterName, Constructor constructor);
    static void Reset();

    // Throws std::invalid_argument for an empty name, std::logic_error for one outside the table.
    std::vector<std::shared_ptr<IDeepLinkHandler>> CreateDeeplinkHandlers(IDeepLinkDataProvider& provider) override;

private:
    std::vector<std::pair<std::string, std::shared_ptr<IDeepLinkHandler>>> _handlers;
};

class IDeepLinkListenerFactory {
public:
    virtual ~IDeepLinkListenerFactory() = default;
    virtual std::vector<std::shared_ptr<IDeeplinkParameterListener>> CreateDeepLinkParameterListeners(
        IDeepLinkDataProvider& provider, std::shared_ptr<IAppsFlyerEndpoints> endpoints) = 0;
};

// One listener per group; a group of several entries becomes one mediator over its entries.
class DeepLinkListenerFactory final : public IDeepLinkListenerFactory {
public:
    // Throws std::invalid_argument for an empty group, std::logic_error for the type None.
    std::vector<std::shared_ptr<IDeeplinkParameterListener>> CreateDeepLinkParameterListeners(
        IDeepLinkDataProvider& provider, std::shared_ptr<IAppsFlyerEndpoints> endpoints) override;
};

// Sends "deeplink_received" with the parameter's event type each time a followed listener receives.
class DeepLinkAnalyticsSender final {
public:
    DeepLinkAnalyticsSender(const std::vector<std::shared_ptr<IDeeplinkParameterListener>>& listeners,
                            const std::map<std::string, std::string>& events);
    ~DeepLinkAnalyticsSender();
    void Dispose();

private:
    std::vector<std::pair<std::shared_ptr<IDeeplinkParameterListener>, engine::ListenerId>> _actions;
};

class IDeepLinkController {
public:
    virtual ~IDeepLinkController() = default;
    virtual const std::vector<std::shared_ptr<IDeeplinkParameterListener>>& DeeplinkParameterListeners() const = 0;
    virtual void Initialize() = 0;
    virtual void RegisterUIContext(std::shared_ptr<ui::core::IUIContext> main,
                                   std::shared_ptr<ui::core::IUIContext> authentication) = 0;
    virtual void UnregisterUIContext() = 0;
    virtual void Dispose() = 0;
};

class DeepLinkController final : public IDeepLinkController {
public:
    // Fails with whatever the factories reject in the table.
    DeepLinkController(std::shared_ptr<IDeepLinkListenerFactory> listenerFactory,
                       std::shared_ptr<IDeepLinkHandlerFactory> handlerFactory,
                       std::shared_ptr<IAppsFlyerEndpoints> appsFlyerEndpoints,
                       std::shared_ptr<IDeepLinkDataProvider> dataProvider);
    ~DeepLinkController() override;

    const std::vector<std::shared_ptr<IDeeplinkParameterListener>>& DeeplinkParameterListeners() const override {
        return _listeners;
    }
    const std::vector<std::shared_ptr<IDeepLinkHandler>>& Handlers() const noexcept { return _handlers; }
    void Initialize() override;
    void RegisterUIContext(std::shared_ptr<ui::core::IUIContext> main,
                           std::shared_ptr<ui::core::IUIContext> authentication) override;
    void UnregisterUIContext() override;
    void Dispose() override;

private:
    void Dispatch();

    std::shared_ptr<IDeepLinkListenerFactory> _listenerFactory;
    std::shared_ptr<IDeepLinkHandlerFactory> _handlerFactory;
    std::shared_ptr<IDeepLinkDataProvider> _dataProvider;
    std::vector<std::shared_ptr<IDeepLinkHandler>> _handlers;
    std::vector<std::shared_ptr<IDeeplinkParameterListener>> _listeners;
    std::unique_ptr<DeepLinkAnalyticsSender> _analytics;
    std::vector<engine::ListenerId> _dispatches;
};

}  // namespace integrations
