#pragma once
// The legal documents the app shows: the shipped ones until the start-up switches to the remotely
// configured provider, which then answers (at first with the shipped texts) while it loads.

#include "integrations/policies/policies_provider.hpp"
#include "services/remote_configs/configs_provider.hpp"

namespace core::initialization {

class PoliciesProviderMediator final : public integrations::IPoliciesProvider {
public:
    static constexpr std::string_view SettingsKey = "PoliciesSettings";

    // Over the shipped storage's documents; throws as DefaultPoliciesProvider does without them.
    explicit PoliciesProviderMediator(std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider);
    PoliciesProviderMediator(std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider,
                             integrations::Policies shipped);

    const integrations::Policies& GetPolicies() const override { return _current->GetPolicies(); }
    // Without "PoliciesSettings" nothing changes; otherwise the remote provider answers from now on
    // and loads in the background, raising PoliciesUpdated when it is done.
    void Initialize();

private:
    engine::Task<> LoadAsync(engine::Ref<integrations::RemotePoliciesProvider> remote);

    std::shared_ptr<services::remote_configs::IConfigsProvider> _configsProvider;
    engine::Ref<integrations::DefaultPoliciesProvider> _default;
    engine::Ref<integrations::IPoliciesProvider> _current;
};

}  // namespace core::initialization
