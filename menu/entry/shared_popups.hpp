#pragma once
// Offers the toolkit's shared popups to the menu's main context: the legal texts (drawn by
// PoliciesViewBuilder, or the configured web page while the device is online) and the note after
// feedback was sent (its template "popup-we_will_contact_you_soon").

#include "engine/text/font_library.hpp"
#include "integrations/policies/policies_provider.hpp"
#include "services/device_data/device_data.hpp"
#include "services/localization/localization_system.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/web/connection_checker.hpp"

#include <memory>
#include <string_view>

namespace menu::entry {

inline constexpr std::string_view ContactSoonTemplate = "popup-we_will_contact_you_soon";

struct PoliciesPopupServices {
    engine::Ref<engine::FontLibrary> fonts;
    std::shared_ptr<services::localization::ILocalizationSystem> texts;
    engine::Ref<integrations::IPoliciesProvider> policies;
    std::shared_ptr<services::remote_configs::IConfigsProvider> configs;
    engine::Ref<services::web::IConnectionChecker> connection;
    std::shared_ptr<services::device_data::IDeviceData> deviceData;
};

// Both throw std::invalid_argument when a service is missing. The web page or the in-app screen
// alone is chosen each time a menu builds its context, by the "PoliciesSettings" of that moment.
void RegisterPoliciesPopup(PoliciesPopupServices services);
void RegisterContactSoonPopup(std::shared_ptr<services::localization::ILocalizationSystem> texts);

}  // namespace menu::entry
