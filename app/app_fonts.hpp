#pragma once
// The app's fonts: Andika for everything it writes, Noto behind it for the scripts Andika lacks.

#include "engine/text/font_library.hpp"

#include <filesystem>

namespace app {

// Loads them from the system's font folder; throws naming the first file that is missing.
engine::Ref<engine::FontLibrary> LoadAppFonts(const std::filesystem::path& fontFolder = "/usr/share/fonts/truetype");

}  // namespace app
