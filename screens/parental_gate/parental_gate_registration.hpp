#pragma once
// Offers the parental gate to the menu: a popup of the main context whose view is drawn by
// ParentalGateViewBuilder in the menu scene, fitted to the screen when the gate is first shown.

#include "core/vibration/vibration_mediator.hpp"
#include "engine/text/font_library.hpp"
#include "services/localization/localization_system.hpp"

#include <memory>

namespace screens::parental_gate {

// `vibration` may be null: a wrong answer is then only shown by the shake.
void RegisterParentalGate(engine::Ref<engine::FontLibrary> fonts,
                          std::shared_ptr<services::localization::ILocalizationSystem> texts,
                          std::shared_ptr<core::vibration::IVibration> vibration = nullptr);

}  // namespace screens::parental_gate
