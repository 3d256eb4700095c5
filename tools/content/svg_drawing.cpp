#include "tools/content/svg_drawing.hpp"

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <cctype>
#include <map>
#include <set>
#include <stdexcept>

namespace content_baker {

struct SvgDrawing::State {
    RsvgHandle* handle = nullptr;
    std::string name;
    std::string text;
};

namespace {

std::string TakeMessage(GError* error) {
    std::string text = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    return text;
}

}  // namespace

SvgDrawing::SvgDrawing(const std::string& svgText, const std::string& name) : _state(std::make_unique<State>()) {
    _state->name = name;
    _state->text = svgText;
    GError* error = nullptr;
    _state->handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()), svgText.size(), &error);
    if (_state->handle == nullptr) {
        throw std::runtime_error(fmt::format("{} is no readable SVG: {}", name, TakeMessage(error)));
    }
    rsvg_handle_set_dpi(_state->handle, 96);
}

SvgDrawing::~SvgDrawing() {
    if (_state->handle != nullptr) g_object_unref(_state->handle);
}

SvgBox SvgDrawing::Bounds(const std::string& element) const {
    if (element.empty()) {
        gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
        RsvgLength width{}, height{};
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(_state->handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                             &viewBox);
        if (hasViewBox) return SvgBox{viewBox.x, viewBox.y, viewBox.width, viewBox.height};
        double pixelsWide = 0, pixelsHigh = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(_state->handle, &pixelsWide, &pixelsHigh)) {
            throw std::runtime_error(fmt::format("{} has neither a viewBox nor a size", _state->name));
        }
        return SvgBox{0, 0, pixelsWide, pixelsHigh};
    }
    auto id = "#" + element;
    if (!rsvg_handle_has_sub(_state->handle, id.c_str())) {
        throw std::runtime_error(fmt::format("{} has no element with id '{}'", _state->name, element));
    }
    // Measured in the whole drawing's frame, so the box also says where the part sits.
    auto document = Bounds();
    RsvgRectangle viewport{0, 0, document.width, document.height};
    RsvgRectangle ink{}, logical{};
    GError* error = nullptr;
    if (!rsvg_handle_get_geometry_for_layer(_state->handle, id.c_str(), &viewport, &ink, &logical, &error)) {
        throw std::runtime_error(
            fmt::format("cannot measure '{}' in {}: {}", element, _state->name, TakeMessage(error)));
    }
    if (ink.width <= 0 || ink.height <= 0) {
        // A part kept in <defs> is not laid out where it stands; measure it through a <use> of it.
        auto end = _state->text.rfind("</svg>");
        const std::string probeId = "pello-measure-probe";
        if (end != std::string::npos && element != probeId) {
            auto probeText = _state->text;
            probeText.insert(end, fmt::format("<use id=\"{}\" href=\"#{}\"/>", probeId, element));
            return SvgDrawing(probeText, _state->name).Bounds(probeId);
        }
        throw std::runtime_error(fmt::format("element '{}' of {} draws nothing", element, _state->name));
    }
    return SvgBox{document.x + ink.x, document.y + ink.y, ink.width, ink.height};
}

Image SvgDrawing::Render(int width, int height, const std::string& element) const {
    Image image(width, height);
    auto* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels.data()),
                                                        CAIRO_FORMAT_ARGB32, width, height, width * 4);
    auto* context = cairo_create(surface);
    GError* error = nullptr;
    gboolean drawn = FALSE;
    if (element.empty()) {
        // Stretch the view box over the whole picture, whatever the document's own proportions say.
        auto box = Bounds();
        cairo_scale(context, width / box.width, height / box.height);
        RsvgRectangle viewport{0, 0, box.width, box.height};
        drawn = rsvg_handle_render_document(_state->handle, context, &viewport, &error);
    } else {
        RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
        auto id = "#" + element;
        drawn = rsvg_handle_render_element(_state->handle, context, id.c_str(), &viewport, &error);
    }
    cairo_destroy(context);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    if (!drawn) throw std::runtime_error(fmt::format("cannot draw {}: {}", _state->name, TakeMessage(error)));
    return image;
}

std::string RecolourSvg(const std::string& svgText, const std::vector<std::pair<std::string, std::string>>& map,
                        std::vector<std::string>& missing) {
    std::map<std::string, std::string> lookup(map.begin(), map.end());
    std::set<std::string> used;
    std::string result;
    result.reserve(svgText.size());
    size_t i = 0;
    auto isHex = [&](size_t at) {
        return at < svgText.size() && std::isxdigit(static_cast<unsigned char>(svgText[at]));
    };
    auto isWord = [&](size_t at) {
        return at < svgText.size() &&
               (std::isalnum(static_cast<unsigned char>(svgText[at])) || svgText[at] == '_' || svgText[at] == '-');
    };
    while (i < svgText.size()) {
        if (svgText[i] != '#') {
            result += svgText[i++];
            continue;
        }
        size_t length = 0;
        while (isHex(i + 1 + length) && length < 7) ++length;
        if ((length == 6 || length == 3) && !isWord(i + 1 + length)) {
            std::string hex;
            for (size_t k = 0; k < length; ++k) {
                char c = static_cast<char>(std::tolower(static_cast<unsigned char>(svgText[i + 1 + k])));
                hex += c;
                if (length == 3) hex += c;
            }
            auto found = lookup.find("#" + hex);
            if (found != lookup.end()) {
                result += found->second;
                used.insert(found->first);
                i += 1 + length;
                continue;
            }
        }
        result += svgText[i++];
    }
    missing.clear();
    for (const auto& [from, to] : map) {
        if (!used.contains(from)) missing.push_back(from);
    }
    return result;
}

}  // namespace content_baker
