#pragma once
// Offers the parents' zone to the menu: the tab bar, one per menu scene over the main context, and
// the zone's tab screens built here, each drawn from its template under the menu's screens. The
// more-activities tab is offered only while an app is promoted; with nothing to promote the menu
// has no such screen, so no button or tab leads to it.

#include "integrations/cross_promo/cross_promo.hpp"
#include "services/localization/localization_system.hpp"
#include "services/remote_configs/configs_provider.hpp"

#include <memory>
#include <string_view>

namespace screens::parent_zone {

// The templates the zone's views are made from.
constexpr std::string_view MoreActivitiesTemplate = "parent_zone_more_activities";
// The bar's view id as a content key, which has no dots.
constexpr std::string_view TabBarTemplate = "window-parent_zone_tabs_v1_2";

struct ParentZoneServices {
    std::shared_ptr<services::remote_configs::IConfigsProvider> configs;
    std::shared_ptr<services::localization::ILocalizationSystem> localization;
    // Asked each time a menu scene is built: none, or no promoted app, and the tab is not offered.
    std::shared_ptr<integrations::ICrossPromoController> crossPromo;
};

// Throws std::invalid_argument without settings.
void RegisterParentZone(ParentZoneServices services);

}  // namespace screens::parent_zone
