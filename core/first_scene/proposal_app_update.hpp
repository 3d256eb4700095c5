#pragma once
// The offer of an app update, made once a start-up succeeded: false unless this is not the first
// launch and the update settings exist; otherwise whether the user chose to update.

#include "engine/tasks/task.hpp"
#include "services/remote_configs/configs_provider.hpp"

#include <nlohmann/json.hpp>

#include <memory>

namespace core::first_scene {

// Checks the store for a newer version and, when one should be offered, asks the user.
class IAppUpdateInvoker {
public:
    virtual ~IAppUpdateInvoker() = default;
    // True when the user chose to update.
    virtual engine::Task<bool> InvokeAsync(nlohmann::ordered_json appUpdateSettings) = 0;
};

class ProposalAppUpdate final : public engine::Object {
public:
    static constexpr std::string_view SettingsKey = "AppUpdateSettings";

    void Construct(std::shared_ptr<IAppUpdateInvoker> invoker,
                   std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider);
    engine::Task<bool> ProposalAsync();

private:
    std::shared_ptr<IAppUpdateInvoker> _invoker;
    std::shared_ptr<services::remote_configs::IConfigsProvider> _configsProvider;
};

}  // namespace core::first_scene
