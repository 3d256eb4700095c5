/*
 * Binds contracts to sources of instances and builds objects on request. Binding statements fill a
 * list, from which a lookup by contract is rebuilt when next needed. A resolve climbs from the
 * asking container through its parents to the nearest match; the container that owns the binding
 * makes the object and keeps it unless it is transient. A chain travels along through nested
 * constructions to reveal cycles and to name the path in errors. Start closes the list, makes what
 * must exist and initialises it; Tick then drives it, and Dispose takes children and bindings in
 * reverse order.
 */
#include "engine/container/container.hpp"

#include "engine/container/object_context.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

// Names the path from the outermost request inwards: if IAudio's class asked for IClock, the text
// is "IAudio -> IClock".
std::string ChainText(const detail::Chain& chain) {
    std::string text;
    for (TypeKey type : chain.types) {
        if (!text.empty()) text += " -> ";
        text += type.Name();
    }
    return text;
}

std::string Subject(TypeKey contract, std::string_view id) {
    return id.empty() ? contract.Name() : fmt::format("{} with id \"{}\"", contract.Name(), id);
}

// Keeps a chain true while an exception unwinds through a partly built object.
template <class T>
class Pushed final {
public:
    Pushed(std::vector<T>& items, T item) : _items(items) { _items.push_back(item); }
    ~Pushed() { _items.pop_back(); }
    Pushed(const Pushed&) = delete;
    Pushed& operator=(const Pushed&) = delete;

private:
    std::vector<T>& _items;
};

}  // namespace

// Where a binding's instances come from, with what its implementation takes part in.
struct Source {
    TypeKey implementation;
    // Parallel to the binding's contracts: casts[i] turns the made pointer into the one for
    // contracts[i], or gives null when the object is not of that type.
    std::vector<detail::Cast> casts;
    IInitializable* (*initializable)(void*) = nullptr;
    ITickable* (*tickable)(void*) = nullptr;
    IDisposable* (*disposable)(void*) = nullptr;
    detail::Produced (*construct)(detail::InjectionScope&) = nullptr;  // New and Construct
    std::function<detail::Produced(detail::InjectionScope&)> method;
    std::optional<detail::Produced> instance;  // a given instance

    Source() = default;
    Source(const detail::SourceSpec& spec, size_t contracts)
        : implementation(spec.implementation),
          casts(spec.casts, spec.casts + contracts),
          initializable(spec.initializable),
          tickable(spec.tickable),
          disposable(spec.disposable) {}
    bool CanMake() const { return construct || method; }
    detail::Produced Make(detail::InjectionScope& scope) const { return construct ? construct(scope) : method(scope); }
};

struct Container::Binding {
    std::vector<TypeKey> contracts;
    std::string id;
    BindingScope scope = BindingScope::Transient;
    bool eager = false;
    bool ifAbsent = false;
    bool dropped = false;   // a BindIfAbsent statement that found its contract bound before it
    bool rejected = false;  // given an instance of the wrong type
    bool hasSource = false;
    Source source;
    Arguments arguments;
    std::optional<detail::Produced> cached;

    size_t ContractIndex(TypeKey contract) const {
        return static_cast<size_t>(std::find(contracts.begin(), contracts.end(), contract) - contracts.begin());
    }
    // Whether the container holds (and so runs the lifecycle of) what this binding makes.
    bool Holds() const { return scope != BindingScope::Transient && !source.instance; }
    // Singles built by `construct` are shared under their implementation type, so two statements
    // binding different contracts to one class yield one object. A single made by a method has no
    // such sharing and stays in the binding's own `cached`.
    bool SharedByType() const { return scope == BindingScope::Single && source.construct; }
};

struct Container::State {
    Container& self;
    std::string name;
    Handle<Container> parent;
    std::vector<Handle<Container>> children;
    // These are Refs where `children` has only handles: a driven child lives at least until this
    // container's Dispose, any other child only as long as someone else keeps it.
    std::vector<Ref<Container>> driven;
    // Held by pointer so that a Binding keeps its address while the list grows; the index and the
    // chain's `building` both store that address. Entries are never erased, because callers refer
    // to a binding by its position.
    std::vector<std::unique_ptr<Binding>> bindings;
    std::unordered_map<TypeKey, detail::Produced> singles;  // by implementation
    std::unordered_map<TypeKey, std::vector<Binding*>> index;
    bool indexDirty = false;
    bool closed = false;  // to new bindings: set as the start begins
    bool started = false;
    bool disposed = false;
    struct Tickable {
        ITickable* tickable;
        Ref<Object> keep;
    };
    std::vector<Tickable> tickables;
    // Objects that have already joined the lifecycle. Several bindings can lead to the same
    // object, which must still be initialised and ticked just once.
    std::unordered_set<const void*> initialized;

    explicit State(Container& owner) : self(owner) {}

    Binding& At(size_t binding) { return *bindings.at(binding); }

    void CheckLive() const {
        if (disposed) throw ContainerError(fmt::format("container '{}' is disposed", name));
    }

    // The parent; throws DestroyedObjectError when it was set and is gone.
    Container* Next() const { return parent.IsSet() ? &parent.Get() : nullptr; }

    // BindIfAbsent is decided against the statements before it, with the ids they ended up with,
    // so the lookup is rebuilt lazily after any change.
    void Rebuild() {
        if (!indexDirty) return;
        index.clear();
        for (auto& binding : bindings) {
            // Starts from `rejected` on each rebuild, since an earlier verdict may no longer hold.
            // For example, a BindIfAbsent without an id is dropped after a plain Bind of the same
            // contract, but counts again once SetId gives it an id of its own. One contract
            // already taken drops the whole statement, for its other contracts too.
            binding->dropped = binding->rejected;
            if (binding->dropped) continue;
            if (binding->ifAbsent) {
                for (TypeKey contract : binding->contracts) {
                    auto found = index.find(contract);
                    if (found == index.end()) continue;
                    for (auto* earlier : found->second)
                        if (earlier->id == binding->id) binding->dropped = true;
                }
                if (binding->dropped) continue;
            }
            for (TypeKey contract : binding->contracts) index[contract].push_back(binding.get());
        }
        indexDirty = false;
    }

    std::vector<Binding*> Matches(TypeKey contract, std::string_view id) {
        Rebuild();
        // A copy, not a view of the index: ResolveAll runs constructors while it walks the result,
        // and one that adds a binding can cause the index to be rebuilt underneath.
        std::vector<Binding*> found;
        auto entry = index.find(contract);
        if (entry == index.end()) return found;
        for (auto* binding : entry->second)
            if (binding->id == id) found.push_back(binding);
        return found;
    }

    // The first binding of the contract with that id, and how many there are; allocates nothing.
    Binding* FirstMatch(TypeKey contract, std::string_view id, size_t& count) {
        Rebuild();
        count = 0;
        auto entry = index.find(contract);
        if (entry == index.end()) return nullptr;
        Binding* first = nullptr;
        for (auto* binding : entry->second)
            if (binding->id == id && count++ == 0) first = binding;
        return first;
    }

    // The instance a holding binding has made, if any.
    const detail::Produced* Held(const Binding& binding) const {
        if (binding.SharedByType()) {
            auto found = singles.find(binding.source.implementation);
            return found == singles.end() ? nullptr : &found->second;
        }
        return binding.cached ? &*binding.cached : nullptr;
    }

    detail::Produced Make(Binding& binding, detail::Chain& chain) {
        // The same binding already under construction means a cycle. If A needs B and B needs A,
        // the second request for A arrives here with the first still open and reports "A -> B ->
        // A" instead of recursing without end.
        if (std::find(chain.building.begin(), chain.building.end(), &binding) != chain.building.end())
            throw ContainerError(
                fmt::format("circular binding for {} ({})", chain.types.back().Name(), ChainText(chain)));
        Pushed<const void*> building(chain.building, &binding);
        // A fresh copy for each construction, because taking an argument marks it used; with the
        // stored set itself, a transient binding could be made only once.
        Arguments extras = Arguments().Append(binding.arguments);
        detail::InjectionScope scope(self, chain, &extras);
        detail::Produced made = binding.source.Make(scope);
        scope.CheckExtrasUsed(binding.source.implementation);
        if (!made.pointer)
            throw ContainerError(
                fmt::format("the method bound to {} gave nothing ({})", chain.types.back().Name(), ChainText(chain)));
        CheckType(binding, made, ChainText(chain));
        return made;
    }

    // An instance known only by a base class must still be of every contract.
    static void CheckType(const Binding& binding, const detail::Produced& made, const std::string& chain) {
        // Each cast is tried now, so a mismatch is reported with its chain here and does not
        // surface later as a null pointer in whoever resolved the contract.
        for (size_t i = 0; i < binding.contracts.size(); ++i)
            if (!binding.source.casts[i](made.pointer))
                throw ContainerError(fmt::format("wrong type: the {} bound to {} does not implement {} ({})",
                                                 binding.source.implementation.Name(), binding.contracts.front().Name(),
                                                 binding.contracts[i].Name(), chain));
    }

    // Goes from cheapest to dearest: a given instance, then a new object for transients, then the
    // one already held, and only then a construction whose result is kept. The caller must have
    // pushed the contract onto the chain, as the error texts here and in Make read its last entry.
    detail::Produced Obtain(Binding& binding, detail::Chain& chain) {
        if (binding.source.instance) return *binding.source.instance;
        if (!binding.hasSource || !binding.source.CanMake())
            throw ContainerError(fmt::format("the binding of {} says nothing about what to make ({})",
                                             chain.types.back().Name(), ChainText(chain)));
        if (binding.scope == BindingScope::Transient) return Make(binding, chain);
        if (const detail::Produced* held = Held(binding)) return *held;
        CheckLive();
        detail::Produced made = Make(binding, chain);
        // Making it may have made it already through another binding of the same implementation.
        if (const detail::Produced* held = Held(binding)) return *held;
        if (binding.SharedByType())
            singles.emplace(binding.source.implementation, made);
        else
            binding.cached = made;
        // Comes after storing, since Initialize may resolve the same contract and has to find this
        // instance, not make a second one. Before the start nothing joins here; Start does it for
        // all.
        if (started) Join(binding, made);
        return made;
    }

    // Brings an instance made after the start into the lifecycle.
    void Join(const Binding& binding, const detail::Produced& made) {
        if (!initialized.insert(made.pointer).second) return;
        if (binding.source.tickable) tickables.push_back({binding.source.tickable(made.pointer), made.owner});
        if (binding.source.initializable) binding.source.initializable(made.pointer)->Initialize();
    }

    // The made pointer is a void pointer to the implementation, and a base class may lie at
    // another address within the object, so it has to pass through the cast of the very contract
    // asked for. A contract the binding lacks gives an index past the end, on which at() throws.
    static detail::Resolution Cast(const Binding& binding, TypeKey contract, const detail::Produced& made) {
        return detail::Resolution{made.owner, binding.source.casts.at(binding.ContractIndex(contract))(made.pointer)};
    }

    // The nearest container with a match wins and hides those above it; two matches in one
    // container are an error even for an optional request. Obtain runs on the state that owns the
    // binding, so the dependencies of an object bound in a project container are looked up from
    // there upwards, and bindings of the scene container that asked are not seen by it.
    detail::Resolution Resolve(TypeKey contract, std::string_view id, bool optional, detail::Chain& chain) {
        Pushed<TypeKey> entry(chain.types, contract);
        for (Container* container = &self; container; container = container->_state->Next()) {
            State& state = *container->_state;
            state.CheckLive();
            size_t count = 0;
            Binding* match = state.FirstMatch(contract, id, count);
            if (count > 1)
                throw ContainerError(fmt::format("{} bindings for {}, where one was expected ({})", count,
                                                 Subject(contract, id), ChainText(chain)));
            if (match) return Cast(*match, contract, state.Obtain(*match, chain));
        }
        // Reached only when no container in the line binds Container itself; the answer is the one
        // that was asked, not the last parent visited.
        if (contract == TypeOf<Container>() && id.empty())
            return detail::Resolution{Ref<Object>(&self), static_cast<void*>(&self)};
        if (optional) return {};
        throw ContainerError(fmt::format("no binding for {} ({})", Subject(contract, id), ChainText(chain)));
    }

    // Nothing is hidden here, unlike in Resolve: the matches of the outermost container come
    // first, then those of each child in binding order. No match at all leaves `out` as it was.
    void ResolveAll(TypeKey contract, std::string_view id, detail::Chain& chain, std::vector<detail::Resolution>& out) {
        if (Container* up = Next()) up->_state->ResolveAll(contract, id, chain, out);
        CheckLive();
        for (Binding* binding : Matches(contract, id)) {
            Pushed<TypeKey> entry(chain.types, contract);
            out.push_back(Cast(*binding, contract, Obtain(*binding, chain)));
        }
    }

    void Start() {
        CheckLive();
        if (closed) throw ContainerError(fmt::format("container '{}' has started already", name));
        Rebuild();
        // Closed before anything is made, so that a constructor cannot add bindings while the
        // loops below walk the list.
        closed = true;
        detail::Chain chain;
        for (auto& binding : bindings) {
            if (binding->dropped || !binding->hasSource || binding->source.instance) continue;
            // Something to initialise or tick must exist from the start even if nobody asks for
            // it. Being disposable alone is no such reason: an instance never made needs no
            // dispose.
            bool lifecycle = binding->Holds() && (binding->source.initializable || binding->source.tickable);
            if (!binding->eager && !lifecycle) continue;
            Pushed<TypeKey> entry(chain.types, binding->contracts.front());
            Obtain(*binding, chain);
        }
        // Until this point Obtain only stores, so every instance made above exists before the
        // first Initialize. The second loop then joins them in binding order, not in order of
        // making: if A is bound before B and its constructor takes B, B is made first but A is
        // initialised first. Whatever an Initialize causes to be made joins at once and is skipped
        // when the loop reaches it.
        started = true;
        for (auto& binding : bindings) {
            if (binding->dropped || !binding->Holds()) continue;
            const detail::Produced* held = Held(*binding);
            if (held) Join(*binding, *held);
        }
        for (auto& child : driven) child->Start();
    }

    void Tick() {
        if (!started || disposed) return;
        // A tickable made during a tick waits for the next one.
        size_t count = tickables.size();
        // Goes by index because a tick may make new tickables and so move the vector's storage.
        for (size_t i = 0; i < count; ++i) tickables[i].tickable->Tick();
        for (size_t i = 0; i < driven.size(); ++i) driven[i]->Tick();
    }

    void Dispose() {
        if (disposed) return;
        // Set first, so a dispose that leads back here returns at once and nothing new can be
        // resolved meanwhile. `attempt` lets the remaining disposals run after a failure: the
        // first exception is kept and rethrown at the very end, later ones are only logged.
        disposed = true;
        std::exception_ptr first;
        auto attempt = [&](auto&& call) {
            try {
                call();
            } catch (const std::exception& error) {
                if (first)
                    Log::Error("container '{}': {}", name, error.what());
                else
                    first = std::current_exception();
            } catch (...) {
                if (first)
                    Log::Error("container '{}': a dispose failed with an unknown exception", name);
                else
                    first = std::current_exception();
            }
        };
        // Children go before the bindings of this container, since their objects may still use
        // what it holds.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (Container* child = it->TryGet()) attempt([&] { child->Dispose(); });
        std::unordered_set<const void*> disposedOnes;
        for (auto it = bindings.rbegin(); it != bindings.rend(); ++it) {
            Binding& binding = **it;
            // Given instances and transients are not held, so disposing them stays with whoever
            // owns them. The set of pointers keeps an object shared by several bindings from being
            // disposed twice.
            if (binding.dropped || !binding.Holds() || !binding.source.disposable) continue;
            const detail::Produced* held = Held(binding);
            if (!held || !disposedOnes.insert(held->pointer).second) continue;
            attempt([&] { binding.source.disposable(held->pointer)->Dispose(); });
        }
        tickables.clear();
        singles.clear();
        for (auto& binding : bindings) {
            binding->cached.reset();
            binding->source.instance.reset();
        }
        driven.clear();
        children.clear();
        if (first) std::rethrow_exception(first);
    }
};

Container::Container(std::string name) : _state(std::make_unique<State>(*this)) { _state->name = std::move(name); }

Container::~Container() = default;

const std::string& Container::Name() const noexcept { return _state->name; }

Container* Container::Parent() const noexcept { return _state->parent.TryGet(); }

Ref<Container> Container::CreateChild(std::string name) {
    _state->CheckLive();
    auto child = New<Container>(std::move(name));
    child->_state->parent = Handle<Container>(this);
    // Clears out children that have died, so a parent that outlives many short-lived ones does not
    // gather dead handles.
    std::erase_if(_state->children, [](const Handle<Container>& c) { return !c.IsAlive(); });
    _state->children.push_back(Handle<Container>(child));
    return child;
}

// Unlike one from CreateChild, this child is kept alive by the parent, which also starts it after
// its own objects and ticks it after its own tickables.
Ref<Container> Container::CreateSubContainer(std::string name) {
    Ref<Container> child = CreateChild(std::move(name));
    _state->driven.push_back(child);
    return child;
}

// Returns the position in the list, which the setters below take as the name of the binding. The
// contracts must not be empty, as the messages name the first.
size_t Container::AddBinding(std::vector<TypeKey> contracts, bool ifAbsent) {
    _state->CheckLive();
    if (_state->closed)
        throw ContainerError(fmt::format("container '{}' takes no bindings once it has started (binding {})",
                                         _state->name, contracts.front().Name()));
    auto binding = std::make_unique<Binding>();
    binding->contracts = std::move(contracts);
    binding->ifAbsent = ifAbsent;
    _state->bindings.push_back(std::move(binding));
    _state->indexDirty = true;
    return _state->bindings.size() - 1;
}

void Container::SetConstructed(size_t binding, const detail::SourceSpec& spec,
                               detail::Produced (*construct)(detail::InjectionScope&)) {
    Binding& b = _state->At(binding);
    b.source = Source(spec, b.contracts.size());
    b.source.construct = construct;
    b.hasSource = true;
}

void Container::SetInstance(size_t binding, const detail::SourceSpec& spec, detail::Produced instance) {
    Binding& b = _state->At(binding);
    // The statement is already in the list, so it is marked as rejected and not removed: the
    // positions of later bindings stay valid, and the next rebuild leaves it out of the lookup.
    if (!instance.pointer) {
        b.rejected = true;
        _state->indexDirty = true;
        throw ContainerError(
            fmt::format("an empty {} was bound to {}", spec.implementation.Name(), b.contracts.front().Name()));
    }
    Source source(spec, b.contracts.size());
    source.instance = std::move(instance);
    b.source = std::move(source);
    b.hasSource = true;
    try {
        State::CheckType(b, *b.source.instance, b.contracts.front().Name());
    } catch (...) {
        b.rejected = true;  // a wrong instance is not left behind as a binding
        _state->indexDirty = true;
        throw;
    }
}

void Container::SetMethod(size_t binding, const detail::SourceSpec& spec,
                          std::function<detail::Produced(detail::InjectionScope&)> method) {
    Binding& b = _state->At(binding);
    b.source = Source(spec, b.contracts.size());
    b.source.method = std::move(method);
    b.hasSource = true;
}

void Container::SetId(size_t binding, std::string id) {
    _state->At(binding).id = std::move(id);
    _state->indexDirty = true;
}

void Container::SetScope(size_t binding, BindingScope scope) { _state->At(binding).scope = scope; }

void Container::SetEager(size_t binding) { _state->At(binding).eager = true; }

void Container::SetArguments(size_t binding, Arguments arguments) {
    _state->At(binding).arguments = std::move(arguments);
}

bool Container::HasBindingErased(TypeKey contract, std::string_view id, bool ancestors) const {
    for (const Container* container = this; container; container = ancestors ? container->_state->Next() : nullptr)
        if (!container->_state->Matches(contract, id).empty()) return true;
    return false;
}

detail::Resolution Container::ResolveRoot(TypeKey contract, std::string_view id, bool optional) {
    detail::Chain chain;
    return _state->Resolve(contract, id, optional, chain);
}

std::vector<detail::Resolution> Container::ResolveAllRoot(TypeKey contract, std::string_view id) {
    detail::Chain chain;
    std::vector<detail::Resolution> out;
    _state->ResolveAll(contract, id, chain, out);
    return out;
}

// Injects an object that exists already and is bound nowhere. The caller's own argument set is
// used without a copy, so its entries are marked as they are taken, and one left over fails the
// call.
void Container::InjectRoot(TypeKey type, Arguments& arguments, void (*inject)(void*, detail::InjectionScope&),
                           void* object) {
    _state->CheckLive();
    detail::Chain chain;
    chain.types.push_back(type);
    detail::InjectionScope scope(*this, chain, &arguments);
    inject(object, scope);
    scope.CheckExtrasUsed(type);
}

// Works in three passes: collect the components, inject them, then awaken those not yet awake. No
// component is awakened here before the whole tree has been injected. Handles are collected
// because a Construct method or an awakening may destroy components still waiting in the list.
void Container::InjectTree(SceneObject& root, const ObjectContext* context) {
    _state->CheckLive();
    std::vector<Handle<Component>> targets;
    auto collect = [&](auto& self, SceneObject& object) -> void {
        // The root's own context is the one injecting, so the root is not taken for a nested one.
        // Any other object with a context ends the descent: its subtree is left to that context,
        // which only receives this container as parent if it has none and has not run.
        bool own = &object == &root && context && context->HasOwner() && &context->Owner() == &object;
        if (!own && HasNestedContext(object)) {
            for (auto* nested : object.GetComponents<ObjectContext>())
                if (!nested->HasParentContainer() && !nested->HasRun()) nested->SetParentContainer(*this);
            return;
        }
        for (auto& component : object.Components()) targets.push_back(Handle<Component>(component.Raw()));
        for (auto& child : object.Children()) self(self, *child);
    };
    collect(collect, root);
    for (auto& target : targets) {
        Component* component = target.TryGet();
        if (!component) continue;
        const detail::Injectable* injectable = detail::FindInjectable(std::type_index(typeid(*component)));
        if (!injectable) continue;
        detail::Chain chain;
        chain.types.push_back(injectable->type);
        detail::InjectionScope scope(*this, chain, nullptr);
        injectable->inject(*component, scope);
    }
    for (auto& target : targets)
        if (Component* component = target.TryGet(); component && !component->IsAwake()) component->Awaken();
}

void Container::Start() { _state->Start(); }

bool Container::IsStarted() const noexcept { return _state->started; }

void Container::Tick() { _state->Tick(); }

void Container::Dispose() { _state->Dispose(); }

bool Container::IsDisposed() const noexcept { return _state->disposed; }

// A std::exception from the dispose ends here as a log line. After an explicit Dispose the call
// does nothing.
void Container::OnDestroyed() {
    try {
        Dispose();
    } catch (const std::exception& error) {
        Log::Error("container '{}' failed to dispose: {}", _state->name, error.what());
    }
}

namespace detail {

Resolution InjectionScope::Resolve(TypeKey contract, std::string_view id, bool optional) {
    return _container._state->Resolve(contract, id, optional, _chain);
}

void InjectionScope::ResolveAll(TypeKey contract, std::string_view id, std::vector<Resolution>& out) {
    _container._state->ResolveAll(contract, id, _chain, out);
}

// Takes the first unused object that passes `fits`, in the order given, so for two arguments of
// one class the first parameter gets the first. Null means there was none and the bindings are to
// be asked; the entry still owns what is returned.
Object* InjectionScope::TakeObject(bool (*fits)(Object*)) {
    if (!_extras) return nullptr;
    for (auto& entry : _extras->Entries()) {
        if (entry.used || entry.value || !fits(entry.owner.Raw())) continue;
        entry.used = true;
        return entry.owner.Raw();
    }
    return nullptr;
}

// Asks for the exact type, with no conversion: an int argument does not serve a float parameter.
// The pointer leads into the entry's box and is good only as long as the arguments live.
const void* InjectionScope::TakeValue(TypeKey type) {
    if (!_extras) return nullptr;
    for (auto& entry : _extras->Entries()) {
        if (entry.used || !entry.value || entry.type != type) continue;
        entry.used = true;
        return entry.value;
    }
    return nullptr;
}

// Runs after the construction, when each parameter has had its chance. An argument nobody took,
// say a string given to a class that takes none, is thus an error and not silently lost.
void InjectionScope::CheckExtrasUsed(TypeKey target) const {
    if (!_extras) return;
    for (const auto& entry : _extras->Entries())
        if (!entry.used)
            throw ContainerError(fmt::format("the extra argument {} was not taken by {} ({})", entry.type.Name(),
                                             target.Name(), ChainText(_chain)));
}

}  // namespace detail
}  // namespace engine
