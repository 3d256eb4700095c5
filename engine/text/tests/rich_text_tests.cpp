/*
 * Checks how RichText::Parse separates tags from the text to be shown. The result holds the bare
 * text, a style for every byte of it, and the links and sprites that styles refer to by index.
 * Source offsets lead back from shown bytes to the text as written.
 */
#include <gtest/gtest.h>

#include "engine/text/rich_text.hpp"

namespace engine::test {
namespace {

// Goes from a byte of the shown text to its style index and on to the style. at throws if the byte
// lies past the end.
const RichStyle& StyleAt(const RichText& rich, size_t byte) { return rich.styles[rich.styleOfByte.at(byte)]; }

TEST(RichTextTest, TagsStyleTheTextBetweenThem) {
    RichText rich =
        RichText::Parse("a<color=#FF8000>b<b>c</b></color><font=Naskh>d</font><link=\"go home\">e</link>", true);
    EXPECT_EQ(rich.text, "abcde");
    EXPECT_FALSE(StyleAt(rich, 0).color);
    ASSERT_TRUE(StyleAt(rich, 1).color);
    // Hex pairs are divided by 255, so 80, which is 128, becomes 128/255 and not exactly one half.
    EXPECT_EQ(*StyleAt(rich, 1).color, glm::vec4(1, 128.0f / 255, 0, 1));
    EXPECT_FALSE(StyleAt(rich, 1).bold);
    EXPECT_TRUE(StyleAt(rich, 2).bold);
    EXPECT_TRUE(StyleAt(rich, 2).color);
    EXPECT_FALSE(StyleAt(rich, 3).color);
    EXPECT_EQ(StyleAt(rich, 3).font, "Naskh");
    EXPECT_EQ(StyleAt(rich, 4).font, "");
    ASSERT_EQ(rich.links.size(), 1u);
    EXPECT_EQ(rich.links[0], "go home");
    // The link in a style is an index into links, whose first entry is 0.
    EXPECT_EQ(StyleAt(rich, 4).link, 0);
    // Each shown byte knows where it came from.
    EXPECT_EQ(rich.sourceOffset[1], 16u);
    EXPECT_EQ(
        rich.sourceOffset.back(),
        std::string_view("a<color=#FF8000>b<b>c</b></color><font=Naskh>d</font><link=\"go home\">e</link>").size());
}

TEST(RichTextTest, ClosingAnOuterTagClosesInnerOnes) {
    RichText rich = RichText::Parse("<color=#112233AA><b>x</color>y", true);
    EXPECT_EQ(rich.text, "xy");
    EXPECT_NEAR(StyleAt(rich, 0).color->a, 170.0f / 255, 1e-6);
    // The y is plain although the bold tag was never closed itself: closing the colour ended both.
    EXPECT_FALSE(StyleAt(rich, 1).bold);
    EXPECT_FALSE(StyleAt(rich, 1).color);
}

TEST(RichTextTest, SpriteStandsForOneCharacterWithItsBox) {
    RichText rich = RichText::Parse("go <sprite name=star width=2 height=1.5>!", true);
    // The sprite becomes the object replacement character U+FFFC, 3 bytes long. It fills bytes 3
    // to 5, which puts "!" at byte 6.
    EXPECT_EQ(rich.text, "go \xEF\xBF\xBC!");
    ASSERT_EQ(rich.sprites.size(), 1u);
    EXPECT_EQ(rich.sprites[0].name, "star");
    EXPECT_FLOAT_EQ(rich.sprites[0].width, 2);
    EXPECT_FLOAT_EQ(rich.sprites[0].height, 1.5f);
    EXPECT_EQ(rich.sprites[0].sourceBegin, 3u);
    // The tag starts at byte 3 and is 37 bytes long, so it ends at 40.
    EXPECT_EQ(rich.sprites[0].sourceEnd, 40u);
    EXPECT_EQ(StyleAt(rich, 3).sprite, 0);
    EXPECT_EQ(StyleAt(rich, 6).sprite, -1);
}

TEST(RichTextTest, WhatIsNotAKnownTagIsShownAsWritten) {
    // One faulty part is enough to keep the whole tag as text: an unknown name or attribute, a bad
    // or empty value, a missing sprite name, a closing tag without its opening one, or no closing
    // bracket.
    for (const char* text : {"1 < 2 > 0", "<i>x</i>", "</b>", "<color=red>", "<color=#12345>", "<sprite>",
                             "<sprite name=x size=big>", "<sprite name=x colour=1>", "<font=>", "a <b"}) {
        SCOPED_TRACE(text);
        RichText rich = RichText::Parse(text, true);
        EXPECT_EQ(rich.text, text);
        EXPECT_TRUE(rich.sprites.empty());
    }
    // With false as the second argument even known tags are shown as written.
    EXPECT_EQ(RichText::Parse("<b>x</b>", false).text, "<b>x</b>");
}

}  // namespace
}  // namespace engine::test
