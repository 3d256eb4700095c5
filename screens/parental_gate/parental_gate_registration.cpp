/*
 * Registers the gate with the menu as a popup whose controller is made by a factory lambda. The
 * registration holds the shared builder and the vibration through the lambda's captures, and each
 * run of the lambda makes its own view source and ParentalGateAdapter.
 */
#include "screens/parental_gate/parental_gate_registration.hpp"

#include "menu/entry/menu_screens.hpp"
#include "screens/parental_gate/parental_gate.hpp"
#include "screens/parental_gate/parental_gate_view_builder.hpp"
#include "ui/core/screen_views.hpp"

namespace screens::parental_gate {

namespace {

constexpr const char* GateViewKey = "ParentalGate";

}  // namespace

void RegisterParentalGate(engine::Ref<engine::FontLibrary> fonts,
                          std::shared_ptr<services::localization::ILocalizationSystem> texts,
                          std::shared_ptr<core::vibration::IVibration> vibration) {
    // Made here and not in the lambda, so null fonts or texts throw std::invalid_argument at
    // registration, before the menu knows the gate.
    auto builder = std::make_shared<const ParentalGateViewBuilder>(std::move(fonts), std::move(texts));
    menu::entry::MenuScreens::Register(
        ui::core::ScreenType::ParentalGate, menu::entry::MenuScreenKind::Popup, menu::entry::MenuContextKind::Main,
        [builder, vibration](menu::entry::MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
            // Without a root there is nowhere to draw the view, so the menu gets a null
            // controller.
            if (!setup.screensRoot) return nullptr;
            // The gate's one view, drawn beside the menu's screens when first shown.
            auto views = ui::core::ScreenViews::Drawn(
                             setup.screensRoot,
                             {{GateViewKey, [builder](engine::SceneObject& object,
                                                      glm::ivec2 screen) { builder->Build(object, screen); }}})
                             ->ForScreen(ui::core::ScreenType::ParentalGate, GateViewKey);
            return engine::New<ParentalGateAdapter>(views, vibration);
        });
}

}  // namespace screens::parental_gate
