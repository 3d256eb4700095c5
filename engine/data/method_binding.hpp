#pragma once
// An authored event handler: a target object and the name of a method its field table registered
// (t.Method("OnClick", &MemoryCardsGame::OnClick)). Written as {target: /Game, method: OnClick}.

#include "engine/core/object.hpp"

#include <functional>
#include <string>

namespace engine {

class MethodBinding final {
public:
    using Call = std::function<void(Object&)>;

    MethodBinding() = default;
    MethodBinding(Handle<Object> target, std::string method, Call call)
        : _target(std::move(target)), _method(std::move(method)), _call(std::move(call)) {}

    // Bound to a target (alive or not) and a method.
    bool IsSet() const noexcept { return _target.IsSet() && static_cast<bool>(_call); }
    const Handle<Object>& Target() const noexcept { return _target; }
    const std::string& Method() const noexcept { return _method; }
    const Call& Callable() const noexcept { return _call; }

    // Calls the method, keeping the target alive meanwhile. Throws UnsetReferenceError when unbound
    // and DestroyedObjectError once the target is destroyed.
    void Invoke() const {
        if (!_call) detail::ThrowUnset("unbound method binding invoked");
        Ref<Object> target = _target.Lock();
        _call(*target);
    }
    void operator()() const { Invoke(); }

private:
    Handle<Object> _target;
    std::string _method;
    Call _call;
};

}  // namespace engine
