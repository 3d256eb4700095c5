// Any text as the printables' catalogue the settings bring (the packs, their sheets, the address
// they come from) and as a pack's tab: it reads into its record or is refused with the reading's
// error, never a fault.

#include "core/printables/printables_data.hpp"

#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using services::remote_configs::ConfigJson;
    const auto json =
        ConfigJson::parse(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size, nullptr,
                          /*allow_exceptions=*/false);
    if (json.is_discarded()) return 0;
    try {
        const auto settings = json.get<core::printables::PrintablesSettings>();
        if (!settings.PrintablesPacksEndpoint) std::abort();
        for (const auto& pack : settings.PrintablesPacks)
            if (pack) (void)pack->PrintablesIds().size();
    } catch (const std::exception&) {
    }
    try {
        (void)json.get<core::printables::PackSettings>();
    } catch (const std::exception&) {
    }
    return 0;
}
