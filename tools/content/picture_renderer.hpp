#pragma once
// Turns one entry of the pictures table into pixels, slice borders in pixels and an outline.

#include <array>
#include <functional>
#include <optional>

#include "tools/content/icon_set.hpp"
#include "tools/content/image.hpp"
#include "tools/content/outline_tracer.hpp"
#include "tools/content/picture_recipe.hpp"
#include "tools/content/svg_drawing.hpp"

namespace content_baker {

struct RenderedPicture {
    Image image;
    std::array<int, 4> borders{0, 0, 0, 0};  // left, bottom, right, top, in pixels
    std::vector<Polygon> outline;
    std::optional<SvgBox> box;
    std::optional<Image> regions;  // a colouring page's region map (RegionMapPicture)  // where a single element sits
                                   // in its drawing, in source units
};

// `icons` gives the icon set on first use (it is large, so it is read only when a picture needs
// it). Throws ContentError at the entry's place for a missing element, icon or colour.
RenderedPicture RenderPicture(const PictureRecipe& spec, const std::function<const IconSet&()>& icons);

}  // namespace content_baker
