#pragma once
// Views are downloadable assets: a view factory instantiates one under a parent (its own root
// when none is given), injects it with the container, and keeps its handle until disposed, when
// it releases every instance it made.

#include "engine/container/container.hpp"
#include "engine/scene/scene_object.hpp"
#include "services/assets/asset_handles.hpp"
#include "ui/core/view.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace ui::core {

// The requested view type: its name for messages, and how to find it on an object.
struct ViewLookup {
    std::string typeName;
    std::function<engine::Component*(engine::SceneObject&)> find;
    std::function<bool(engine::Component*)> is;

    template <class TView>
    static ViewLookup Of() {
        return {typeid(TView).name(),
                [](engine::SceneObject& object) -> engine::Component* {
                    return dynamic_cast<engine::Component*>(object.GetComponent<TView>());
                },
                [](engine::Component* component) { return dynamic_cast<TView*>(component) != nullptr; }};
    }
};

class IViewFactory {
public:
    virtual ~IViewFactory() = default;
    template <class TView>
        requires std::is_base_of_v<IView, TView>
    TView* Create(const std::string& key, engine::SceneObject* root = nullptr) {
        return dynamic_cast<TView*>(CreateView(key, root, ViewLookup::Of<TView>()));
    }
    virtual void Dispose() = 0;

protected:
    virtual engine::Component* CreateView(const std::string& key, engine::SceneObject* root,
                                          const ViewLookup& lookup) = 0;
};

class ViewFactory : public IViewFactory {
public:
    using Handles = std::vector<std::shared_ptr<services::assets::GameObjectInstance>>;

    ViewFactory(engine::Ref<engine::Container> container, engine::SceneObject* root);
    ViewFactory(const ViewFactory&) = delete;
    ViewFactory& operator=(const ViewFactory&) = delete;
    ~ViewFactory() override = default;

    // Once: releases every instance made, key by key in creation order. Creating still works after.
    void Dispose() override;

    const std::map<std::string, Handles>& LoadedAssets() const noexcept { return _loadedAssets; }
    bool IsDisposed() const noexcept { return _isDisposed; }

protected:
    // Throws std::invalid_argument for an empty key, std::logic_error "View '<key>' with type
    // '<type>' not found." when the new object lacks the view (it stays recorded).
    engine::Component* CreateView(const std::string& key, engine::SceneObject* root, const ViewLookup& lookup) override;
    // Injects every component of the new object and its children.
    virtual void InjectGameObject(engine::SceneObject& object);
    engine::SceneObject* DefaultRoot() const { return _root.TryGet(); }
    std::map<std::string, Handles>& MutableLoadedAssets() noexcept { return _loadedAssets; }

private:
    engine::Handle<engine::SceneObject> _root;
    engine::Ref<engine::Container> _container;
    std::map<std::string, Handles> _loadedAssets;
    bool _isDisposed = false;
};

// Keeps at most one view alive: the same key again gives the live one, another key releases
// everything first.
class SingleInstanceViewFactory final : public ViewFactory {
public:
    SingleInstanceViewFactory(engine::Ref<engine::Container> container, engine::SceneObject* parent)
        : ViewFactory(std::move(container), parent) {}

protected:
    engine::Component* CreateView(const std::string& key, engine::SceneObject* root, const ViewLookup& lookup) override;
};

}  // namespace ui::core
