/*
 * Passes the stored update settings to the invoker as raw JSON, so the invoker alone reads their
 * fields. Construct comes first: while either collaborator is null, ProposalAsync answers false.
 */
#include "core/first_scene/proposal_app_update.hpp"

#include "foundation/app_state/app_state.hpp"

namespace core::first_scene {
namespace {

struct AppUpdateRecord {
    nlohmann::ordered_json json;
};
// Takes the whole document, so no field can be missing at this point.
void from_json(const services::remote_configs::ConfigJson& json, AppUpdateRecord& record) { record.json = json; }

}  // namespace

void ProposalAppUpdate::Construct(std::shared_ptr<IAppUpdateInvoker> invoker,
                                  std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider) {
    _invoker = std::move(invoker);
    _configsProvider = std::move(configsProvider);
}

engine::Task<bool> ProposalAppUpdate::ProposalAsync() {
    if (!_invoker || !_configsProvider || foundation::AppState::IsFirstLaunch()) co_return false;
    std::shared_ptr<AppUpdateRecord> settings;
    // Without settings the invoker is not asked.
    if (!_configsProvider->TryGetConfig(std::string(SettingsKey), settings)) co_return false;
    co_return co_await _invoker->InvokeAsync(settings->json);
}

}  // namespace core::first_scene
