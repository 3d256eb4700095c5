#pragma once
// A field that names a shared asset (difficulty tables, settings, pictures, clips). The loader asks
// the caller's AssetResolver for the asset by name; the field then holds the name and the shared,
// read-only asset.

#include "engine/core/object.hpp"

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

template <class T>
class AssetRef final {
public:
    AssetRef() = default;
    AssetRef(std::string name, std::shared_ptr<const T> asset) : _name(std::move(name)), _asset(std::move(asset)) {}

    const std::string& Name() const noexcept { return _name; }
    bool IsSet() const noexcept { return _asset != nullptr; }
    explicit operator bool() const noexcept { return IsSet(); }
    const std::shared_ptr<const T>& Shared() const noexcept { return _asset; }
    // Throws std::logic_error when no asset is set.
    const T& Get() const {
        if (!_asset) throw std::logic_error("asset '" + _name + "' is not loaded");
        return *_asset;
    }
    const T* operator->() const { return &Get(); }
    const T& operator*() const { return Get(); }

    friend bool operator==(const AssetRef& a, const AssetRef& b) noexcept {
        return a._name == b._name && a._asset == b._asset;
    }

private:
    std::string _name;
    std::shared_ptr<const T> _asset;
};

// An engine object handed out as an asset: the asset holds a count on the object for as long as any
// copy of it lives. Main thread only, like every count.
template <class T>
    requires std::is_base_of_v<Object, T>
std::shared_ptr<const T> ShareObject(Ref<T> object) {
    T* raw = object.Raw();
    if (!raw) return nullptr;
    return std::shared_ptr<const T>(raw, [kept = std::move(object)](const T*) mutable { kept.Reset(); });
}

// The engine object behind an asset made by ShareObject, as a Ref that code may hand on (setters take
// Refs); empty when the field is unset. Assets are read-only by contract: the Ref does not change that.
template <class T>
    requires std::is_base_of_v<Object, T>
Ref<T> ObjectOf(const AssetRef<T>& asset) {
    return asset ? Ref<T>(const_cast<T*>(asset.Shared().get())) : Ref<T>();
}

}  // namespace engine
