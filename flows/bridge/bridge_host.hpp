#pragma once
// The host on the root of a flow template. It gives the template a container of its own (the
// template's ObjectContext), binds the record the flow was opened with, runs the template's
// installers into it, and ends the flow by destroying the template.
//
// The context does not run when the template is made: InitializeAsync runs it, once the data is
// stored. A template that no container injected gets the project container as parent; one made by
// a view factory keeps that factory's container.

#include "engine/container/installer.hpp"
#include "engine/container/object_context.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "flows/bridge/bridge_installer.hpp"

#include <memory>
#include <optional>
#include <string>

namespace flows {

template <class T>
class IBridgeHost : public virtual engine::Object {
public:
    // The host's container; throws before InitializeAsync.
    virtual engine::Container& Context() = 0;
    virtual engine::Task<> InitializeAsync(T data) = 0;
    virtual engine::Task<> CompleteAsync() = 0;
};

namespace detail {
// Non-template parts of every host.
class BridgeHostCore {
protected:
    engine::ObjectContext& FindContext(engine::Component& host);
    void RunContext(engine::Component& host, engine::Installer& installer);
    void DestroyRoot(engine::Component& host);
    static void LogAlreadyInitialized(const engine::Component& host);
    static void LogNullData(const engine::Component& host);
    static void InstallList(const BridgeInstallerList& installers, engine::Container& container);
    static ValidationResult CheckInstallers(const BridgeInstallerList& installers);

    engine::Handle<engine::ObjectContext> _objectContext;
    bool _addedToContext = false;
};

// A value record is always bound; an object record is bound under its own type when set.
template <class T>
struct HostData {
    static bool IsNull(const T&) { return false; }
    static void Bind(engine::Container& container, const T& data) { container.Bind<T>().FromInstance(data); }
};
template <class T>
struct HostData<engine::Ref<T>> {
    static bool IsNull(const engine::Ref<T>& data) { return !data; }
    static void Bind(engine::Container& container, const engine::Ref<T>& data) {
        container.Bind<T>().FromInstance(data);
    }
};
template <class T>
struct HostData<std::shared_ptr<T>> {
    static bool IsNull(const std::shared_ptr<T>& data) { return !data; }
    static void Bind(engine::Container& container, const std::shared_ptr<T>& data) {
        container.Bind<std::shared_ptr<T>>().FromInstance(data);
    }
};

}  // namespace detail

template <class T>
class BridgeHost : public engine::Component,
                   public engine::Installer,
                   public IBridgeHost<T>,
                   protected detail::BridgeHostCore {
public:
    // Authored with the template; order matters. Null entries are skipped.
    BridgeInstallerList Installers;
    std::optional<T> Data;
    bool IsInitialized = false;

    // Called by the object context while it runs.
    void InstallBindings(engine::Container& container) override {
        if (!Data || detail::HostData<T>::IsNull(*Data))
            LogNullData(*this);
        else
            detail::HostData<T>::Bind(container, *Data);
        _container = engine::Handle<engine::Container>(&container);
        InstallSubBindings();
    }

    engine::Container& Context() override { return FindContext(*this).GetContainer(); }

    engine::Task<> InitializeAsync(T data) override {
        InitializeNow(std::move(data));
        co_return;
    }

    engine::Task<> CompleteAsync() override {
        DestroyRoot(*this);
        co_return;
    }

    // The authoring check of an installer list.
    virtual ValidationResult IsInstallersValid(const BridgeInstallerList& installers) const {
        return CheckInstallers(installers);
    }

protected:
    // Runs the context at once; a failure is logged and thrown again.
    void InitializeNow(T data) {
        if (IsInitialized) {
            LogAlreadyInitialized(*this);
            return;
        }
        Data = std::move(data);
        RunContext(*this, *this);
        IsInitialized = true;
    }

    virtual void InstallSubBindings() { InstallList(Installers, *_container); }

    engine::Handle<engine::Container> _container;
};

}  // namespace flows
