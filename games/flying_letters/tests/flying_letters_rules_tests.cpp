// The flying letters game's rules without a scene: the letters and words data, the order of the
// locations, the mix of letters and obstacles, and the scattering of the opening word.

#include "games/flying_letters/flight_pieces.hpp"
#include "games/flying_letters/flying_letters_data.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace games::flying_letters {
namespace {

template <class F>
std::string ErrorOf(F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

TEST(FlyingLettersData, LettersAreFoundByExactCharacterAndLanguage) {
    LettersDataStorage storage;
    storage.LocalizedLetters.push_back({Language::English, {{"a", "a"}, {"t", "t"}}});
    EXPECT_EQ(storage.GetLetterData("t", Language::English).Glyph, "t");
    EXPECT_EQ(ErrorOf([&] { storage.GetLetterData("T", Language::English); }),
              "Letter T is missing in LettersDataStorage");
    EXPECT_EQ(ErrorOf([&] { storage.GetLetterData("a", Language::Polish); }),
              "Polish is not supported by LettersDataStorage yet");
}

TEST(FlyingLettersData, AWordIsFoundByItsExactNameAndSpellsInLowerCase) {
    PoopWordsDataStorage words;
    words.WordsData.push_back({PoopSpellingWord::Cat});
    words.WordsData.push_back({PoopSpellingWord::Apple});
    EXPECT_EQ(words.GetWordData("Apple").Letters(), "apple");
    EXPECT_EQ(ErrorOf([&] { words.GetWordData("apple"); }), "There is no data for level with id apple");
    DifficultySettingsStorage settings;
    settings.Settings.push_back({DifficultyType::Easy, 5});
    EXPECT_EQ(settings.GetDifficultySettings(DifficultyType::Easy).HeartsCount, 5);
    EXPECT_EQ(ErrorOf([&] { settings.GetDifficultySettings(DifficultyType::Hard); }),
              "There is no difficulty for Hard");
}

TEST(FlyingLettersData, LocationsFollowTheLastCompletedInListOrderAndWrapAround) {
    const std::vector<LocationType> three{LocationType::Spring, LocationType::Space, LocationType::SweetWorld};
    struct Case {
        LocationType last;
        LocationType next;
    };
    for (auto [last, next] :
         {Case{LocationType::None, LocationType::Spring}, Case{LocationType::Spring, LocationType::Space},
          Case{LocationType::SweetWorld, LocationType::Spring}})
        EXPECT_EQ(GetNextLocation(last, three), next) << engine::EnumName(last);
    EXPECT_EQ(GetNextLocation(LocationType::SweetWorld, {LocationType::Spring, LocationType::Space}),
              LocationType::Spring)
        << "a saved location no longer listed starts the list again";
    EXPECT_THROW(GetNextLocation(LocationType::None, {}), std::invalid_argument);
}

// The draws are scripted: each Next takes the next number.
std::string Kinds(int obstacles, int letters, std::vector<int> draws) {
    size_t at = 0;
    InteractableKindChooser chooser([&draws, &at](int) { return draws[at++ % draws.size()]; });
    GenerationSettings settings{obstacles, letters, 1, 1};
    std::string out;
    for (size_t i = 0; i < draws.size(); ++i) out += chooser.Next(settings) == InteractableKind::Obstacle ? 'O' : 'L';
    return out;
}

TEST(FlyingLettersData, AKindGivesWayAfterHalfItsWeightInARow) {
    // Obstacles 4, letters 6: draws below 4 are obstacles; at most 2 obstacles and 3 letters in a row.
    EXPECT_EQ(Kinds(4, 6, {0, 0, 0, 0, 0, 0}), "OOLOOL");
    EXPECT_EQ(Kinds(4, 6, {9, 9, 9, 9, 9, 9, 9, 9}), "LLLOLLLO");
    // A weight of 0 is never drawn, yet comes when the other kind reaches its limit.
    EXPECT_EQ(Kinds(4, 0, {0, 1, 2, 3, 0, 1}), "OOLOOL");
    // A weight below 2 never comes twice in a row.
    EXPECT_EQ(Kinds(1, 1, {0, 0, 1, 1}), "OLOL");
}

TEST(FlyingLettersWord, TheShotAimsAtTheMiddleLetterAndTheLettersFanOut) {
    EXPECT_FLOAT_EQ(WordBehaviour::FlyAngle(30, 150, 0, 4), 150);
    EXPECT_FLOAT_EQ(WordBehaviour::FlyAngle(30, 150, 1, 4), 120);
    EXPECT_FLOAT_EQ(WordBehaviour::FlyAngle(30, 150, 2, 4), 90);
    EXPECT_FLOAT_EQ(WordBehaviour::FlyAngle(30, 150, 3, 4), 60);
}

}  // namespace
}  // namespace games::flying_letters
