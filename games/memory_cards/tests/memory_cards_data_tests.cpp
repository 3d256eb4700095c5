// The rules of the memory cards data: difficulty and back lookups, the character and colour draws,
// and the sounds that make two text cards a pair.

#include "games/memory_cards/memory_cards_data.hpp"

#include <gtest/gtest.h>

#include <set>

namespace games::memory_cards {
namespace {

// The missing difficulty and the missing back throw invalid_argument, while an unknown level key
// throws out_of_range.
TEST(MemoryCardsData, LookupsFailWithTheirMessages) {
    // Holds a record for Easy alone, with three pairs, so that asking for Hard must fail.
    DifficultyConfigs configs{{{DifficultyType::Easy, 3, 2.5f}}};
    EXPECT_EQ(configs.GetDifficultyData(DifficultyType::Easy).PairsAmount, 3);
    EXPECT_THROW(
        {
            try {
                configs.GetDifficultyData(DifficultyType::Hard);
            } catch (const std::invalid_argument& error) {
                // The message is checked inside the catch and the error thrown again, so the outer
                // macro still sees its type.
                EXPECT_STREQ(error.what(), "Level data with id Hard doesn't exist in config");
                throw;
            }
        },
        std::invalid_argument);
    CardBackDataStorage backs;
    backs.CardsBackData.push_back({CardsBackType::Green, {}, glm::vec4(1)});
    EXPECT_EQ(backs.GetAllCardBackTypes(), std::vector<CardsBackType>{CardsBackType::Green});
    EXPECT_THROW(backs.GetBackDataByType(CardsBackType::Blue), std::invalid_argument);
    LevelsDataStorage levels;
    EXPECT_THROW(levels.GetCardsData("missing"), std::out_of_range);
}

TEST(MemoryCardsData, CharactersSplitAtCommasAndComeOncePerCycle) {
    NumberCardData numbers;
    numbers.Characters = "1, 2,3";
    // The split keeps the space after a comma, so the second character is " 2" and not "2".
    EXPECT_EQ(numbers.SplitCharacters(), (std::vector<std::string>{"1", " 2", "3"}));
    std::multiset<std::string> dealt;
    // Six draws from three characters make two full cycles, so each must come exactly twice. The
    // multiset ignores the order, which leaves the draw free to shuffle.
    for (int i = 0; i < 6; ++i) dealt.insert(numbers.GetRandomCharacter());
    EXPECT_EQ(dealt, (std::multiset<std::string>{"1", "1", " 2", " 2", "3", "3"}));
    EXPECT_EQ(numbers.GetRandomColor(), glm::vec4(0));  // no colours: transparent black
}

TEST(MemoryCardsData, TextCardsSoundAsTheirNumberOrTheirLettersPlace) {
    NumberCardData numbers;
    struct Case {
        std::string character;
        int value;
    };
    // Spaces around the number and a leading plus are accepted, which the split needs because it
    // hands on " 2" with its space.
    for (const auto& [character, value] : std::vector<Case>{{" 2", 2}, {"+7 ", 7}, {"12", 12}})
        EXPECT_EQ(numbers.GetCharacterAudioEnum(character).Value(), value) << character;
    EXPECT_EQ(numbers.GetLocalizationKey("7"), "Seven");
    // The whole text must be an integer: nothing at all, a letter, a fraction and a trailing
    // letter are each refused.
    for (const char* wrong : {"", "x", "1.5", "2a"})
        EXPECT_THROW(numbers.GetCharacterAudioEnum(wrong), std::invalid_argument);

    LetterCardData letters;
    letters.Characters = "A,B,C";
    // B is second in the list and sounds as Letter_2. C would be third, but its override takes
    // precedence over its place.
    letters.LetterAudioEnumOverrides.push_back({"C", LettersAlternative::Long_Letter_3});
    EXPECT_EQ(letters.GetCharacterAudioEnum("B"), engine::EnumKey(LetterAudioEnum::Letter_2));
    EXPECT_EQ(letters.GetCharacterAudioEnum("C"), engine::EnumKey(LettersAlternative::Long_Letter_3));
}

TEST(MemoryCardsData, ALettersLevelFallsBackToEnglishAndThenToNone) {
    auto english = std::make_shared<LetterCardData>();
    auto russian = std::make_shared<LetterCardData>();
    russian->Language = Language::Russian;
    LevelCardData level;
    // The Russian record stands first, so the German lookup proves that the fallback goes by
    // language and not by position. The other record keeps its default language, which counts as
    // English.
    level.ItemData = {russian, english};
    EXPECT_EQ(level.GetCardDataByLanguage(Language::Russian), russian);
    EXPECT_EQ(level.GetCardDataByLanguage(Language::German), english);
    LevelCardData onlyRussian;
    onlyRussian.ItemData = {russian};
    // Without an English record the result is a null pointer, not whichever language is there, so
    // a caller has to test it.
    EXPECT_EQ(onlyRussian.GetCardDataByLanguage(Language::German), nullptr);
}

}  // namespace
}  // namespace games::memory_cards
