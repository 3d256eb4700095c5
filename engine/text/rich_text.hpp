#pragma once
// Splits a string with tags into the text shown and the style of each of its bytes.
//
// Tags: <color=#RRGGBB> or #RRGGBBAA ... </color>, <b> ... </b>, <font=name> ... </font>,
// <link=id> ... </link>, and <sprite name=x> (optionally width=W height=H, or size=S, in ems) which
// stands for one character, U+FFFC, in the text shown. Anything else that looks like a tag, and a
// closing tag with nothing open, is shown as written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct RichStyle {
    std::optional<glm::vec4> color;
    bool bold = false;
    std::string font;  // empty: the text's own family
    int link = -1;     // index into RichText::links
    int sprite = -1;   // index into RichText::sprites
};

struct RichSprite {
    std::string name;
    float width = 1;  // ems
    float height = 1;
    size_t sourceBegin = 0;  // bytes of the tag in the source
    size_t sourceEnd = 0;
};

struct RichText {
    std::string text;                    // what is shown, UTF-8
    std::vector<uint32_t> sourceOffset;  // per byte of text, plus one past the end: byte in the source
    std::vector<uint32_t> styleOfByte;   // per byte of text: index into styles
    std::vector<RichStyle> styles;       // styles[0] is the plain style
    std::vector<std::string> links;
    std::vector<RichSprite> sprites;

    // Parses tags when withTags, else keeps source as it is.
    static RichText Parse(std::string_view source, bool withTags);
};

}  // namespace engine
