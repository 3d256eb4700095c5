/*
 * Reads a small table from a string and checks lookup by id, selection by kind and alphabet, and
 * the refusal of damaged input. The table has three letters in two alphabets and one animal, so
 * that each filter leaves something out.
 */
#include <gtest/gtest.h>

#include "core/vocabulary/vocabulary.hpp"

namespace core {
namespace {

// Ids out of alphabetical order: the table's order must survive reading.
constexpr const char* Table = R"({"format": 1, "words": {
  "letter_b": {"kind": "letter", "alphabet": "latin", "group": "shared", "voice": "Letter_b_name",
               "text": "Letter_b_name", "sound": "Letter_b_sound"},
  "letter_a": {"kind": "letter", "alphabet": "latin", "group": "shared", "voice": "Letter_a_name",
               "text": "Letter_a_name", "sound": "Letter_a_sound"},
  "letter_ru_be": {"kind": "letter", "alphabet": "ru", "group": "shared", "voice": "Letter_ru_be_name",
                   "text": "Letter_ru_be_name"},
  "dog": {"kind": "animal", "group": "shared", "picture": "noto:dog", "voice": "Word_dog", "text": "Word_dog"}}})";

TEST(Vocabulary, LooksWordsUpByIdAndKind) {
    auto vocabulary = Vocabulary::Parse(Table);
    EXPECT_EQ(vocabulary.Size(), 4u);
    const auto& dog = vocabulary.Word("dog");
    EXPECT_EQ(dog.picture, "noto:dog");
    EXPECT_EQ(dog.voice, "Word_dog");
    // An optional key that the record lacks reads as empty text and is no error.
    EXPECT_TRUE(dog.sound.empty());
    EXPECT_EQ(vocabulary.Word("letter_a").sound, "Letter_a_sound");

    auto latin = vocabulary.Words("letter", "latin");
    ASSERT_EQ(latin.size(), 2u);
    EXPECT_EQ(latin[0]->id, "letter_b") << "the table's order is kept";
    // Without an alphabet the Russian letter counts too: two latin ones and one ru make 3.
    EXPECT_EQ(vocabulary.Words("letter").size(), 3u);
    EXPECT_TRUE(vocabulary.Words("colour").empty());
}

TEST(Vocabulary, RefusesWhatItCannotServe) {
    auto vocabulary = Vocabulary::Parse(Table);
    EXPECT_FALSE(vocabulary.Has("unicorn"));
    EXPECT_THROW(vocabulary.Word("unicorn"), VocabularyError);
    // In turn: no JSON, a wrong format number, no words, a record without voice and text, and a
    // kind that is a number instead of text.
    for (const char* bad :
         {"not json", R"({"format": 2, "words": {}})", R"({"format": 1})",
          R"({"format": 1, "words": {"dog": {"kind": "animal", "group": "shared"}}})",
          R"({"format": 1, "words": {"dog": {"kind": 3, "group": "s", "voice": "v", "text": "t"}}})"}) {
        EXPECT_THROW(Vocabulary::Parse(bad), VocabularyError) << bad;
    }
    // A pack that cannot be opened has to raise the same error type as a damaged table, so callers
    // need one handler.
    EXPECT_THROW(Vocabulary::Read("/nonexistent-pack"), VocabularyError);
}

}  // namespace
}  // namespace core
