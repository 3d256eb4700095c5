/*
 * Turns marked-up text into plain bytes, a style index for each byte and a map back to source
 * offsets. Parse scans once from left to right: ordinary bytes are appended under the current
 * style, and a recognised tag switches that style. A stack of open tags remembers the style to
 * return to when one closes. Malformed, unknown or unmatched tags are not errors but appear as
 * written. For example, "a<b>c</b>" gives text "ac", styles 0 and 1 for its bytes, and offsets 0,
 * 4 and 9.
 */
#include "engine/text/rich_text.hpp"

#include <charconv>

namespace engine {

namespace {

// Sprites have no kind here because they enclose no text and so are never put on the open stack.
enum class TagKind { Color, Bold, Font, Link };

// Holds the whole style in force before the tag, so closing restores it in one step, whatever was
// changed inside.
struct OpenTag {
    TagKind kind;
    RichStyle before;
};

std::string_view Unquote(std::string_view value) {
    // Removes one matching pair only; a lone quote or a mismatched pair stays part of the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<glm::vec4> ParseColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) return std::nullopt;
    glm::vec4 color{0, 0, 0, 1};
    // Reads pairs of digits at 1, 3, 5 and, in the nine-character form, 7. Thus "#ff8000" gives 1,
    // 0.502, 0 and keeps the alpha of 1.
    for (size_t i = 1, channel = 0; i < value.size(); i += 2, ++channel) {
        unsigned byte = 0;
        auto [end, error] = std::from_chars(value.data() + i, value.data() + i + 2, byte, 16);
        // The end check catches a pair such as "1g", where from_chars succeeds after one digit.
        if (error != std::errc() || end != value.data() + i + 2) return std::nullopt;
        color[static_cast<int>(channel)] = static_cast<float>(byte) / 255.0f;
    }
    return color;
}

std::optional<float> ParseEms(std::string_view value) {
    value = Unquote(value);
    float number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Written as !(number > 0) so that NaN is refused along with zero and negatives. Exactly 100
    // is accepted, and trailing characters, as in "2em", are not.
    if (error != std::errc() || end != value.data() + value.size() || !(number > 0) || number > 100)
        return std::nullopt;
    return number;
}

// Splits "name a=1 b='x y'" into its attributes; false when malformed.
bool SplitAttributes(std::string_view body, std::vector<std::pair<std::string_view, std::string_view>>& out) {
    size_t i = 0;
    while (i < body.size()) {
        while (i < body.size() && body[i] == ' ') ++i;
        if (i == body.size()) break;
        size_t nameStart = i;
        while (i < body.size() && body[i] != '=' && body[i] != ' ') ++i;
        std::string_view name = body.substr(nameStart, i - nameStart);
        // A name needs '=' directly after it, so both "name" alone and "name =x" are malformed.
        if (i == body.size() || body[i] != '=') return false;
        ++i;
        size_t valueStart = i;
        // A quoted value may contain spaces and runs to the same quote character. The quotes stay
        // in the result, for the caller to remove with Unquote.
        if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
            char quote = body[i];
            size_t close = body.find(quote, i + 1);
            if (close == std::string_view::npos) return false;
            i = close + 1;
        } else {
            while (i < body.size() && body[i] != ' ') ++i;
        }
        out.emplace_back(name, body.substr(valueStart, i - valueStart));
    }
    return true;
}

}  // namespace

RichText RichText::Parse(std::string_view source, bool withTags) {
    RichText result;
    // Style 0 is the default one, so currentStyle is a valid index from the start and even empty
    // text has a style.
    result.styles.emplace_back();
    uint32_t currentStyle = 0;
    std::vector<OpenTag> open;

    auto append = [&](std::string_view bytes, size_t sourceAt, bool fromSource) {
        for (size_t k = 0; k < bytes.size(); ++k) {
            result.text.push_back(bytes[k]);
            result.sourceOffset.push_back(static_cast<uint32_t>(fromSource ? sourceAt + k : sourceAt));
            result.styleOfByte.push_back(currentStyle);
        }
    };
    auto setStyle = [&](RichStyle style) {
        // Adds an entry even when an equal style exists: after a closing tag the text gets a new
        // index, not the earlier one.
        result.styles.push_back(std::move(style));
        currentStyle = static_cast<uint32_t>(result.styles.size() - 1);
    };

    size_t i = 0;
    while (i < source.size()) {
        // A '<' opens a tag only if the next angle bracket is '>'. In "1 < 2 <b>" the first one is
        // therefore plain text. Quotes do not shield a '>' inside a tag. Without withTags close
        // stays npos, and the source is copied byte for byte.
        size_t close = withTags && source[i] == '<' ? source.find_first_of("<>", i + 1) : std::string_view::npos;
        if (close == std::string_view::npos || source[close] != '>') {
            append(source.substr(i, 1), i, true);
            ++i;
            continue;
        }
        std::string_view body = source.substr(i + 1, close - i - 1);
        size_t tagStart = i;
        i = close + 1;
        // Refers into result.styles, so it must not be read after setStyle, whose push_back may
        // reallocate; the branches below copy it first.
        const RichStyle& style = result.styles[currentStyle];

        if (!body.empty() && body.front() == '/') {
            std::string_view name = body.substr(1);
            std::optional<TagKind> kind;
            if (name == "color") kind = TagKind::Color;
            if (name == "b") kind = TagKind::Bold;
            if (name == "font") kind = TagKind::Font;
            if (name == "link") kind = TagKind::Link;
            // Searches from the innermost tag outwards. An unknown name leaves kind empty, which
            // matches nothing, and the closing tag is shown as text.
            auto match =
                std::find_if(open.rbegin(), open.rend(), [&](const OpenTag& t) { return kind && t.kind == *kind; });
            if (match == open.rend()) {
                append(source.substr(tagStart, i - tagStart), tagStart, true);
                continue;
            }
            // Closing an outer tag closes those opened inside it too.
            RichStyle restored = match->before;
            // The style was copied out first because this erase destroys the matched entry. With
            // b, color and link open, "</color>" drops color and link; a later "</link>" then
            // finds no match and is shown.
            open.erase(std::next(match).base(), open.end());
            setStyle(std::move(restored));
            continue;
        }

        size_t equals = body.find('=');
        size_t space = body.find(' ');
        std::string_view name = body.substr(0, std::min(equals, space));
        // A value counts only if '=' comes before the first space, and it runs to the end of the
        // body, so a font name may contain spaces without quotes.
        std::string_view value = equals != std::string_view::npos && equals < space ? body.substr(equals + 1) : "";
        // Starts from the current style, so nested tags add up: a colour inside bold stays bold.
        RichStyle next = style;
        bool known = true;
        if (name == "b" && body == "b") {
            open.push_back({TagKind::Bold, style});
            next.bold = true;
        } else if (name == "color" && ParseColor(value)) {
            open.push_back({TagKind::Color, style});
            next.color = ParseColor(value);
        } else if (name == "font" && !Unquote(value).empty()) {
            open.push_back({TagKind::Font, style});
            next.font = std::string(Unquote(value));
        } else if (name == "link" && !Unquote(value).empty()) {
            open.push_back({TagKind::Link, style});
            result.links.emplace_back(Unquote(value));
            next.link = static_cast<int>(result.links.size() - 1);
        } else if (name == "sprite") {
            std::vector<std::pair<std::string_view, std::string_view>> attributes;
            RichSprite sprite;
            known = SplitAttributes(body.substr(name.size()), attributes);
            for (auto [key, text] : attributes) {
                // A name is not a number, so it gets a dummy 1 to pass the check below. Attributes
                // apply in order: "size=2 width=3" is 3 wide and 2 high, while the reverse order
                // gives 2 by 2.
                std::optional<float> ems = key == "name" ? std::optional<float>(1) : ParseEms(text);
                if (!ems) known = false;
                if (key == "name")
                    sprite.name = std::string(Unquote(text));
                else if (key == "width")
                    sprite.width = ems.value_or(1);
                else if (key == "height")
                    sprite.height = ems.value_or(1);
                else if (key == "size")
                    sprite.width = sprite.height = ems.value_or(1);
                else
                    known = false;
            }
            if (known && !sprite.name.empty()) {
                sprite.sourceBegin = tagStart;
                sprite.sourceEnd = i;
                result.sprites.push_back(std::move(sprite));
                RichStyle spriteStyle = style;
                spriteStyle.sprite = static_cast<int>(result.sprites.size() - 1);
                // The sprite's own style covers only its placeholder; the text after it goes back
                // to the earlier index.
                uint32_t keep = currentStyle;
                setStyle(std::move(spriteStyle));
                // All bytes of the placeholder map to the start of the tag, since none of them
                // stands in the source.
                append("\xEF\xBF\xBC", tagStart, false);
                currentStyle = keep;
                continue;
            }
            known = false;
        } else {
            known = false;
        }
        if (!known) {
            append(source.substr(tagStart, i - tagStart), tagStart, true);
            continue;
        }
        setStyle(std::move(next));
    }
    // One extra entry maps the end of the text to the end of the source, so an end position can be
    // looked up like any other, even for empty text.
    result.sourceOffset.push_back(static_cast<uint32_t>(source.size()));
    return result;
}

}  // namespace engine
