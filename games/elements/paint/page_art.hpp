#pragma once
// A colouring page as the content baker leaves it: its line art (a picture of the pack, drawn
// above the paint) and the map of its areas (the picture of the same name with "_regions").

#include "engine/content/content_pack.hpp"
#include "engine/render/sprite.hpp"
#include "games/elements/paint/region_map.hpp"

#include <future>
#include <string>
#include <string_view>

namespace games::paint {

inline constexpr std::string_view RegionsSuffix = "_regions";

struct PageArt {
    engine::Ref<engine::Sprite> Lines;
    RegionMap Regions;
};

// Throws engine::ContentError naming the page when the pack lacks its line art or its map, or the
// two differ in size. The map is only read: its picture is read into the map on the CPU, and
// neither a texture nor its pixels are kept.
PageArt LoadPageArt(engine::ContentPack& pack, std::string_view page);

// A page whose map of areas is being read on the pack's threads, and its line art decoded there,
// for a page that opens under a cover: the frames the cover comes in by pay nothing for either.
struct PageArtAhead {
    std::string Page;
    std::future<RegionMap> Regions;
};
// Throws engine::ContentError at once when the pack lacks the page's line art or map.
PageArtAhead ReadPageArtAhead(engine::ContentPack& pack, std::string_view page);
// The page read ahead, with its line art; waits for the map when it is not read yet (the cover
// takes longer to come in than the map to be read). Throws as
// LoadPageArt does.
PageArt LoadPageArt(engine::ContentPack& pack, PageArtAhead ahead);

}  // namespace games::paint
