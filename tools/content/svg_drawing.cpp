/*
 * Parses SVG text with librsvg, then measures or draws the whole document or one element by id
 * through cairo. Measuring comes first in every drawing: Render takes its box from Bounds or
 * ElementBounds, and the latter also tells it which of two ways to draw the element. ElementBounds
 * starts from the library's ink box and hands it to TightenInk, which may replace it by one
 * measured from rendered pixels. RecolourSvg stands apart: it rewrites colours in plain text and
 * needs no parsed drawing.
 */
#include "tools/content/svg_drawing.hpp"

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "tools/content/image_drawing.hpp"

namespace content_baker {

struct SvgDrawing::State {
    RsvgHandle* handle = nullptr;
    std::string name;
    // Kept after parsing because ElementBounds may have to build a changed copy of the document
    // from it.
    std::string text;
};

namespace {

// Takes over the error: the message is copied before the error is freed, so the caller must not
// touch it again. A null error gives "unknown error".
std::string TakeMessage(GError* error) {
    std::string text = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    return text;
}

// The pixels with any ink of `element` drawn over `area` (document units) at `scale` pixels a unit:
// first and last inked column and row, or nothing when none is inked.
struct InkPixels {
    // Both ends are inclusive, so a single inked pixel has left equal to right and a width of
    // right - left + 1.
    int left, top, right, bottom;
};

// A failed drawing and one without ink both give nothing. The shift is set after the scale and so
// counts in document units: with area.x 30 and scale 2, a point at x 35 lands on pixel column (35
// - 30) * 2 = 10.
std::optional<InkPixels> RenderInk(RsvgHandle* handle, const std::string& id, const RsvgRectangle& document,
                                   const RsvgRectangle& area, double scale) {
    int width = std::max(1, static_cast<int>(std::ceil(area.width * scale)));
    int height = std::max(1, static_cast<int>(std::ceil(area.height * scale)));
    auto* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    auto* context = cairo_create(surface);
    cairo_scale(context, scale, scale);
    cairo_translate(context, -area.x, -area.y);
    GError* error = nullptr;
    bool drawn = rsvg_handle_render_layer(handle, context, id.c_str(), &document, &error);
    if (error != nullptr) g_error_free(error);
    cairo_destroy(context);
    // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    std::optional<InkPixels> ink;
    if (drawn) {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y) {
            // Rows are found by the stride in bytes, which cairo chooses and which may be more
            // than width * 4.
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
            for (int x = 0; x < width; ++x) {
                // ARGB32 pixels are native 32-bit values with alpha in the top byte, so the shift
                // works in either byte order.
                if ((row[x] >> 24) == 0) continue;
                if (!ink) ink = InkPixels{x, y, x, y};
                ink->left = std::min(ink->left, x), ink->right = std::max(ink->right, x);
                ink->top = std::min(ink->top, y), ink->bottom = std::max(ink->bottom, y);
            }
        }
    }
    cairo_surface_destroy(surface);
    return ink;
}

// The library's ink box can be too large: a path whose fill is empty (an open stroke, a straight
// line) adds an empty rectangle at the user space's origin to it. So a box that reaches the origin
// is checked: a small render shows whether it holds more than ink, and only then is the inked part
// rendered finely and measured. Other boxes are the library's, exactly.
// `origin` is where the user space's origin lies in the viewport's units.
RsvgRectangle TightenInk(RsvgHandle* handle, const std::string& id, const RsvgRectangle& document,
                         const RsvgRectangle& ink, double originX, double originY) {
    // The first two are limits on the longer side in pixels, the last is in pixels a unit.
    constexpr double CoarsePixels = 256, FinePixels = 2048, FineScale = 8;
    bool reachesOrigin =
        ink.x <= originX && ink.y <= originY && ink.x + ink.width >= originX && ink.y + ink.height >= originY;
    if (!reachesOrigin) return ink;
    double longest = std::max(ink.width, ink.height);
    // Never enlarges: a box 1024 units long is drawn at 0.25, one of 100 units at 1. The caller
    // has already ruled out boxes without width or height, so the division holds.
    double coarse = std::min(1.0, CoarsePixels / longest);
    auto rough = RenderInk(handle, id, document, ink, coarse);
    if (!rough) return ink;
    // Must round as RenderInk does, because the right and bottom margins below are counted from
    // that picture's last column and row.
    int width = std::max(1, static_cast<int>(std::ceil(ink.width * coarse)));
    int height = std::max(1, static_cast<int>(std::ceil(ink.height * coarse)));
    // Anti-aliasing reaches a pixel past the edge; more than two pixels of nothing is a wrong side.
    if (rough->left <= 2 && rough->top <= 2 && width - 1 - rough->right <= 2 && height - 1 - rough->bottom <= 2)
        return ink;
    // Adds one coarse pixel on each side, so that ink lost to the coarse grid is still inside.
    // With ink.x 0, coarse 0.5, left 10 and right 50, the area starts at 9 / 0.5 = 18 and is 43 /
    // 0.5 = 86 units wide.
    RsvgRectangle area{ink.x + (rough->left - 1) / coarse, ink.y + (rough->top - 1) / coarse,
                       (rough->right - rough->left + 3) / coarse, (rough->bottom - rough->top + 3) / coarse};
    // An area 100 units long gets the full 8 pixels a unit; one of 512 units gets 2048 / 512 = 4.
    double fine = std::min(FineScale, FinePixels / std::max(area.width, area.height));
    auto exact = RenderInk(handle, id, document, area, fine);
    if (!exact) return ink;
    // Turns pixels back into units, so the result is exact to about 1 / fine of a unit.
    return RsvgRectangle{area.x + exact->left / fine, area.y + exact->top / fine,
                         (exact->right - exact->left + 1) / fine, (exact->bottom - exact->top + 1) / fine};
}

}  // namespace

// When parsing fails the destructor does not run, but the handle is still null then and _state
// frees itself.
SvgDrawing::SvgDrawing(const std::string& svgText, const std::string& name) : _state(std::make_unique<State>()) {
    _state->name = name;
    _state->text = svgText;
    GError* error = nullptr;
    _state->handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()), svgText.size(), &error);
    if (_state->handle == nullptr) {
        throw std::runtime_error(fmt::format("{} is no readable SVG: {}", name, TakeMessage(error)));
    }
    // Makes 1in equal 96 pixels, as in CSS. Sizes given in inches or millimetres depend on it, so
    // it is set before anything is measured.
    rsvg_handle_set_dpi(_state->handle, 96);
}

// Defined here because State is incomplete in the header.
SvgDrawing::~SvgDrawing() {
    if (_state->handle != nullptr) g_object_unref(_state->handle);
}

SvgBox SvgDrawing::Bounds(const std::string& element) const {
    bool tightened = false;
    return ElementBounds(element, tightened);
}

SvgBox SvgDrawing::ElementBounds(const std::string& element, bool& tightened) const {
    if (element.empty()) {
        gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
        RsvgLength width{}, height{};
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(_state->handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                             &viewBox);
        // The view box wins over width and height, and its corner need not be 0, 0. Callers must
        // therefore allow for x and y.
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
    // As large as the view box, so one viewport unit is one drawing unit, but starting at 0, 0.
    // With a view box of "10 20 100 50", a part at x 30 is measured at x 20; the return below adds
    // the 10 again.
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
        // The last closing tag is the root's, so the probe lands outside any <defs>. The nested
        // drawing then measures the probe itself, and the test on probeId ends the recursion if
        // that draws nothing either.
        if (end != std::string::npos && element != probeId) {
            auto probeText = _state->text;
            probeText.insert(end, fmt::format("<use id=\"{}\" href=\"#{}\"/>", probeId, element));
            return SvgDrawing(probeText, _state->name).Bounds(probeId);
        }
        throw std::runtime_error(fmt::format("element '{}' of {} draws nothing", element, _state->name));
    }
    auto tight = TightenInk(_state->handle, id, viewport, ink, -document.x, -document.y);
    // Comparing doubles exactly works here, since TightenInk hands back the very same box when it
    // keeps it.
    tightened = tight.x != ink.x || tight.y != ink.y || tight.width != ink.width || tight.height != ink.height;
    return SvgBox{document.x + tight.x, document.y + tight.y, tight.width, tight.height};
}

Image SvgDrawing::Render(int width, int height, const std::string& element) const {
    Image image(width, height);
    ImageDrawing drawing(image);
    auto* context = drawing.Context();
    GError* error = nullptr;
    gboolean drawn = FALSE;
    if (element.empty()) {
        // Stretch the view box over the whole picture, whatever the document's own proportions say.
        auto box = Bounds();
        // Each axis has its own factor: a 50 x 100 box drawn into 200 x 200 pixels is scaled by 4
        // across and 2 down.
        cairo_scale(context, width / box.width, height / box.height);
        RsvgRectangle viewport{0, 0, box.width, box.height};
        drawn = rsvg_handle_render_document(_state->handle, context, &viewport, &error);
    } else {
        auto id = "#" + element;
        bool tightened = false;
        auto box = ElementBounds(element, tightened);
        if (tightened) {
            // Drawn where it sits in the document, with the measured box stretched over the picture.
            auto document = Bounds();
            cairo_scale(context, width / box.width, height / box.height);
            // Bounds are in drawing units while the viewport starts at 0, 0, so the document's
            // corner is taken off first. The shift follows the scale and thus counts in units.
            cairo_translate(context, -(box.x - document.x), -(box.y - document.y));
            RsvgRectangle viewport{0, 0, document.width, document.height};
            drawn = rsvg_handle_render_layer(_state->handle, context, id.c_str(), &viewport, &error);
        } else {
            RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
            // The library fits the element by its own ink box, so this way serves only where that
            // box was kept. An oversized one would leave the part too small and out of place.
            drawn = rsvg_handle_render_element(_state->handle, context, id.c_str(), &viewport, &error);
        }
    }
    if (!drawn) throw std::runtime_error(fmt::format("cannot draw {}: {}", _state->name, TakeMessage(error)));
    return image;
}

// Keys of `map` must be a # and six lower-case digits, the form colours are brought to before the
// lookup. The text is read once and replacements are not read again, so two colours can be swapped
// in one call.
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
        // Counts the hex digits after the #, at most seven: #abcd gives 4 and #1234567 gives 7,
        // and neither is taken for a colour.
        size_t length = 0;
        while (isHex(i + 1 + length) && length < 7) ++length;
        // The character after the digits must not continue a word, or a reference such as
        // #add-icon would be read as the colour #add.
        if ((length == 6 || length == 3) && !isWord(i + 1 + length)) {
            std::string hex;
            for (size_t k = 0; k < length; ++k) {
                char c = static_cast<char>(std::tolower(static_cast<unsigned char>(svgText[i + 1 + k])));
                hex += c;
                // Doubles each digit of the short form: #1aF becomes 11aaff.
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
        // Without a match only the # is copied here; the digits follow as ordinary characters on
        // the next turns.
        result += svgText[i++];
    }
    missing.clear();
    // Walks `map`, not the lookup, so the missing colours come in the caller's order.
    for (const auto& [from, to] : map) {
        if (!used.contains(from)) missing.push_back(from);
    }
    return result;
}

}  // namespace content_baker
