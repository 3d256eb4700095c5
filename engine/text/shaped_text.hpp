#pragma once
// The part of a layout that does not depend on size or box: characters, paragraphs with their
// bidirectional levels, runs shaped once in ems, and where lines may break. The text layouter
// breaks it into lines at any size, which keeps auto-size cheap.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font_library.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text_settings.hpp"

namespace engine {

struct ShapedCharacter {
    uint32_t begin = 0;  // UTF-16 units of ShapedText::text
    uint32_t end = 0;
    uint32_t style = 0;
    FontChoice font;
    // The face of the family asked for, whose metrics set the line height: a fallback face with
    // taller metrics must not space one line of a paragraph apart from the others.
    const Font* familyFont = nullptr;
    uint8_t level = 0;  // bidirectional embedding level
    bool whitespace = false;
    bool separator = false;  // ends its paragraph
    int run = -1;            // -1 for a paragraph separator
    int paragraph = 0;
    float advance = 0;    // ems
    int clusterHead = 0;  // first character of the shaped cluster it belongs to
    int clusterSize = 1;  // characters in that cluster, stored at the head
};

struct ShapedRun {
    int characterBegin = 0;
    int characterEnd = 0;
    uint8_t level = 0;
    FontChoice font;
    int sprite = -1;
    std::vector<ShapedGlyph> glyphs;  // visual order; clusters index ShapedText::text
};

struct LineBreak {
    int character = 0;  // a line may start here
    bool mandatory = false;
};

struct ShapedParagraph {
    int characterBegin = 0;
    int characterEnd = 0;  // includes the separator, if any
    uint8_t level = 0;
    std::vector<LineBreak> breaks;  // ascending, the last at the end of its content
};

struct ShapedText {
    RichText rich;
    std::u16string text;
    std::vector<uint32_t> byteOfUnit;  // per UTF-16 unit plus one: byte in rich.text
    std::vector<int> characterOfUnit;  // per UTF-16 unit plus one
    std::vector<ShapedCharacter> characters;
    std::vector<ShapedRun> runs;
    std::vector<ShapedParagraph> paragraphs;

    static ShapedText Shape(FontLibrary& library, std::string_view source, const TextSettings& settings);

    size_t SourceBegin(int character) const;
    size_t SourceEnd(int character) const;
};

}  // namespace engine
