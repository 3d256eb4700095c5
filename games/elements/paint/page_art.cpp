#include "games/elements/paint/page_art.hpp"

#include <fmt/format.h>

#include <string>

namespace games::paint {

PageArt LoadPageArt(engine::ContentPack& pack, std::string_view page) {
    const std::string regionsName = std::string(page) + std::string(RegionsSuffix);
    if (!pack.HasPicture(page) || !pack.HasPicture(regionsName))
        throw engine::ContentError(fmt::format("The colouring page {} lacks its line art or its region map", page));
    PageArt art;
    art.Lines = pack.Sprite(page);
    try {
        art.Regions = RegionMap::FromImage(pack.ReadPicture(regionsName));
    } catch (const std::invalid_argument& error) {
        throw engine::ContentError(fmt::format("The colouring page {}: {}", page, error.what()));
    }
    if (art.Regions.Size() != art.Lines->SourceTexture()->Size())
        throw engine::ContentError(fmt::format("The colouring page {} and its region map differ in size", page));
    return art;
}

}  // namespace games::paint
