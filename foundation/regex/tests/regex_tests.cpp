/*
 * Drives Regex through its public calls and compares whole result lists: splitting, tagged runs,
 * named groups, replacement, escaping and refused input. NonBlank and Values reduce results to
 * plain string vectors for those comparisons. Several texts hold characters of more than one byte,
 * so an offset counted in characters instead of bytes would show up as a wrong place or a broken
 * piece.
 */
#include "foundation/regex/regex.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

std::vector<std::string> NonBlank(std::vector<std::string> pieces) {
    // npos means no character other than a space, tab or line break was found, so empty pieces go
    // too.
    std::erase_if(pieces, [](const std::string& p) { return p.find_first_not_of(" \t\n") == std::string::npos; });
    return pieces;
}

std::vector<std::string> Values(const std::vector<RegexMatch>& matches) {
    std::vector<std::string> values;
    for (const auto& m : matches) values.push_back(m.Value());
    return values;
}

// A sentence cut into words at white space and after punctuation (a look-behind), the
// punctuation staying with its word; accented and non-Latin letters are characters, not bytes.
TEST(RegexTest, SplitsAtWhiteSpaceAndAfterPunctuationByLookBehind) {
    Regex words(R"(\s+|(?<=[,.]))");
    // White space is tried first: after "ate," the space itself is the match. After "slept." no
    // space follows, so the look-behind matches emptily and cuts before "Then".
    EXPECT_EQ(NonBlank(words.Split("Tibo ate, then slept.Then woke")),
              (std::vector<std::string>{"Tibo", "ate,", "then", "slept.", "Then", "woke"}));
    // The leading spaces and the final line break are matches at the edges and leave empty pieces
    // there, which NonBlank drops.
    EXPECT_EQ(NonBlank(words.Split("  Ñandú,  عصفور.\n")), (std::vector<std::string>{"Ñandú,", "عصفور."}));
    EXPECT_EQ(words.Split("a,b"), (std::vector<std::string>{"a,", "b"})) << "an empty match splits at its place";
    EXPECT_EQ(Regex("x").Split(""), std::vector<std::string>{""});
}

// Tagged runs, with the dot crossing line breaks only when asked.
TEST(RegexTest, DotAllAndLazyRepeatsFindTaggedRunsFollowedBySpaceOrTheEnd) {
    // The outer "+" joins neighbouring runs into one match, and the look-ahead demands white space
    // or the end without consuming it.
    const char* pattern = R"((?:<b>.*?<\/b>|<font[^>]*?>.*?<\/font>)+(?=\s+|$))";
    std::string text = "say <b>cat</b><font color=red>s</font> and <b>big\ndog</b>";
    EXPECT_EQ(Values(Regex(pattern, RegexOptions::DotAll).Matches(text)),
              (std::vector<std::string>{"<b>cat</b><font color=red>s</font>", "<b>big\ndog</b>"}));
    // Without DotAll the lazy ".*?" cannot pass the line break in "big\ndog", so the second run is
    // lost.
    EXPECT_EQ(Values(Regex(pattern).Matches(text)), std::vector<std::string>{"<b>cat</b><font color=red>s</font>"});
    EXPECT_TRUE(Regex("(?s)a.b").IsMatch("a\nb")) << "inline option";
    EXPECT_TRUE(Regex("CAT", RegexOptions::IgnoreCase).IsMatch("a cat"));
}

TEST(RegexTest, NamedGroupsGivePlacesInBytesOfTheText) {
    Regex parts(R"((?s)(?<tag><[^>]*>)|(?<text>[^<]+))");
    auto matches = parts.Matches("é<b>ça</b>");
    // The two alternatives cover the text without gaps: é, <b>, ça and </b>.
    ASSERT_EQ(matches.size(), 4u);
    EXPECT_FALSE(matches[0].Group("tag").matched);
    EXPECT_EQ(matches[0].Group("text").value, "é");
    EXPECT_EQ(matches[1].Group("tag").value, "<b>");
    EXPECT_EQ(matches[1].Index(), 2u) << "after the two bytes of é";
    // Named groups are numbered too, from left to right, so 2 is "text".
    EXPECT_EQ(matches[2].Group(2).value, "ça");
    // Two bytes of é and three of "<b>" come before it.
    EXPECT_EQ(matches[2].Index(), 5u);
    // Two bytes for ç and one for a.
    EXPECT_EQ(matches[2].Length(), 3u);
    EXPECT_THROW((void)matches[0].Group("colour"), RegexError);
    EXPECT_THROW((void)matches[0].Group(3), RegexError);
    EXPECT_FALSE(parts.Match("").has_value());
}

TEST(RegexTest, ReplaceInsertsGroupsOutsideTagsAndEscapeMakesLiterals) {
    // Every "a" not inside a tag (a negative look-ahead), its case kept.
    Regex letter("(" + Regex::Escape("a") + ")(?![^<]*>)", RegexOptions::IgnoreCase);
    // The "a" in "<font a=1>" is refused because a ">" follows it with no "<" between. The three
    // in "Banana" meet "<" first and are replaced, and "$1" puts the last letter back as a
    // capital.
    EXPECT_EQ(letter.Replace("<font a=1>Banana</font>A", "<color=#FF0000>$1</color>"),
              "<font a=1>B<color=#FF0000>a</color>n<color=#FF0000>a</color>n<color=#FF0000>a</color></font>"
              "<color=#FF0000>A</color>");
    // The named group also counts as number 1, so the plain one is $2. "$$5" gives "$5", while
    // "$9" and the final "$" have no group to insert and stay.
    EXPECT_EQ(Regex(R"((?<first>\w+) (\w+))").Replace("tibo pello", "${first}-$2 $$5 $9 $"), "tibo-pello $5 $9 $");
    EXPECT_EQ(Regex(Regex::Escape("1+1=(2)? [yes] $5.")).Replace("is 1+1=(2)? [yes] $5. ok", "!"), "is ! ok");
    // Just the dot gets a backslash; the two bytes of ü stay together.
    EXPECT_EQ(Regex(Regex::Escape("ü.")).Split("aü.bü"), (std::vector<std::string>{"a", "bü"}));
}

TEST(RegexTest, BadPatternsAndTextsAreRefusedClearly) {
    try {
        Regex("(?<=a+)b(");
        FAIL() << "an unclosed group compiled";
    } catch (const RegexError& e) {
        // Checks that the pattern is quoted, not ICU's own wording of the error.
        EXPECT_NE(std::string(e.what()).find("(?<=a+)b("), std::string::npos) << e.what();
    }
    EXPECT_THROW(Regex("[a-"), RegexError);
    EXPECT_THROW((void)Regex("a").IsMatch("\xff\xfe"), RegexError);
    // 0xC3 announces a character of two bytes, but the text ends after one.
    EXPECT_THROW((void)Regex("a").Split("ok \xc3"), RegexError) << "a cut-off character";
}

}  // namespace
}  // namespace foundation
