/*
 * Turns an asset key into a live view: the asset is instantiated under a parent, reset in scale
 * and rotation, injected, recorded, and searched for the requested component. The handles, grouped
 * by key, are the state both factories share: the base one adds to them with each object it makes,
 * the derived one reuses or empties them before falling back to the base.
 */
#include "ui/core/view_factory.hpp"

#include "services/assets/assets_system.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace ui::core {

ViewFactory::ViewFactory(engine::Ref<engine::Container> container, engine::SceneObject* root)
    : _root(root), _container(std::move(container)) {}

engine::Component* ViewFactory::CreateView(const std::string& key, engine::SceneObject* root,
                                           const ViewLookup& lookup) {
    if (key.empty())
        throw std::invalid_argument(fmt::format("{0} can`t be null or empty, for create {1}", "key", lookup.typeName));
    // A destroyed parent counts as none given.
    if (root == nullptr || root->IsDestroyed()) root = DefaultRoot();
    auto handle = services::assets::AssetsSystem::Instantiate(key, root, false);
    auto* object = handle ? handle->Instance() : nullptr;
    if (object == nullptr) throw std::logic_error("The view asset '" + key + "' made no object");
    object->GetTransform().SetLocalScale({1, 1, 1});
    // glm takes w first, so this is the identity rotation.
    object->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    InjectGameObject(*object);
    // Recorded before the lookup, so Dispose also releases an object that turns out to lack the
    // view.
    _loadedAssets[key].push_back(handle);
    auto* view = lookup.find(*object);
    if (view == nullptr)
        throw std::logic_error(fmt::format("View '{0}' with type '{1}' not found.", key, lookup.typeName));
    return view;
}

void ViewFactory::InjectGameObject(engine::SceneObject& object) {
    if (_container) _container->InjectTree(object);
}

void ViewFactory::Dispose() {
    if (_isDisposed) return;
    _isDisposed = true;
    for (auto& [key, handles] : _loadedAssets)
        for (auto& handle : handles)
            if (handle) handle->Release();
}

engine::Component* SingleInstanceViewFactory::CreateView(const std::string& key, engine::SceneObject* root,
                                                         const ViewLookup& lookup) {
    if (key.empty())
        throw std::invalid_argument(
            fmt::format("{0} can`t be null or empty, for create {1}", "assetKey", lookup.typeName));
    auto& loaded = MutableLoadedAssets();
    if (auto found = loaded.find(key); found != loaded.end() && !found->second.empty()) {
        auto* object = found->second.front() ? found->second.front()->Instance() : nullptr;
        // An object already queued for destruction, or one without the requested view type, is not
        // reused; control falls through to releasing and building anew.
        if (object != nullptr && !object->IsDestroyQueued())
            if (auto* view = lookup.find(*object)) return view;
    }
    // Everything is released before the new view is made: after "a" and then "b", only the handle
    // of "b" remains.
    for (auto& [loadedKey, handles] : loaded) {
        for (auto& handle : handles)
            if (handle) handle->Release();
        handles.clear();
    }
    loaded.clear();
    return ViewFactory::CreateView(key, root, lookup);
}

}  // namespace ui::core
