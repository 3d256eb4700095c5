#pragma once
// Offers the information popup (notes, questions with answer buttons, the platform's dialog) to both
// menu contexts, drawn by InformationViewBuilder in the menu scene, fitted to the screen when a
// popup is made.

#include "engine/text/font_library.hpp"
#include "services/localization/localization_system.hpp"
#include "services/web/connection_checker.hpp"

#include <memory>

namespace menu::entry {

// Throws std::invalid_argument without fonts, texts or connection checker.
void RegisterInformationPopup(engine::Ref<engine::FontLibrary> fonts,
                              std::shared_ptr<services::localization::ILocalizationSystem> texts,
                              engine::Ref<services::web::IConnectionChecker> connection);

}  // namespace menu::entry
