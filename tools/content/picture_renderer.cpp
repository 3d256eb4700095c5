/*
 * Renders one recipe to pixels and derives from them what goes with the picture: scaled slice
 * borders, a hit-test outline and a region map. A PNG is only scaled, while a drawing or icon is
 * edited as SVG text first, with icons added and then colours replaced, and drawn after that. The
 * outline and regions are traced on the final image, so their coordinates are output pixels.
 * Faults of the recipe or its source are thrown as ContentError with the place in the table.
 */
#include "tools/content/picture_renderer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "tools/content/atomic_file.hpp"

namespace content_baker {
namespace {

// Outlines are for fingers: a few pixels of slack per side is far below what a touch can tell.
constexpr double OutlineTolerancePerPixel = 1.0 / 128.0;

// The stated side is kept exactly and the other follows the proportions: a 300 by 400 source with
// height 512 gets width 300 * 512 / 400 = 384. A very thin source still gets one pixel instead of
// rounding to zero.
std::pair<int, int> OutputSize(const PictureRecipe& spec, double sourceWidth, double sourceHeight) {
    if (spec.height > 0) {
        int width = std::max(1, static_cast<int>(std::lround(sourceWidth * spec.height / sourceHeight)));
        return {width, spec.height};
    }
    int height = std::max(1, static_cast<int>(std::lround(sourceHeight * spec.width / sourceWidth)));
    return {spec.width, height};
}

// Where the closing tag of the element with this id begins; npos when there is no such element or
// it is never closed. Elements of the same name nested inside it are skipped.
size_t ClosingTagOf(const std::string& svg, const std::string& element) {
    // Works on the text without parsing it: finds the id, steps back to the `<` of its tag and
    // reads the tag's name from there.
    const auto id = svg.find("id=\"" + element + "\"");
    if (id == std::string::npos) return std::string::npos;
    const auto open = svg.rfind('<', id);
    if (open == std::string::npos) return std::string::npos;
    const auto nameEnd = svg.find_first_of(" \t\r\n/>", open + 1);
    const std::string tag = svg.substr(open + 1, nameEnd - open - 1);
    auto at = svg.find('>', id);
    // A self-closing element has no inside to put icons in, so it is treated like a missing one.
    if (at == std::string::npos || svg[at - 1] == '/') return std::string::npos;
    int depth = 1;
    while ((at = svg.find('<', at)) != std::string::npos) {
        const bool closing = svg.compare(at, tag.size() + 2, "</" + tag) == 0;
        // The character after the name must end it, so that `<glyph` is not taken for an opening
        // `<g`.
        const bool opening = svg.compare(at, tag.size() + 1, "<" + tag) == 0 &&
                             std::string_view(" \t\r\n>").find(svg[at + tag.size() + 1]) != std::string_view::npos;
        const auto end = svg.find('>', at);
        if (end == std::string::npos) return std::string::npos;
        // In `<g id="head"><g></g></g>` the depth goes 1, 2, 1, 0, so the second closing tag is
        // returned.
        if (closing && --depth == 0) return at;
        if (opening && svg[end - 1] != '/') ++depth;
        at = end;
    }
    return std::string::npos;
}

// The drawing with its placed icons nested last, so that they draw on top: at the end of the
// drawing, or of the one element drawn, in that element's own box (its top left is the icons'
// origin).
std::string PlaceIcons(const PictureRecipe& spec, const std::string& svg, const IconSet& set) {
    double x = 0;
    double y = 0;
    size_t end = std::string::npos;
    if (spec.element.empty()) {
        end = svg.rfind("</svg>");
    } else {
        end = ClosingTagOf(svg, spec.element);
        try {
            // Icon positions count from the top left of the element, so its box supplies the
            // offset. For a whole drawing the offset stays zero.
            const auto box = SvgDrawing(svg, spec.source).Bounds(spec.element);
            x = box.x;
            y = box.y;
        } catch (const std::exception& error) {
            throw ContentError(spec.place, error.what());
        }
    }
    if (end == std::string::npos) {
        throw ContentError(spec.place, fmt::format("picture '{}': no closing tag of {} in its drawing", spec.name,
                                                   spec.element.empty() ? "svg" : "#" + spec.element));
    }
    std::string placed;
    for (const auto& icon : spec.icons) {
        if (!set.Has(icon.icon)) throw ContentError(spec.place, fmt::format("the icon set has no '{}'", icon.icon));
        // `at` is the icon's centre, so half the size is taken off to reach its corner: with a box
        // at x 40, an icon at 50 and size 20, x is 40 + 50 - 10 = 80. Icons later in the list are
        // drawn over earlier ones.
        placed += set.Nested(icon.icon, x + icon.x - icon.size / 2, y + icon.y - icon.size / 2, icon.size, icon.flip);
    }
    return svg.substr(0, end) + placed + svg.substr(end);
}

}  // namespace

RenderedPicture RenderPicture(const PictureRecipe& spec, const std::function<const IconSet&()>& icons) {
    RenderedPicture result;
    double scale = 1;
    if (spec.file.extension() == ".png") {
        auto painted = Image::ReadPng(spec.file);
        auto [width, height] = OutputSize(spec, painted.width, painted.height);
        // Output pixels per source unit, needed for the borders below. For a PNG the unit is one
        // of its own pixels.
        scale = static_cast<double>(height) / painted.height;
        result.image = painted.Scaled(width, height);
    } else {
        std::string svg;
        if (!spec.icon.empty()) {
            const auto& set = icons();
            if (!set.Has(spec.icon)) throw ContentError(spec.place, fmt::format("the icon set has no '{}'", spec.icon));
            svg = set.Svg(spec.icon);
        } else {
            svg = ReadFile(spec.file);
        }
        // Icons go in before the recolouring, so the colour map applies to them too.
        if (!spec.icons.empty()) svg = PlaceIcons(spec, svg, icons());
        if (!spec.recolour.empty()) {
            std::vector<std::string> missing;
            svg = RecolourSvg(svg, spec.recolour, missing);
            // A colour that is not in the source stops the bake, so a drawing whose colours were
            // edited cannot silently lose its recolouring.
            if (!missing.empty()) {
                throw ContentError(spec.place,
                                   fmt::format("picture '{}' recolours {} but its source has no such colour", spec.name,
                                               fmt::join(missing, ", ")));
            }
        }
        try {
            SvgDrawing drawing(svg, spec.source);
            auto box = drawing.Bounds(spec.element);
            auto [width, height] = OutputSize(spec, box.width, box.height);
            scale = static_cast<double>(height) / box.height;
            result.image = drawing.Render(width, height, spec.element);
            if (!spec.element.empty()) result.box = box;
        } catch (const ContentError&) {
            throw;
        } catch (const std::exception& error) {
            throw ContentError(spec.place, error.what());
        }
    }
    // The order is left, bottom, right, top, so 0 and 2 share the width and 1 and 3 the height. At
    // scale 0.5 a border of 24 becomes 12. Borders that exactly fill the picture pass.
    for (size_t i = 0; i < 4; ++i) result.borders[i] = static_cast<int>(std::lround(spec.borders[i] * scale));
    if (result.borders[0] + result.borders[2] > result.image.width ||
        result.borders[1] + result.borders[3] > result.image.height) {
        throw ContentError(spec.place,
                           fmt::format("picture '{}': slice borders are wider than the picture", spec.name));
    }
    if (spec.outline) {
        OutlineSettings settings;
        // The slack grows with the longer side: 512 pixels allow 512 / 128 = 4, while 100 would
        // give 0.78 and is raised to 1.
        settings.tolerance =
            std::max(1.0, std::max(result.image.width, result.image.height) * OutlineTolerancePerPixel);
        result.outline = TraceOutline(result.image, settings);
    }
    if (spec.regions) {
        try {
            // Labelling throws length_error when there are too many areas to number; it is turned
            // into a ContentError to name the picture and its place.
            result.regions = RegionMapPicture(LabelPaperRegions(result.image), result.image.width, result.image.height);
        } catch (const std::length_error& error) {
            throw ContentError(spec.place, fmt::format("picture '{}': {}", spec.name, error.what()));
        }
    }
    return result;
}

}  // namespace content_baker
