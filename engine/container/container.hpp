#pragma once
// The dependency-injection container.
//
//     container.Bind<IVibration>().To<VibrationMediator>().AsSingle();
//     container.BindIfAbsent<IConfigsProvider>().To<ConfigsProvider>().AsSingle();
//     container.Bind<ProfilesStorage>().AsSingle().WithArguments("profiles_storage");
//     auto vibration = container.Resolve<IVibration>();
//
// Scopes: single (one instance of the implementation per container, shared by every single
// binding of it there), cached (one instance per binding statement) and transient (a new one per
// request, the default). Contracts that are objects resolve as Ref<T>, plain values as copies.
// Instances are made on first request, or when the container starts for NonLazy bindings and for
// implementations of IInitializable or ITickable. Made objects are injected through Construct
// (injection.hpp).
//
// A child container resolves what it lacks from its parent; its own bindings shadow the parent's
// and are invisible to it. Single and cached instances found in an ancestor are made there, from
// the ancestor's bindings. Lifecycle (lifecycle.hpp): Start creates the eager instances and
// initialises in binding order; Tick ticks in binding order; Dispose disposes in reverse, after
// disposing the children still alive. The container disposes only what it made and holds: given
// instances belong to the giver, transients to the caller. Bindings close when it starts.

#include "engine/container/arguments.hpp"
#include "engine/container/container_error.hpp"
#include "engine/container/injection.hpp"
#include "engine/container/lifecycle.hpp"
#include "engine/container/type_key.hpp"
#include "engine/container/value_box.hpp"
#include "engine/core/object.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class ObjectContext;
class SceneObject;

// The contracts a class is bound to by BindInterfacesTo: `using Contracts = ContractList<IA, IB>;`
template <class... Contracts>
struct ContractList {};

// How a contract comes back from Resolve: Ref<T> for objects, a copy for plain values.
template <class T>
using Resolved = std::conditional_t<std::is_base_of_v<Object, T>, Ref<T>, T>;
// From TryResolve: an empty Ref, or an empty optional, when nothing is bound.
template <class T>
using MaybeResolved = std::conditional_t<std::is_base_of_v<Object, T>, Ref<T>, std::optional<T>>;

enum class BindingScope : uint8_t { Transient, Single, Cached };

namespace detail {

using Cast = void* (*)(void*);

// What a binding's implementation is and takes part in. Plain data, so that the container's
// .cpp, not each binding statement, builds the binding from it.
struct SourceSpec {
    TypeKey implementation;
    const Cast* casts;  // one per contract, in order
    IInitializable* (*initializable)(void*);
    ITickable* (*tickable)(void*);
    IDisposable* (*disposable)(void*);
};

// Null when an instance known only by a base class is not of the contract's type.
template <class Impl, class Contract>
void* CastTo(void* pointer) {
    if constexpr (std::is_convertible_v<Impl*, Contract*>)
        return static_cast<Contract*>(static_cast<Impl*>(pointer));
    else
        return dynamic_cast<Contract*>(static_cast<Impl*>(pointer));
}

template <class Interface, class Impl>
constexpr Interface* (*LifecycleOf())(void*) {
    if constexpr (std::is_base_of_v<Interface, Impl>)
        return [](void* pointer) -> Interface* { return static_cast<Impl*>(pointer); };
    else
        return nullptr;
}

template <class Impl, class... Contracts>
SourceSpec SpecFor() {
    static_assert(((std::is_convertible_v<Impl*, Contracts*> || std::is_base_of_v<Impl, Contracts>) && ...),
                  "the implementation must derive from every contract, or be a base of it (checked when made)");
    static constexpr Cast Casts[] = {&CastTo<Impl, Contracts>...};
    return SourceSpec{TypeOf<Impl>(), Casts, LifecycleOf<IInitializable, Impl>(), LifecycleOf<ITickable, Impl>(),
                      LifecycleOf<IDisposable, Impl>()};
}

template <class Impl>
Produced Construct(InjectionScope& scope);

template <class V>
struct RefTarget {
    using Type = V;
    static constexpr bool IsRef = false;
};
template <class T>
struct RefTarget<Ref<T>> {
    using Type = T;
    static constexpr bool IsRef = true;
};

template <class T>
Produced Wrap(T&& made) {
    using V = std::remove_cvref_t<T>;
    if constexpr (RefTarget<V>::IsRef) {
        void* pointer = static_cast<void*>(made.Raw());
        return Produced{Ref<Object>(std::forward<T>(made)), pointer};
    } else {
        auto box = New<ValueBox<V>>(std::forward<T>(made));
        void* pointer = &box->value;
        return Produced{Ref<Object>(std::move(box)), pointer};
    }
}

template <class T>
Resolved<T> Unwrap(const Resolution& resolution) {
    if constexpr (std::is_base_of_v<Object, T>)
        return Ref<T>(static_cast<T*>(resolution.contract));
    else
        return *static_cast<const T*>(resolution.contract);
}

}  // namespace detail

template <class... Contracts>
class BindingBuilder;

class Container final : public Object {
public:
    explicit Container(std::string name = "Container");
    ~Container() override;
    std::string TypeName() const override { return "Container '" + Name() + "'"; }
    const std::string& Name() const noexcept;

    // A container that resolves what it lacks from this one. Its owner starts, ticks and disposes
    // it; this container disposes it first if it is still alive when this one ends.
    Ref<Container> CreateChild(std::string name);
    // A child that this container drives: started when this one starts, ticked after this one's
    // tickables, disposed before this one's disposables. One made after this one started is
    // started by its maker, once bound.
    Ref<Container> CreateSubContainer(std::string name);
    // The parent, or null for a root.
    Container* Parent() const noexcept;

    template <class... Contracts>
    BindingBuilder<Contracts...> Bind() {
        return BindingBuilder<Contracts...>(*this, false);
    }
    // Binds only when none of the contracts (with the id given later) is bound in this container
    // yet; otherwise the whole statement is dropped.
    template <class... Contracts>
    BindingBuilder<Contracts...> BindIfAbsent() {
        return BindingBuilder<Contracts...>(*this, true);
    }

    // Binds the contracts T lists (T::Contracts), and with ...AndSelfTo T itself, to T.
    template <class T>
    auto BindInterfacesTo() {
        return BindListTo<T>(typename T::Contracts{});
    }
    template <class T>
    auto BindInterfacesAndSelfTo() {
        return BindListTo<T, T>(typename T::Contracts{});
    }

    // Whether T (with that id) is bound here or in an ancestor.
    template <class T>
    bool HasBinding(std::string_view id = {}) const {
        return HasBindingErased(TypeOf<T>(), id, true);
    }

    template <class T>
    Resolved<T> Resolve(std::string_view id = {}) {
        return detail::Unwrap<T>(ResolveRoot(TypeOf<T>(), id, false));
    }
    template <class T>
    MaybeResolved<T> TryResolve(std::string_view id = {}) {
        detail::Resolution resolution = ResolveRoot(TypeOf<T>(), id, true);
        if (!resolution.contract) return MaybeResolved<T>{};
        return detail::Unwrap<T>(resolution);
    }
    // Every binding of T here and in the ancestors (theirs first), each in binding order.
    template <class T>
    std::vector<Resolved<T>> ResolveAll(std::string_view id = {}) {
        std::vector<detail::Resolution> all = ResolveAllRoot(TypeOf<T>(), id);
        std::vector<Resolved<T>> result;
        result.reserve(all.size());
        for (auto& resolution : all) result.push_back(detail::Unwrap<T>(resolution));
        return result;
    }

    // A new T, injected, with `arguments` offered first. Not bound, not held: the caller owns it.
    template <class T>
    Ref<T> Instantiate(Arguments arguments = {}) {
        static_assert(std::is_base_of_v<Object, T>);
        Ref<T> object = New<T>();
        InjectRoot(TypeOf<T>(), arguments, &InjectThunk<T>, object.Raw());
        return object;
    }
    // Calls T's Construct chain on an existing object.
    template <class T>
    void Inject(T& object, Arguments arguments = {}) {
        InjectRoot(TypeOf<T>(), arguments, &InjectThunk<T>, &object);
    }
    // Injects every registered component of a fresh subtree (inactive ones too), depth first,
    // then runs OnCreated on those not yet created. A subtree with a context of its own, the
    // root's included, is left to that context, which takes this container as its parent unless
    // it has one. `context` is the context whose own subtree this is.
    void InjectTree(SceneObject& root, const ObjectContext* context = nullptr);

    void Start();
    bool IsStarted() const noexcept;
    void Tick();
    // Disposes children still alive, then this container's disposables in reverse binding
    // order. Every disposable is called even when one throws; the first failure is rethrown.
    void Dispose();
    bool IsDisposed() const noexcept;

protected:
    void OnDestroyed() override;

private:
    template <class... Contracts>
    friend class BindingBuilder;
    friend class detail::InjectionScope;
    struct State;
    struct Binding;

    template <class T, class... Self, class... Contracts>
    BindingBuilder<Self..., Contracts...> BindListTo(ContractList<Contracts...>) {
        BindingBuilder<Self..., Contracts...> builder(*this, false);
        builder.template To<T>();
        return builder;
    }

    template <class T>
    static void InjectThunk(void* object, detail::InjectionScope& scope) {
        Injection::InjectInto(*static_cast<T*>(object), scope);
    }

    size_t AddBinding(std::vector<TypeKey> contracts, bool ifAbsent);
    void SetConstructed(size_t binding, const detail::SourceSpec& spec,
                        detail::Produced (*construct)(detail::InjectionScope&));
    void SetInstance(size_t binding, const detail::SourceSpec& spec, detail::Produced instance);
    void SetMethod(size_t binding, const detail::SourceSpec& spec,
                   std::function<detail::Produced(detail::InjectionScope&)> method);
    void SetId(size_t binding, std::string id);
    void SetScope(size_t binding, BindingScope scope);
    void SetEager(size_t binding);
    void SetArguments(size_t binding, Arguments arguments);

    bool HasBindingErased(TypeKey contract, std::string_view id, bool ancestors) const;
    detail::Resolution ResolveRoot(TypeKey contract, std::string_view id, bool optional);
    std::vector<detail::Resolution> ResolveAllRoot(TypeKey contract, std::string_view id);
    void InjectRoot(TypeKey type, Arguments& arguments, void (*inject)(void*, detail::InjectionScope&), void* object);

    std::unique_ptr<State> _state;
};

// One binding statement. Each call refines it; a statement dropped by BindIfAbsent ignores them.
template <class... Contracts>
class BindingBuilder final {
public:
    static_assert(sizeof...(Contracts) > 0, "bind at least one contract");

    BindingBuilder(Container& container, bool ifAbsent) : _container(&container) {
        _binding = container.AddBinding({TypeOf<Contracts>()...}, ifAbsent);
        if constexpr (sizeof...(Contracts) == 1) {
            using Self = std::tuple_element_t<0, std::tuple<Contracts...>>;
            if constexpr (std::is_base_of_v<Object, Self> && !std::is_abstract_v<Self> &&
                          std::is_default_constructible_v<Self>)
                To<Self>();
        }
    }

    // Made by the container: New<Impl>() and Impl's Construct chain.
    template <class Impl>
    BindingBuilder& To() {
        static_assert(std::is_base_of_v<Object, Impl> && !std::is_abstract_v<Impl>);
        if (Live())
            _container->SetConstructed(_binding, detail::SpecFor<Impl, Contracts...>(), &detail::Construct<Impl>);
        return *this;
    }

    // A prepared instance: a Ref, an object (held by Ref from now on) or a plain value. It is
    // neither injected nor disposed by the container.
    template <class I>
    BindingBuilder& FromInstance(I&& instance) {
        using V = std::remove_cvref_t<I>;
        if (!Live()) return *this;
        if constexpr (detail::RefTarget<V>::IsRef) {
            using Impl = typename detail::RefTarget<V>::Type;
            _container->SetInstance(_binding, detail::SpecFor<Impl, Contracts...>(), detail::Wrap(Ref<Impl>(instance)));
        } else if constexpr (std::is_base_of_v<Object, V>) {
            return FromInstance(Ref<V>(&instance));
        } else {
            static_assert(sizeof...(Contracts) == 1, "a plain value is bound to its own type only");
            using Value = std::tuple_element_t<0, std::tuple<Contracts...>>;
            _container->SetInstance(_binding, detail::SpecFor<Value, Contracts...>(),
                                    detail::Wrap(Value(std::forward<I>(instance))));
        }
        return *this;
    }

    // Made by `method(container)`, which returns a Ref or a plain value; `container` is the one
    // holding this binding.
    template <class F>
    BindingBuilder& FromMethod(F method) {
        using R = std::remove_cvref_t<std::invoke_result_t<F&, Container&>>;
        using Impl = typename detail::RefTarget<R>::Type;
        if (!Live()) return *this;
        _container->SetMethod(_binding, detail::SpecFor<Impl, Contracts...>(),
                              [method = std::move(method)](detail::InjectionScope& scope) mutable {
                                  return detail::Wrap(method(scope.Owner()));
                              });
        return *this;
    }

    BindingBuilder& WithId(std::string id) {
        if (Live()) _container->SetId(_binding, std::move(id));
        return *this;
    }
    BindingBuilder& AsSingle() { return SetScope(BindingScope::Single); }
    BindingBuilder& AsCached() { return SetScope(BindingScope::Cached); }
    BindingBuilder& AsTransient() { return SetScope(BindingScope::Transient); }
    // Created when the container starts rather than on first request.
    BindingBuilder& NonLazy() {
        if (Live()) _container->SetEager(_binding);
        return *this;
    }
    // Offered to the implementation's Construct before the bindings.
    template <class... A>
    BindingBuilder& WithArguments(A&&... arguments) {
        if (Live()) _container->SetArguments(_binding, Arguments(std::forward<A>(arguments)...));
        return *this;
    }

    // False when BindIfAbsent found the contract bound already.
    bool Live() const noexcept { return _binding != Dropped; }

private:
    static constexpr size_t Dropped = static_cast<size_t>(-1);
    BindingBuilder& SetScope(BindingScope scope) {
        if (Live()) _container->SetScope(_binding, scope);
        return *this;
    }
    Container* _container;
    size_t _binding;
};

namespace detail {
template <class Impl>
Produced Construct(InjectionScope& scope) {
    Ref<Impl> object = New<Impl>();
    Injection::InjectInto(*object, scope);
    return Wrap(std::move(object));
}

// The container serving a construction (the one holding the binding), rather than a binding of
// Container. Only as a Handle: a Ref held by one of its own instances would keep it alive.
template <>
struct Param<Handle<Container>> {
    static Handle<Container> Get(InjectionScope& scope, std::string_view, bool, bool& found) {
        found = true;
        return Handle<Container>(&scope.Owner());
    }
};
template <>
struct Param<Ref<Container>> {
    template <class T = void>
    static Ref<Container> Get(InjectionScope&, std::string_view, bool, bool&) {
        static_assert(!std::is_void_v<T>, "take the container as Handle<Container>");
    }
};
}  // namespace detail

}  // namespace engine
