/*
 * Turns a string and its settings into positioned quads, character cells, lines, words and links.
 * LayoutText checks the settings, shapes the text once and hands the result to BreakLines, which
 * cuts it into lines at a given font size. Auto-size repeats only that cutting, since advances are
 * kept in ems and scale with the size. Builder then places the chosen lines from the top down,
 * fetching glyphs from the library as it goes. Links and words are read from the finished cells,
 * and atlas coordinates are filled in last because fetching glyphs may grow an atlas.
 */
#include "engine/text/text_layouter.hpp"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "engine/text/break_iterators.hpp"
#include "engine/text/shaped_text.hpp"

namespace engine {

namespace {

constexpr float Unbounded = std::numeric_limits<float>::infinity();
// Widths are compared with this slack so that a text measured at a width fits that width.
constexpr float Slack = 0.01f;
// Auto-size stops when the range of candidate sizes is this narrow, in pixels.
constexpr float AutoSizeStep = 0.25f;

// Characters [begin, end) of the shaped text, in string order, with trailing spaces still inside
// the range. The measures are pixels at the size passed to BreakLines, so a span is useless at
// another size.
struct LineSpan {
    int begin = 0;
    int end = 0;
    int paragraph = 0;
    float width = 0;  // trailing spaces excluded
    float ascent = 0;
    float descent = 0;
    float height = 0;
};

struct Lines {
    std::vector<LineSpan> spans;
    bool brokeInWord = false;
    float width = 0;
    float height = 0;
};

// Where the spaces (and the separator) that end the line begin.
int TrailingFrom(const ShapedText& shaped, int begin, int end) {
    // For "ab", two spaces and a separator, the range 0 to 5 gives 2. A line of spaces alone gives
    // begin, and so a width of 0.
    while (end > begin && (shaped.characters[static_cast<size_t>(end - 1)].whitespace ||
                           shaped.characters[static_cast<size_t>(end - 1)].separator))
        --end;
    return end;
}

float VisibleWidth(const ShapedText& shaped, int begin, int end, float size) {
    end = TrailingFrom(shaped, begin, end);
    float width = 0;
    for (int k = begin; k < end; ++k) width += shaped.characters[static_cast<size_t>(k)].advance;
    return width * size;
}

// Sets the line's heights from the largest metrics found on it. They come from familyFont, not
// from the font that supplies the glyph.
void Measure(const ShapedText& shaped, LineSpan& line, float size, float lineSpacing, const FontMetrics& fallback) {
    float ascent = 0;
    float descent = 0;
    float gap = 0;
    float spriteHeight = 0;
    bool any = false;
    for (int k = line.begin; k < line.end; ++k) {
        const ShapedCharacter& c = shaped.characters[static_cast<size_t>(k)];
        int sprite = shaped.rich.styles[c.style].sprite;
        if (sprite >= 0) {
            spriteHeight = std::max(spriteHeight, shaped.rich.sprites[static_cast<size_t>(sprite)].height);
            continue;
        }
        // The separator counts only when it is alone, so that a blank line takes its height from
        // the separator's own style.
        if (c.separator && line.end - line.begin > 1) continue;
        const FontMetrics& m = c.familyFont->Metrics();
        ascent = std::max(ascent, m.ascender);
        descent = std::max(descent, m.descender);
        gap = std::max(gap, m.lineGap);
        any = true;
    }
    // Empty lines and lines of pictures alone still need a height, and take it from the font
    // chosen for the settings.
    if (!any) {
        ascent = fallback.ascender;
        descent = fallback.descender;
        gap = fallback.lineGap;
    }
    // A picture taller than the text stretches the line evenly above and below.
    float extra = std::max(0.0f, spriteHeight - ascent - descent) / 2;
    // With ascent 1, descent 0.25 and a picture of 1.75 ems, extra is 0.25 and the line reaches
    // from 1.25 above the baseline to 0.5 below. PlaceStretch centres pictures to match this.
    line.ascent = (ascent + extra) * size;
    line.descent = (descent + extra) * size;
    line.height = (line.ascent + line.descent + gap * size) * lineSpacing;
}

// Fills lines greedily: a segment between two break opportunities joins the current line if its
// visible part fits, else starts a new one. Spans come out in string order and cover each
// paragraph without gaps, which lets Builder fill the characters line by line.
Lines BreakLines(const ShapedText& shaped, float size, float wrapWidth, float lineSpacing,
                 const FontMetrics& fallback) {
    Lines result;
    auto emit = [&](int begin, int end, int paragraph) {
        LineSpan line{begin, end, paragraph};
        line.width = VisibleWidth(shaped, begin, end, size);
        Measure(shaped, line, size, lineSpacing, fallback);
        result.width = std::max(result.width, line.width);
        result.height += line.height;
        result.spans.push_back(line);
    };
    for (size_t p = 0; p < shaped.paragraphs.size(); ++p) {
        const ShapedParagraph& paragraph = shaped.paragraphs[p];
        int paragraphIndex = static_cast<int>(p);
        int lineStart = paragraph.characterBegin;
        float lineWidth = 0;  // pixels from lineStart, trailing spaces included
        int previous = paragraph.characterBegin;
        for (const LineBreak& opportunity : paragraph.breaks) {
            int segmentEnd = opportunity.character;
            // An opportunity at the paragraph's start, or a repeated one, would give an empty
            // segment.
            if (segmentEnd <= previous) continue;
            // Two widths are needed because trailing spaces may hang over the edge. At a wrap
            // width of 100, a line of 70 takes a word of 30 with a space of 10: 70 + 30 fits, and
            // lineWidth becomes 110, so the next visible word wraps.
            float segmentVisible = VisibleWidth(shaped, previous, segmentEnd, size);
            float segmentWidth = 0;
            for (int k = previous; k < segmentEnd; ++k)
                segmentWidth += shaped.characters[static_cast<size_t>(k)].advance * size;
            if (lineStart != previous && lineWidth + segmentVisible > wrapWidth + Slack) {
                emit(lineStart, previous, paragraphIndex);
                lineStart = previous;
                lineWidth = 0;
            }
            // lineWidth is 0 here, as the segment opens its line.
            if (lineStart == previous && segmentVisible > wrapWidth + Slack) {
                // A word wider than the line breaks between characters.
                for (int k = previous; k < segmentEnd; ++k) {
                    const ShapedCharacter& c = shaped.characters[static_cast<size_t>(k)];
                    float advance = c.advance * size;
                    // k > lineStart leaves at least one character on a line, however narrow the
                    // box, so the loop cannot emit empty lines. The clusterHead test keeps
                    // characters shaped together on one line. At width 25, five characters of 10
                    // split as 2, 2 and 1; the last one stays open, and the next word may join it.
                    if (k > lineStart && !c.whitespace && c.clusterHead == k &&
                        lineWidth + advance > wrapWidth + Slack) {
                        emit(lineStart, k, paragraphIndex);
                        result.brokeInWord = true;
                        lineStart = k;
                        lineWidth = 0;
                    }
                    lineWidth += advance;
                }
            } else {
                lineWidth += segmentWidth;
            }
            previous = segmentEnd;
            if (opportunity.mandatory) {
                emit(lineStart, segmentEnd, paragraphIndex);
                lineStart = segmentEnd;
                lineWidth = 0;
            }
        }
        // Emits what the last break left over. The second condition gives an empty paragraph its
        // own blank line; after a mandatory break at the end of a paragraph with text, neither
        // condition holds.
        if (lineStart < paragraph.characterEnd || lineStart == paragraph.characterBegin)
            emit(lineStart, paragraph.characterEnd, paragraphIndex);
    }
    return result;
}

struct Frame {
    float wrapWidth = Unbounded;
    float boxWidth = 0;
    float boxHeight = 0;
};

// A side of the box that is not set takes the size of the lines themselves in LayoutText, so it
// passes here and only the other side and broken words can fail.
bool Fits(const Lines& lines, const Frame& frame) {
    return !lines.brokeInWord && lines.width <= frame.boxWidth + Slack && lines.height <= frame.boxHeight + Slack;
}

TextRect Union(const TextRect& a, const TextRect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

TextRect CellOf(const TextCharacter& c) {
    return {glm::min(c.corners[0], c.corners[2]), glm::max(c.corners[0], c.corners[2])};
}

// Boxes of a character range, one per line.
std::vector<TextRect> BoxesOf(const std::vector<TextCharacter>& characters, int begin, int end) {
    // The map sorts by line index, so the boxes come out from the top line down.
    std::map<int, TextRect> byLine;
    for (int k = begin; k < end; ++k) {
        const TextCharacter& c = characters[static_cast<size_t>(k)];
        TextRect cell = CellOf(c);
        auto [at, added] = byLine.emplace(c.line, cell);
        if (!added) at->second = Union(at->second, cell);
    }
    std::vector<TextRect> boxes;
    for (auto& [line, box] : byLine) boxes.push_back(box);
    return boxes;
}

// Writes one set of broken lines into a layout. It keeps references to the library, shaped text
// and settings, so these must outlive it, and its size must be the one the lines were broken at.
class Builder {
public:
    Builder(FontLibrary& library, const ShapedText& shaped, const TextSettings& settings, float size)
        : _library(library), _shaped(shaped), _settings(settings), _size(size) {}

    void Place(const Lines& lines, const Frame& frame, TextLayout& layout) {
        // Sized up front because PlaceLine writes cells by character index.
        layout.characters.resize(_shaped.characters.size());
        for (size_t k = 0; k < _shaped.characters.size(); ++k) {
            layout.characters[k].sourceBegin = _shaped.SourceBegin(static_cast<int>(k));
            layout.characters[k].sourceEnd = _shaped.SourceEnd(static_cast<int>(k));
            // Odd bidi levels run right to left, even ones left to right.
            layout.characters[k].rightToLeft = (_shaped.characters[k].level & 1) != 0;
        }
        // The y of the first line's upper edge, with y running up. In a box 100 tall with 40 of
        // text, Top gives 100, Middle 70 (30 free on both sides) and the remaining case 40, so
        // that the last line ends at 0.
        float top = _settings.vertical == VerticalAlignment::Top      ? frame.boxHeight
                    : _settings.vertical == VerticalAlignment::Middle ? (frame.boxHeight + lines.height) / 2
                                                                      : lines.height;
        bool first = true;
        for (const LineSpan& span : lines.spans) {
            // The line gap and the line spacing are split evenly around the ink. With ascent 8,
            // descent 2 and height 14, extra is 4 and the baseline lies 10 below top. Spacing
            // under 1 can make extra negative, which moves lines into one another.
            float extra = span.height - span.ascent - span.descent;
            float baseline = top - extra / 2 - span.ascent;
            PlaceLine(span, static_cast<int>(layout.lines.size()), baseline, frame, layout);
            const TextLine& line = layout.lines.back();
            // The first box replaces the default bounds; a union with them would pull in the
            // origin.
            layout.bounds = first ? line.box : Union(layout.bounds, line.box);
            first = false;
            top -= span.height;
        }
    }

private:
    void PlaceLine(const LineSpan& span, int lineIndex, float baseline, const Frame& frame, TextLayout& layout) {
        const ShapedParagraph& paragraph = _shaped.paragraphs[static_cast<size_t>(span.paragraph)];
        bool paragraphRtl = (paragraph.level & 1) != 0;
        float x0 = AlignmentOffset(span.width, frame.boxWidth, paragraphRtl);

        // Visual order of the line's characters; trailing spaces take the paragraph's level.
        int count = span.end - span.begin;
        std::vector<UBiDiLevel> levels(static_cast<size_t>(count));
        std::vector<bool> trailing(static_cast<size_t>(count));
        int trailingFrom = TrailingFrom(_shaped, span.begin, span.end);
        for (int k = 0; k < count; ++k) {
            trailing[static_cast<size_t>(k)] = span.begin + k >= trailingFrom;
            levels[static_cast<size_t>(k)] = trailing[static_cast<size_t>(k)]
                                                 ? paragraph.level
                                                 : _shaped.characters[static_cast<size_t>(span.begin + k)].level;
        }
        // visual[v] is the offset, within the line, of the character shown at place v from the
        // left. Levels 0, 0, 1, 1 give 0, 1, 3, 2.
        std::vector<int32_t> visual(static_cast<size_t>(count));
        if (count > 0) ubidi_reorderVisual(levels.data(), count, visual.data());

        // NaN marks a character that has no cell yet; later steps test for it, so a real left edge
        // of 0 stays distinct.
        std::vector<float> cellLeft(static_cast<size_t>(count), std::numeric_limits<float>::quiet_NaN());
        std::vector<float> cellRight(static_cast<size_t>(count), 0);
        float pen = x0;
        for (int v = 0; v < count;) {
            int logical = visual[static_cast<size_t>(v)];
            const ShapedCharacter& c = _shaped.characters[static_cast<size_t>(span.begin + logical)];
            // These take no room: the pen stays put and their cells stay NaN until the end of the
            // line is known.
            if (trailing[static_cast<size_t>(logical)] || c.run < 0) {
                ++v;
                continue;
            }
            // A stretch of the same run, contiguous in visual order.
            int low = logical;
            // Right-to-left runs are met with falling offsets, so 5, 4, 3 must become low 3 and
            // high 5 for the half-open range given to PlaceStretch. A jump in the offsets ends the
            // stretch, because the range would otherwise take in characters that belong elsewhere.
            int high = logical;
            int w = v + 1;
            while (w < count) {
                int next = visual[static_cast<size_t>(w)];
                const ShapedCharacter& n = _shaped.characters[static_cast<size_t>(span.begin + next)];
                if (trailing[static_cast<size_t>(next)] || n.run != c.run ||
                    std::abs(next - visual[static_cast<size_t>(w - 1)]) != 1)
                    break;
                low = std::min(low, next);
                high = std::max(high, next);
                ++w;
            }
            pen = PlaceStretch(_shaped.runs[static_cast<size_t>(c.run)], span.begin + low, span.begin + high + 1,
                               span.begin, pen, baseline, cellLeft, cellRight, layout);
            v = w;
        }

        // Characters shaped together share their cluster's cell.
        for (int k = 0; k < count; ++k) {
            const ShapedCharacter& c = _shaped.characters[static_cast<size_t>(span.begin + k)];
            // A cluster that began on an earlier line is treated as starting at this line's first
            // character; PlaceStretch picks its slot by the same rule.
            int head = std::max(c.clusterHead, span.begin) - span.begin;
            if (head != k) continue;
            int size = 1;
            while (k + size < count &&
                   _shaped.characters[static_cast<size_t>(span.begin + k + size)].clusterHead == c.clusterHead)
                ++size;
            if (size == 1 || std::isnan(cellLeft[static_cast<size_t>(k)])) continue;
            float left = cellLeft[static_cast<size_t>(k)];
            // Three characters sharing a cell from 10 to 40 get 10 each. Left to right, the first
            // takes 10 to 20; right to left, it takes 30 to 40.
            float share = (cellRight[static_cast<size_t>(k)] - left) / static_cast<float>(size);
            bool rtl = (c.level & 1) != 0;
            for (int j = 0; j < size; ++j) {
                // The first turn overwrites the head's own edges, which is why left and share are
                // taken beforehand. In the right-to-left case the head is the rightmost part, so
                // its right edge still marks the cluster's when later turns read it.
                float a = rtl ? cellRight[static_cast<size_t>(k)] - share * static_cast<float>(j + 1)
                              : left + share * static_cast<float>(j);
                cellLeft[static_cast<size_t>(k + j)] = a;
                cellRight[static_cast<size_t>(k + j)] = a + share;
            }
        }

        // Spaces at the end and the paragraph separator sit, empty, where the line ends.
        float end = paragraphRtl ? x0 : x0 + span.width;
        float bottom = baseline - span.descent;
        float top = baseline + span.ascent;
        for (int k = 0; k < count; ++k) {
            TextCharacter& character = layout.characters[static_cast<size_t>(span.begin + k)];
            character.line = lineIndex;
            float left = std::isnan(cellLeft[static_cast<size_t>(k)]) ? end : cellLeft[static_cast<size_t>(k)];
            float right = std::isnan(cellLeft[static_cast<size_t>(k)]) ? end : cellRight[static_cast<size_t>(k)];
            character.corners = {glm::vec2{left, bottom}, glm::vec2{right, bottom}, glm::vec2{right, top},
                                 glm::vec2{left, top}};
        }

        TextLine line;
        line.characterBegin = span.begin;
        line.characterEnd = span.end;
        line.baseline = baseline;
        line.box = {{x0, bottom}, {x0 + span.width, top}};
        line.rightToLeft = paragraphRtl;
        layout.lines.push_back(line);
    }

    // Places glyphs of run whose characters lie in [begin, end), in visual order, from pen.
    float PlaceStretch(const ShapedRun& run, int begin, int end, int lineBegin, float pen, float baseline,
                       std::vector<float>& cellLeft, std::vector<float>& cellRight, TextLayout& layout) {
        // Walks the whole run and skips glyphs outside the range, since a line break or reordering
        // may need only part of it. The run's glyphs are taken as they stand, left to right, so
        // the pen only has to add advances.
        for (const ShapedGlyph& glyph : run.glyphs) {
            int character = _shaped.characterOfUnit[glyph.cluster];
            if (character < begin || character >= end) continue;
            float advance = glyph.advance * _size;
            const ShapedCharacter& c = _shaped.characters[static_cast<size_t>(character)];
            const RichStyle& style = _shaped.rich.styles[c.style];
            if (run.sprite >= 0) {
                const RichSprite& sprite = _shaped.rich.sprites[static_cast<size_t>(run.sprite)];
                float height = sprite.height * _size;
                const FontMetrics& m = c.familyFont->Metrics();
                // Halfway between ascender and descender. At size 20 with 0.8 and 0.2 that is 6
                // above the baseline, so a picture of 1 em spans from 4 below to 16 above.
                float middle = baseline + (m.ascender - m.descender) * _size / 2;
                layout.sprites.push_back(
                    {sprite.name, character, {{pen, middle - height / 2}, {pen + advance, middle + height / 2}}});
            } else {
                const AtlasGlyph& atlasGlyph = _library.Glyph(c.font, glyph.glyph);
                // Glyphs without a region in the atlas, and whitespace, give no quad but still
                // move the pen and form a cell.
                if (atlasGlyph.region >= 0 && !c.whitespace) {
                    TextQuad quad;
                    float x = pen + glyph.xOffset * _size + atlasGlyph.left * _size;
                    // y is the glyph's upper edge. With baseline 100, size 10, top 0.7, height 0.9
                    // and no offset, the quad runs from 98 to 107.
                    float y = baseline + glyph.yOffset * _size + atlasGlyph.top * _size;
                    quad.min = {x, y - atlasGlyph.height * _size};
                    quad.max = {x + atlasGlyph.width * _size, y};
                    quad.color = style.color.value_or(_settings.color);
                    // White keeps the picture's own colours; only the text's alpha still applies.
                    if (atlasGlyph.color) quad.color = glm::vec4(1, 1, 1, quad.color.a);
                    quad.colorGlyph = atlasGlyph.color;
                    quad.character = character;
                    quad.region = atlasGlyph.region;
                    layout.quads.push_back(quad);
                }
            }
            int head = _shaped.characters[static_cast<size_t>(character)].clusterHead;
            // A character may have several glyphs, such as a letter and its mark. They share the
            // head's slot, which widens to hold them.
            size_t slot = static_cast<size_t>(std::max(head, lineBegin) - lineBegin);
            if (std::isnan(cellLeft[slot])) {
                cellLeft[slot] = pen;
                cellRight[slot] = pen + advance;
            } else {
                cellLeft[slot] = std::min(cellLeft[slot], pen);
                cellRight[slot] = std::max(cellRight[slot], pen + advance);
            }
            pen += advance;
        }
        return pen;
    }

    // Start and End are first resolved to a side by the paragraph's direction. A line wider than
    // the box gives a negative offset: 120 in 100, centred, starts at -10 and spills 10 on both
    // sides.
    float AlignmentOffset(float width, float boxWidth, bool rightToLeft) const {
        HorizontalAlignment alignment = _settings.horizontal;
        if (alignment == HorizontalAlignment::Start)
            alignment = rightToLeft ? HorizontalAlignment::Right : HorizontalAlignment::Left;
        if (alignment == HorizontalAlignment::End)
            alignment = rightToLeft ? HorizontalAlignment::Left : HorizontalAlignment::Right;
        switch (alignment) {
            case HorizontalAlignment::Center:
                return (boxWidth - width) / 2;
            case HorizontalAlignment::Right:
                return boxWidth - width;
            default:
                return 0;
        }
    }

    FontLibrary& _library;
    const ShapedText& _shaped;
    const TextSettings& _settings;
    float _size;
};

}  // namespace

TextLayout LayoutText(FontLibrary& library, std::string_view text, const TextSettings& settings) {
    // Only the sizes in use are checked, so with auto-size a bad settings.size does no harm. Bad
    // settings throw before any shaping is done.
    bool sizesValid = settings.autoSize ? settings.minSize > 0 && settings.maxSize > 0 &&
                                              std::isfinite(settings.minSize) && std::isfinite(settings.maxSize)
                                        : settings.size > 0 && std::isfinite(settings.size);
    // Written as !(x > 0) so that NaN is refused along with zero and negative spacing.
    if (!sizesValid || !(settings.lineSpacing > 0) || !std::isfinite(settings.box.x) || !std::isfinite(settings.box.y))
        throw std::invalid_argument(fmt::format(
            "text settings cannot be laid out: size {}, sizes {}..{}, line spacing {}, box {}x{}", settings.size,
            settings.minSize, settings.maxSize, settings.lineSpacing, settings.box.x, settings.box.y));
    ShapedText shaped = ShapedText::Shape(library, text, settings);
    const FontMetrics& fallback = library.Choose(settings.font, std::u32string_view(), false).font->Metrics();

    bool wraps = settings.wrap && settings.box.x > 0;
    Frame frame;
    frame.wrapWidth = wraps ? settings.box.x : Unbounded;

    // A box side of 0 or less takes the measure of the lines, so the frame must be made anew for
    // each set of lines.
    auto frameFor = [&](const Lines& lines) {
        Frame f = frame;
        f.boxWidth = settings.box.x > 0 ? settings.box.x : lines.width;
        f.boxHeight = settings.box.y > 0 ? settings.box.y : lines.height;
        return f;
    };

    float size = settings.size;
    if (settings.autoSize) {
        // Taking min and max lets the two bounds come in either order.
        float low = std::min(settings.minSize, settings.maxSize);
        float high = std::max(settings.minSize, settings.maxSize);
        Lines atHigh = BreakLines(shaped, high, frame.wrapWidth, settings.lineSpacing, fallback);
        if (Fits(atHigh, frameFor(atHigh))) {
            size = high;
        } else {
            // The largest size that fits: fitting only gets harder as the size grows.
            while (high - low > AutoSizeStep) {
                float middle = (low + high) / 2;
                Lines lines = BreakLines(shaped, middle, frame.wrapWidth, settings.lineSpacing, fallback);
                if (Fits(lines, frameFor(lines)))
                    low = middle;
                else
                    high = middle;
            }
            // low is the last size that fitted, or the smallest allowed, untested, if none did;
            // overflows then tells whether that one fits.
            size = low;
        }
    }

    Lines lines = BreakLines(shaped, size, frame.wrapWidth, settings.lineSpacing, fallback);
    Frame placed = frameFor(lines);

    TextLayout layout;
    layout.fontSize = size;
    layout.boxSize = {placed.boxWidth, placed.boxHeight};
    layout.contentSize = {lines.width, lines.height};
    layout.overflows = !Fits(lines, placed);
    Builder(library, shaped, settings, size).Place(lines, placed, layout);

    // A link covers the span from its first to its last character. Links without characters are
    // dropped. The boxes need finished cells, so this must follow Place.
    for (size_t i = 0; i < shaped.rich.links.size(); ++i) {
        int begin = -1;
        int end = -1;
        for (size_t k = 0; k < shaped.characters.size(); ++k) {
            if (shaped.rich.styles[shaped.characters[k].style].link != static_cast<int>(i)) continue;
            if (begin < 0) begin = static_cast<int>(k);
            end = static_cast<int>(k) + 1;
        }
        if (begin < 0) continue;
        layout.links.push_back({shaped.rich.links[i], begin, end, BoxesOf(layout.characters, begin, end)});
    }

    if (!shaped.text.empty()) {
        UBreakIterator* words = BreakIteratorFor(BreakKind::Word, settings.language, shaped.text);
        int32_t begin = ubrk_first(words);
        for (int32_t end = ubrk_next(words); end != UBRK_DONE; begin = end, end = ubrk_next(words)) {
            // The status belongs to the segment that ends at the boundary just returned. Values
            // under the limit mean spaces and punctuation, which are not words.
            if (ubrk_getRuleStatus(words) < UBRK_WORD_NONE_LIMIT) continue;
            int first = shaped.characterOfUnit[static_cast<size_t>(begin)];
            // The last word ends at the text's length, so characterOfUnit needs an entry one past
            // the last unit.
            int last = shaped.characterOfUnit[static_cast<size_t>(end)];
            // A segment that starts and ends inside the same character has none of its own.
            if (last <= first) continue;
            layout.words.push_back({first, last, shaped.SourceBegin(first), shaped.SourceEnd(last - 1),
                                    BoxesOf(layout.characters, first, last)});
        }
    }

    // The field is stored at a fixed size, so its spread scales with the font. If it held 48
    // pixels per em with a spread of 6, text at 24 would have a scale of 0.5 and a pixelRange of
    // 6, counting both sides of the edge.
    float fieldScale = size / static_cast<float>(FontLibrary::FieldPixelsPerEm);
    layout.effects.pixelRange = 2.0f * static_cast<float>(FontLibrary::FieldSpread) * fieldScale;
    layout.effects.outlineWidth = settings.outlineWidth;
    layout.effects.outlineColor = settings.outlineColor;
    layout.effects.shadowOffset = settings.shadowOffset;
    layout.effects.shadowColor = settings.shadowColor;
    layout.effects.shadowSoftness = settings.shadowSoftness;
    // Must follow Place: a glyph fetched late may grow an atlas and shift the coordinates of
    // earlier quads. It also records the generation that TextLabel checks.
    layout.RefreshUvs(library.Atlas(), library.ColorAtlas());
    return layout;
}

}  // namespace engine
