#pragma once
// The first scene: the splash video on the paper colour, the start-up controller, and the plain
// words it shows when the start-up did not succeed.

#include "core/first_scene/proposal_app_update.hpp"
#include "core/initialization/services_initializer.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "engine/container/signal_bus.hpp"
#include "engine/scene/scene.hpp"
#include "engine/text/font_library.hpp"

#include <glm/glm.hpp>

#include <filesystem>

namespace app {

struct InitializeSceneParts {
    engine::Ref<core::initialization::IServicesInitializer> initializer;
    engine::Ref<engine::SignalBus> bus;
    engine::Ref<services::scenes::ISceneSystem> sceneSystem;
    std::shared_ptr<services::remote_configs::IConfigsProvider> configs;
    services::audio::AudioVolume* audioVolume = nullptr;
    engine::Ref<engine::FontLibrary> fonts;
    std::filesystem::path pack;
    bool batchMode = false;
    // The store's update offer, made before the menu on starts after the first.
    std::shared_ptr<core::first_scene::IAppUpdateInvoker> updateInvoker;
    // Whether the questionnaire is done decides the orientation the app starts in.
    std::shared_ptr<core::onboarding::OnBoardingStorage> onBoarding;
};

// The words shown after an unsuccessful start-up.
inline constexpr std::string_view StartupFailedText =
    "Pello could not get ready this time.\nPlease close the app and open it again.";

// The splash clip that the pack serves at the splash's resource paths (resources/SplashScreen/...)
// for the orientation the app starts in (portrait for a first launch) and a window of `window`
// pixels, turned to that orientation: the smallest that covers the window without being enlarged,
// else the largest the pack has; empty when it has none.
std::filesystem::path SplashVideo(const std::filesystem::path& pack, bool portrait, glm::ivec2 window);

void BuildInitializeScene(engine::Scene& scene, const InitializeSceneParts& parts);

}  // namespace app
