#pragma once
// A global service locator for objects the injection container does not build: one instance per
// type, keyed by the exact type used to add it, created on demand when the type can be made.
// Components are made on a scene object named "TService" in the active scene.

#include "engine/scene/scene_manager.hpp"
#include "foundation/log/dev_log.hpp"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

namespace foundation {

class IServiceContainer;
// Told which type was just added (or failed to be made); the result is ignored.
using ServiceCreatorCallback = std::function<void(IServiceContainer& container, std::type_index serviceType)>;

// Initialises itself and calls `onDone` when ready.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize(std::function<void()> onDone) = 0;
};
// A service that must be initialised before use.
class IInitializationRequiredService {
public:
    virtual ~IInitializationRequiredService() = default;
    virtual void Initialize() = 0;
};

class IServiceContainer {
public:
    virtual ~IServiceContainer() = default;
    virtual void Dispose() = 0;

    // The service added as T, or one made now (null when T cannot be made).
    template <class T>
    T* GetService() {
        if (const std::any* found = Find(typeid(T))) return Unwrap<T>(*found);
        return AddService<T>(ServiceCreatorCallback());
    }
    // A null instance is not added. Throws std::invalid_argument when T already has a service.
    template <class T>
    T* AddService(std::shared_ptr<T> service) {
        if (!service) return nullptr;
        T* raw = service.get();
        Insert(typeid(T), std::any(std::move(service)));
        return raw;
    }
    template <class T>
        requires std::is_base_of_v<engine::Object, T>
    T* AddService(engine::Ref<T> service) {
        if (!service) return nullptr;
        T* raw = service.Raw();
        Insert(typeid(T), std::any(std::move(service)));
        return raw;
    }
    // Makes T and adds it; the callback is told in any case.
    template <class T>
    T* AddService(ServiceCreatorCallback callback) {
        T* service = nullptr;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            try {
                if constexpr (std::is_base_of_v<engine::Component, T>) {
                    auto& object = engine::SceneManager::Current().ActiveScene().CreateObject("TService");
                    service = AddService<T>(engine::Ref<T>(&object.template AddComponent<T>()));
                } else {
                    service = AddService<T>(std::make_shared<T>());
                }
            } catch (const std::invalid_argument&) {
                throw;
            } catch (...) {
                DevLog::LogWarning("Cannot create Service");
            }
        } else {
            DevLog::LogWarning("Cannot create Service");
            return nullptr;
        }
        if (callback) callback(*this, typeid(T));
        return service;
    }
    // Drops the registration; the service is left alone.
    template <class T>
    void RemoveService() {
        Erase(typeid(T));
    }

protected:
    virtual const std::any* Find(std::type_index type) const = 0;
    virtual void Insert(std::type_index type, std::any service) = 0;
    virtual void Erase(std::type_index type) = 0;

private:
    template <class T>
    static T* Unwrap(const std::any& stored) {
        if (const auto* shared = std::any_cast<std::shared_ptr<T>>(&stored)) return shared->get();
        if constexpr (std::is_base_of_v<engine::Object, T>)
            if (const auto* ref = std::any_cast<engine::Ref<T>>(&stored)) return ref->Raw();
        return nullptr;
    }
};

class ServiceContainer final : public IServiceContainer {
public:
    // The global container, made on first use.
    static IServiceContainer& Instance();
    // Replaces the global container without disposing the old one.
    static void SetInstance(std::shared_ptr<IServiceContainer> container);
    // Disposes the global container, then installs `container`.
    static void ContainerRegister(std::shared_ptr<IServiceContainer> container);

    void Dispose() override { _instantiatedServices.clear(); }

protected:
    const std::any* Find(std::type_index type) const override;
    void Insert(std::type_index type, std::any service) override;
    void Erase(std::type_index type) override { _instantiatedServices.erase(type); }

private:
    std::map<std::type_index, std::any> _instantiatedServices;
};

}  // namespace foundation
