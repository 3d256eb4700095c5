#pragma once
// Offers the printables area to the menu: the coordinator over the area's templates, its tabs (the
// programme, the sheets and the tests), the pack screen and the test screen.

#include "core/formatting/format_parameters_provider.hpp"
#include "core/printables/printables_services.hpp"
#include "core/profiles/children_data_provider.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "services/device_data/device_data.hpp"
#include "services/localization/localization_system.hpp"
#include "services/remote_configs/configs_provider.hpp"

#include <functional>
#include <memory>

namespace engine {
class TypeRegistry;
}

namespace screens::printables {

struct PrintablesAreaServices {
    std::shared_ptr<services::remote_configs::IConfigsProvider> configs;
    std::shared_ptr<services::localization::ILocalizationSystem> localization;
    std::shared_ptr<services::device_data::IDeviceData> deviceData;
    // Asked when the area is first built in a menu scene.
    std::function<std::shared_ptr<core::printables::IPrintablesProvider>()> printables;
    // What a pack's screen downloads, saves and maps its content ids with.
    struct PackServices {
        engine::Ref<core::printables::IPrintablesLoader> loader;
        engine::Ref<core::printables::IPrintablesGallery> gallery;
        std::shared_ptr<core::printables::IPrintablesPackIdProvider> packIds;
    };
    // Asked when a pack is first opened.
    std::function<PackServices()> pack;
    // What the programme's pack-opened screen greets the child with.
    struct ProgrammeServices {
        std::shared_ptr<core::profiles::IProfilesManager> profiles;
        std::shared_ptr<core::profiles::IChildrenDataProvider> childrenData;
        std::shared_ptr<core::formatting::IFormatParametersProvider> formatParameters;
    };
    // Asked when the programme's tab is first shown.
    std::function<ProgrammeServices()> programme;
};

// Throws std::invalid_argument for a service missing.
void RegisterPrintables(PrintablesAreaServices services);

void RegisterPrintablesTypes(engine::TypeRegistry& registry);

}  // namespace screens::printables
