/*
 * Answers with the shipped policies until Initialize finds remote settings, then puts a remote
 * provider built over the shipped one in their place and loads it in a background task.
 */
#include "core/initialization/policies_provider_mediator.hpp"

#include "core/initialization/settings_record.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace core::initialization {

PoliciesProviderMediator::PoliciesProviderMediator(
    std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider)
    : _configsProvider(std::move(configsProvider)),
      _default(engine::New<integrations::DefaultPoliciesProvider>()),
      _current(_default) {}

PoliciesProviderMediator::PoliciesProviderMediator(
    std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider, integrations::Policies shipped)
    : _configsProvider(std::move(configsProvider)),
      _default(engine::New<integrations::DefaultPoliciesProvider>(std::move(shipped))),
      _current(_default) {}

void PoliciesProviderMediator::Initialize() {
    auto settings = TryGetSettings<integrations::PoliciesSettings>(*_configsProvider, std::string(SettingsKey));
    if (!settings) return;
    auto remote = engine::New<integrations::RemotePoliciesProvider>(_default, *settings);
    // Switched before the loading starts, so whoever reads the policies meanwhile already goes
    // through the remote provider.
    _current = remote;
    foundation::FrameTaskExtensions::Run(LoadAsync(remote));
}

// Takes its own reference, which keeps the provider alive while it loads. If the loading throws,
// PoliciesUpdated is not raised.
engine::Task<> PoliciesProviderMediator::LoadAsync(engine::Ref<integrations::RemotePoliciesProvider> remote) {
    co_await remote->LoadPoliciesAsync();
    PoliciesUpdated.Raise();
}

}  // namespace core::initialization
