/*
 * Ends the life of loaded and created content: whatever still needs the source runs first, then
 * BaseAsset::Release drops it and sets the released flag. A created object can end by Release on
 * its handle or by its own destruction, reported through the listener; both paths meet in
 * ReleaseInstance. A reference gives its cached object back through AssetsSystem.
 */
#include "services/assets/asset_handles.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "services/assets/assets_system.hpp"

namespace services::assets {

void BaseAsset::Release() {
    _source.Reset();
    _isReleased = true;
}

void AddressablesAsset::Release() {
    if (_isReleased || !_handler) return;
    _handler->ReleaseLoad(_source.Raw());
    _handler.Reset();
    BaseAsset::Release();
}

GameObjectInstance::GameObjectInstance(engine::SceneObject& instance, engine::Ref<engine::Object> source)
    : BaseAsset(std::move(source)), _instance(&instance) {
    auto& listener = instance.AddComponent<AssetDestroyListener>();
    _assetDestroyListener = engine::Handle<AssetDestroyListener>(&listener);
}

void GameObjectInstance::Attach() {
    // weak_from_this needs an owning shared_ptr, which does not exist yet inside the constructor.
    // The weak capture keeps the subscription from prolonging the handle's life.
    std::weak_ptr<GameObjectInstance> self = weak_from_this();
    _assetDestroyListener->OnDestroyReceived.Add([self] {
        if (auto handle = self.lock()) handle->OnAssetDestroyed();
    });
}

bool GameObjectInstance::IsValid() const {
    auto* source = _source.Raw();
    return source && !source->IsDestroyed() && _instance && !_instance->IsDestroyQueued() && !_isReleased;
}

std::optional<std::string> GameObjectInstance::ToString() const {
    if (!IsValid()) return std::nullopt;
    return _instance->Name();
}

void GameObjectInstance::Release() {
    if (_isReleased) {
        foundation::DevLog::LogWarning(foundation::LogTags::AssetsSystem(), "GameObject already released.");
        return;
    }
    // Unsubscribing first keeps the destruction started below from coming back through
    // OnAssetDestroyed.
    if (auto* listener = _assetDestroyListener.TryGet()) listener->OnDestroyReceived.Clear();
    ReleaseInstance(true);
    _assetDestroyListener = {};
    BaseAsset::Release();
}

void GameObjectInstance::OnAssetDestroyed() {
    ReleaseInstance(false);
    // The object is gone: the handle is no longer valid, though not yet marked released.
    _source.Reset();
}

void GameObjectInstance::ReleaseInstance(bool destroySource) {
    if (!IsValid()) return;
    if (_instance->ActiveSelf()) _instance->SetActive(false);
    if (destroySource) _instance->Destroy();
}

void AddressablesGameObjectInstance::ReleaseInstance(bool destroySource) {
    if (auto* instance = _instance.TryGet()) {
        if (IsValid() && instance->ActiveSelf()) instance->SetActive(false);
        // Does not ask IsValid: an instance whose asked component was missing has no source, yet
        // its object must still be destroyed.
        if (_handler && !instance->IsDestroyQueued()) instance->Destroy();
    }
    // With the handler gone, a later Release does not destroy the object again.
    _handler.Reset();
}

void BaseAssetReference::Keep(std::shared_ptr<BaseAsset> handle) {
    // Read before the lambda takes the handle over; the lambda then owns it until Release clears
    // the function.
    _cachedAsset = engine::Ref<engine::Object>(handle->SourceObject());
    _isReleased = [handle = std::move(handle)] { return !handle->IsValid(); };
}

void BaseAssetReference::Release() {
    if (!_cachedAsset) throw std::invalid_argument("Can`t release null asset.");
    AssetsSystem::ReleaseAsset(_cachedAsset.Raw());
    _cachedAsset.Reset();
    _isReleased = nullptr;
}

}  // namespace services::assets
