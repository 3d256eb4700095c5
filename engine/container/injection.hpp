#pragma once
// Injection through Construct. A class receives its dependencies in one public method,
//
//     void Construct(Ref<IVibration> vibration, Handle<AudioController> audio, std::string storeName);
//
// whose parameters the container reads from the method's own type, so they are written once.
// A parameter is
//   Ref<T>                      the instance bound to T (T derives from Object), owned
//   Handle<T>                   the same, observed: for back pointers and scene objects (a
//                               transient taken this way has no owner and dies at frame end)
//   a plain value V             the value bound to V (copied)
//   std::optional<P>            P, or nothing when nothing is bound (never fails for absence)
//   std::vector<Ref<T>>         every binding of T, in binding order (possibly none)
//   Named<"id", P>              P bound with that id
// An extra argument of a fitting type is taken before the bindings are asked.
//
// A class whose base also has a Construct names it, `using ConstructBase = Game;`: the base's
// Construct runs first. A Construct that is not public needs `friend class engine::Injection;`.
// Components found while injecting a scene subtree are reached through their registration,
// Injection::Register<T>(), done once by the module that defines T.

#include "engine/container/injection_scope.hpp"

#include <algorithm>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

// A string usable as a template argument: the id of a Named parameter.
template <size_t N>
struct IdLiteral {
    constexpr IdLiteral(const char (&text)[N]) { std::copy_n(text, N, chars); }
    constexpr std::string_view View() const { return std::string_view(chars, N - 1); }
    char chars[N];
};

template <IdLiteral Id, class P>
struct Named {
    static constexpr std::string_view IdText = Id.View();
    P value;
    P& operator*() noexcept { return value; }
    // Reaches through to the object of a Ref or Handle.
    decltype(auto) operator->() {
        if constexpr (requires { value.operator->(); })
            return value.operator->();
        else
            return &value;
    }
};

namespace detail {

template <class P>
struct Param {
    static P Get(InjectionScope& scope, std::string_view id, bool optional, bool& found) {
        static_assert(!std::is_base_of_v<Object, P>, "take an Object as Ref<T> or Handle<T>, not by value");
        if (const void* extra = scope.TakeValue(TypeOf<P>())) {
            found = true;
            return *static_cast<const P*>(extra);
        }
        Resolution resolution = scope.Resolve(TypeOf<P>(), id, optional);
        found = resolution.contract != nullptr;
        if (!found) return P{};
        return *static_cast<const P*>(resolution.contract);
    }
};

template <class T>
struct Param<Ref<T>> {
    static Ref<T> Get(InjectionScope& scope, std::string_view id, bool optional, bool& found) {
        static_assert(std::is_base_of_v<Object, T>);
        auto fits = [](Object* object) { return dynamic_cast<T*>(object) != nullptr; };
        if (Object* extra = scope.TakeObject(+fits)) {
            found = true;
            return Ref<T>(dynamic_cast<T*>(extra));
        }
        Resolution resolution = scope.Resolve(TypeOf<T>(), id, optional);
        found = resolution.contract != nullptr;
        return Ref<T>(static_cast<T*>(resolution.contract));
    }
};

template <class T>
struct Param<Handle<T>> {
    static Handle<T> Get(InjectionScope& scope, std::string_view id, bool optional, bool& found) {
        return Handle<T>(Param<Ref<T>>::Get(scope, id, optional, found));
    }
};

template <class P>
struct Param<std::optional<P>> {
    static std::optional<P> Get(InjectionScope& scope, std::string_view id, bool, bool& found) {
        P value = Param<P>::Get(scope, id, true, found);
        if (!found) return std::nullopt;
        return value;
    }
};

template <class T>
struct Param<std::vector<Ref<T>>> {
    static std::vector<Ref<T>> Get(InjectionScope& scope, std::string_view id, bool, bool& found) {
        std::vector<Resolution> all;
        scope.ResolveAll(TypeOf<T>(), id, all);
        std::vector<Ref<T>> result;
        result.reserve(all.size());
        for (auto& resolution : all) result.push_back(Ref<T>(static_cast<T*>(resolution.contract)));
        found = true;
        return result;
    }
};

template <IdLiteral Id, class P>
struct Param<Named<Id, P>> {
    static Named<Id, P> Get(InjectionScope& scope, std::string_view, bool optional, bool& found) {
        return Named<Id, P>{Param<P>::Get(scope, Named<Id, P>::IdText, optional, found)};
    }
};

template <class P>
P GetParam(InjectionScope& scope) {
    bool found = false;
    return Param<P>::Get(scope, {}, false, found);
}

template <class C, class... P>
C ConstructOwnerOf(void (C::*)(P...));

// The resolved parameters of one Construct call; lighter to compile than a std::tuple.
template <size_t I, class T>
struct Slot {
    T value;
};
template <class Indices, class... T>
struct Values;
template <size_t... I, class... T>
struct Values<std::index_sequence<I...>, T...> : Slot<I, T>... {};

struct Injectable {
    TypeKey type;
    void (*inject)(Object&, InjectionScope&);
};
void RegisterInjectable(std::type_index type, Injectable injectable);
const Injectable* FindInjectable(std::type_index type);

}  // namespace detail

class Injection final {
public:
    // Makes T's Construct reachable from an Object of exactly type T (components in a subtree).
    template <class T>
    static void Register() {
        static_assert(std::is_base_of_v<Object, T>);
        detail::RegisterInjectable(std::type_index(typeid(T)), detail::Injectable{TypeOf<T>(), &InjectErased<T>});
    }

    // Calls the Construct chain of T on `object`, feeding it from `scope`.
    template <class T>
    static void InjectInto(T& object, detail::InjectionScope& scope) {
        if constexpr (requires { &T::Construct; }) {
            using Owner = decltype(detail::ConstructOwnerOf(&T::Construct));
            if constexpr (requires { typename Owner::ConstructBase; }) {
                using Base = typename Owner::ConstructBase;
                static_assert(std::is_base_of_v<Base, Owner> && !std::is_same_v<Base, Owner>,
                              "ConstructBase names a base class");
                InjectInto<Base>(object, scope);
            }
            Call(static_cast<Owner&>(object), &Owner::Construct, scope);
        }
    }

private:
    template <class C, class... P>
    static void Call(C& object, void (C::*method)(P...), detail::InjectionScope& scope) {
        CallWith(object, method, scope, std::index_sequence_for<P...>{});
    }
    template <class C, class... P, size_t... I>
    static void CallWith(C& object, void (C::*method)(P...), detail::InjectionScope& scope, std::index_sequence<I...>) {
        // Aggregate braces fix the order: parameters are resolved, and extra arguments taken,
        // left to right (a call's arguments would be evaluated in any order).
        detail::Values<std::index_sequence<I...>, std::remove_cvref_t<P>...> values{
            {detail::GetParam<std::remove_cvref_t<P>>(scope)}...};
        (object.*method)(std::move(static_cast<detail::Slot<I, std::remove_cvref_t<P>>&>(values).value)...);
    }

    template <class T>
    static void InjectErased(Object& object, detail::InjectionScope& scope) {
        InjectInto(dynamic_cast<T&>(object), scope);
    }
};

}  // namespace engine
