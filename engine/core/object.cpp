#include "engine/core/object.hpp"

#include "engine/core/type_name.hpp"

#include <memory>
#include <typeinfo>
#include <vector>

namespace engine {
namespace {

struct ReleaseState {
    std::vector<const Object*> pending;
    int64_t live = 0;
    // What is still queued when the process ends (a program or test that never ran a frame loop)
    // is freed too, so that nothing leaks at exit.
    ~ReleaseState() { ReleaseQueue::Drain(); }
};

ReleaseState& Releases() {
    static ReleaseState state;
    return state;
}

}  // namespace

namespace detail {

void ReleaseWeak(WeakBlock* block) noexcept {
    if (--block->observers == 0) delete block;
}

void ThrowUnset(const char* what) { throw UnsetReferenceError(what); }
void ThrowDestroyed(const char* what) { throw DestroyedObjectError(what); }

}  // namespace detail

Object::Object() : _weak(new detail::WeakBlock{this, 1}) { ++Releases().live; }

Object::~Object() {
    _weak->target = nullptr;
    detail::ReleaseWeak(_weak);
    --Releases().live;
}

std::string Object::TypeName() const { return DemangledTypeName(typeid(*this)); }

int64_t Object::LiveCount() noexcept { return Releases().live; }

void Object::Release() const noexcept {
    if (--_refs == 0 && !_queued) {
        _queued = true;
        ReleaseQueue::Push(this);
    }
}

void Object::MarkDestroyed() {
    if (_destroyed) return;
    _destroyed = true;
    _weak->target = nullptr;
    OnDestroyed();
}

void ReleaseQueue::Push(const Object* object) { Releases().pending.push_back(object); }

size_t ReleaseQueue::Pending() noexcept { return Releases().pending.size(); }

int ReleaseQueue::Drain() {
    int freed = 0;
    auto& pending = Releases().pending;
    // Freeing may queue more objects; keep going until none is left.
    while (!pending.empty()) {
        std::vector<const Object*> batch;
        batch.swap(pending);
        for (const Object* object : batch) {
            object->_queued = false;
            if (object->_refs != 0) continue;  // a Ref was taken again from a Handle
            auto* mutableObject = const_cast<Object*>(object);
            mutableObject->MarkDestroyed();
            if (object->_refs != 0 || object->_queued) continue;  // the hook kept or re-queued it
            delete object;
            ++freed;
        }
    }
    return freed;
}

}  // namespace engine
