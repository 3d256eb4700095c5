/*
 * Builds listeners and handlers from a configured list of deep-link groups and offers received
 * parameters to the handlers. The provider loads the list from a resource; the factories then make
 * one listener per group and at most one handler per parameter name, and the analytics sender
 * reports each arrival. DeepLinkController creates all of these in its constructor, starts the
 * listeners in Initialize and dispatches there, on later arrivals and when a UI context is
 * registered. Handler constructors must be registered before the controller is created, since a
 * name without one is remembered as having no handler.
 */
#include "integrations/deep_link_controller/deep_link_controller.hpp"

#include "foundation/common/outside_json.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/deep_link_controller/attribution_deep_link_listeners.hpp"
#include "services/resources/resources.hpp"

#include <algorithm>
#include <stdexcept>

namespace integrations {
namespace {

// A local static is built on first use, so registrations made during static initialization find a
// ready map. All factories share it.
std::map<std::string, DeepLinkHandlerFactory::Constructor>& Constructors() {
    static std::map<std::string, DeepLinkHandlerFactory::Constructor> constructors;
    return constructors;
}

bool IsKnownName(const std::string& name) {
    return std::find(DeepLinkHandlerFactory::ParameterNames.begin(), DeepLinkHandlerFactory::ParameterNames.end(),
                     name) != DeepLinkHandlerFactory::ParameterNames.end();
}

// Takes an integer from 0 to 4 or an enum name. Anything else throws, so a mistyped type stops the
// loading instead of turning into a default.
DeepLinkType ReadType(const nlohmann::json& json) {
    if (json.is_number_integer()) {
        auto value = json.get<int32_t>();
        if (value < 0 || value > 4) throw std::invalid_argument("unknown DeepLinkType " + json.dump());
        return static_cast<DeepLinkType>(value);
    }
    if (!json.is_string()) throw std::invalid_argument("DeepLinkType is a name or a number");
    auto parsed = engine::TryParseEnum<DeepLinkType>(json.get<std::string>());
    if (!parsed) throw std::invalid_argument("unknown DeepLinkType " + json.dump());
    return *parsed;
}

// Only the two AppsFlyer types need endpoints, and they throw std::invalid_argument when these are
// null; the other types work without them.
std::shared_ptr<IDeeplinkParameterListener> MakeListener(const DeepLinkData& data,
                                                         const std::shared_ptr<IAppsFlyerEndpoints>& endpoints) {
    switch (data.DeepLinkType) {
        case DeepLinkType::AppsFlyerDeferred: {
            auto listener = std::make_shared<AppsFlyerDeferredDeeplinkParameterListener>(data.ParameterName);
            listener->SetAppsFlyerEndpoints(endpoints);
            return listener;
        }
        case DeepLinkType::ParameterListener:
            return std::make_shared<DeepLinkParameterListener>(data.ParameterName);
        case DeepLinkType::ValueParameterListener:
            return std::make_shared<DeepLinkValueParameterListener>(data.ParameterName);
        case DeepLinkType::AppsFlyerUnified: {
            auto listener = std::make_shared<AppsFlyerUnifiedDeeplinkParameterListener>(data.ParameterName);
            listener->SetAppsFlyerEndpoints(endpoints);
            return listener;
        }
        // A type that was read but has no listener here fails when the listeners are created, not
        // when a link arrives.
        default:
            throw std::logic_error("The deep link type " + engine::EnumName(data.DeepLinkType) + " is not implemented");
    }
}

}  // namespace

DeepLinksDataStorage DeepLinksDataStorage::FromJson(const std::string& json) {
    auto document = foundation::ParseOutsideJsonOrDiscarded<nlohmann::json>(json);
    // Text that cannot be parsed is no object either, so it raises the same exception as a missing
    // list. The contains check must come before the brackets, which would insert a null for a
    // missing key here and are undefined for one on the const holder below.
    if (!document.is_object() || !document.contains("DeepLinkDataList") || !document["DeepLinkDataList"].is_array())
        throw std::invalid_argument("DeepLinksDataStorage has no DeepLinkDataList");
    DeepLinksDataStorage storage;
    for (const auto& holder : document["DeepLinkDataList"]) {
        if (!holder.is_object() || !holder.contains("DeepLinksData") || !holder["DeepLinksData"].is_array())
            throw std::invalid_argument("a DeepLinksHolder has no DeepLinksData list");
        auto& group = storage.DeepLinkDataList.emplace_back();
        for (const auto& entry : holder["DeepLinksData"]) {
            if (!entry.is_object()) throw std::invalid_argument("a DeepLinkData is an object");
            // A missing name becomes an empty string, which passes here and is refused later by
            // the handler factory. A missing type is read as the number 0.
            group.DeepLinksData.emplace_back(entry.value("ParameterName", std::string()),
                                             entry.value("EventType", std::string()),
                                             ReadType(entry.value("DeepLinkType", nlohmann::json(0))));
        }
    }
    return storage;
}

DeepLinkDataProvider::DeepLinkDataProvider() {
    auto text = services::Resources::LoadText(std::string(DeepLinksDataStorage::ResourcePath));
    if (!text)
        throw std::runtime_error("Failed to load " + std::string(DeepLinksDataStorage::ResourcePath) +
                                 " from Resources");
    _storage = DeepLinksDataStorage::FromJson(*text);
}

// Copied out of the storage on each call, so a caller may change or keep the result without
// touching the provider.
DeepLinkGroups DeepLinkDataProvider::DeepLinksData() {
    DeepLinkGroups groups;
    for (const auto& holder : _storage.DeepLinkDataList) groups.push_back(holder.DeepLinksData);
    return groups;
}

void DeepLinkHandlerFactory::Register(const std::string& parameterName, Constructor constructor) {
    if (!IsKnownName(parameterName))
        throw std::invalid_argument("no deep-link handler is planned for the parameter " + parameterName);
    // Registering a name again replaces its constructor, but a handler that a factory has already
    // made from the old one stays in use.
    Constructors()[parameterName] = std::move(constructor);
}

void DeepLinkHandlerFactory::Reset() { Constructors().clear(); }

std::vector<std::shared_ptr<IDeepLinkHandler>> DeepLinkHandlerFactory::CreateDeeplinkHandlers(
    IDeepLinkDataProvider& provider) {
    for (const auto& group : provider.DeepLinksData())
        for (const auto& entry : group) {
            const auto& name = entry.ParameterName;
            if (name.empty()) throw std::invalid_argument("parameterName");
            if (!IsKnownName(name))
                throw std::logic_error("The handler of the parameter " + name + " is not implemented");
            // The cache spans groups and calls, so a name listed twice gets one handler. It is a
            // list and not a map because its order, that of the configuration, is the order in
            // which handlers are later asked.
            bool exists =
                std::any_of(_handlers.begin(), _handlers.end(), [&](const auto& h) { return h.first == name; });
            if (exists) continue;
            // Three cases follow: a name not in the map is logged and gets no handler, one
            // registered with an empty constructor gets none silently, and any other is built now.
            auto constructor = Constructors().find(name);
            bool known = constructor != Constructors().end();
            bool registered = known && constructor->second;
            if (!known)
                foundation::DevLog::LogMessage(foundation::LogTags::DeepLinking(),
                                               "No handler is registered for the parameter " + name + " yet");
            // Kept empty when unregistered, so the name is looked at once.
            _handlers.emplace_back(name, registered ? constructor->second(name) : nullptr);
        }
    // The empty entries kept for unregistered names are left out, so callers can use each handler
    // without a null check.
    std::vector<std::shared_ptr<IDeepLinkHandler>> handlers;
    for (const auto& [name, handler] : _handlers)
        if (handler) handlers.push_back(handler);
    return handlers;
}

std::vector<std::shared_ptr<IDeeplinkParameterListener>> DeepLinkListenerFactory::CreateDeepLinkParameterListeners(
    IDeepLinkDataProvider& provider, std::shared_ptr<IAppsFlyerEndpoints> endpoints) {
    std::vector<std::shared_ptr<IDeeplinkParameterListener>> listeners;
    for (const auto& group : provider.DeepLinksData()) {
        if (group.empty()) throw std::invalid_argument("DeepLinkData list is empty.");
        // A lone entry is used directly and several are wrapped in a mediator: the groups [a] and
        // [b, c] give two listeners, the second standing for both b and c.
        if (group.size() == 1) {
            listeners.push_back(MakeListener(group.front(), endpoints));
            continue;
        }
        std::vector<std::shared_ptr<IDeeplinkParameterListener>> members;
        for (const auto& entry : group) members.push_back(MakeListener(entry, endpoints));
        listeners.push_back(std::make_shared<DeepLinkParameterListenerMediator>(std::move(members)));
    }
    return listeners;
}

DeepLinkAnalyticsSender::DeepLinkAnalyticsSender(
    const std::vector<std::shared_ptr<IDeeplinkParameterListener>>& listeners,
    const std::map<std::string, std::string>& events) {
    for (const auto& listener : listeners) {
        // The event is looked up by the name the listener reports, for a mediator too. An unmapped
        // name only logs an exception; the other listeners are still subscribed.
        const auto& name = listener->ParameterName();
        auto found = events.find(name);
        if (found == events.end()) {
            foundation::DevLog::LogException(foundation::LogTags::DeepLinking(),
                                             std::make_exception_ptr(std::runtime_error(
                                                 name + " is not mapped to any event, event will not be sent.")));
            continue;
        }
        // Copied so that the callback does not depend on the events map, which is gone by the time
        // a link arrives.
        auto type = found->second;
        _actions.emplace_back(listener, listener->ParameterReceived.Add([type] {
            Statistic::Send("deeplink_received", EventData{{"type", type}});
        }));
    }
}

DeepLinkAnalyticsSender::~DeepLinkAnalyticsSender() { Dispose(); }

// Each id is kept with its listener, which it must be removed from. Clearing the list makes the
// destructor's call harmless after an explicit one.
void DeepLinkAnalyticsSender::Dispose() {
    for (const auto& [listener, action] : _actions) listener->ParameterReceived.Remove(action);
    _actions.clear();
}

DeepLinkController::DeepLinkController(std::shared_ptr<IDeepLinkListenerFactory> listenerFactory,
                                       std::shared_ptr<IDeepLinkHandlerFactory> handlerFactory,
                                       std::shared_ptr<IAppsFlyerEndpoints> appsFlyerEndpoints,
                                       std::shared_ptr<IDeepLinkDataProvider> dataProvider)
    : _listenerFactory(std::move(listenerFactory)),
      _handlerFactory(std::move(handlerFactory)),
      _dataProvider(std::move(dataProvider)) {
    _handlers = _handlerFactory->CreateDeeplinkHandlers(*_dataProvider);
    _listeners = _listenerFactory->CreateDeepLinkParameterListeners(*_dataProvider, std::move(appsFlyerEndpoints));
    std::map<std::string, std::string> events;
    // emplace keeps the first entry, so if "promo" is listed with the event type "x" and later
    // with "y", "x" is sent.
    for (const auto& group : _dataProvider->DeepLinksData())
        for (const auto& entry : group) events.emplace(entry.ParameterName, entry.EventType);
    // Subscribed here, before Initialize, so that parameters the listeners find while being
    // initialized are reported as well.
    _analytics = std::make_unique<DeepLinkAnalyticsSender>(_listeners, events);
}

// Both groups of subscriptions are removed while the listeners are still in use; only then are the
// listeners themselves disposed.
DeepLinkController::~DeepLinkController() {
    Dispose();
    _analytics.reset();
    for (const auto& listener : _listeners) listener->Dispose();
}

void DeepLinkController::Initialize() {
    for (const auto& listener : _listeners) listener->Initialize();
    // The controller is not subscribed yet during the first Initialize, so this call picks up
    // whatever the listeners found in the loop above.
    Dispatch();
    // Ids are present after the first call, so initializing again does not make one arrival
    // dispatch twice.
    if (_dispatches.empty())
        for (const auto& listener : _listeners)
            _dispatches.push_back(listener->ParameterReceived.Add([this] { Dispatch(); }));
}

// Takes the first listener, in configured order, that holds a parameter and asks the handlers in
// turn until one returns true. If none does, nothing here resets the parameter, so the next call
// offers it again. Parameters of later listeners wait until the first one is reset.
void DeepLinkController::Dispatch() {
    auto received = std::find_if(_listeners.begin(), _listeners.end(),
                                 [](const auto& listener) { return listener->IsParameterReceived(); });
    if (received == _listeners.end()) return;
    // The copied pointer keeps the listener alive while handlers run.
    auto listener = *received;
    for (const auto& handler : _handlers)
        if (handler->TryUseLogic(*listener)) return;
}

void DeepLinkController::RegisterUIContext(std::shared_ptr<ui::core::IUIContext> main,
                                           std::shared_ptr<ui::core::IUIContext> authentication) {
    for (const auto& handler : _handlers) handler->RegisterUIContext(main, authentication);
    // A parameter that no handler took before gets another try now that the handlers have their
    // contexts. They must therefore be registered in the loop first.
    Dispatch();
}

void DeepLinkController::UnregisterUIContext() {
    for (const auto& handler : _handlers) handler->UnregisterUIContext();
}

void DeepLinkController::Dispose() {
    // Ids and listeners are matched by index, which holds because Initialize adds one id per
    // listener in list order.
    for (size_t i = 0; i < _dispatches.size() && i < _listeners.size(); ++i)
        _listeners[i]->ParameterReceived.Remove(_dispatches[i]);
    // An empty list also lets a later Initialize subscribe again.
    _dispatches.clear();
}

}  // namespace integrations
