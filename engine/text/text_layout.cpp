/*
 * Answers queries on a finished layout: which quads to show, and which link or character lies
 * under a point. RefreshUvs renews atlas coordinates while positions stay.
 */
#include "engine/text/text_layout.hpp"

#include "engine/text/glyph_atlas.hpp"

namespace engine {

std::vector<TextQuad> TextLayout::VisibleQuads(int count) const {
    if (count < 0) return quads;
    std::vector<TextQuad> visible;
    // Quads follow visual order, so in right-to-left text the first characters are not a prefix of
    // the list and it must be scanned whole.
    for (const TextQuad& quad : quads)
        if (quad.character < count) visible.push_back(quad);
    return visible;
}

std::optional<std::string> TextLayout::LinkAt(glm::vec2 point) const {
    for (const TextLink& link : links) {
        for (int k = link.characterBegin; k < link.characterEnd; ++k) {
            const TextCharacter& c = characters[static_cast<size_t>(k)];
            TextRect cell{glm::min(c.corners[0], c.corners[2]), glm::max(c.corners[0], c.corners[2])};
            // Contains includes the edges, so without the width test an empty cell, such as a
            // trailing space's, could be hit.
            if (cell.max.x > cell.min.x && cell.Contains(point)) return link.id;
        }
    }
    return std::nullopt;
}

std::optional<int> TextLayout::CharacterAt(glm::vec2 point) const {
    for (size_t k = 0; k < characters.size(); ++k) {
        const TextCharacter& c = characters[k];
        TextRect cell{glm::min(c.corners[0], c.corners[2]), glm::max(c.corners[0], c.corners[2])};
        if (cell.max.x > cell.min.x && cell.Contains(point)) return static_cast<int>(k);
    }
    return std::nullopt;
}

void TextLayout::RefreshUvs(const GlyphAtlas& atlas, const GlyphAtlas& colorAtlas) {
    for (TextQuad& quad : quads) {
        glm::vec4 uv = (quad.colorGlyph ? colorAtlas : atlas).Uv(quad.region);
        quad.uvMin = {uv.x, uv.y};
        quad.uvMax = {uv.z, uv.w};
    }
    // TextLabel compares this sum with the library's AtlasSizeGeneration to notice growth.
    atlasGeneration = atlas.SizeGeneration() + colorAtlas.SizeGeneration();
}

}  // namespace engine
