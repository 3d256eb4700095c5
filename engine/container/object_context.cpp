/*
 * Runs a context's installers into a new container, injects the objects it covers, starts the
 * container and then ties it to the life of the component. Run keeps the container in a local
 * until everything has worked and only then stores it in _container, the field that HasRun,
 * GetContainer, Update and OnDestroyed go by. SceneContext reuses that sequence and replaces just
 * its three hooks: the default parent, the name and what is injected.
 */
#include "engine/container/object_context.hpp"

#include "engine/container/project_context.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

#include <fmt/format.h>

namespace engine {

void ObjectContext::SetParentContainer(Container& parent) {
    if (HasRun()) throw ContainerError(fmt::format("the context on {} has run already", Owner().Path()));
    _parent = Handle<Container>(&parent);
}

void ObjectContext::AddInstaller(std::function<void(Container&)> install) {
    Entry entry;
    entry.function = std::move(install);
    _installers.push_back(std::move(entry));
}

Container& ObjectContext::GetContainer() const {
    if (!_container) throw ContainerError(fmt::format("the context on {} has not run", Owner().Path()));
    return *_container;
}

Container* ObjectContext::DefaultParent() const {
    // The walk starts above the owner, so another context on the same object is not considered. A
    // context that has not run is passed over in favour of one further up.
    for (SceneObject* object = Owner().Parent(); object; object = object->Parent())
        if (auto* context = object->GetComponent<ObjectContext>(); context && context->HasRun())
            return &context->GetContainer();
    if (auto* scene = Owner().GetScene().FindObjectOfType<SceneContext>(true); scene && scene->HasRun())
        return &scene->GetContainer();
    return ProjectContext::IsRunning() ? &ProjectContext::Get() : nullptr;
}

std::string ObjectContext::ContainerName() const { return Owner().Name(); }

void ObjectContext::InjectTargets(Container& container) { container.InjectTree(Owner(), this); }

void ObjectContext::Run() {
    if (HasRun()) throw ContainerError(fmt::format("the context on {} has run already", Owner().Path()));
    // A parent set by hand rules out the search, even if that container has died since.
    Container* parent = _parent.IsSet() ? &_parent.Get() : DefaultParent();
    Ref<Container> container = parent ? parent->CreateChild(ContainerName()) : New<Container>(ContainerName());
    try {
        for (auto& entry : _installers) {
            if (entry.function) {
                entry.function(*container);
                continue;
            }
            // Just installers that are Objects carry a guard. Any other installer must be kept
            // alive by its caller until Run.
            if (entry.guard.IsSet() && !entry.guard.IsAlive())
                throw ContainerError(fmt::format("an installer of the context on {} was destroyed", Owner().Path()));
            entry.installer->InstallBindings(*container);
        }
        InjectTargets(*container);
        container->Start();
    } catch (...) {
        // A second failure while cleaning up is logged here, so that the rethrow below still
        // carries the first one.
        try {
            container->Dispose();
        } catch (const std::exception& error) {
            Log::Error("the context on {} failed to dispose after a failed run: {}", Owner().Path(), error.what());
        }
        throw;
    }
    // Stored last: while installers, injection and Start are under way, HasRun is false and
    // GetContainer throws.
    _container = std::move(container);
}

void ObjectContext::Update(const FrameTime&) {
    if (_container) _container->Tick();
}

void ObjectContext::OnDestroyed() {
    // A destruction hook must finish: a failing dispose is reported, and the object goes on dying.
    if (Ref<Container> container = std::move(_container)) {
        // _container was emptied by the move, so services being disposed find the context not run.
        try {
            container->Dispose();
        } catch (const std::exception& error) {
            Log::Error("the context on {} failed to dispose: {}", HasOwner() ? Owner().Path() : "a destroyed object",
                       error.what());
        }
    }
    Component::OnDestroyed();
}

bool HasNestedContext(const SceneObject& object) {
    // SceneContext derives from ObjectContext and turns up in this list too, but an object
    // carrying nothing else does not count as nested.
    for (auto* context : object.GetComponents<ObjectContext>())
        if (!dynamic_cast<SceneContext*>(context)) return true;
    return false;
}

Container* SceneContext::DefaultParent() const {
    return ProjectContext::IsRunning() ? &ProjectContext::Get() : nullptr;
}

std::string SceneContext::ContainerName() const { return Owner().GetScene().Name(); }

void SceneContext::InjectTargets(Container& container) {
    for (auto& root : Owner().GetScene().Roots()) container.InjectTree(*root);
}

}  // namespace engine
