// The rules of smashing letters that need no scene: the asked letter's walk through the alphabet,
// the rows and positions of the asked letters, and the building data's refusals.

#include "engine/storage/preference_store.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "games/smashing_letters/asked_letters.hpp"
#include "games/smashing_letters/building_blocks.hpp"
#include "games/smashing_letters/building_data.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

namespace games::smashing_letters {
namespace {

// Each test runs against a PreferenceStore on an emptied folder of its own, installed behind
// PlayerPrefs, so what one test stores cannot reach the next. The alphabet has three letters, few
// enough to walk to its end.
class AskedLettersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test processes that run at the same time out of each other's
        // folder. Tests within one process share the path, which is why it is emptied first.
        folder = std::filesystem::temp_directory_path() / ("smashing-letters-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        store = std::make_unique<engine::PreferenceStore>(folder);
        foundation::PlayerPrefs::Use(store.get());
    }
    void TearDown() override {
        // PlayerPrefs was given a bare pointer, so it is detached before the store dies. The
        // folder goes last, when no store uses it.
        foundation::PlayerPrefs::Use(nullptr);
        store.reset();
        std::filesystem::remove_all(folder);
    }
    static std::string Stored(const std::string& key) { return foundation::PlayerPrefs::Store().GetString(key); }

    std::filesystem::path folder;
    std::unique_ptr<engine::PreferenceStore> store;
    const std::vector<std::string> abc{"a", "b", "c"};
};

TEST_F(AskedLettersTest, LevelsWalkTheAlphabetAndAnUnfinishedLevelKeepsItsLetter) {
    AskedLetters letters(abc);
    EXPECT_EQ(letters.StartLevel("L"), "a");
    // Completing is what moves the letter on: the one to ask next is written under
    // "CurrentCharacter" followed by the level id.
    letters.CompleteLevel();
    EXPECT_EQ(Stored("CurrentCharacterL"), "b");
    // A fresh object can know the letter only from the preferences, so it stands for a later
    // visit.
    AskedLetters again(abc);
    EXPECT_EQ(again.StartLevel("L"), "b");
    // Left unfinished: the next visit asks b again.
    AskedLetters later(abc);
    EXPECT_EQ(later.StartLevel("L"), "b");
    // Each level id keeps its own letter.
    EXPECT_EQ(later.StartLevel("Other"), "a");
}

TEST_F(AskedLettersTest, PastTheLastLetterEachLevelAsksARandomLetterThenGoesOnInOrder) {
    AskedLetters letters(abc);
    // The third round completes c, which has no successor: the stored letter stays c and the flag
    // for a finished alphabet is set.
    for (const char* expected : {"a", "b", "c"}) {
        EXPECT_EQ(letters.StartLevel("L"), expected);
        letters.CompleteLevel();
    }
    EXPECT_TRUE(letters.AllLettersPassed());
    EXPECT_EQ(Stored("CurrentCharacterL"), "c");
    std::set<std::string> asked;
    // No level is completed in this loop, so the flag stays set and each new object draws again
    // instead of repeating the stored letter. If the three letters are equally likely, forty draws
    // miss a given one with a chance of (2/3)^40, about one in ten million.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        foundation::RandomSeeds::Seed(seed);
        AskedLetters random(abc);
        std::string letter = random.StartLevel("L");
        // Stored at once.
        EXPECT_EQ(Stored("CurrentCharacterL"), letter);
        asked.insert(letter);
        EXPECT_TRUE(random.AllLettersPassed());
    }
    EXPECT_EQ(asked.size(), 3u);

    // A random letter other than the last clears the flag and the following letter comes next;
    // a random last letter keeps it.
    for (uint64_t seed = 1; seed < 1000; ++seed) {
        foundation::RandomSeeds::Seed(seed);
        AskedLetters random(abc);
        if (random.StartLevel("L") == "c") {
            // Completing a drawn c leads back to the same finished state, so the next seed starts
            // under the same conditions. The loop ends at the first seed that draws a or b.
            random.CompleteLevel();
            EXPECT_TRUE(random.AllLettersPassed());
            continue;
        }
        std::string letter = random.Current();
        random.CompleteLevel();
        EXPECT_FALSE(random.AllLettersPassed());
        EXPECT_EQ(Stored("CurrentCharacterL"), letter == "a" ? "b" : "c");
        break;
    }
}

// A stored letter the alphabet lacks could never be smashed: the level asks the first letter.
TEST_F(AskedLettersTest, AStoredLetterOutsideTheAlphabetStartsFromItsFirstLetter) {
    // The whole stored string has to be an entry of the alphabet: "ab" is refused although both of
    // its characters are letters there.
    for (const char* stored : {"q", "", "ab"}) {
        foundation::PlayerPrefs::Store().SetString("CurrentCharacterL", stored);
        AskedLetters letters(abc);
        EXPECT_EQ(letters.StartLevel("L"), "a") << stored;
        // The replacement is written when the level starts, not when it is completed.
        EXPECT_EQ(Stored("CurrentCharacterL"), "a");
        letters.CompleteLevel();
        EXPECT_EQ(Stored("CurrentCharacterL"), "b");
    }
}

TEST(SmashingLettersRules, LevelIdIsTheLetterAndTheLanguage) {
    EXPECT_EQ(AskedLetters::LevelIdOf("b", Language::English), "b_English");
    EXPECT_EQ(AskedLetters::LevelIdOf("ñ", Language::Spanish), "ñ_Spanish");
    // An empty alphabet has no first letter to fall back on, so the constructor refuses it.
    EXPECT_THROW(AskedLetters({}), std::invalid_argument);
}

TEST(SmashingLettersRules, RowsAreBlocksOfOneRoundedHeightInTheOrderTheyComeFirst) {
    // Heights are compared after rounding to two decimals: -0.104 and -0.0951 both become -0.10
    // and join block 0, and -2.096 becomes -2.10. Rows hold indices into the input, and -2.1 comes
    // before -1.1 because it appears earlier, not because of its height.
    auto rows = ThreeCharacterPlacer::GroupRows({-0.1f, -2.1f, -0.104f, -2.096f, -1.1f, -0.0951f});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<size_t>{0, 2, 5}));
    EXPECT_EQ(rows[1], (std::vector<size_t>{1, 3}));
    EXPECT_EQ(rows[2], (std::vector<size_t>{4}));
    // Halves round to even: 0.125 is 0.12, a row with 0.12 and not with 0.13.
    EXPECT_EQ(ThreeCharacterPlacer::GroupRows({0.125f, 0.12f}).size(), 1u);
    EXPECT_EQ(ThreeCharacterPlacer::GroupRows({0.125f, 0.13f}).size(), 2u);
}

TEST(SmashingLettersRules, TheLastRowNeverPutsTheAskedLettersInOneColumn) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        foundation::RandomSeeds::Seed(seed);
        for (int count : {3, 4, 5}) {
            // The list holds the positions picked in earlier rows, and the flag marks the last
            // row. With 1 and 1 already picked, a count of 3 leaves only 0 and 2.
            int position = ThreeCharacterPlacer::PickPosition(count, {1, 1}, true);
            EXPECT_NE(position, 1);
            EXPECT_GE(position, 0);
            EXPECT_LT(position, count);
        }
    }
    // Earlier rows and rows after differing ones take any position.
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        foundation::RandomSeeds::Seed(seed);
        // Not the last row, so the equal picks don't restrict it. In the call below, 0 and 2
        // already differ, so no third pick could line up all the rows.
        seen.insert(ThreeCharacterPlacer::PickPosition(3, {1, 1}, false));
        seen.insert(ThreeCharacterPlacer::PickPosition(3, {0, 2}, true));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST(SmashingLettersRules, BuildingDataRefusesWhatItLacks) {
    BuildingDataStorage storage;
    // Two kinds of lack are set up: Medium has an entry whose type is None, while Hard has no
    // entry at all. Both must end in invalid_argument.
    storage.DifficultiesData = {{DifficultyType::Easy, {BuildingType::ThreeByThree, 3}},
                                {DifficultyType::Medium, {BuildingType::None, 0}}};
    EXPECT_EQ(storage.GetBuildingData(DifficultyType::Easy).Type, BuildingType::ThreeByThree);
    // The message is checked as well as the type, which EXPECT_THROW alone would not do.
    try {
        storage.GetBuildingData(DifficultyType::Hard);
        FAIL() << "no entry for Hard";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Not found in list such difficulty type as Hard");
    }
    EXPECT_THROW(storage.GetBuildingData(DifficultyType::Medium), std::invalid_argument);

    BuildingPrefabsDataStorage prefabs;
    try {
        prefabs.GetRandomBuilding(BuildingType::FiveByThree);
        FAIL() << "no holder for FiveByThree";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Not found in list such building type as FiveByThree");
    }
    try {
        CharacterPlacerFactory::GetCharacterPlacer(BuildingType::None);
        FAIL() << "no placer for None";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Character placer not implemented for building type None");
    }
}

}  // namespace
}  // namespace games::smashing_letters
