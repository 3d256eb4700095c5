#pragma once
// An SVG document, drawn whole or one element (a named group) at a time.

#include <memory>
#include <string>

#include "tools/content/image.hpp"

namespace content_baker {

// A rectangle in the drawing's own units, y down as in SVG.
struct SvgBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

class SvgDrawing final {
public:
    // Throws std::runtime_error naming `name` when the text is no SVG.
    SvgDrawing(const std::string& svgText, const std::string& name);
    ~SvgDrawing();
    SvgDrawing(const SvgDrawing&) = delete;
    SvgDrawing& operator=(const SvgDrawing&) = delete;

    // The drawing's view box, or the ink bounds of the element with this id where it sits in the
    // drawing. Throws when there is no such element.
    SvgBox Bounds(const std::string& element = {}) const;
    // Draws into width x height pixels, stretching Bounds(element) over them.
    Image Render(int width, int height, const std::string& element = {}) const;

private:
    // Bounds of an element, and whether the library's own measure was too large and had to be
    // replaced by a rendered one (then the element is drawn through that box, not the library's).
    SvgBox ElementBounds(const std::string& element, bool& tightened) const;

    struct State;
    std::unique_ptr<State> _state;
};

// Replaces colours written as #rgb or #rrggbb anywhere in the text (attributes and styles). Every
// colour in `from` must occur; `missing` receives those that do not.
std::string RecolourSvg(const std::string& svgText, const std::vector<std::pair<std::string, std::string>>& map,
                        std::vector<std::string>& missing);

}  // namespace content_baker
