#pragma once
// The first scene: shows the splash while the services start, sends the launch and start-up
// events, offers an app update, then loads the menu with the introduction transition, unless a
// notification or a quick action took the start over. After an unsuccessful start-up it stays and
// says so (StartupFailed); a failed update offer counts as declined and a failed splash as ended.

#include "core/first_scene/proposal_app_update.hpp"
#include "core/first_scene/splash_screen_controller.hpp"
#include "core/initialization/services_initializer.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "engine/container/signal_bus.hpp"

#include <optional>

namespace core::first_scene {

class InitializeSceneController final : public engine::Component {
public:
    static constexpr std::string_view FirstLaunchOrigin = "app_first_launch";
    static constexpr std::string_view LaunchOrigin = "app_launch";
    static constexpr std::string_view ReportEvent = "services_initialized";
    static constexpr int TargetFrameRate = 60;

    // Set in the scene.
    engine::Handle<SplashScreenController> splash;
    // Without graphics the menu is asked for without waiting for the splash.
    bool batchMode = false;

    void Construct(engine::Ref<initialization::IServicesInitializer> servicesInitializer,
                   engine::Ref<engine::SignalBus> signalBus, onboarding::OnBoardingStorage* onBoardingStorage,
                   engine::Ref<services::scenes::ISceneSystem> sceneSystem,
                   std::shared_ptr<IAppUpdateInvoker> updateInvoker,
                   std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider);

    // Raised once when the start-up did not succeed; the scene then stays.
    engine::Event<const startup::ServicesResult&> StartupFailed;
    void LoadMenu();
    bool IsLoading() const noexcept { return _isLoading; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Task<> StartAsync();
    engine::Task<> ProposeUpdateAsync();
    void ServiceInitialized(const startup::ServiceResult& result);
    void ServicesInitializationCompleted(const startup::ServicesResult& result);
    static std::string Origin();

    engine::Ref<initialization::IServicesInitializer> _servicesInitializer;
    engine::Ref<engine::SignalBus> _signalBus;
    onboarding::OnBoardingStorage* _onBoardingStorage = nullptr;
    engine::Ref<services::scenes::ISceneSystem> _sceneSystem;
    std::shared_ptr<IAppUpdateInvoker> _updateInvoker;
    std::shared_ptr<services::remote_configs::IConfigsProvider> _configsProvider;
    engine::Ref<ProposalAppUpdate> _proposal = engine::New<ProposalAppUpdate>();
    bool _isLoading = false;
    bool _servicesInitializationCompleted = false;
    bool _startupFailed = false;
    bool _isAlternativeSceneRequested = false;
    std::optional<bool> _appUpdateResult;
};

}  // namespace core::first_scene
