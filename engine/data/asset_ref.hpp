#pragma once
// A field that names a shared asset (difficulty tables, settings, pictures, clips). The loader asks
// the caller's AssetResolver for the asset by name; the field then holds the name and the shared,
// read-only asset. A LazyAssetRef field is checked when read but holds its asset only from Load
// to Release, for content that is needed one part at a time (a level's pictures).

#include "engine/core/object.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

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

// Where a LazyAssetRef gets its asset. Made by the AssetResolver when the field is read.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    // The asset; throws when it cannot be read.
    virtual std::shared_ptr<const void> Load() = 0;
    // Starts reading the asset ahead of Load where the source can; nothing by default.
    virtual void Prefetch() {}
    // Whether Load would take the asset without waiting for a read begun by Prefetch, and a wait
    // for that read to end (engine::WaitForResource waits with the two).
    virtual bool Ready() const { return true; }
    virtual void WaitReady() const {}
    // A field let its asset go: the source may forget it when nothing else holds it.
    virtual void Released() {}
};

// A source that already holds its asset.
class HeldAssetSource final : public AssetSource {
public:
    explicit HeldAssetSource(std::shared_ptr<const void> asset) : _asset(std::move(asset)) {}
    std::shared_ptr<const void> Load() override { return _asset; }

private:
    std::shared_ptr<const void> _asset;
};

template <class T>
class LazyAssetRef final {
public:
    LazyAssetRef() = default;
    LazyAssetRef(std::string name, std::shared_ptr<AssetSource> source)
        : _name(std::move(name)), _source(std::move(source)) {}
    // A field whose asset is already at hand (null: named but not found).
    static LazyAssetRef Held(std::string name, std::shared_ptr<const void> asset) {
        return LazyAssetRef(std::move(name), asset ? std::make_shared<HeldAssetSource>(std::move(asset)) : nullptr);
    }

    const std::string& Name() const noexcept { return _name; }
    // Named and found when read: Load can be asked.
    bool IsSet() const noexcept { return _source != nullptr; }
    explicit operator bool() const noexcept { return IsSet(); }
    bool IsLoaded() const noexcept { return _asset != nullptr; }

    // The asset, read on the first call after the field was read or released. Throws
    // std::logic_error when the field names nothing, and the source's error when it cannot read it.
    // Loading and releasing change what the field holds, not what it names: both are allowed on a
    // shared, read-only record (a data asset), on the main thread.
    const std::shared_ptr<const T>& Load() const {
        if (!_source) throw std::logic_error("asset '" + _name + "' is not set");
        if (!_asset) {
            _asset = std::static_pointer_cast<const T>(_source->Load());
            if (!_asset) throw std::runtime_error("asset '" + _name + "' could not be read");
            _readAhead = false;
        }
        return _asset;
    }
    // The asset while loaded, else null.
    const std::shared_ptr<const T>& Shared() const noexcept { return _asset; }
    // Lets the source read the asset ahead of Load.
    void Prefetch() const {
        if (!_source || _asset) return;
        _source->Prefetch();
        _readAhead = true;
    }
    // Whether Load would not wait for a read ahead still on its way, and a wait until it would not.
    bool IsReady() const { return _asset || !_source || _source->Ready(); }
    void WaitReady() const {
        if (!IsReady()) _source->WaitReady();
    }
    // Lets go of the asset, or of the read that Prefetch began when no Load took it (a level's
    // picture read ahead and never shown), so that the source forgets that too; the next Load
    // reads it again. Nothing when it is neither loaded nor read ahead.
    void Release() const {
        if (!_asset && !_readAhead) return;
        _asset.reset();
        _readAhead = false;
        _source->Released();
    }

    friend bool operator==(const LazyAssetRef& a, const LazyAssetRef& b) noexcept {
        return a._name == b._name && a._source == b._source;
    }

private:
    std::string _name;
    std::shared_ptr<AssetSource> _source;
    mutable std::shared_ptr<const T> _asset;
    mutable bool _readAhead = false;  // asked to read ahead since it was last loaded or released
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

// The object behind a lazy field, loaded when it is not yet; empty when the field names nothing.
template <class T>
    requires std::is_base_of_v<Object, T>
Ref<T> ObjectOf(const LazyAssetRef<T>& asset) {
    return asset ? Ref<T>(const_cast<T*>(asset.Load().get())) : Ref<T>();
}

}  // namespace engine
