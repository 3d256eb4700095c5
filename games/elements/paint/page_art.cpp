#include "games/elements/paint/page_art.hpp"

#include <fmt/format.h>

#include <cmath>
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

// The texture takes the picture's coverage alone, a byte a pixel, with the levels made with it:
// nothing is halved nor built on the GPU as the page opens, and the picture goes once it is sent.
PageArt WithLines(std::string_view page, LineCoverage lines, RegionMap regions) {
    if (regions.Size() != lines.Levels.pixels.Size())
        throw engine::ContentError(fmt::format("The colouring page {} and its region map differ in size", page));
    auto texture =
        engine::TextureFromLevels(std::move(lines.Levels), {.mipmaps = true, .smooth = true, .alphaOnly = true});
    texture->DropPixels();
    PageArt art;
    art.Lines = engine::Sprite::Whole(std::move(texture), {0.5f, 0.5f}, engine::PixelsPerUnit);
    art.LinesColour = lines.Colour;
    art.Regions = std::move(regions);
    return art;
}

}  // namespace

LineCoverage CoverageOfLines(engine::Image picture) {
    LineCoverage lines;
    const auto bytes = picture.Bytes();
    size_t densest = 0;
    for (size_t i = 3; i < bytes.size(); i += 4)
        if (bytes[i] > bytes[densest + 3]) densest = i - 3;
    if (const float alpha = bytes[densest + 3]; alpha > 0)
        for (int channel = 0; channel < 3; ++channel)
            lines.Colour[channel] = std::min(1.0f, float(bytes[densest + size_t(channel)]) / alpha);
    lines.Levels = engine::WithMipLevels(std::move(picture));
    return lines;
}

engine::Image LinesPicture(const engine::Image& coverage, glm::vec4 colour) {
    engine::Image picture = coverage;
    auto bytes = picture.Bytes();
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const float alpha = bytes[i + 3];
        for (size_t channel = 0; channel < 3; ++channel)
            bytes[i + channel] = uint8_t(std::lround(alpha * colour[int(channel)]));
    }
    return picture;
}

PageArt LoadPageArt(engine::ContentPack& pack, std::string_view page) {
    RequirePageArt(pack, page);
    return WithLines(page, CoverageOfLines(pack.ReadPicture(page)),
                     RegionsOfPage(pack.ReadPicture(RegionsOf(page)), page));
}

PageArtAhead ReadPageArtAhead(engine::ContentPack& pack, std::string_view page) {
    RequirePageArt(pack, page);
    PageArtAhead ahead;
    ahead.Page = std::string(page);
    // The line art is decoded there too, with its mip levels, so that its texture is only sent when
    // the page opens.
    ahead.Lines =
        pack.ReadPictureAhead(page, [](engine::Image picture) { return CoverageOfLines(std::move(picture)); });
    // The map is made of its picture on the pack's thread too, and the picture goes there.
    ahead.Regions = pack.ReadPictureAhead(
        RegionsOf(page), [name = ahead.Page](engine::Image picture) { return RegionsOfPage(picture, name); });
    return ahead;
}

PageArt LoadPageArt(engine::ContentPack& pack, PageArtAhead ahead) {
    if (!ahead.Regions.valid() || !ahead.Lines.valid()) throw std::logic_error("The colouring page was not read ahead");
    auto regions = ahead.Regions.get();
    return WithLines(ahead.Page, ahead.Lines.get(), std::move(regions));
}

}  // namespace games::paint
