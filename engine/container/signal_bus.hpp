#pragma once
// A bus of declared signals: plain records fired to whoever subscribed to their type.
//
//     auto bus = SignalBus::Install(container);
//     bus->DeclareSignal<ServicesReady>();
//     bus->Subscribe<ServicesReady>(this, &Menu::OnServicesReady);
//     bus->Fire(ServicesReady{...});
//
// Listeners are called in the order they subscribed, from a snapshot (engine Event rules: a
// listener bound to a receiver goes with it and keeps it alive while it runs). Firing or
// subscribing to a signal that was not declared is an error: a misspelt type fails at once.

#include "engine/container/type_key.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

#include <memory>
#include <unordered_map>

namespace engine {

class Container;

class SignalBus final : public Object {
public:
    // Binds a new bus as a single instance in `container` and returns it.
    static Ref<SignalBus> Install(Container& container);

    template <class S>
    void DeclareSignal() {
        Declare(TypeOf<S>());
    }

    template <class S>
    void Fire(const S& signal) {
        EventOf(TypeOf<S>(), "fired").Raise(&signal);
    }

    // A member `void (R::*)(const S&)` of a receiver.
    template <class S, class R>
    ListenerId Subscribe(R* receiver, void (R::*method)(const S&)) {
        return EventOf(TypeOf<S>(), "subscribed to").Add(receiver, [receiver, method](const void* signal) {
            (receiver->*method)(*static_cast<const S*>(signal));
        });
    }
    // A callable taking `const S&`, bound to a receiver's life.
    template <class S, class R, class F>
        requires std::is_invocable_v<F&, const S&>
    ListenerId Subscribe(R* receiver, F callback) {
        return EventOf(TypeOf<S>(), "subscribed to")
            .Add(receiver, [callback = std::move(callback)](const void* signal) mutable {
                callback(*static_cast<const S*>(signal));
            });
    }
    // A callable with no receiver: it lives until unsubscribed.
    template <class S, class F>
        requires std::is_invocable_v<F&, const S&>
    ListenerId Subscribe(F callback) {
        return EventOf(TypeOf<S>(), "subscribed to").Add([callback = std::move(callback)](const void* signal) mutable {
            callback(*static_cast<const S*>(signal));
        });
    }

    template <class S>
    bool Unsubscribe(ListenerId id) {
        return EventOf(TypeOf<S>(), "unsubscribed from").Remove(id);
    }
    // Every listener of `receiver` on every signal.
    int UnsubscribeAll(const Object* receiver);

private:
    void Declare(TypeKey signal);
    Event<const void*>& EventOf(TypeKey signal, const char* action);

    std::unordered_map<TypeKey, std::unique_ptr<Event<const void*>>> _signals;
};

}  // namespace engine
