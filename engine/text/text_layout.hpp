#pragma once
// The result of laying out a text: textured quads to draw and what queries need.
//
// Positions are pixels in the text's local space: the origin is the bottom-left corner of the box,
// x runs right and y up. With a box height of 0 the box is as tall as the text; with a width of 0,
// as wide as its widest line. Characters are grapheme clusters (what a reader counts as one), indexed
// in reading order of the string, never bytes. Source offsets are bytes of the string given, tags
// included.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class GlyphAtlas;

struct TextRect {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};
    bool Contains(glm::vec2 point) const noexcept {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    friend bool operator==(const TextRect&, const TextRect&) = default;
};

// One glyph: a rectangle of the atlas, drawn in colour.
struct TextQuad {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};
    glm::vec2 uvMin{0, 0};  // atlas coordinates of min, v up
    glm::vec2 uvMax{0, 0};
    glm::vec4 color{1, 1, 1, 1};  // straight alpha
    int character = 0;
    int region = 0;           // atlas region
    bool colorGlyph = false;  // a picture of the colour atlas, drawn as it is; the colour's alpha fades it
};

struct TextCharacter {
    size_t sourceBegin = 0;
    size_t sourceEnd = 0;
    int line = 0;
    bool rightToLeft = false;  // set inside right-to-left runs
    // Bottom-left, bottom-right, top-right, top-left of the character's cell. A character shaped
    // together with others (a ligature) gets an equal share of their cell.
    std::array<glm::vec2, 4> corners{};
};

struct TextLine {
    int characterBegin = 0;
    int characterEnd = 0;
    float baseline = 0;
    TextRect box;              // the line's ink cell, trailing spaces excluded
    bool rightToLeft = false;  // the paragraph's direction
};

struct TextWord {
    int characterBegin = 0;
    int characterEnd = 0;
    size_t sourceBegin = 0;
    size_t sourceEnd = 0;
    std::vector<TextRect> boxes;  // one per line it lies on
};

struct TextLink {
    std::string id;
    int characterBegin = 0;
    int characterEnd = 0;
    std::vector<TextRect> boxes;
};

// A box reserved for an inline picture; the renderer draws the sprite there.
struct TextSprite {
    std::string name;
    int character = 0;
    TextRect box;
};

// How the renderer turns a sampled distance d (0 to 1) into coverage: the distance in output pixels
// is (d - 0.5) * pixelRange, positive inside. Glyph coverage is clamp(distance + 0.5, 0, 1); the
// outline is drawn beneath with distance + outlineWidth; the shadow is the quads again, moved by
// shadowOffset, with coverage smoothed over shadowSoftness pixels.
struct TextEffects {
    float pixelRange = 1;
    float outlineWidth = 0;
    glm::vec4 outlineColor{0, 0, 0, 0};
    glm::vec2 shadowOffset{0, 0};
    glm::vec4 shadowColor{0, 0, 0, 0};
    float shadowSoftness = 0;
};

struct TextLayout {
    std::vector<TextQuad> quads;  // by line, then left to right
    std::vector<TextCharacter> characters;
    std::vector<TextLine> lines;
    std::vector<TextWord> words;
    std::vector<TextLink> links;
    std::vector<TextSprite> sprites;
    TextEffects effects;
    float fontSize = 0;  // chosen by auto-size, else the settings' size
    glm::vec2 boxSize{0, 0};
    glm::vec2 contentSize{0, 0};  // widest line and the lines' total height
    TextRect bounds;              // union of the lines' cells
    bool overflows = false;       // wider or taller than the box, or broken inside a word
    uint64_t atlasGeneration = 0;

    // The quads of the first count characters; all of them when count is negative.
    std::vector<TextQuad> VisibleQuads(int count) const;
    // The id of the link whose character cell holds the point, if any.
    std::optional<std::string> LinkAt(glm::vec2 point) const;
    // The character whose cell holds the point, if any.
    std::optional<int> CharacterAt(glm::vec2 point) const;
    // Recomputes atlas coordinates after an atlas grew.
    void RefreshUvs(const GlyphAtlas& atlas, const GlyphAtlas& colorAtlas);
};

}  // namespace engine
