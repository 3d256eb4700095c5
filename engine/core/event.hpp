#pragma once
// Event<Args...>: listeners called in the order added, from a snapshot taken when raised.
//
// A listener is a receiver plus a member function or a lambda. It can be removed by that pair (or
// by the id Add returns), is dropped once its receiver is destroyed, and its receiver is kept alive
// while it runs. Listeners added during a raise wait for the next one; listeners removed during a
// raise are not called. Raising inside a listener is allowed.

#include "engine/core/object.hpp"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class Event final {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // A member function of a receiver.
    template <class R, class Method>
        requires std::is_member_function_pointer_v<Method>
    ListenerId Add(R* receiver, Method method) {
        static_assert(std::is_base_of_v<Object, R>);
        auto id = Push(Handle<Object>(receiver), MethodKey(method),
                       [receiver, method](Args... args) { (receiver->*method)(args...); });
        return id;
    }

    // A callable bound to a receiver's life.
    template <class R, class F>
        requires(!std::is_member_function_pointer_v<F>)
    ListenerId Add(R* receiver, F&& callable) {
        static_assert(std::is_base_of_v<Object, R>);
        return Push(Handle<Object>(receiver), {}, std::function<void(Args...)>(std::forward<F>(callable)));
    }

    // A callable with no receiver: it lives until removed by id or the event dies.
    template <class F>
    ListenerId Add(F&& callable) {
        return Push(Handle<Object>(), {}, std::function<void(Args...)>(std::forward<F>(callable)));
    }

    template <class R, class Method>
        requires std::is_member_function_pointer_v<Method>
    bool Remove(R* receiver, Method method) {
        auto key = MethodKey(method);
        return RemoveIf([&](const Listener& l) {
            return l.hasKey && l.key == key && l.receiver.Raw() == static_cast<Object*>(receiver);
        });
    }
    bool Remove(ListenerId id) {
        return RemoveIf([&](const Listener& l) { return l.id == id; });
    }
    // Removes every listener of a receiver.
    int RemoveAll(const Object* receiver) {
        int count = 0;
        RemoveIf([&](const Listener& l) { return l.receiver.Raw() == receiver && (++count, true); });
        return count;
    }
    void Clear() {
        for (auto& l : _listeners) l->removed = true;
        _listeners.clear();
    }

    size_t Count() const {
        size_t count = 0;
        for (auto& l : _listeners)
            if (l->Live()) ++count;
        return count;
    }

    void Raise(Args... args) {
        Prune();
        auto snapshot = _listeners;
        for (auto& listener : snapshot) {
            if (!listener->Live()) continue;
            Ref<Object> keepAlive = listener->receiver.TryLock();
            auto call = listener->call;  // the listener may remove itself while running
            call(args...);
        }
    }
    void operator()(Args... args) { Raise(args...); }

private:
    using Key = std::array<unsigned char, 16>;
    struct Listener {
        ListenerId id;
        Handle<Object> receiver;
        bool hasReceiver;
        bool hasKey;
        Key key;
        std::function<void(Args...)> call;
        bool removed = false;
        bool Live() const { return !removed && (!hasReceiver || receiver.IsAlive()); }
    };

    template <class Method>
    static std::optional<Key> MethodKey(Method method) {
        static_assert(sizeof(Method) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &method, sizeof(Method));
        return key;
    }

    ListenerId Push(Handle<Object> receiver, std::optional<Key> key, std::function<void(Args...)> call) {
        auto listener = std::make_shared<Listener>();
        listener->id = ++_nextId;
        listener->hasReceiver = receiver.IsSet();
        listener->receiver = std::move(receiver);
        listener->hasKey = key.has_value();
        listener->key = key.value_or(Key{});
        listener->call = std::move(call);
        _listeners.push_back(std::move(listener));
        return _nextId;
    }

    template <class P>
    bool RemoveIf(P predicate) {
        bool any = false;
        std::erase_if(_listeners, [&](const std::shared_ptr<Listener>& l) {
            if (l->removed || !predicate(*l)) return false;
            l->removed = true;
            any = true;
            return true;
        });
        return any;
    }

    void Prune() {
        std::erase_if(_listeners, [](const std::shared_ptr<Listener>& l) { return !l->Live(); });
    }

    std::vector<std::shared_ptr<Listener>> _listeners;
    ListenerId _nextId = 0;
};

}  // namespace engine
