#pragma once
// Lays out a string: tags, bidirectional order, font fallback, shaping per script run, line
// breaking, auto-size and alignment. Strings stay in reading order; only the result is visual.

#include <string_view>

#include "engine/text/font_library.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/text/text_settings.hpp"

namespace engine {

// Renders glyphs it has not met into the library's atlas. Throws std::invalid_argument for an
// unknown font family and FontError for a damaged glyph.
TextLayout LayoutText(FontLibrary& library, std::string_view text, const TextSettings& settings);

}  // namespace engine
