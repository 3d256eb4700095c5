#pragma once
// Lifetime of everything with behaviour.
//
// An Object is counted intrusively. Ref<T> owns a count; Handle<T> observes without owning and
// tests false once the object is destroyed. Dropping the last Ref never frees memory inside that
// call: the object is queued and freed when the frame ends (ReleaseQueue::Drain), so a controller
// may replace itself in mid-call. Only the main thread touches counts.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class Object;
class TaskScope;
template <class T>
class Ref;
template <class T>
class Handle;

// Thrown when a Handle or Ref that was never set is used. A programming error.
class UnsetReferenceError : public std::logic_error {
public:
    explicit UnsetReferenceError(const std::string& what) : std::logic_error(what) {}
};

// Thrown when a Handle whose object was destroyed is used. A task that meets it ends as cancelled.
class DestroyedObjectError : public std::runtime_error {
public:
    explicit DestroyedObjectError(const std::string& what) : std::runtime_error(what) {}
};

namespace detail {
// Shared by an object and its handles; lives until both are gone.
struct WeakBlock {
    Object* target = nullptr;  // null once the object is destroyed
    uint32_t observers = 0;    // handles, plus one for the object itself
};
void ReleaseWeak(WeakBlock* block) noexcept;
[[noreturn]] void ThrowUnset(const char* what);
[[noreturn]] void ThrowDestroyed(const char* what);
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once destroyed: every Handle to it tests false from then on.
    bool IsDestroyed() const noexcept { return _destroyed; }

    // The readable type name, for logs and errors.
    virtual std::string TypeName() const;

    // The scope that this object's coroutines join when started outside every scope (see
    // TaskScope); none by default.
    virtual TaskScope* OwnTaskScope() const noexcept { return nullptr; }

    // Counts of the objects alive in the process (allocated and not yet freed).
    static int64_t LiveCount() noexcept;

    void Retain() const noexcept { ++_refs; }
    void Release() const noexcept;
    uint32_t RefCount() const noexcept { return _refs; }

protected:
    // Marks the object destroyed now and calls OnDestroyed once. Memory stays until the last Ref
    // goes and the frame ends. Subclasses that own others (scene objects) build Destroy on this.
    void MarkDestroyed();

    // Hook: called once, when the object is destroyed or its last Ref is released.
    virtual void OnDestroyed() {}

private:
    friend class ReleaseQueue;
    template <class T>
    friend class Handle;
    mutable uint32_t _refs = 0;
    mutable bool _queued = false;
    bool _destroyed = false;
    detail::WeakBlock* _weak;
};

// Objects whose last Ref was dropped, freed together at the end of the frame.
class ReleaseQueue final {
public:
    // Frees every queued object whose count is still zero, including those queued while freeing.
    // Returns how many were freed.
    static int Drain();
    static size_t Pending() noexcept;

private:
    friend class Object;
    static void Push(const Object* object);
};

template <class T>
class Ref final {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    explicit Ref(T* object) noexcept : _ptr(object) { Retain(); }
    Ref(const Ref& other) noexcept : _ptr(other._ptr) { Retain(); }
    Ref(Ref&& other) noexcept : _ptr(std::exchange(other._ptr, nullptr)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) noexcept : _ptr(other.Raw()) {
        Retain();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(Ref<U>&& other) noexcept : _ptr(other.Detach()) {}
    ~Ref() { Reset(); }

    Ref& operator=(Ref other) noexcept {
        std::swap(_ptr, other._ptr);
        return *this;
    }

    void Reset() noexcept {
        if (T* old = std::exchange(_ptr, nullptr)) old->Release();
    }

    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }
    T& Get() const {
        if (!_ptr) detail::ThrowUnset("empty Ref used");
        return *_ptr;
    }
    T* Raw() const noexcept { return _ptr; }
    explicit operator bool() const noexcept { return _ptr != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a._ptr == b._ptr; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a._ptr == nullptr; }

    // Gives up ownership without releasing; for the engine's core only.
    T* Detach() noexcept { return std::exchange(_ptr, nullptr); }

private:
    void Retain() const noexcept {
        if (_ptr) _ptr->Retain();
    }
    T* _ptr = nullptr;
};

// Creates an object owned by the returned Ref.
template <class T, class... Args>
Ref<T> New(Args&&... args) {
    static_assert(std::is_base_of_v<Object, T>);
    return Ref<T>(new T(std::forward<Args>(args)...));
}

template <class T>
class Handle final {
public:
    Handle() noexcept = default;
    Handle(std::nullptr_t) noexcept {}
    // Works inside T's constructor: the weak block exists from Object's constructor on.
    Handle(T* object) noexcept { Bind(object); }
    Handle(const Ref<T>& object) noexcept { Bind(object.Raw()); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) noexcept {
        if (other.IsAlive())
            Bind(other.Raw());
        else if (other.IsSet())
            BindDead(other.Block());
    }
    Handle(const Handle& other) noexcept : _block(other._block), _ptr(other._ptr) { Observe(); }
    Handle(Handle&& other) noexcept
        : _block(std::exchange(other._block, nullptr)), _ptr(std::exchange(other._ptr, nullptr)) {}
    ~Handle() { Reset(); }

    Handle& operator=(Handle other) noexcept {
        std::swap(_block, other._block);
        std::swap(_ptr, other._ptr);
        return *this;
    }

    void Reset() noexcept {
        if (_block) detail::ReleaseWeak(std::exchange(_block, nullptr));
        _ptr = nullptr;
    }

    // Set: it was given an object, alive or not. Alive: set and not destroyed.
    bool IsSet() const noexcept { return _block != nullptr; }
    bool IsAlive() const noexcept { return _block && _block->target && !_block->target->IsDestroyed(); }
    explicit operator bool() const noexcept { return IsAlive(); }

    // Throws UnsetReferenceError when unset and DestroyedObjectError when destroyed.
    T& Get() const {
        if (!_block) detail::ThrowUnset("unset Handle used");
        if (!IsAlive()) detail::ThrowDestroyed("Handle to a destroyed object used");
        return *_ptr;
    }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }

    // A Ref to the live object (throws as Get does).
    Ref<T> Lock() const { return Ref<T>(&Get()); }
    // A Ref, or an empty one when unset or destroyed.
    Ref<T> TryLock() const noexcept { return IsAlive() ? Ref<T>(_ptr) : Ref<T>(); }
    // The pointer while alive, else null.
    T* TryGet() const noexcept { return IsAlive() ? _ptr : nullptr; }

    friend bool operator==(const Handle& a, const Handle& b) noexcept { return a._block == b._block; }
    friend bool operator==(const Handle& a, const T* b) noexcept { return a.TryGet() == b && (b || !a.IsSet()); }

    T* Raw() const noexcept { return _ptr; }
    detail::WeakBlock* Block() const noexcept { return _block; }

private:
    template <class U>
    friend class Handle;
    void Bind(T* object) noexcept {
        if (!object) return;
        _ptr = object;
        _block = static_cast<const Object*>(object)->_weak;
        Observe();
    }
    void BindDead(detail::WeakBlock* block) noexcept {
        _block = block;
        Observe();
    }
    void Observe() noexcept {
        if (_block) ++_block->observers;
    }
    detail::WeakBlock* _block = nullptr;
    T* _ptr = nullptr;
};

// Casts that keep ownership semantics; return empty on a type mismatch.
template <class T, class U>
Ref<T> DynamicCast(const Ref<U>& from) noexcept {
    return Ref<T>(dynamic_cast<T*>(from.Raw()));
}
template <class T, class U>
Handle<T> DynamicCast(const Handle<U>& from) noexcept {
    return Handle<T>(dynamic_cast<T*>(from.TryGet()));
}

}  // namespace engine
