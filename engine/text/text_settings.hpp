#pragma once
// How a text is laid out and drawn. Equal settings and equal text give an equal layout.

#include <string>
#include "engine/data/enum_table.hpp"

#include <glm/glm.hpp>

namespace engine {

template <class T>
class FieldTable;

// Start and End follow each paragraph's direction: Start is the left of a left-to-right paragraph
// and the right of a right-to-left one.
PELLO_ENUM(HorizontalAlignment, int, Start, Left, Center, Right, End)
PELLO_ENUM(VerticalAlignment, int, Top, Middle, Bottom)
// Auto takes each paragraph's direction from its first strong character (left to right without one).
PELLO_ENUM(TextDirection, int, Auto, LeftToRight, RightToLeft)

struct TextSettings {
    std::string font;                            // family name; empty for the library's default
    std::string language;                        // BCP 47 tag for shaping, e.g. "ar"; empty when unknown
    float size = 32;                             // pixels per em
    glm::vec4 color{0.176f, 0.165f, 0.353f, 1};  // straight alpha, 0 to 1
    // Width and height of the box in pixels. A width of 0 never wraps; a height of 0 fits the text.
    glm::vec2 box{0, 0};
    bool wrap = true;
    HorizontalAlignment horizontal = HorizontalAlignment::Start;
    VerticalAlignment vertical = VerticalAlignment::Top;
    TextDirection direction = TextDirection::Auto;
    float lineSpacing = 1;  // times the fonts' own line height
    bool richText = true;

    // Auto-size picks the largest size in [minSize, maxSize] at which the text fits the box
    // without breaking inside a word; minSize when none fits.
    bool autoSize = false;
    float minSize = 12;
    float maxSize = 72;

    float outlineWidth = 0;  // pixels
    glm::vec4 outlineColor{1, 1, 1, 1};
    glm::vec2 shadowOffset{0, 0};  // pixels, y up
    glm::vec4 shadowColor{0, 0, 0, 0};
    float shadowSoftness = 0;  // pixels of blur at the shadow's edge

    static void Fields(FieldTable<TextSettings>& t);

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

}  // namespace engine
