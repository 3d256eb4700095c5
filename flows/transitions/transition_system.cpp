/*
 * Runs one transition at a time through initialize, show, wait and complete. InitializeAsync reads
 * the settings, picks a flow with Choose, and has ExecuteAsync make the template and start its
 * host. The later steps work on the host kept in _host and do nothing but log or return when there
 * is none. Each transition has its own cancellation source, linked to the system's, so that a
 * newer transition or Dispose can end its waits.
 */
#include "flows/transitions/transition_system.hpp"

#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "engine/tasks/when.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"

#include <stdexcept>

namespace flows::transitions {

using foundation::DevLog;
using foundation::LogTags;

namespace {
// The value under `key`; throws as the provider's GetConfig does when no source has it.
std::shared_ptr<void> ConfigValue(services::remote_configs::IConfigsProvider& provider, const std::string& key,
                                  const services::remote_configs::ConfigType& type) {
    std::shared_ptr<void> value = provider.TryGetConfigValue(key, type);
    // A TransitionsFlow that is a JSON null does not end up here: its outer pointer is set, and
    // InitializeAsync deals with the null inside.
    if (!value) throw std::runtime_error("There is no config for key " + key);
    return value;
}

// Awaits `task` with `token` attached; a cancellation ends the wait quietly.
engine::Task<> AwaitQuietly(engine::Task<> task, engine::CancellationToken token) {
    // Other exceptions still reach the caller. After a cancellation this returns normally, so code
    // following the call cannot assume that the task has finished.
    try {
        co_await task.WithCancellation(token);
    } catch (const engine::TaskCancelledError&) {
    }
}
}  // namespace

TransitionSystem::TransitionSystem(std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider,
                                   std::shared_ptr<core::conditions::IConditionChecker> conditionChecker,
                                   std::shared_ptr<ITransitionContent> content)
    : _configsProvider(std::move(configsProvider)),
      _conditionChecker(std::move(conditionChecker)),
      _content(std::move(content)) {
    if (!_configsProvider) throw std::invalid_argument("configsProvider");
    if (!_conditionChecker) throw std::invalid_argument("conditionChecker");
    if (!_content) throw std::invalid_argument("content");
}

const std::vector<TransitionSettings>& TransitionSystem::Settings() {
    // Read once and then kept, so later changes in the provider are not seen. As the list is not
    // replaced afterwards, references and pointers into it stay valid for the life of the system.
    if (!_settings) {
        _settings = std::static_pointer_cast<const std::vector<TransitionSettings>>(
            ConfigValue(*_configsProvider, "TransitionSettings", TransitionSettingsReader::TransitionSettingsType()));
    }
    return *_settings;
}

// Tries the flows in order and takes the first that has a setting for this transition and a
// fitting condition. With flows A (setting s1) and B (setting s2), and s2 alone listed for the id,
// A is passed over and B is returned.
std::optional<std::pair<std::shared_ptr<Flow>, TransitionSettings>> TransitionSystem::Choose(
    const std::string& transitionId) {
    // _transitionsFlow is null until InitializeAsync has read it, so a call before that finds
    // nothing.
    if (transitionId.empty() || !_transitionsFlow) return std::nullopt;
    for (const auto& flow : _transitionsFlow->Flows) {
        if (!flow) continue;
        const TransitionSettings* chosen = nullptr;
        for (const auto& settings : Settings())
            if (settings.TransitionId == transitionId && settings.Id == flow->SettingId) {
                chosen = &settings;
                break;
            }
        if (!chosen) continue;
        // Checked after the setting is found, so a flow that has nothing to show for this
        // transition never has its condition evaluated.
        if (flow->Condition && !_conditionChecker->IsConditionFits(*flow->Condition, true)) continue;
        // The setting is returned as a copy, which the caller may change without touching the
        // cached list.
        return std::pair{flow, *chosen};
    }
    return std::nullopt;
}

engine::Task<> TransitionSystem::InitializeAsync(std::shared_ptr<ITransition> transition) {
    // The older transition is cancelled before anything of the new one begins, so its pending
    // waits end first.
    if (_flowSource) _flowSource->Cancel();
    _flowSource = engine::CancellationSource::Linked({_systemSource.Token()});
    // Kept in a local because _flowSource may belong to a newer transition by the time this one
    // resumes.
    engine::CancellationToken token = _flowSource->Token();

    // A flag is needed because null is a valid result of the read. If ConfigValue throws, the flag
    // stays false and the next transition tries again.
    if (!_transitionsFlowRead) {
        _transitionsFlow = *std::static_pointer_cast<std::shared_ptr<TransitionsFlow>>(
            ConfigValue(*_configsProvider, "TransitionsFlow", TransitionSettingsReader::TransitionsFlowType()));
        _transitionsFlowRead = true;
    }
    if (!_transitionsFlow) {
        DevLog::LogException(LogTags::TransitionSystem(),
                             std::make_exception_ptr(std::runtime_error("TransitionsFlow not found.")));
        co_return;
    }
    // A null transition becomes an empty id, for which Choose finds nothing, so the search goes on
    // with Default.
    std::string id = transition ? transition->Id() : std::string();
    auto choice = Choose(id);
    if (!choice && id != TransitionIds::Default) choice = Choose(TransitionIds::Default);
    if (!choice) {
        DevLog::LogError(LogTags::TransitionSystem(), "No valid settings found for transition " +
                                                          (transition ? id : std::string("null")) + " or Default.");
        co_return;
    }
    auto [flow, settings] = *choice;
    if (auto* downloadable = dynamic_cast<DownloadableFlow*>(flow.get())) {
        // Tested before the download check, so an empty fallback id fails the transition even when
        // its content is present.
        if (downloadable->FallbackSettingId.empty())
            throw std::invalid_argument("Fallback for setting '" + flow->SettingId + "' is not set");
        if (!_content->IsLoaded(settings.PrefabId)) {
            DevLog::LogError(LogTags::TransitionSystem(), "Transition Prefab '" + settings.PrefabId +
                                                              "' is not downloaded. Using fallback settings '" +
                                                              downloadable->FallbackSettingId + "'");
            const TransitionSettings* fallback = nullptr;
            // The fallback is matched by setting id alone; its TransitionId may differ from the
            // one requested. The first match wins.
            for (const auto& candidate : Settings())
                if (candidate.Id == downloadable->FallbackSettingId) {
                    fallback = &candidate;
                    break;
                }
            if (!fallback)
                throw std::invalid_argument("Fallback setting '" + downloadable->FallbackSettingId +
                                            "' not found in configs.");
            settings = *fallback;
        }
    }
    co_await ExecuteAsync(transition, flow, settings, token).WithCancellation(token);
}

// The parameters are taken by value so that they live in the coroutine's frame across its
// suspensions.
engine::Task<> TransitionSystem::ExecuteAsync(std::shared_ptr<const ITransition> transition, std::shared_ptr<Flow> flow,
                                              TransitionSettings settings, engine::CancellationToken token) {
    // The condition counts as used here and not in Choose, so merely asking for a choice leaves
    // the counter alone. It is raised before the template exists, so a transition cancelled during
    // creation counts as well.
    if (flow->Condition) {
        core::conditions::ConditionsBuffer::SetCurrentProcessedConditionId(flow->Condition->Id);
        core::conditions::ConditionsCounterRegister::IncreaseCounter(flow->Condition->Id);
    }
    // The group alone decides whether a report is sent; a missing name goes out as an empty
    // string.
    if (flow->SplitGroup) {
        std::vector<std::shared_ptr<const integrations::ISplitTest>> tests{
            std::make_shared<integrations::SplitTestRecord>(*flow->SplitGroup, flow->SplitName.value_or(""))};
        integrations::SplitTestsAnalytics::SendSplitTestEvent(&tests);
    }

    engine::Handle<IBridgeTransitionHost> host = co_await CreateTemplateAsync(settings.PrefabId, token);
    // Waiting for the template may have given a newer transition time to start, and this one must
    // then leave _host alone.
    if (token.IsCancelled() || !host.IsSet()) co_return;
    _host = host;
    std::string transitionId = transition && !transition->Id().empty() ? transition->Id() : settings.TransitionId;
    DevLog::LogMessage(LogTags::TransitionSystem(),
                       "Initialization '" + settings.Id + "' for transition '" + transitionId + "'");
    // Moves the setting away, so its ids have to be read before this line.
    auto shared = std::make_shared<const TransitionSettings>(std::move(settings));
    co_await AwaitQuietly(host->InitializeAsync(TransitionContext(transition, shared, flow)), token);
}

engine::Task<engine::Handle<IBridgeTransitionHost>> TransitionSystem::CreateTemplateAsync(
    std::string prefabId, engine::CancellationToken token) {
    // The settings reader accepts an empty PrefabId, so it is caught here.
    if (prefabId.empty()) throw std::invalid_argument("prefabId");
    // _instance has room for one template, so the previous one is released before the next is
    // requested.
    ReleaseTemplate();
    if (token.IsCancelled()) co_return engine::Handle<IBridgeTransitionHost>();
    engine::Handle<engine::SceneObject> instance = co_await _content->InstantiateAsync(prefabId);
    _instance = instance;
    if (token.IsCancelled()) {
        ReleaseTemplate();
        co_return engine::Handle<IBridgeTransitionHost>();
    }
    _content->DontDestroyOnLoad(*instance);
    engine::Transform& transform = instance->GetTransform();
    // Clears whatever offset, turn or scale the template came with. The quaternion's first number
    // is w, so (1, 0, 0, 0) means no rotation.
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform.SetLocalScale({1, 1, 1});
    auto* host = instance->GetComponent<IBridgeTransitionHost>();
    // The instance stays in _instance after this throw, so the next ReleaseTemplate gives it back.
    if (!host)
        throw std::invalid_argument("Prefab '" + prefabId + "' does not have an IBridgeTransitionHost component.");
    co_return engine::Handle<IBridgeTransitionHost>(host);
}

// Can be called repeatedly: both handles are cleared, so a second call releases nothing.
void TransitionSystem::ReleaseTemplate() {
    if (_instance.IsSet()) _content->ReleaseInstance(_instance);
    _instance = {};
    _host = {};
}

engine::Task<> TransitionSystem::ShowAsync() {
    // Also the case after an initialization that found no setting; the caller goes on without a
    // cover.
    if (!_host.IsSet() || !_flowSource) {
        DevLog::LogError(LogTags::TransitionSystem(), "Cannot show because _bridgeTransitionHost is null.");
        co_return;
    }
    DevLog::LogMessage(LogTags::TransitionSystem(), "Triggering transition show.");
    co_await AwaitQuietly(_host->ShowAsync(), _flowSource->Token());
}

engine::Task<> TransitionSystem::WaitAsync() {
    if (!_host.IsSet() || !_flowSource) co_return;
    co_await AwaitQuietly(_host->WaitAsync(), _flowSource->Token());
}

engine::Task<> TransitionSystem::CompleteAsync() {
    if (!_host.IsSet() || !_flowSource) {
        DevLog::LogMessage(LogTags::TransitionSystem(), "Cannot completed, already completed or not initialized.");
        co_return;
    }
    DevLog::LogMessage(LogTags::TransitionSystem(), "Triggering transition complete.");
    // The wait below may end because a newer transition took over and set its own _host. Comparing
    // with this copy keeps the older completion from releasing the newer template.
    engine::Handle<IBridgeTransitionHost> host = _host;
    co_await AwaitQuietly(host->CompleteAsync(), _flowSource->Token());
    if (_host == host) ReleaseTemplate();
}

void TransitionSystem::Dispose() {
    if (_flowSource) _flowSource->Cancel();
    _flowSource.reset();
    // The system source is not renewed, so a transition started after this links to a source that
    // is already cancelled.
    _systemSource.Cancel();
    ReleaseTemplate();
}

}  // namespace flows::transitions
