#include "tools/content/picture_renderer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "tools/content/atomic_file.hpp"

namespace content_baker {
namespace {

// Outlines are for fingers: a few pixels of slack per side is far below what a touch can tell.
constexpr double OutlineTolerancePerPixel = 1.0 / 128.0;

std::pair<int, int> OutputSize(const PictureRecipe& spec, double sourceWidth, double sourceHeight) {
    if (spec.height > 0) {
        int width = std::max(1, static_cast<int>(std::lround(sourceWidth * spec.height / sourceHeight)));
        return {width, spec.height};
    }
    int height = std::max(1, static_cast<int>(std::lround(sourceHeight * spec.width / sourceWidth)));
    return {spec.width, height};
}

// The drawing with its placed icons nested before its closing tag, so that they draw on top.
std::string PlaceIcons(const PictureRecipe& spec, const std::string& svg, const IconSet& set) {
    auto end = svg.rfind("</svg>");
    if (end == std::string::npos)
        throw ContentError(spec.place, fmt::format("picture '{}': no </svg> in its drawing", spec.name));
    std::string placed;
    for (const auto& icon : spec.icons) {
        if (!set.Has(icon.icon)) throw ContentError(spec.place, fmt::format("the icon set has no '{}'", icon.icon));
        placed += set.Nested(icon.icon, icon.x - icon.size / 2, icon.y - icon.size / 2, icon.size, icon.flip);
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
        if (!spec.icons.empty()) svg = PlaceIcons(spec, svg, icons());
        if (!spec.recolour.empty()) {
            std::vector<std::string> missing;
            svg = RecolourSvg(svg, spec.recolour, missing);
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
    for (size_t i = 0; i < 4; ++i) result.borders[i] = static_cast<int>(std::lround(spec.borders[i] * scale));
    if (result.borders[0] + result.borders[2] > result.image.width ||
        result.borders[1] + result.borders[3] > result.image.height) {
        throw ContentError(spec.place,
                           fmt::format("picture '{}': slice borders are wider than the picture", spec.name));
    }
    if (spec.outline) {
        OutlineSettings settings;
        settings.tolerance =
            std::max(1.0, std::max(result.image.width, result.image.height) * OutlineTolerancePerPixel);
        result.outline = TraceOutline(result.image, settings);
    }
    return result;
}

}  // namespace content_baker
