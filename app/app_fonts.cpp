/*
 * Loads the app's font families from a folder into a new library, then names the default family
 * and the fallbacks, which have to match the names in the table.
 */
#include "app/app_fonts.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace app {

engine::Ref<engine::FontLibrary> LoadAppFonts(const std::filesystem::path& fontFolder) {
    auto library = engine::New<engine::FontLibrary>();
    struct Family {
        const char* name;
        const char* regular;
        const char* bold;
    };
    const Family families[] = {
        {"Andika", "andika/Andika-Regular.ttf", "andika/Andika-Bold.ttf"},
        {"Noto Sans", "noto/NotoSans-Regular.ttf", "noto/NotoSans-Bold.ttf"},
        {"Noto Sans Arabic", "noto/NotoSansArabic-Regular.ttf", "noto/NotoSansArabic-Bold.ttf"},
        // Emoji in children's names and texts, in colour.
        {"Noto Color Emoji", "noto/NotoColorEmoji.ttf", ""},
    };
    for (const auto& family : families) {
        auto regular = fontFolder / family.regular;
        auto bold = fontFolder / family.bold;
        // Only the regular face is required; a missing bold file leaves the family with its
        // regular face.
        if (!std::filesystem::exists(regular))
            throw std::runtime_error(
                fmt::format("missing font {} (install the fonts listed in tools/packages.txt)", regular.string()));
        // The empty name is tested first, because joining it to the folder gives the folder
        // itself, which exists and would pass for a bold file.
        if (*family.bold && std::filesystem::exists(bold))
            library->LoadFamily(family.name, regular, bold);
        else
            library->LoadFamily(family.name, regular);
    }
    library->SetDefaultFamily("Andika");
    library->SetFallbacks({"Noto Sans", "Noto Sans Arabic", "Noto Color Emoji"});
    return library;
}

}  // namespace app
