// The rules of the hide-and-seek data: level lookups, the animals a level is dealt, the names and
// voices of the animals and the clips their keys play.

#include "games/hide_and_seek/hide_and_seek_data.hpp"
#include "games/hide_and_seek/hide_and_seek_game.hpp"
#include "games/hide_and_seek/hide_and_seek_scene.hpp"

#include <gtest/gtest.h>

#include <set>

namespace games::hide_and_seek {
namespace {

// Only the named error type is caught, so an exception of another type escapes and fails the test.
// A call that does not throw yields "no error", which then shows up in the failed comparison.
template <class Error, class Call>
std::string MessageOf(Call call) {
    try {
        call();
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

// Builds a config with one entry for each type given, in that order, leaving the last two members
// empty.
AnimalsConfig Animals(std::vector<AnimalType> types) {
    AnimalsConfig config;
    for (AnimalType type : types) config.Data.push_back({type, "Word_" + engine::EnumName(type), {}, {}});
    return config;
}

// The counts of nine in the tests below depend on the length of this list.
const std::vector<AnimalType> Nine{AnimalType::Cat,   AnimalType::Dog,   AnimalType::Duck,
                                   AnimalType::Frog,  AnimalType::Mouse, AnimalType::Pig,
                                   AnimalType::Sheep, AnimalType::Cow,   AnimalType::Horse};

// Winter has two holders, and the hard level is only in the second. Asking for Hard in Winter must
// therefore fail, which shows that the search stops at the first holder of a location and does not
// merge them.
TEST(HideAndSeekData, TheFirstHolderAndLevelOfADifficultyWinAndMissingOnesFailWithTheirMessages) {
    LevelsConfig config;
    LevelsConfig::LevelData easyCat{DifficultyType::Easy, {AnimalType::Cat}, {}};
    LevelsConfig::LevelData easyDog{DifficultyType::Easy, {AnimalType::Dog}, {}};
    LevelsConfig::LevelData hardPig{DifficultyType::Hard, {AnimalType::Pig}, {}};
    config.Data.push_back({Location::Winter, std::vector{easyCat, easyDog}});
    config.Data.push_back({Location::Winter, std::vector{hardPig}});
    config.Data.push_back({Location::Castle, std::nullopt});
    EXPECT_EQ(config.GetLevelData(DifficultyType::Easy, Location::Winter).Animals,
              std::vector<AnimalType>{AnimalType::Cat});
    EXPECT_EQ(MessageOf<std::invalid_argument>([&] { config.GetLevelData(DifficultyType::Hard, Location::Winter); }),
              "Level data with id Hard doesn't exist in config");
    // Summer has no holder at all, while Castle has one without a level list; both must give the
    // same message.
    for (Location location : {Location::Summer, Location::Castle})
        EXPECT_EQ(MessageOf<std::invalid_argument>([&] { config.GetLevelData(DifficultyType::Easy, location); }),
                  "Levels data with location " + engine::EnumName(location) + " doesn't exist in config");
}

TEST(HideAndSeekData, NamedAnimalsAreReservedSoThatRandomNeverDealsThemAgain) {
    auto config = Animals(Nine);
    // The draws are random, so one round could pass by luck; fifty make a repeated animal likely
    // to show.
    for (int round = 0; round < 50; ++round) {
        // Two Random entries stand before Cat. If entries were simply dealt from left to right,
        // one of them could take Cat before its own turn, so this order checks that named animals
        // are set aside first.
        auto dealt = config.DealLevelAnimals(
            {AnimalType::Random, AnimalType::Random, AnimalType::Cat, AnimalType::Random, AnimalType::Horse});
        ASSERT_EQ(dealt.size(), 5u);
        EXPECT_EQ(dealt[2]->Type, AnimalType::Cat);
        EXPECT_EQ(dealt[4]->Type, AnimalType::Horse);
        std::set<AnimalType> types;
        for (const auto* animal : dealt) types.insert(animal->Type);
        EXPECT_EQ(types.size(), 5u) << "round " << round;
    }
    // Every animal of the data: the Random entries take exactly the ones not named.
    std::vector<AnimalType> all(8, AnimalType::Random);
    // Eight Random entries and Pig make nine, the size of the data, so each of the other animals
    // has to be dealt exactly once. Pig comes last, after every draw that might have taken it.
    all.push_back(AnimalType::Pig);
    std::set<AnimalType> types;
    for (const auto* animal : config.DealLevelAnimals(all)) types.insert(animal->Type);
    EXPECT_EQ(types.size(), 9u);
}

TEST(HideAndSeekData, RandomAnimalsComeOnceEachAcrossLevelsBeforeAnyComesAgain) {
    // One config serves all three levels, because what is tested is the memory it keeps between
    // deals.
    auto config = Animals(Nine);
    std::multiset<AnimalType> dealt;
    for (const auto& level : std::vector<std::vector<AnimalType>>{
             {AnimalType::Random, AnimalType::Random},
             {AnimalType::Random, AnimalType::Random, AnimalType::Random},
             {AnimalType::Random, AnimalType::Random, AnimalType::Random, AnimalType::Random}})
        for (const auto* animal : config.DealLevelAnimals(level)) dealt.insert(animal->Type);
    // The levels draw 2 + 3 + 4 = 9 animals, so nine distinct types mean that none came twice.
    EXPECT_EQ(std::set<AnimalType>(dealt.begin(), dealt.end()).size(), 9u);
}

// Each of these requests has no valid deal, so drawing until a fitting animal turned up would not
// end. They must throw before that.
TEST(HideAndSeekData, LevelsTheDataCannotServeAreRefusedInsteadOfDrawnForEver) {
    auto three = Animals({AnimalType::Cat, AnimalType::Dog, AnimalType::Duck});
    EXPECT_EQ(MessageOf<std::invalid_argument>([&] { three.DealLevelAnimals({AnimalType::Cat, AnimalType::Cat}); }),
              "The level names Cat twice");
    // Four Random entries against three animals: the count alone rules the level out, whatever is
    // drawn.
    EXPECT_EQ(MessageOf<std::invalid_argument>(
                  [&] { three.DealLevelAnimals(std::vector<AnimalType>(4, AnimalType::Random)); }),
              "The level needs 4 different animals; the data holds 3");
    // A named animal missing from the data is a std::runtime_error, unlike the
    // std::invalid_argument of the two cases above.
    EXPECT_EQ(MessageOf<std::runtime_error>([&] { three.DealLevelAnimals({AnimalType::Pig}); }),
              "Animal data for type Pig is not found.");
    AnimalsConfig empty;
    // A lookup in an empty config gives null, while dealing from it throws.
    EXPECT_EQ(empty.GetData(AnimalType::Random), nullptr);
    EXPECT_THROW(empty.DealLevelAnimals({AnimalType::Random}), std::invalid_argument);
}

TEST(HideAndSeekData, EveryAnimalHasANameAndAVoiceAndOtherTypesFail) {
    // Sets drop duplicates, so a size of nine shows that no two animals share a name key or a
    // voice key.
    std::set<HideAndSeekAudioEnum> names;
    std::set<AnimalVoicesAudionEnum> voices;
    for (AnimalType type : Nine) {
        names.insert(HideAndSeekGame::GetAnimalName(type));
        voices.insert(HideAndSeekGame::GetAnimalVoice(type));
    }
    EXPECT_EQ(names.size(), 9u);
    EXPECT_EQ(voices.size(), 9u);
    EXPECT_EQ(HideAndSeekGame::GetAnimalName(AnimalType::Cow), HideAndSeekAudioEnum::Cow_1);
    EXPECT_EQ(HideAndSeekGame::GetAnimalVoice(AnimalType::Cow), AnimalVoicesAudionEnum::Cow_Moo);
    for (AnimalType type : {AnimalType::None, AnimalType::Random})
        EXPECT_EQ(MessageOf<std::invalid_argument>([&] { HideAndSeekGame::GetAnimalName(type); }),
                  "Audio enum for animal type " + engine::EnumName(type) + " not found.");
}

TEST(HideAndSeekData, KeysPlayTheGamesSoundsTheVocabularysNamesAndTheAnimalsLines) {
    struct Case {
        engine::EnumKey key;
        bool localized;
        std::string clip;
    };
    // The cases cover each branch of ClipName: an effect gets the prefix, an animal's name becomes
    // a vocabulary word with or without a number to cut, and another voice line keeps its name. An
    // animal's voice keeps its name even when it is not localized, and an unset key gives an empty
    // string.
    for (const auto& [key, localized, clip] : std::vector<Case>{
             {HideAndSeekAudioEnum::Disappear_3, false, "HideAndSeek_Disappear_3"},
             {HideAndSeekAudioEnum::Cow_1, true, "Word_cow"},
             {HideAndSeekAudioEnum::Sheep, true, "Word_sheep"},
             {HideAndSeekAudioEnum::Wow_you_are_doing_a_greate_job, true, "Wow_you_are_doing_a_greate_job"},
             {AnimalVoicesAudionEnum::Cat_Meow_3, false, "Cat_Meow_3"},
             {engine::EnumKey(), false, ""},
         })
        EXPECT_EQ(HideAndSeekScene::ClipName(key, localized), clip) << key.ToString();
}

}  // namespace
}  // namespace games::hide_and_seek
