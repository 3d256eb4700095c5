/*
 * Turns marked-up source into characters, fonts, bidirectional levels, shaped runs and line
 * breaks, all measured in ems. Control runs one way through Shape: tags are parsed, the text shown
 * is decoded to UTF-16, cut into grapheme clusters and then into paragraphs, and each paragraph
 * gets levels, then fonts, then runs, then breaks. The order matters, since a run is a stretch of
 * equal level, font, style and script. Index tables tie the stages together (source byte, shown
 * byte, UTF-16 unit, character), and SourceBegin and SourceEnd walk them backwards.
 */
#include "engine/text/shaped_text.hpp"

#include "engine/text/break_iterators.hpp"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <memory>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Lets a unique_ptr close the handle on every way out of Shape, including when Check throws
// between paragraphs.
struct BidiCloser {
    void operator()(UBiDi* bidi) const noexcept { ubidi_close(bidi); }
};

// ICU reports warnings as negative codes, which U_FAILURE lets through, so only real errors throw.
void Check(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) throw std::runtime_error(fmt::format("{} failed: {}", what, u_errorName(status)));
}

// UTF-8 to UTF-16, keeping for each unit the byte it came from. Malformed bytes become U+FFFD.
void Decode(std::string_view bytes, std::u16string& text, std::vector<uint32_t>& byteOfUnit) {
    size_t i = 0;
    while (i < bytes.size()) {
        auto b = static_cast<unsigned char>(bytes[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an impossible lead.
        int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t c = Replacement;
        if (length == 1) {
            c = b;
        } else if (length > 1 && i + static_cast<size_t>(length) <= bytes.size()) {
            // The shift keeps just the payload bits of the lead. For C3 A9 the mask is 0x1F, so
            // value starts at 3 and ends as (3 << 6) | 0x29 = 0xE9.
            char32_t value = b & (0x7F >> length);
            bool valid = true;
            for (int k = 1; k < length; ++k) {
                auto next = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
                if ((next & 0xC0) != 0x80) valid = false;
                value = (value << 6) | (next & 0x3F);
            }
            // Smallest value each length may encode, indexed by length. It rejects overlong forms:
            // C0 80 decodes to 0, below 0x80, so it is malformed.
            static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
            if (valid && value >= Smallest[length] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF))
                c = value;
            else
                length = 1;
        } else {
            // A bad sequence consumes one byte, not its claimed length, so decoding picks up again
            // at the very next byte. A cut-off E2 82 therefore gives two U+FFFD.
            length = 1;
        }
        if (c >= 0x10000) {
            text.push_back(static_cast<char16_t>(U16_LEAD(c)));
            text.push_back(static_cast<char16_t>(U16_TRAIL(c)));
            // Both halves of a surrogate pair point at the same byte, which keeps the table one
            // entry per unit.
            byteOfUnit.push_back(static_cast<uint32_t>(i));
            byteOfUnit.push_back(static_cast<uint32_t>(i));
        } else {
            text.push_back(static_cast<char16_t>(c));
            byteOfUnit.push_back(static_cast<uint32_t>(i));
        }
        i += static_cast<size_t>(length);
    }
    // The extra entry lets the end of the last character be looked up like any other unit.
    byteOfUnit.push_back(static_cast<uint32_t>(bytes.size()));
}

std::u32string CodePoints(std::u16string_view text, uint32_t begin, uint32_t end) {
    std::u32string result;
    for (uint32_t i = begin; i < end;) {
        // U16_NEXT moves i past one or two units itself, which is why the loop header has no
        // increment.
        UChar32 c;
        U16_NEXT(text.data(), i, end, c);
        result.push_back(static_cast<char32_t>(c));
    }
    return result;
}

bool IsNeutralScript(UScriptCode script) { return script == USCRIPT_COMMON || script == USCRIPT_INHERITED; }

// The first code point with a script of its own decides for the cluster: e followed by U+0301 is
// Latin, because the mark is merely Inherited. Common means that none was found.
UScriptCode ScriptOf(std::u32string_view codePoints) {
    for (char32_t c : codePoints) {
        UErrorCode status = U_ZERO_ERROR;
        UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
        if (U_SUCCESS(status) && !IsNeutralScript(script)) return script;
    }
    return USCRIPT_COMMON;
}

// Tested on the first code point of a cluster, which covers CR LF too, as that pair is one
// grapheme cluster. U+2028 is not listed: it stays inside its paragraph and becomes a mandatory
// line break there.
bool IsSeparator(char32_t c) { return c == '\n' || c == '\r' || c == 0x2029 || c == 0x85; }

}  // namespace

// A sprite answers with the start of its whole tag, since its single shown character stands for
// all of it. An index out of range throws from at().
size_t ShapedText::SourceBegin(int character) const {
    const ShapedCharacter& c = characters.at(static_cast<size_t>(character));
    const RichStyle& style = rich.styles[c.style];
    if (style.sprite >= 0) return rich.sprites[static_cast<size_t>(style.sprite)].sourceBegin;
    return rich.sourceOffset[byteOfUnit[c.begin]];
}

size_t ShapedText::SourceEnd(int character) const {
    const ShapedCharacter& c = characters.at(static_cast<size_t>(character));
    const RichStyle& style = rich.styles[c.style];
    if (style.sprite >= 0) return rich.sprites[static_cast<size_t>(style.sprite)].sourceEnd;
    // Goes through the character's last byte and adds one, rather than looking up the byte after
    // it, so a tag that follows is left out. In a<b>b</b> the first letter ends at source byte 1,
    // while the next shown byte comes from source byte 4.
    uint32_t lastByte = byteOfUnit[c.end] - 1;
    return rich.sourceOffset[lastByte] + 1;
}

ShapedText ShapedText::Shape(FontLibrary& library, std::string_view source, const TextSettings& settings) {
    ShapedText shaped;
    shaped.rich = RichText::Parse(source, settings.richText);
    Decode(shaped.rich.text, shaped.text, shaped.byteOfUnit);
    const std::u16string& text = shaped.text;
    const auto length = static_cast<uint32_t>(text.size());
    shaped.characterOfUnit.assign(length + 1, 0);

    // Characters are grapheme clusters.
    std::vector<UScriptCode> scripts;
    // Runs parallel to scripts and to shaped.characters: the same index means the same character
    // in all three.
    std::vector<std::u32string> codePoints;
    if (length > 0) {
        UBreakIterator* graphemes = BreakIteratorFor(BreakKind::Character, settings.language, text);
        int32_t begin = ubrk_first(graphemes);
        for (int32_t end = ubrk_next(graphemes); end != UBRK_DONE; begin = end, end = ubrk_next(graphemes)) {
            ShapedCharacter character;
            character.begin = static_cast<uint32_t>(begin);
            character.end = static_cast<uint32_t>(end);
            // The first byte's style holds for the whole cluster, so a tag in the middle of one
            // takes effect at the next character.
            character.style = shaped.rich.styleOfByte[shaped.byteOfUnit[character.begin]];
            codePoints.push_back(CodePoints(text, character.begin, character.end));
            char32_t first = codePoints.back().front();
            character.whitespace = u_isWhitespace(static_cast<UChar32>(first));
            character.separator = IsSeparator(first);
            scripts.push_back(ScriptOf(codePoints.back()));
            for (int32_t u = begin; u < end; ++u)
                shaped.characterOfUnit[static_cast<size_t>(u)] = static_cast<int>(shaped.characters.size());
            shaped.characters.push_back(character);
        }
    }
    const int characterCount = static_cast<int>(shaped.characters.size());
    // A unit offset at the very end of the text maps to one past the last character, which the
    // break offsets below rely on.
    shaped.characterOfUnit[length] = characterCount;

    // Neutral characters (spaces, digits, punctuation) take the script around them.
    for (int i = 1; i < characterCount; ++i)
        if (IsNeutralScript(scripts[static_cast<size_t>(i)]))
            scripts[static_cast<size_t>(i)] = scripts[static_cast<size_t>(i - 1)];
    // After the forward pass only neutrals at the very start are left, and this pass gives them
    // the first real script that follows. Text made of neutrals alone stays Common.
    for (int i = characterCount - 2; i >= 0; --i)
        if (IsNeutralScript(scripts[static_cast<size_t>(i)]))
            scripts[static_cast<size_t>(i)] = scripts[static_cast<size_t>(i + 1)];

    // Paragraphs end after a separator; the text always has at least one.
    {
        int begin = 0;
        for (int i = 0; i < characterCount; ++i) {
            if (shaped.characters[static_cast<size_t>(i)].separator) {
                shaped.paragraphs.push_back({begin, i + 1});
                begin = i + 1;
            }
        }
        // A text ending in a newline ends in an empty line, where a caret can stand.
        if (begin < characterCount || shaped.paragraphs.empty() || shaped.characters.back().separator)
            shaped.paragraphs.push_back({begin, characterCount});
    }

    // The automatic setting takes the level from the first strong character of each paragraph, and
    // left to right when there is none.
    UBiDiLevel requested = settings.direction == TextDirection::LeftToRight   ? 0
                           : settings.direction == TextDirection::RightToLeft ? 1
                                                                              : UBIDI_DEFAULT_LTR;
    std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_open());
    for (size_t p = 0; p < shaped.paragraphs.size(); ++p) {
        ShapedParagraph& paragraph = shaped.paragraphs[p];
        int contentEnd = paragraph.characterEnd;
        // The separator stays out of the content, so it gets the paragraph's level and no run. For
        // "ab\n" the characters are 0 to 3 and contentEnd is 2.
        if (contentEnd > paragraph.characterBegin && shaped.characters[static_cast<size_t>(contentEnd - 1)].separator)
            --contentEnd;
        uint32_t unitBegin = paragraph.characterBegin < characterCount
                                 ? shaped.characters[static_cast<size_t>(paragraph.characterBegin)].begin
                                 : length;
        uint32_t unitEnd =
            contentEnd < characterCount ? shaped.characters[static_cast<size_t>(contentEnd)].begin : length;
        std::u16string_view content(text.data() + unitBegin, unitEnd - unitBegin);

        UErrorCode status = U_ZERO_ERROR;
        ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(content.data()), static_cast<int32_t>(content.size()),
                      requested, nullptr, &status);
        Check(status, "bidirectional analysis");
        paragraph.level = ubidi_getParaLevel(bidi.get());
        // An empty paragraph has no strong character of its own: it keeps the direction before it.
        if (content.empty() && settings.direction == TextDirection::Auto && p > 0)
            paragraph.level = shaped.paragraphs[p - 1].level;
        // The array belongs to the bidi object and holds until the next ubidi_setPara, so it must
        // be used up within this paragraph's turn.
        const UBiDiLevel* levels = content.empty() ? nullptr : ubidi_getLevels(bidi.get(), &status);
        Check(status, "bidirectional levels");

        // Fonts per character: a neutral one keeps the face before it when that face has it, but a
        // face of colour pictures: a space after an emoji is the text's own space, not a wide one.
        for (int i = paragraph.characterBegin; i < paragraph.characterEnd; ++i) {
            ShapedCharacter& character = shaped.characters[static_cast<size_t>(i)];
            character.paragraph = static_cast<int>(p);
            // Levels count units from the start of the content, hence the subtraction of
            // unitBegin.
            character.level = levels && i < contentEnd ? levels[character.begin - unitBegin] : paragraph.level;
            const RichStyle& style = shaped.rich.styles[character.style];
            const std::u32string& points = codePoints[static_cast<size_t>(i)];
            const std::string& family = style.font.empty() ? settings.font : style.font;
            character.familyFont = library.Choose(family, std::u32string_view(), style.bold).font;
            // Asks for the cluster's own script again because scripts[] has already been filled in
            // from the neighbours and no longer shows which characters are neutral.
            if (i > paragraph.characterBegin && IsNeutralScript(ScriptOf(points))) {
                const ShapedCharacter& previous = shaped.characters[static_cast<size_t>(i - 1)];
                const RichStyle& previousStyle = shaped.rich.styles[previous.style];
                // The face before may be reused only if it was chosen for the same family and
                // weight; otherwise a space after bold text would stay bold.
                if (previousStyle.font == style.font && previousStyle.bold == style.bold &&
                    !previous.font.font->IsColor() && library.Covers(previous.font, points)) {
                    character.font = previous.font;
                    continue;
                }
            }
            character.font = library.Choose(family, points, style.bold);
        }

        // Runs: one face, level, script and style each, shaped with the paragraph as context.
        for (int i = paragraph.characterBegin; i < contentEnd;) {
            const ShapedCharacter& first = shaped.characters[static_cast<size_t>(i)];
            int end = i + 1;
            while (end < contentEnd) {
                const ShapedCharacter& next = shaped.characters[static_cast<size_t>(end)];
                // Styles are compared by index, so a change of colour alone also ends a run.
                if (next.level != first.level || next.font != first.font || next.style != first.style ||
                    scripts[static_cast<size_t>(end)] != scripts[static_cast<size_t>(i)])
                    break;
                ++end;
            }
            ShapedRun run;
            run.characterBegin = i;
            run.characterEnd = end;
            run.level = first.level;
            run.font = first.font;
            run.sprite = shaped.rich.styles[first.style].sprite;
            bool rightToLeft = (first.level & 1) != 0;
            if (run.sprite >= 0) {
                const RichSprite& sprite = shaped.rich.sprites[static_cast<size_t>(run.sprite)];
                // Sprites bypass the font: each character gets one entry placed at its own first
                // unit, with the sprite's width in ems.
                for (int k = i; k < end; ++k)
                    run.glyphs.push_back({0, shaped.characters[static_cast<size_t>(k)].begin, sprite.width, 0, 0});
            } else {
                uint32_t runBegin = shaped.characters[static_cast<size_t>(i)].begin;
                uint32_t runEnd = shaped.characters[static_cast<size_t>(end - 1)].end;
                // The whole content goes in along with the run's range, so letters still join
                // across a run boundary, as when one letter of an Arabic word is coloured.
                run.glyphs =
                    first.font.font->Shape(content, runBegin - unitBegin, runEnd - unitBegin, rightToLeft,
                                           uscript_getShortName(scripts[static_cast<size_t>(i)]), settings.language);
                // A thickened face needs the room its thicker strokes take.
                float extra = first.font.syntheticBold ? Font::SyntheticBoldStrength : 0;
                for (ShapedGlyph& glyph : run.glyphs) {
                    // Shaping saw offsets within the content; this makes them index the full text.
                    // In a paragraph starting at unit 10, cluster 2 becomes 12.
                    glyph.cluster += unitBegin;
                    // Glyphs without an advance stay at zero: marks need no room, and the grouping
                    // below recognises such clusters by a sum of exactly 0.
                    if (glyph.advance > 0) glyph.advance += extra;
                }
            }

            // Each cluster's advance is shared by the characters it covers.
            std::vector<uint32_t> clusters;
            for (const ShapedGlyph& glyph : run.glyphs) clusters.push_back(glyph.cluster);
            // Glyphs come in visual order, so right-to-left clusters descend, as in 2, 1, 0.
            // Sorted, each cluster ends where the next entry begins.
            std::sort(clusters.begin(), clusters.end());
            clusters.erase(std::unique(clusters.begin(), clusters.end()), clusters.end());
            std::vector<float> clusterAdvance(clusters.size(), 0);
            for (const ShapedGlyph& glyph : run.glyphs) {
                auto at = std::lower_bound(clusters.begin(), clusters.end(), glyph.cluster) - clusters.begin();
                clusterAdvance[static_cast<size_t>(at)] += glyph.advance;
            }
            int runIndex = static_cast<int>(shaped.runs.size());
            for (int k = i; k < end; ++k) {
                shaped.characters[static_cast<size_t>(k)].run = runIndex;
                shaped.characters[static_cast<size_t>(k)].clusterHead = k;
            }
            // A cluster with no advance (some fonts draw lam-alef as a lam and an alef mark on
            // it) shares the cell of the cluster before it.
            struct Group {
                int head;
                int tail;
                float advance;
            };
            std::vector<Group> groups;
            for (size_t c = 0; c < clusters.size(); ++c) {
                int head = shaped.characterOfUnit[clusters[c]];
                // The max with head + 1 below keeps at least one character in a group, even when
                // two clusters start inside the same character, so the division by count never
                // meets zero.
                int tail = c + 1 < clusters.size() ? shaped.characterOfUnit[clusters[c + 1]] : end;
                if (!groups.empty() && clusterAdvance[c] == 0)
                    groups.back().tail = std::max(tail, groups.back().head + 1);
                else
                    groups.push_back({head, std::max(tail, head + 1), clusterAdvance[c]});
            }
            for (const Group& group : groups) {
                int count = group.tail - group.head;
                for (int k = group.head; k < group.tail; ++k) {
                    ShapedCharacter& character = shaped.characters[static_cast<size_t>(k)];
                    // A ligature of three characters with an advance of 0.9 gives each 0.3, which
                    // leaves room for a caret between them.
                    character.advance = group.advance / static_cast<float>(count);
                    character.clusterHead = group.head;
                }
                shaped.characters[static_cast<size_t>(group.head)].clusterSize = count;
            }
            shaped.runs.push_back(std::move(run));
            i = end;
        }

        // Where lines may break, as character indices.
        if (!content.empty()) {
            UBreakIterator* lines = BreakIteratorFor(BreakKind::Line, settings.language, content);
            // The first boundary is offset 0, the paragraph's own start, and is skipped as no
            // break.
            ubrk_first(lines);
            for (int32_t at = ubrk_next(lines); at != UBRK_DONE; at = ubrk_next(lines)) {
                bool mandatory =
                    ubrk_getRuleStatus(lines) >= UBRK_LINE_HARD && at < static_cast<int32_t>(content.size());
                paragraph.breaks.push_back({shaped.characterOfUnit[unitBegin + static_cast<uint32_t>(at)], mandatory});
            }
        }
        // Empty content yields no boundaries, so this adds the closing break that every paragraph
        // must have.
        if (paragraph.breaks.empty() || paragraph.breaks.back().character != contentEnd)
            paragraph.breaks.push_back({contentEnd, false});
    }
    return shaped;
}

}  // namespace engine
