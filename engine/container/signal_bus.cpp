/*
 * Keeps one type-erased event per declared signal type; firing, subscribing and unsubscribing all
 * go through EventOf, which refuses an undeclared type.
 */
#include "engine/container/signal_bus.hpp"

#include "engine/container/container.hpp"

#include <fmt/format.h>

namespace engine {

Ref<SignalBus> SignalBus::Install(Container& container) {
    auto bus = New<SignalBus>();
    container.Bind<SignalBus>().FromInstance(bus);
    return bus;
}

void SignalBus::Declare(TypeKey signal) {
    // A repeated declaration leaves the existing event and its listeners as they were.
    if (!_signals.emplace(signal, std::make_unique<Event<const void*>>()).second)
        throw ContainerError(fmt::format("the signal {} is declared already", signal.Name()));
}

// `action` completes the message, as in "the signal X was fired but never declared".
Event<const void*>& SignalBus::EventOf(TypeKey signal, const char* action) {
    auto found = _signals.find(signal);
    if (found == _signals.end())
        throw ContainerError(fmt::format("the signal {} was {} but never declared", signal.Name(), action));
    return *found->second;
}

int SignalBus::UnsubscribeAll(const Object* receiver) {
    int count = 0;
    for (auto& [type, event] : _signals) count += event->RemoveAll(receiver);
    return count;
}

}  // namespace engine
