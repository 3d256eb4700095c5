/*
 * Checks font loading, the choice of a face for each character, and Arabic shaping, using real
 * font files and damaged copies written to the temporary folder. The loading tests build what they
 * need themselves, while the FallbackTest cases take their library from the shared TextTest
 * fixture. Faces are recognised by file name and joined letters by comparing glyph numbers, so no
 * glyph number is written down here.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/text/font_error.hpp"
#include "text_fixture.hpp"

namespace engine::test {
namespace {

// The stream is a temporary, so it is flushed and closed by the end of its statement, before a
// caller opens the path. Binary mode keeps the bytes exact.
std::filesystem::path WriteFile(const std::string& name, const std::string& bytes) {
    std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A file that cannot be opened reads as an empty string, which the size check in the test below
// turns into a clear failure.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(FontTest, BadFilesFailNamingTheFile) {
    std::string font = ReadFile(FontFile("andika/Andika-Regular.ttf"));
    ASSERT_GT(font.size(), 1000u);
    std::string headerOnly = font.substr(0, 400);
    std::string scrambled = font;
    // Overwrites bytes 12 to 235 and leaves the first 12 alone, so the file still starts like a
    // font.
    for (size_t i = 12; i < 12 + 16 * 14; ++i) scrambled[i] = static_cast<char>(0xA5);  // the table directory

    struct Case {
        const char* name;
        std::filesystem::path path;
    };
    for (const Case& c :
         {Case{"missing", std::filesystem::path(::testing::TempDir()) / "no-such-font.ttf"},
          Case{"a folder", std::filesystem::path(::testing::TempDir())}, Case{"empty", WriteFile("empty.ttf", "")},
          Case{"text", WriteFile("not-a-font.ttf", "this is not a font at all")},
          Case{"truncated", WriteFile("truncated.ttf", headerOnly)},
          Case{"scrambled", WriteFile("scrambled.ttf", scrambled)}}) {
        SCOPED_TRACE(c.name);
        try {
            Font::Load(c.path);
            // Reached only if loading did not throw. It records the failure without stopping, so
            // the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const FontError& error) {
            EXPECT_NE(std::string(error.what()).find(c.path.string()), std::string::npos) << error.what();
            EXPECT_EQ(error.Path(), c.path);
        }
    }
    ReleaseQueue::Drain();
}

TEST(FontTest, LibraryLoadingABadFamilyLeavesItUnregistered) {
    Ref<FontLibrary> library = New<FontLibrary>();
    EXPECT_THROW(library->LoadFamily("Broken", WriteFile("broken.ttf", "garbage")), FontError);
    EXPECT_FALSE(library->HasFamily("Broken"));
    // A name that failed to load must be refused here like one never mentioned.
    EXPECT_THROW(library->SetFallbacks({"Broken"}), std::invalid_argument);
    // The handle goes first, so that whatever its release puts in the queue is there to be
    // drained.
    library.Reset();
    ReleaseQueue::Drain();
}

class FallbackTest : public TextTest {};

TEST_F(FallbackTest, EachCharacterTakesTheFirstFaceOfTheChainThatHasIt) {
    struct Case {
        std::u32string text;
        const char* family;
        const char* expected;
    };
    // An empty family means the default chain. The same Arabic letter appears twice to show that a
    // named family comes before the fallbacks, and e with U+0301 is chosen for as one unit.
    for (const Case& c :
         {Case{U"A", "", "Andika-Regular"}, Case{U"\u0411", "", "Andika-Regular"},
          Case{U"\u0628", "", "NotoNaskhArabic-Regular"}, Case{U"\u0628", "Kufi", "NotoKufiArabic-Regular"},
          Case{U"\u2B50", "", "NotoSansSymbols2-Regular"}, Case{U"e\u0301", "", "Andika-Regular"},
          Case{U"\U0001F600", "", "NotoColorEmoji"},
          // No face has it: the family's own face shows its missing-glyph box.
          Case{U"\U0010FFFD", "", "Andika-Regular"}}) {
        FontChoice choice = Library().Choose(c.family, c.text, false);
        EXPECT_EQ(choice.font->Path().stem(), c.expected) << c.expected;
    }
}

TEST_F(FallbackTest, BoldUsesTheBoldFaceOrThickensTheRegularOne) {
    FontChoice bold = Library().Choose("Andika", U"A", true);
    EXPECT_EQ(bold.font->Path().stem(), "Andika-Bold");
    EXPECT_FALSE(bold.syntheticBold);
    // Kufi answers a bold request with its regular face, so the flag must be set; Andika has a
    // bold face and must not be thickened as well.
    FontChoice kufi = Library().Choose("Kufi", U"\u0628", true);
    EXPECT_EQ(kufi.font->Path().stem(), "NotoKufiArabic-Regular");
    EXPECT_TRUE(kufi.syntheticBold);
    EXPECT_THROW(Library().Choose("Nonexistent", U"A", false), std::invalid_argument);
}

TEST_F(FallbackTest, ArabicLettersJoinWithinAWord) {
    const Font& naskh = *Library().Choose("Naskh", U"\u0628", false).font;
    std::u16string alone = u"\u0628";
    std::u16string word = u"\u0628\u0628\u0628";  // three beh: initial, medial, final forms
    std::vector<ShapedGlyph> isolated = naskh.Shape(alone, 0, alone.size(), true, "Arab", "ar");
    std::vector<ShapedGlyph> joined = naskh.Shape(word, 0, word.size(), true, "Arab", "ar");
    // Stops the test here on a wrong count, because the lines below index all three glyphs.
    ASSERT_EQ(joined.size(), 3u);
    // Right to left: the glyphs come in visual order, so the word's first letter is last.
    EXPECT_EQ(joined[2].cluster, 0u);
    EXPECT_EQ(joined[0].cluster, 2u);
    EXPECT_NE(joined[2].glyph, isolated[0].glyph);
    EXPECT_NE(joined[1].glyph, joined[2].glyph);
    EXPECT_NE(joined[0].glyph, joined[1].glyph);
    // Shaping one letter with its neighbours as context still joins it.
    std::vector<ShapedGlyph> middle = naskh.Shape(word, 1, 2, true, "Arab", "ar");
    ASSERT_EQ(middle.size(), 1u);
    // ShapedText::Shape depends on this when a style change splits a word into several runs.
    EXPECT_EQ(middle[0].glyph, joined[1].glyph);
}

}  // namespace
}  // namespace engine::test
