/*
 * Lays out short texts through the fixture and checks the resulting characters, quads, lines,
 * words, links and sprites. Characters stand in reading order while quads run from left to right,
 * and a quad's character index ties the two together. Source offsets are bytes of the text as
 * written, tags included. Heights grow upwards, so an upper line has the larger baseline.
 */
#include <gtest/gtest.h>

#include <set>

#include "text_fixture.hpp"

namespace engine::test {
namespace {

class LayoutTest : public TextTest {};

// The characters of text (grapheme clusters), as written, to find indices by.
int IndexOf(const TextLayout& layout, std::string_view text, std::string_view what) {
    size_t byte = text.find(what);
    for (size_t k = 0; k < layout.characters.size(); ++k)
        if (layout.characters[k].sourceBegin == byte) return static_cast<int>(k);
    ADD_FAILURE() << "no character at " << what;
    return 0;
}

// A name with emoji: each emoji, even one joined from several (a family), is one character drawn
// as one colour picture from the colour atlas, whatever the text's colour, faded by its alpha.
TEST_F(LayoutTest, EmojiAreColourPicturesOneForEachCharacter) {
    TextSettings settings;
    settings.size = 40;
    settings.color = {0.2f, 0.2f, 0.9f, 0.5f};
    TextLayout layout = Lay("Mia \xF0\x9F\x98\x80\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", settings);
    ASSERT_EQ(layout.characters.size(), 6u) << "M, i, a, space, a face, a family";
    std::vector<const TextQuad*> pictures;
    for (const auto& quad : layout.quads)
        if (quad.colorGlyph) pictures.push_back(&quad);
    // The family is three code points, woman, joiner and girl, but gives a single picture, so two
    // emoji make two quads.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->character, 4);
    EXPECT_EQ(pictures[1]->character, 5);
    // White leaves the picture's own colours alone; only the alpha of 0.5 is taken from the
    // settings.
    EXPECT_EQ(pictures[0]->color, glm::vec4(1, 1, 1, 0.5f));
    EXPECT_EQ(layout.quads.front().color, settings.color) << "letters keep the text's colour";
    // About an em tall, on the line like a letter.
    float height = pictures[0]->max.y - pictures[0]->min.y;
    // The size is 40, so the bounds allow a picture between three quarters of an em and 1.4 em.
    EXPECT_GT(height, 30);
    EXPECT_LT(height, 56);

    // The face is yellow in the colour atlas (premultiplied RGBA, four bytes a pixel).
    const GlyphAtlas& colors = Library().ColorAtlas();
    ASSERT_EQ(colors.Channels(), 4);
    const AtlasRegion& face = colors.Regions().at(static_cast<size_t>(pictures[0]->region));
    auto pixel = [&](int x, int y) {
        size_t at = (static_cast<size_t>(y) * static_cast<size_t>(colors.Width()) + static_cast<size_t>(x)) * 4;
        return glm::ivec4(colors.Pixels()[at], colors.Pixels()[at + 1], colors.Pixels()[at + 2],
                          colors.Pixels()[at + 3]);
    };
    int yellow = 0;
    for (int y = face.y; y < face.y + face.height; ++y)
        for (int x = face.x; x < face.x + face.width; ++x) {
            glm::ivec4 p = pixel(x, y);
            // Only opaque pixels count, since premultiplying darkens the colour of translucent
            // ones. Each match adds 1, and more than a third of the region must match.
            yellow += p.r > 200 && p.g > 150 && p.b < 100 && p.a == 255;
        }
    EXPECT_GT(yellow, face.width * face.height / 3);
    glm::vec4 uv = colors.Uv(pictures[0]->region);
    EXPECT_EQ(pictures[0]->uvMin, glm::vec2(uv.x, uv.y)) << "coordinates of the colour atlas";
    EXPECT_THROW(Library().ColorAtlas().Insert(1, 1, std::vector<uint8_t>(1)), std::invalid_argument)
        << "four bytes a pixel";

    // The space after an emoji is as wide as the one before it.
    auto width = [](const TextCharacter& c) { return std::abs(c.corners[1].x - c.corners[0].x); };
    // The characters are a, space, face, space, b, so the two spaces compared are at 1 and 3.
    TextLayout spaced = Lay("a \xF0\x9F\x98\x80 b", settings);
    ASSERT_EQ(spaced.characters.size(), 5u);
    EXPECT_NEAR(width(spaced.characters[3]), width(spaced.characters[1]), 0.01f);
}

TEST_F(LayoutTest, LatinNameAndNumbersReadCorrectlyInsideArabic) {
    // "Hello Mia, you are 15 years old": Arabic runs right to left, the name and the number left to right.
    std::string text = "مرحبا Mia، عمرك 15 سنة";
    // No box is given, so the whole sentence stays on one line and positions can be compared
    // across all its words.
    TextLayout layout = Lay(text);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_TRUE(layout.lines[0].rightToLeft);

    int hello = IndexOf(layout, text, "مرحبا");
    int name = IndexOf(layout, text, "Mia");
    int age = IndexOf(layout, text, "عمرك");
    int number = IndexOf(layout, text, "15");
    int years = IndexOf(layout, text, "سنة");
    // Characters stay in reading order...
    EXPECT_LT(hello, name);
    EXPECT_LT(name, age);
    EXPECT_LT(number, years);
    // ...and are placed right to left, but for the Latin name and the digits.
    for (int k = hello; k < hello + 4; ++k) EXPECT_GT(LeftOf(layout, k), LeftOf(layout, k + 1));
    // The name's three letters run left to right among themselves.
    EXPECT_LT(LeftOf(layout, name), LeftOf(layout, name + 1));
    EXPECT_LT(LeftOf(layout, name + 1), LeftOf(layout, name + 2));
    // The first word has five letters, so hello + 4 is its last and leftmost. The name's last
    // letter ends up left of it: the name as a whole follows the right-to-left order, only its
    // inside is turned.
    EXPECT_LT(LeftOf(layout, name + 2), LeftOf(layout, hello + 4));
    EXPECT_LT(LeftOf(layout, age), LeftOf(layout, name));
    EXPECT_LT(LeftOf(layout, number), LeftOf(layout, number + 1));
    // The digits follow the same rule: age + 3 is the last of that word's four letters, and the
    // number lies to its left.
    EXPECT_LT(LeftOf(layout, number + 1), LeftOf(layout, age + 3));
    EXPECT_LT(LeftOf(layout, years), LeftOf(layout, number));
    // Direction is kept for each character, not only for the line, so both values occur within
    // this one line.
    EXPECT_TRUE(layout.characters[static_cast<size_t>(hello)].rightToLeft);
    EXPECT_FALSE(layout.characters[static_cast<size_t>(name)].rightToLeft);

    // Quads run left to right: the last word read comes first.
    ASSERT_FALSE(layout.quads.empty());
    // The front quad must belong to the last word and the back quad to the first, which is the
    // reverse of reading order.
    EXPECT_GE(layout.quads.front().character, years);
    EXPECT_LE(layout.quads.back().character, hello + 4);
    // Eight pixels of slack allow neighbouring quads that overlap a little.
    for (size_t q = 1; q < layout.quads.size(); ++q) EXPECT_LE(layout.quads[q - 1].min.x, layout.quads[q].min.x + 8);
}

TEST_F(LayoutTest, ArabicWrapsWithTheFirstWordsOnTopAtTheRight) {
    std::string text = "مرحبا Mia، هذه 12 تفاحة حمراء للضفدع الجائع";
    TextSettings settings;
    // A height of 0 sets no limit, which is why several lines still do not count as overflowing
    // below.
    settings.box = {260, 0};
    TextLayout layout = Lay(text, settings);
    ASSERT_GE(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].characterBegin, 0);
    for (const TextLine& line : layout.lines) {
        EXPECT_TRUE(line.rightToLeft);
        EXPECT_NEAR(line.box.max.x, 260, 0.01);  // start alignment is the right
        EXPECT_LE(line.box.max.x - line.box.min.x, 260.01);
    }
    EXPECT_GT(layout.lines[0].baseline, layout.lines[1].baseline);
    // The first letter stands at the right end of the 260 pixel box, so even its left edge lies
    // beyond 200.
    EXPECT_GT(LeftOf(layout, 0), 200);
    EXPECT_FALSE(layout.overflows);
}

TEST_F(LayoutTest, WrapsAtSpacesAndBreaksOnlyTooLongWords) {
    std::string text = "Hungry frogs eat green flies";
    TextSettings settings;
    settings.box = {150, 0};
    TextLayout layout = Lay(text, settings);
    ASSERT_GE(layout.lines.size(), 2u);
    for (const TextLine& line : layout.lines) {
        // The hundredth of a pixel leaves room for rounding in the sum of the advances.
        EXPECT_LE(line.box.max.x, 150.01);
        EXPECT_EQ(line.box.min.x, 0);
        size_t begin = layout.characters[static_cast<size_t>(line.characterBegin)].sourceBegin;
        // A line has to start with a letter that follows a space in the source. A break inside a
        // word would fail the second check, a space carried over to the next line the first.
        EXPECT_NE(text[begin], ' ');
        if (line.characterBegin > 0) EXPECT_EQ(text[begin - 1], ' ');
    }
    EXPECT_FALSE(layout.overflows);

    // A single word wider than the box is cut between letters. Each piece then fits the 80 pixels,
    // but the layout still reports overflow, so a caller can tell that a word was broken.
    TextLayout narrow = Lay("Supercalifragilistic", TextSettings{.box = {80, 0}});
    EXPECT_GE(narrow.lines.size(), 3u);
    EXPECT_TRUE(narrow.overflows);
    for (const TextLine& line : narrow.lines) EXPECT_LE(line.box.max.x, 80.01);

    TextLayout unwrapped = Lay(text, TextSettings{.box = {150, 0}, .wrap = false});
    // Without wrapping the width no longer breaks the line; it only decides whether the text
    // overflows.
    EXPECT_EQ(unwrapped.lines.size(), 1u);
    EXPECT_TRUE(unwrapped.overflows);
}

TEST_F(LayoutTest, NewlinesStartParagraphsWithTheirOwnDirection) {
    std::string text = "one two\nمرحبا\r\n\nthree";
    // Four lines are expected: the Latin one, the Arabic one, the empty one between the two last
    // breaks, and "three".
    TextLayout layout = Lay(text, TextSettings{.box = {400, 0}});
    ASSERT_EQ(layout.lines.size(), 4u);
    EXPECT_FALSE(layout.lines[0].rightToLeft);
    EXPECT_TRUE(layout.lines[1].rightToLeft);
    // An Arabic paragraph starts at the right, so it touches the box's edge at 400 although the
    // paragraph before it starts at the left.
    EXPECT_NEAR(layout.lines[1].box.max.x, 400, 0.01);
    EXPECT_EQ(layout.lines[2].characterEnd - layout.lines[2].characterBegin, 1);  // an empty line keeps its height
    EXPECT_GT(layout.lines[2].baseline - layout.lines[3].baseline, 20);
    // The terms are "one two" with 7, its newline, the 5 Arabic letters, "\r\n", the lone newline
    // and "three" with 5, together 20.
    EXPECT_EQ(layout.characters.size(), 7u + 1 + 5 + 1 + 1 + 5);  // "\r\n" is one character

    // A closing newline leaves an empty line, in the direction of the paragraph before it.
    TextLayout ending = Lay("مرحبا\n", TextSettings{.box = {400, 0}});
    ASSERT_EQ(ending.lines.size(), 2u);
    EXPECT_TRUE(ending.lines[1].rightToLeft);
    // This line has no character at all, unlike the empty line inside the text above, which owns
    // its newline.
    EXPECT_EQ(ending.lines[1].characterBegin, ending.lines[1].characterEnd);
}

TEST_F(LayoutTest, AlignsInTheBoxFollowingTheParagraphForStartAndEnd) {
    // A text with an alignment and the sides of the box its line must touch. Centred text touches
    // neither side.
    struct Case {
        const char* text;
        HorizontalAlignment horizontal;
        bool atLeft;
        bool atRight;
    };
    for (const Case& c :
         {Case{"Hi", HorizontalAlignment::Start, true, false}, Case{"Hi", HorizontalAlignment::End, false, true},
          Case{"Hi", HorizontalAlignment::Right, false, true}, Case{"Hi", HorizontalAlignment::Center, false, false},
          Case{"مرحبا", HorizontalAlignment::Start, false, true}, Case{"مرحبا", HorizontalAlignment::End, true, false},
          Case{"مرحبا", HorizontalAlignment::Left, true, false}}) {
        // Names the text and the alignment's number in a failure, as all cases share the same
        // checks.
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(static_cast<int>(c.horizontal)));
        TextLayout layout = Lay(c.text, TextSettings{.box = {300, 200}, .horizontal = c.horizontal});
        const TextRect& box = layout.lines[0].box;
        // Comparing with the expected flag also catches a line that touches a side it should keep
        // away from.
        EXPECT_EQ(std::abs(box.min.x) < 0.01f, c.atLeft);
        EXPECT_EQ(std::abs(box.max.x - 300) < 0.01f, c.atRight);
        // Centred means that the gap on the left equals the gap on the right.
        if (c.horizontal == HorizontalAlignment::Center) EXPECT_NEAR(box.min.x, 300 - box.max.x, 0.01);
    }
    for (auto [vertical, top] : {std::pair{VerticalAlignment::Top, true},
                                 {VerticalAlignment::Middle, false},
                                 {VerticalAlignment::Bottom, false}}) {
        TextLayout layout = Lay("Hi", TextSettings{.box = {300, 200}, .vertical = vertical});
        float lineHeight = layout.contentSize.y;
        float topOfLine = layout.lines[0].baseline;
        // The value compared is the baseline, measured from the bottom of the 200 pixel box. At
        // the top it lies within one line height of 200, in the middle within half a line of 100,
        // and at the bottom below one line height.
        if (vertical == VerticalAlignment::Top) EXPECT_GT(topOfLine, 200 - lineHeight);
        if (vertical == VerticalAlignment::Middle) EXPECT_NEAR(topOfLine, 100, lineHeight / 2);
        if (vertical == VerticalAlignment::Bottom) EXPECT_LT(topOfLine, lineHeight);
        EXPECT_EQ(layout.boxSize, glm::vec2(300, 200));
    }
}

TEST_F(LayoutTest, CharacterCornersFollowReadingOrderAndCoverTheGlyphs) {
    std::string text = "Ab Бв";
    TextLayout layout = Lay(text, TextSettings{.size = 40});
    // A, b, the space, Б and в; the space has a cell like any letter.
    ASSERT_EQ(layout.characters.size(), 5u);
    for (size_t k = 0; k < layout.characters.size(); ++k) {
        const auto& corners = layout.characters[k].corners;
        // These checks fix the order of the corners: 0 is bottom left, 1 bottom right and 2 top
        // right.
        EXPECT_LT(corners[0].x, corners[1].x);
        EXPECT_EQ(corners[0].y, corners[1].y);
        EXPECT_EQ(corners[1].x, corners[2].x);
        EXPECT_GT(corners[2].y, corners[1].y + 30);
        // Each cell begins where the one before it ends, so there are no gaps between characters.
        if (k > 0) EXPECT_NEAR(corners[0].x, layout.characters[k - 1].corners[1].x, 0.01);
    }
    // "Ab " takes bytes 0 to 2, so Б covers bytes 3 and 4, and the end offset is one past the last
    // byte.
    EXPECT_EQ(layout.characters[3].sourceBegin, 3u);
    EXPECT_EQ(layout.characters[3].sourceEnd, 5u);  // two bytes of UTF-8, one character
    for (const TextQuad& quad : layout.quads) {
        const auto& corners = layout.characters[static_cast<size_t>(quad.character)].corners;
        // Only the quad's middle must lie within the cell, as its edges may reach past it.
        float middle = (quad.min.x + quad.max.x) / 2;
        EXPECT_GT(middle, corners[0].x);
        EXPECT_LT(middle, corners[1].x);
    }
}

TEST_F(LayoutTest, LigaturesShareTheirCellBetweenTheirCharacters) {
    // Lam and alef are drawn as one shape; each still gets its own cell, right to left.
    std::string text = "لا";
    TextLayout layout = Lay(text);
    ASSERT_EQ(layout.characters.size(), 2u);
    // Index 1 is the alef. It needs a real width, so that it can be hit or selected apart from the
    // lam.
    EXPECT_GT(layout.characters[1].corners[1].x - layout.characters[1].corners[0].x, 4);
    // The left edge of the first cell is the right edge of the second: they split the shape
    // without gap or overlap.
    EXPECT_NEAR(layout.characters[0].corners[0].x, layout.characters[1].corners[1].x, 0.01);
    EXPECT_GT(LeftOf(layout, 0), LeftOf(layout, 1));
}

TEST_F(LayoutTest, WordsAndLinksAreFoundWithTheirBoxes) {
    std::string text = "Tap <link=frog>the green frog</link> now";
    TextLayout layout = Lay(text, TextSettings{.box = {150, 0}});
    std::vector<std::string> words;
    // Word offsets refer to the text with its tags, so the words are cut from the original string.
    for (const TextWord& word : layout.words)
        words.push_back(text.substr(word.sourceBegin, word.sourceEnd - word.sourceBegin));
    EXPECT_EQ(words, (std::vector<std::string>{"Tap", "the", "green", "frog", "now"}));

    ASSERT_EQ(layout.links.size(), 1u);
    const TextLink& link = layout.links[0];
    EXPECT_EQ(link.id, "frog");
    // "the green frog" is 3 + 1 + 5 + 1 + 4 = 14 characters; the spaces belong to the link, the
    // tags do not count.
    EXPECT_EQ(link.characterEnd - link.characterBegin, 14);
    ASSERT_GE(link.boxes.size(), 2u);  // wrapped over two lines
    // A link has a box for each line it touches, and the middle of every one must lead back to it.
    for (const TextRect& box : link.boxes) {
        glm::vec2 centre = (box.min + box.max) / 2.0f;
        EXPECT_EQ(layout.LinkAt(centre), "frog");
    }
    // The middle of "Tap" lies outside the link and falls on its second letter, which is character
    // 1.
    glm::vec2 onTap = (layout.words[0].boxes[0].min + layout.words[0].boxes[0].max) / 2.0f;
    EXPECT_EQ(layout.LinkAt(onTap), std::nullopt);
    EXPECT_EQ(layout.CharacterAt(onTap), 1);
    // A point outside the text finds nothing instead of the nearest link.
    EXPECT_EQ(layout.LinkAt({-5, -5}), std::nullopt);

    // Inside right-to-left text the link is hit where its letters are drawn.
    std::string arabic = "انقر <link=frog>الضفدع</link> الآن";
    TextLayout rtl = Lay(arabic);
    ASSERT_EQ(rtl.links.size(), 1u);
    ASSERT_EQ(rtl.links[0].boxes.size(), 1u);
    const TextRect& box = rtl.links[0].boxes[0];
    // Hit testing works with drawn positions, so the same check holds when reading order and
    // position differ.
    EXPECT_EQ(rtl.LinkAt((box.min + box.max) / 2.0f), "frog");
    EXPECT_LT(box.max.x, LeftOf(rtl, 0));  // after the first word, so to its left
    EXPECT_EQ(rtl.words.size(), 3u);
}

TEST_F(LayoutTest, AutoSizePicksTheLargestSizeThatFits) {
    std::string text = "Underwater pairs";
    // The size is searched between 8 and 80, and here the box, not either limit, has to decide.
    TextSettings settings{.box = {200, 60}, .autoSize = true, .minSize = 8, .maxSize = 80};
    TextLayout layout = Lay(text, settings);
    EXPECT_FALSE(layout.overflows);
    EXPECT_GT(layout.fontSize, 8);
    EXPECT_LT(layout.fontSize, 80);
    EXPECT_LE(layout.contentSize.x, 200.01);
    EXPECT_LE(layout.contentSize.y, 60.01);
    // Half a pixel more no longer fits.
    TextSettings larger = settings;
    // The search is switched off so that exactly the given size is laid out. Overflow at half a
    // pixel more shows that the size found is the largest to within that step.
    larger.autoSize = false;
    larger.size = layout.fontSize + 0.5f;
    EXPECT_TRUE(Lay(text, larger).overflows);

    // With room to spare the size stops at maxSize.
    EXPECT_EQ(Lay("Hi", TextSettings{.box = {200, 200}, .autoSize = true, .minSize = 8, .maxSize = 80}).fontSize, 80);
    TextLayout tooLong =
        Lay("Pneumonoultramicroscopic", TextSettings{.box = {30, 10}, .autoSize = true, .minSize = 12, .maxSize = 40});
    // When not even minSize fits, minSize is used all the same and the overflow is reported.
    EXPECT_EQ(tooLong.fontSize, 12);
    EXPECT_TRUE(tooLong.overflows);
}

TEST_F(LayoutTest, VisibleCharacterLimitCountsCharactersNotBytes) {
    // e + combining acute, a family joined by zero-width joiners, a flag, then plain letters.
    std::string text = "e\u0301\U0001F469\u200D\U0001F467\U0001F1EB\U0001F1F7ab";
    TextLayout layout = Lay(text);
    ASSERT_EQ(layout.characters.size(), 5u);
    // The woman and the girl take 4 bytes each and the joiner 3, so this one character covers 11
    // bytes.
    EXPECT_EQ(layout.characters[1].sourceEnd - layout.characters[1].sourceBegin, 11u);
    // Collects the distinct characters, because one character may be drawn with several quads and
    // counting quads would mislead.
    auto charactersOf = [](const std::vector<TextQuad>& quads) {
        std::set<int> seen;
        for (const TextQuad& quad : quads) seen.insert(quad.character);
        return seen;
    };
    EXPECT_EQ(charactersOf(layout.VisibleQuads(1)), std::set<int>{0});
    EXPECT_GE(layout.VisibleQuads(1).size(), 1u);
    // The first four are the accented e, the family, the flag and the letter a; b stays hidden.
    EXPECT_EQ(charactersOf(layout.VisibleQuads(4)), (std::set<int>{0, 1, 2, 3}));
    // A negative limit shows everything, while 0 shows nothing.
    EXPECT_EQ(layout.VisibleQuads(-1).size(), layout.quads.size());
    EXPECT_TRUE(layout.VisibleQuads(0).empty());
}

TEST_F(LayoutTest, SpritesReserveTheirBoxInTheLine) {
    std::string text = "a<sprite name=star width=2 height=1>b";
    TextLayout layout = Lay(text, TextSettings{.size = 20});
    ASSERT_EQ(layout.sprites.size(), 1u);
    const TextSprite& sprite = layout.sprites[0];
    EXPECT_EQ(sprite.name, "star");
    EXPECT_EQ(sprite.character, 1);
    // Sprite sizes are multiples of the font size: width 2 at size 20 gives 40 pixels, height 1
    // gives 20.
    EXPECT_NEAR(sprite.box.max.x - sprite.box.min.x, 40, 0.01);
    EXPECT_NEAR(sprite.box.max.y - sprite.box.min.y, 20, 0.01);
    // The letter after the sprite starts 40 pixels further on, so the box takes up room in the
    // line.
    EXPECT_NEAR(LeftOf(layout, 2) - LeftOf(layout, 1), 40, 0.01);
    // The sprite's one character covers its whole tag, from the byte after a to the one before b.
    EXPECT_EQ(layout.characters[1].sourceBegin, 1u);
    EXPECT_EQ(layout.characters[1].sourceEnd, text.size() - 1);

    // A picture taller than the text makes its line taller.
    TextLayout tall = Lay("a<sprite name=star size=3>", TextSettings{.size = 20});
    // size=3 at font size 20 is a picture of 60 pixels, more than the text alone needs.
    EXPECT_GE(tall.contentSize.y, 60);
}

TEST_F(LayoutTest, ColoursComeFromTagsElseTheSettings) {
    TextLayout layout = Lay("a<color=#FF0000>b</color>c", TextSettings{.color = {0, 0, 1, 1}});
    ASSERT_EQ(layout.quads.size(), 3u);
    EXPECT_EQ(layout.quads[0].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(layout.quads[1].color, glm::vec4(1, 0, 0, 1));
    // After the closing tag the colour from the settings applies again.
    EXPECT_EQ(layout.quads[2].color, glm::vec4(0, 0, 1, 1));
    // A font that is named but unknown is an error; it is not replaced quietly by another.
    EXPECT_THROW(Lay("<font=Missing>x</font>"), std::invalid_argument);
}

TEST_F(LayoutTest, DistanceFieldScalesWithTheSize) {
    TextLayout small = Lay("A", TextSettings{.size = 16});
    TextLayout large = Lay("A", TextSettings{.size = 64});
    // The pixel range turns field values into screen pixels, so from size 16 to 64 it must grow by
    // the same factor of 4 as the quad. Otherwise edges would turn blurred or hard at other sizes.
    EXPECT_NEAR(large.effects.pixelRange, 4 * small.effects.pixelRange, 1e-4);
    EXPECT_NEAR((large.quads[0].max.x - large.quads[0].min.x), 4 * (small.quads[0].max.x - small.quads[0].min.x), 1e-3);
    EXPECT_EQ(large.quads[0].region, small.quads[0].region);  // one glyph in the atlas serves every size
}

TEST_F(LayoutTest, RefusesSizesThatCannotBeLaidOut) {
    // Each case spoils one value and leaves the others at their defaults. With autoSize the
    // smallest size must be positive too, and a box side must be finite.
    for (TextSettings settings :
         {TextSettings{.size = 0}, TextSettings{.size = -3}, TextSettings{.size = NAN}, TextSettings{.lineSpacing = 0},
          TextSettings{.box = {INFINITY, 0}}, TextSettings{.autoSize = true, .minSize = 0}}) {
        EXPECT_THROW(Lay("x", settings), std::invalid_argument);
    }
}

TEST_F(LayoutTest, EmptyTextHasOneEmptyLine) {
    TextLayout layout = Lay("", TextSettings{.box = {100, 50}});
    EXPECT_TRUE(layout.quads.empty());
    EXPECT_TRUE(layout.characters.empty());
    // The line is there even without characters and has a height, so an empty text still takes up
    // room.
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_GT(layout.contentSize.y, 0);
}

TEST_F(LayoutTest, MalformedUtf8IsShownAsReplacementCharacters) {
    TextLayout layout = Lay("a\xC3(b\xFF");
    // 0xC3 announces a second byte, but "(" cannot be one. Only 0xC3 is replaced and "(" survives,
    // which gives a, replacement, "(", b, replacement.
    EXPECT_EQ(layout.characters.size(), 5u);
    EXPECT_EQ(layout.characters[1].sourceBegin, 1u);
    EXPECT_EQ(layout.characters[1].sourceEnd, 2u);
}

}  // namespace
}  // namespace engine::test
