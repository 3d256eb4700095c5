#pragma once
// What fills the project container ahead of, or around, the app's own installer.
//
// `BindingsInstallerOverrider` holds prepared instances, one per contract, and binds each as the
// single instance of its contract. Installed before the project installer, an override of one of
// the contracts that installer binds only when unbound takes their place; an override of any other
// contract gives it a second binding. Services held by shared pointer are bound as that pointer
// (`std::shared_ptr<IContract>`), container objects as themselves.
//
// `ProjectContextValidator` checks the project context's list of installers: both installers
// present, once each, the overrider first.

#include "engine/container/container.hpp"
#include "engine/container/installer.hpp"

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace core::project {

class BindingsInstallerOverrider final : public engine::Installer {
public:
    // Stores the instance under `Contract`; returns the overrider, so that calls chain. Throws
    // std::invalid_argument for a second override of one contract (the first stays) or a null
    // instance.
    template <class Contract, class Instance>
        requires std::is_convertible_v<Instance*, Contract*>
    BindingsInstallerOverrider& Override(std::shared_ptr<Instance> instance) {
        std::shared_ptr<Contract> held = std::move(instance);
        Add(engine::TypeOf<std::shared_ptr<Contract>>(), engine::TypeOf<Contract>().Name(),
            engine::TypeOf<Instance>().Name(), held != nullptr, [held](engine::Container& container) {
                container.Bind<std::shared_ptr<Contract>>().FromInstance(held).AsSingle();
            });
        return *this;
    }
    template <class Contract, class Instance>
        requires std::is_base_of_v<engine::Object, Contract> && std::is_convertible_v<Instance*, Contract*>
    BindingsInstallerOverrider& Override(engine::Ref<Instance> instance) {
        engine::Ref<Instance> held = std::move(instance);
        Add(engine::TypeOf<Contract>(), engine::TypeOf<Contract>().Name(), engine::TypeOf<Instance>().Name(),
            static_cast<bool>(held),
            [held](engine::Container& container) { container.Bind<Contract>().FromInstance(held).AsSingle(); });
        return *this;
    }

    template <class Contract>
    bool HasOverride() const {
        if constexpr (std::is_base_of_v<engine::Object, Contract>)
            return Has(engine::TypeOf<Contract>());
        else
            return Has(engine::TypeOf<std::shared_ptr<Contract>>());
    }
    // Removes every override.
    void ResetAll() noexcept { _overrides.clear(); }
    size_t Count() const noexcept { return _overrides.size(); }

    // Binds each override, in the order given, and logs it.
    void InstallBindings(engine::Container& container) override;

private:
    struct Entry {
        engine::TypeKey key;
        std::string contract;
        std::string instance;
        std::function<void(engine::Container&)> bind;
    };
    void Add(engine::TypeKey key, std::string contract, std::string instance, bool present,
             std::function<void(engine::Container&)> bind);
    bool Has(engine::TypeKey key) const;

    std::vector<Entry> _overrides;
};

class ProjectContextValidator final {
public:
    static constexpr std::string_view OverriderName = "ProjectInstallerOverrider";
    static constexpr std::string_view InstallerName = "ProjectInstaller";

    // What is wrong with the list of installer names, in order; empty when nothing is.
    static std::vector<std::string> Validate(std::span<const std::string> installers);
};

}  // namespace core::project
