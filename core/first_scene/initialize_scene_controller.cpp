/*
 * Drives the first scene from launch to the menu. Construct stores the services and subscribes to
 * the startup signals, and OnStarted runs StartAsync, which sets up the screen, starts the splash
 * and the services, and then waits. The signal handlers and the update offer never call the next
 * step; they set flags that StartAsync polls. A failed startup ends the routine and raises
 * StartupFailed, otherwise the update answer and the splash video are awaited before LoadMenu.
 */
#include "core/first_scene/initialize_scene_controller.hpp"

#include "core/scene_tools/transition.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/app_state/app_state.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "integrations/analytics/statistic.hpp"

namespace core::first_scene {

// Must run before OnStarted, as StartAsync uses these services without checking them. Only the
// onboarding storage may be null. Subscribing here, ahead of initialization, keeps an early
// service result from being missed.
void InitializeSceneController::Construct(engine::Ref<initialization::IServicesInitializer> servicesInitializer,
                                          engine::Ref<engine::SignalBus> signalBus,
                                          onboarding::OnBoardingStorage* onBoardingStorage,
                                          engine::Ref<services::scenes::ISceneSystem> sceneSystem,
                                          std::shared_ptr<IAppUpdateInvoker> updateInvoker,
                                          std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider) {
    _servicesInitializer = std::move(servicesInitializer);
    _signalBus = std::move(signalBus);
    _onBoardingStorage = onBoardingStorage;
    _sceneSystem = std::move(sceneSystem);
    _updateInvoker = std::move(updateInvoker);
    _configsProvider = std::move(configsProvider);
    _signalBus->Subscribe<startup::ServiceResult>(this, &InitializeSceneController::ServiceInitialized);
    _signalBus->Subscribe<startup::ServicesResult>(this, &InitializeSceneController::ServicesInitializationCompleted);
}

void InitializeSceneController::OnStarted() { StartRoutine(StartAsync()); }

void InitializeSceneController::OnDestroyed() {
    // The bus is null if Construct never ran.
    if (_signalBus) _signalBus->UnsubscribeAll(this);
}

std::string InitializeSceneController::Origin() {
    return std::string(foundation::AppState::IsFirstLaunch() ? FirstLaunchOrigin : LaunchOrigin);
}

engine::Task<> InitializeSceneController::StartAsync() {
    // The display's own pace where it holds one; where it holds none, no more than children see.
    engine::Runtime::Current().SetTargetFrameRate(TargetFrameRate);
    foundation::ScreenUtils::KeepScreenOn();
    // Without a storage the onboarding counts as unfinished and the screen stays in portrait.
    bool landscape = _onBoardingStorage && _onBoardingStorage->IsOnBoardingCompleted();
    foundation::ScreenUtils::SetOrientation(landscape ? foundation::ScreenOrientation::LandscapeLeft
                                                      : foundation::ScreenOrientation::Portrait);
    // Not awaited, so that the services initialize while the video plays; the wait for its end
    // comes later.
    if (auto* splashScreen = splash.TryGet()) splashScreen->PlayAsync().Forget();
    co_await engine::NextFrame();

    foundation::FrameTaskExtensions::Run(_servicesInitializer->InitializeAsync());
    // The outcome arrives by signal, not from the call above. Both flags are needed: on failure
    // the first stays false and this wait would never end.
    co_await engine::Until([this] { return _servicesInitializationCompleted || _startupFailed; });
    if (_startupFailed) co_return;

    ProposeUpdateAsync().Forget();
    // An empty optional means no answer yet. Either answer ends the wait, and the menu follows in
    // both cases.
    co_await engine::Until([this] { return _appUpdateResult.has_value(); });
    // A splash that is missing or already destroyed counts as played; batch mode skips the wait.
    if (!batchMode) co_await engine::Until([this] { return !splash || splash->IsVideoPlayed(); });
    LoadMenu();
}

engine::Task<> InitializeSceneController::ProposeUpdateAsync() {
    try {
        _appUpdateResult = co_await _proposal->ProposalAsync();
    } catch (...) {
        // An offer that failed gives no answer of its own: it counts as declined.
        foundation::DevLog::LogException(foundation::LogTags::AppContext(), std::current_exception());
        // A value is required here, or StartAsync would wait for the answer forever.
        _appUpdateResult = false;
    }
}

void InitializeSceneController::ServiceInitialized(const startup::ServiceResult& result) {
    if (result.Service != startup::ServiceName::Analytics) return;
    integrations::Statistic::Send(Origin());
}

void InitializeSceneController::ServicesInitializationCompleted(const startup::ServicesResult& result) {
    // Comes before the flag that wakes StartAsync, since the routine then asks this proposal for
    // an answer.
    _proposal->Construct(_updateInvoker, _configsProvider);
    _isAlternativeSceneRequested = result.AlternativeSceneRequested;
    _servicesInitializationCompleted = result.Success;
    integrations::EventData data{{"loading_time", static_cast<float>(foundation::AppInfo::Clock().Seconds())},
                                 {"from", Origin()}};
    // The per-service list is optional. Each service adds its own entry under its enum name, such
    // as "Analytics" with its seconds.
    if (result.ServicesResults)
        for (const auto& service : *result.ServicesResults)
            data[engine::EnumName(service.Service)] = service.InitializationTimeSeconds;
    data["result"] = result.Success;
    data["internet_reachable"] = result.LaunchInternetReachable;
    data["launch_time"] = result.LaunchTimeSeconds;
    integrations::Statistic::Send(std::string(ReportEvent), data);
    if (!result.Success) {
        // The report is sent before this, so a failed launch is recorded too.
        _startupFailed = true;
        StartupFailed.Raise(result);
    }
}

void InitializeSceneController::LoadMenu() {
    // Only the first call acts; the flag is never cleared here.
    if (_isLoading) return;
    _isLoading = true;
    if (engine::TweenSystem::Exists()) engine::TweenSystem::Current().KillAll(false);
    // When another scene was requested the menu is not loaded, but running tweens have been killed
    // and later calls are blocked all the same.
    if (_isAlternativeSceneRequested) return;
    _sceneSystem->LoadScene(services::scenes::SceneKey::MenuScene, scene_tools::Transition::Introduction(Origin()), {});
}

}  // namespace core::first_scene
