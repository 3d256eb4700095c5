/*
 * Collects overrides, replays them on a container, and checks the installer order they depend on.
 * Each override is a type key, two names for messages and a function that does the binding, so one
 * list can hold contracts of unrelated types. Installing leaves that list unchanged, so the same
 * overrides can go into several containers.
 */
#include "core/project/project_bindings.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"

#include <algorithm>

namespace core::project {

namespace {

std::string Colored(std::string text, foundation::LogColor color) {
    foundation::ColorTextFormatter::TryGetColorful(text, color);
    return text;
}

}  // namespace

void BindingsInstallerOverrider::Add(engine::TypeKey key, std::string contract, std::string instance, bool present,
                                     std::function<void(engine::Container&)> bind) {
    // Both checks run before anything is stored, so a refused override leaves the list as it was.
    if (!present) throw std::invalid_argument("An override for type " + contract + " needs an instance.");
    if (Has(key))
        throw std::invalid_argument("An override for type " + contract +
                                    " already exists. Use a different instance or reset the overrides.");
    _overrides.push_back({key, std::move(contract), std::move(instance), std::move(bind)});
}

bool BindingsInstallerOverrider::Has(engine::TypeKey key) const {
    return std::ranges::any_of(_overrides, [key](const Entry& entry) { return entry.key == key; });
}

void BindingsInstallerOverrider::InstallBindings(engine::Container& container) {
    // Runs in the order of the Add calls, which is also the order of the log lines.
    for (const Entry& entry : _overrides) {
        entry.bind(container);
        foundation::DevLog::LogMessage(Colored("Injecting override:", foundation::LogColor::Yellow) + " " +
                                       Colored(entry.contract, foundation::LogColor::Cyan) + " → " +
                                       Colored(entry.instance, foundation::LogColor::Green));
    }
}

std::vector<std::string> ProjectContextValidator::Validate(std::span<const std::string> installers) {
    std::vector<std::string> faults;
    // Gives the index of the name's first occurrence, or nothing when it is absent, and records
    // the presence and repetition faults on the way.
    auto place = [&](std::string_view name) -> std::optional<size_t> {
        auto count = std::ranges::count(installers, name);
        if (count == 0) {
            faults.push_back("The project context lacks the installer " + std::string(name) + ".");
            return std::nullopt;
        }
        if (count > 1) faults.push_back("The project context lists the installer " + std::string(name) + " twice.");
        return size_t(std::ranges::find(installers, name) - installers.begin());
    };
    // The overrider is looked up first, so its faults lead the list.
    auto overrider = place(OverriderName);
    auto installer = place(InstallerName);
    // Order is judged only when both are present. For ProjectInstaller, ProjectInstallerOverrider
    // the indexes are 1 and 0, and 1 > 0 gives the fault.
    if (overrider && installer && *overrider > *installer)
        faults.push_back("The installer " + std::string(OverriderName) + " must come before " +
                         std::string(InstallerName) + ", or its overrides cannot take the place of the bindings " +
                         std::string(InstallerName) + " makes only when unbound.");
    return faults;
}

}  // namespace core::project
