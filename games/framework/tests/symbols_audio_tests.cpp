/*
 * Checks how letters and number texts are turned into audio clip ids, and which inputs give None
 * and which throw. The fixture collects log lines, so a test can also tell a quiet success from a
 * None that was reported.
 */
#include "foundation/log/dev_log.hpp"
#include "games/framework/learning/symbols_audio.hpp"

#include <gtest/gtest.h>

namespace games {
namespace {

class SymbolsAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::DevLog::Reset();
        // The handler captures the fixture, so it must not be called after the fixture is gone.
        foundation::DevLog::AddUnhandledLogReceived([this](const foundation::LoggedMessage& m, const std::string&,
                                                           foundation::LogType) { lines.push_back(m.text); });
    }
    void TearDown() override { foundation::DevLog::Reset(); }
    std::vector<std::string> lines;
};

// Ids follow the place in each alphabet, in either case for Latin letters. Spanish puts Ñ at 15
// after n at 14, which moves o from 15 to 16. German adds its extra letters after z, so ß is 27.
TEST_F(SymbolsAudioTest, LettersMapToTheirClipsPerAlphabet) {
    struct Case {
        char32_t letter;
        Language language;
        int id;
    };
    for (auto c : std::vector<Case>{{U'A', Language::English, 1},
                                    {U'z', Language::French, 26},
                                    {U'ß', Language::German, 27},
                                    {U'Ö', Language::German, 29},
                                    {U'n', Language::Spanish, 14},
                                    {U'Ñ', Language::Spanish, 15},
                                    {U'o', Language::Spanish, 16},
                                    {U'б', Language::Russian, 2},
                                    {U'я', Language::Ukrainian, 33},
                                    {U'ё', Language::Russian, 7}})
        EXPECT_EQ(static_cast<int>(SymbolsAudioExtensions::ToLetterAudioEnum(c.letter, c.language)), c.id)
            << static_cast<uint32_t>(c.letter);
    EXPECT_TRUE(lines.empty());
}

TEST_F(SymbolsAudioTest, LettersWithoutAClipAreNoneWithALogLineOrFail) {
    // Accented letters would otherwise land outside the enumeration.
    EXPECT_EQ(SymbolsAudioExtensions::ToLetterAudioEnum(U'é', Language::French), LetterAudioEnum::None);
    EXPECT_EQ(SymbolsAudioExtensions::ToLetterAudioEnum(U'ç', Language::Portuguese), LetterAudioEnum::None);
    for (char32_t letter : {U'ъ', U'ы', U'э'})
        EXPECT_EQ(SymbolsAudioExtensions::ToLetterAudioEnum(letter, Language::Russian), LetterAudioEnum::None);
    // One line for each letter without a clip: é, ç, ъ, ы and э.
    EXPECT_EQ(lines.size(), 5u);
    // Cyrillic has to be passed in lower case: б gives 2 above, while its capital throws.
    EXPECT_THROW(SymbolsAudioExtensions::ToLetterAudioEnum(U'Б', Language::Russian), std::invalid_argument);
    // A language without a letter mapping fails as a whole, whatever the letter is.
    EXPECT_THROW(SymbolsAudioExtensions::ToLetterAudioEnum(U'a', Language::Chinese), std::logic_error);
}

TEST_F(SymbolsAudioTest, LongSoundsAndNumbers) {
    EXPECT_EQ(SymbolsAudioExtensions::ToAlternativeAudioEnum(LetterAudioEnum::Letter_3),
              LettersAlternative::Long_Letter_3);
    // Letter 27 has no long sound, so the answer is None and one log line.
    EXPECT_EQ(SymbolsAudioExtensions::ToAlternativeAudioEnum(LetterAudioEnum::Letter_27), LettersAlternative::None);
    ASSERT_EQ(lines.size(), 1u);
    // A result of 0 from rfind with start 0 means that the line begins with this text.
    EXPECT_EQ(lines[0].rfind("LetterAudioEnum: Letter_27 does not have same letter in LettersAlternative enum", 0), 0u);
    EXPECT_EQ(SymbolsAudioExtensions::ToNumberAudioEnum("7"), NumbersAudioEnum::Seven);
    EXPECT_THROW(SymbolsAudioExtensions::ToNumberAudioEnum("seven"), std::invalid_argument);
    // "seven" is not a number at all, while "21" is a number without a clip, hence the different
    // exception types.
    EXPECT_THROW(SymbolsAudioExtensions::ToNumberAudioEnum("21"), std::out_of_range);
}

}  // namespace
}  // namespace games
