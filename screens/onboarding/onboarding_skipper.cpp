/*
 * Looks through the loaded scenes for a menu with a main context, then through that context's open
 * windows for the questionnaire, and reports all its pages completed. The store must be handed
 * over through Construct before Invoke, which throws without it.
 */
#include "screens/onboarding/onboarding_skipper.hpp"

#include "engine/container/container.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "menu/entry/menu_scene.hpp"
#include "menu/entry/menu_ui_contexts.hpp"
#include "screens/onboarding/onboarding_screen.hpp"

namespace screens::onboarding {

void OnboardingSkipper::Construct(engine::Container& container) {
    Construct(container.Resolve<std::shared_ptr<core::onboarding::OnBoardingStorage>>());
}

void OnboardingSkipper::Invoke() {
    if (!_onBoardingStorage) throw std::logic_error("the onboarding skipper was given no onboarding store");
    if (_onBoardingStorage->IsOnBoardingCompleted() || !engine::SceneManager::Exists()) return;
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes()) {
        auto* menu = scene->FindObjectOfType<menu::entry::EntryMenuController>();
        auto* context = menu ? menu->MainContext() : nullptr;
        if (!context) continue;
        // The null test comes first because typeid of a dereferenced null pointer throws.
        // Comparing typeid demands the exact class, which also makes the static_cast valid.
        for (auto* controller : context->OpenWindowControllers())
            if (const auto* held = controller; held && typeid(*held) == typeid(OnBoardingScreenAdapter)) {
                static_cast<OnBoardingScreenAdapter*>(controller)->OnAllPagesCompleted({{}, true});
                return;
            }
    }
}

}  // namespace screens::onboarding
