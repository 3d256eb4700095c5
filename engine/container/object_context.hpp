#pragma once
// Contexts give a part of the tree a container of its own.
//
// An ObjectContext is a nested context: its Run makes a container that is a child of its parent
// container, runs its installers in order, injects its own subtree (leaving nested contexts to
// themselves), then starts the container. It ticks the container on Update and disposes it when
// destroyed. Run is explicit, so that its owner can first give it data and a parent.
// A SceneContext does the same for the whole scene, with the project container as parent.

#include "engine/container/container.hpp"
#include "engine/container/installer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"

#include <functional>
#include <type_traits>
#include <vector>

namespace engine {

class ObjectContext : public Component {
public:
    // The container to resolve from. Unset at Run: the nearest context above that has run, else
    // the scene's context, else the project's when it runs, else none (a root container).
    void SetParentContainer(Container& parent);
    bool HasParentContainer() const noexcept { return _parent.IsSet(); }

    // An installer that is an Object is observed: one destroyed before Run fails the run.
    template <class T>
        requires std::is_base_of_v<Installer, T>
    void AddInstaller(T& installer) {
        Entry entry;
        entry.installer = &installer;
        if constexpr (std::is_base_of_v<Object, T>) entry.guard = Handle<Object>(&installer);
        _installers.push_back(std::move(entry));
    }
    void AddInstaller(std::function<void(Container&)> install);

    // Builds and starts the container. A failure disposes the partly built container, leaves
    // the context not run, and reaches the caller.
    void Run();
    bool HasRun() const noexcept { return static_cast<bool>(_container); }
    // Throws before Run.
    Container& GetContainer() const;

protected:
    void Update(const FrameTime& time) override;
    void OnDestroyed() override;

    virtual Container* DefaultParent() const;
    virtual std::string ContainerName() const;
    virtual void InjectTargets(Container& container);

private:
    struct Entry {
        Installer* installer = nullptr;
        Handle<Object> guard;
        std::function<void(Container&)> function;
    };
    Handle<Container> _parent;
    std::vector<Entry> _installers;
    Ref<Container> _container;
};

class SceneContext final : public ObjectContext {
protected:
    Container* DefaultParent() const override;
    std::string ContainerName() const override;
    // Every root of the scene; those with a context of their own are left to it.
    void InjectTargets(Container& container) override;
};

// Whether `object` carries a nested context, whose subtree its own Run injects.
bool HasNestedContext(const SceneObject& object);

}  // namespace engine
