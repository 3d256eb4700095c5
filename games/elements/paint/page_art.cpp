#include "games/elements/paint/page_art.hpp"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <span>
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

// The coverage becomes the texture as it is sent, a strip of rows at a time: no four-channel
// picture of the page is made for it, and the coverage goes once it is on the GPU.
PageArt WithLines(std::string_view page, LineCoverage lines, RegionMap regions) {
    if (regions.Size() != lines.Size)
        throw engine::ContentError(fmt::format("The colouring page {} and its region map differ in size", page));
    auto alpha = std::make_shared<const std::vector<uint8_t>>(std::move(lines.Alpha));
    const size_t width = size_t(lines.Size.x);
    auto texture = engine::Texture::PaintedLater(lines.Size,
                                                 [alpha, width](int firstRow, int rows, std::span<uint8_t> rgba) {
                                                     const uint8_t* from = alpha->data() + size_t(firstRow) * width;
                                                     for (size_t i = 0; i < size_t(rows) * width; ++i)
                                                         std::fill_n(rgba.begin() + ptrdiff_t(i * 4), 4, from[i]);
                                                 },
                                                 {.mipmaps = true, .smooth = true, .alphaOnly = true});
    PageArt art;
    art.Lines = engine::Sprite::Whole(std::move(texture), {0.5f, 0.5f}, engine::PixelsPerUnit);
    art.LinesColour = lines.Colour;
    art.Regions = std::move(regions);
    return art;
}

}  // namespace

LineCoverage CoverageOfLines(const engine::Image& picture) {
    LineCoverage lines;
    lines.Size = picture.Size();
    lines.Alpha.resize(size_t(picture.Width()) * size_t(picture.Height()));
    const auto bytes = picture.Bytes();
    size_t densest = 0;
    for (size_t i = 0; i < lines.Alpha.size(); ++i) {
        lines.Alpha[i] = bytes[i * 4 + 3];
        if (lines.Alpha[i] > bytes[densest * 4 + 3]) densest = i;
    }
    if (const float alpha = bytes[densest * 4 + 3]; alpha > 0)
        for (int channel = 0; channel < 3; ++channel)
            lines.Colour[channel] = std::min(1.0f, float(bytes[densest * 4 + size_t(channel)]) / alpha);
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
    // The line art is decoded there too and made its coverage, so that its texture is made of it at
    // once when the page opens, and its picture goes there.
    ahead.Lines = pack.ReadPictureAhead(page, [](engine::Image picture) { return CoverageOfLines(picture); });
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
