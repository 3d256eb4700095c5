#include "games/elements/paint/page_art.hpp"

#include <fmt/format.h>

#include <string>

namespace games::paint {
namespace {

std::string RegionsOf(std::string_view page) { return std::string(page) + std::string(RegionsSuffix); }

void RequirePageArt(engine::ContentPack& pack, std::string_view page) {
    if (!pack.HasPicture(page) || !pack.HasPicture(RegionsOf(page)))
        throw engine::ContentError(fmt::format("The colouring page {} lacks its line art or its region map", page));
}

RegionMap RegionsOfPage(const engine::Image& picture, std::string_view page) {
    try {
        return RegionMap::FromImage(picture);
    } catch (const std::invalid_argument& error) {
        throw engine::ContentError(fmt::format("The colouring page {}: {}", page, error.what()));
    }
}

PageArt WithLines(engine::ContentPack& pack, std::string_view page, RegionMap regions) {
    PageArt art;
    art.Lines = pack.Sprite(page);
    art.Regions = std::move(regions);
    if (art.Regions.Size() != art.Lines->SourceTexture()->Size())
        throw engine::ContentError(fmt::format("The colouring page {} and its region map differ in size", page));
    return art;
}

}  // namespace

PageArt LoadPageArt(engine::ContentPack& pack, std::string_view page) {
    RequirePageArt(pack, page);
    return WithLines(pack, page, RegionsOfPage(pack.ReadPicture(RegionsOf(page)), page));
}

PageArtAhead ReadPageArtAhead(engine::ContentPack& pack, std::string_view page) {
    RequirePageArt(pack, page);
    PageArtAhead ahead;
    ahead.Page = std::string(page);
    // The line art is decoded there too, so that its sprite is made of it at once when the page opens.
    pack.PrefetchPicture(page);
    // The map is made of its picture on the pack's thread too, and the picture goes there.
    ahead.Regions = pack.ReadPictureAhead(
        RegionsOf(page), [name = ahead.Page](engine::Image picture) { return RegionsOfPage(picture, name); });
    return ahead;
}

PageArt LoadPageArt(engine::ContentPack& pack, PageArtAhead ahead) {
    if (!ahead.Regions.valid()) throw std::logic_error("The colouring page was not read ahead");
    return WithLines(pack, ahead.Page, ahead.Regions.get());
}

}  // namespace games::paint
