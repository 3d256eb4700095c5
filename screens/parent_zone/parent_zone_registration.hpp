#pragma once
// Offers the parents' zone to the menu: the tab bar, one per menu scene over the main context, and
// the zone's screens built here, each made from its template under the menu's screens: the profiles
// with the child screens and the children's overlay over game selection, settings, review
// collection, and the time manager and progress report (their tabs only on iOS). The
// more-activities tab is offered only while an app is promoted; with nothing to promote the menu has
// no such screen, so no button or tab leads to it.

#include "core/formatting/format_parameters_provider.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "core/vibration/vibration_mediator.hpp"
#include "integrations/accounts/account_deletion_service.hpp"
#include "integrations/cross_promo/cross_promo.hpp"
#include "services/audio/audio_volume.hpp"
#include "services/localization/localization_system.hpp"
#include "services/remote_configs/configs_provider.hpp"

#include "engine/core/object.hpp"

#include <functional>
#include <memory>
#include <string_view>

namespace menu::entry {
struct MenuScreenSetup;
}

namespace screens::parent_zone {

// The templates the zone's views are made from.
constexpr std::string_view MoreActivitiesTemplate = "parent_zone_more_activities";
constexpr std::string_view SettingsTemplate = "parent_zone_settings";
constexpr std::string_view TimeLimitTemplate = "parent_zone_time_limit";
constexpr std::string_view ProgressReportTemplate = "parent_zone_progress";
constexpr std::string_view ReviewCollectionTemplate = "parent_zone_review";
constexpr std::string_view ProfilesTemplate = "parent_zone_profiles";
constexpr std::string_view AddChildTemplate = "parent_zone_add_child";
constexpr std::string_view EditChildTemplate = "parent_zone_edit_child";
constexpr std::string_view ChildrenOverlayTemplate = "children_profiles_overlay";
// The bar's view id as a content key, which has no dots.
constexpr std::string_view TabBarTemplate = "window-parent_zone_tabs_v1_2";

// What the zone's own screens work on, all required.
struct ParentsAreaServices {
    std::shared_ptr<core::profiles::IProfilesManager> profiles;
    std::shared_ptr<core::profiles::IChildrenDataProvider> childrenData;
    std::shared_ptr<core::formatting::IFormatParametersProvider> formatParameters;
    std::shared_ptr<core::vibration::IVibration> vibration;
    std::shared_ptr<services::audio::AudioVolume> audioVolume;
    engine::Ref<integrations::IAuthenticationService> authentication;
    engine::Ref<integrations::IAccountDeletionService> accountDeletion;
};

struct ParentZoneServices {
    std::shared_ptr<services::remote_configs::IConfigsProvider> configs;
    std::shared_ptr<services::localization::ILocalizationSystem> localization;
    // Asked each time a menu scene is built: none, or no promoted app, and the tab is not offered.
    std::shared_ptr<integrations::ICrossPromoController> crossPromo;
    // Asked once, when the first menu scene is built (the start-up has made them by then).
    std::function<ParentsAreaServices()> area;
};

// Throws std::invalid_argument without settings, localization or the area's services.
void RegisterParentZone(ParentZoneServices services);

class ParentZoneTabController;
// The menu scene's one tab bar, made by the first tab screen that asks for it; the zone's tab
// screens of other modules take it from here too.
engine::Ref<ParentZoneTabController> ZoneTabBar(menu::entry::MenuScreenSetup& setup,
                                                const ParentZoneServices& services);

}  // namespace screens::parent_zone
