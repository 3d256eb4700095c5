#pragma once
// A field that names a shared data asset (difficulty tables, settings). The loader asks the
// caller's AssetResolver for the asset by name; the field then holds the name and the shared,
// read-only asset.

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

}  // namespace engine
