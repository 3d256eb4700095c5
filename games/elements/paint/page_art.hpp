#pragma once
// A colouring page as the content baker leaves it: its line art (a picture of the pack, drawn
// above the paint) and the map of its areas (the picture of the same name with "_regions"). The
// line art is of one colour: it is held as its coverage alone, a one-channel texture a quarter of
// the picture's bytes, drawn tinted with that colour.

#include "engine/content/content_pack.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture_levels.hpp"
#include "games/elements/paint/region_map.hpp"

#include <glm/vec4.hpp>

#include <future>
#include <string>
#include <string_view>

namespace games::paint {

inline constexpr std::string_view RegionsSuffix = "_regions";

struct PageArt {
    // An alpha-only texture: every channel samples the line art's coverage.
    engine::Ref<engine::Sprite> Lines;
    // The lines' colour (straight, opaque), the tint that makes the coverage the picture again.
    glm::vec4 LinesColour{0, 0, 0, 1};
    RegionMap Regions;
};

// The line art as its texture is made of it, on any thread: the picture with its mip levels, of
// which the texture takes the coverage alone, and its colour: that of its most opaque pixel, whose
// colour the rounding of the premultiplied pixels blurs least.
struct LineCoverage {
    engine::MippedImage Levels;
    glm::vec4 Colour{0, 0, 0, 1};
};
LineCoverage CoverageOfLines(engine::Image picture);
// The premultiplied picture the coverage stands for, as the tinted texture is drawn.
engine::Image LinesPicture(const engine::Image& coverage, glm::vec4 colour);

// Throws engine::ContentError naming the page when the pack lacks its line art or its map, or the
// two differ in size. The map is only read: its picture is read into the map on the CPU, and
// neither a texture nor its pixels are kept.
PageArt LoadPageArt(engine::ContentPack& pack, std::string_view page);

// A page whose map of areas is being read on the pack's threads, and its line art decoded and
// made its coverage there, for a page that opens under a cover: the frames the cover comes in by
// pay nothing for either.
struct PageArtAhead {
    std::string Page;
    std::future<RegionMap> Regions;
    std::future<LineCoverage> Lines;
};
// Throws engine::ContentError at once when the pack lacks the page's line art or map.
PageArtAhead ReadPageArtAhead(engine::ContentPack& pack, std::string_view page);
// The page read ahead, with its line art; waits for the map when it is not read yet (the cover
// takes longer to come in than the map to be read). Throws as
// LoadPageArt does.
PageArt LoadPageArt(engine::ContentPack& pack, PageArtAhead ahead);

}  // namespace games::paint
