// The rules of the sinking shapes: which shapes the first drop and each later drop bring, which pair
// counts a child can finish, and the shapes' data.

#include "foundation/collections/pello_random.hpp"
#include "games/underwater_treasures/figures_drop_rules.hpp"
#include "games/underwater_treasures/underwater_figures_data.hpp"
#include "games/underwater_treasures/underwater_treasures_game.hpp"
#include "games/underwater_treasures/underwater_treasures_scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace games::underwater_treasures {
namespace {

using Rules = FiguresDropRules;
using Shapes = Rules::Shapes;
using enum FigureType;

// Clears the first pair in the water, as a child who always finds one does.
bool ClearFirstPair(Shapes& water) {
    // The shape found is in the water at least twice, so both searches below succeed and erase
    // never gets the end iterator. The other shapes keep their drop order, on which the rules'
    // choices depend.
    auto shape = Rules::FirstPairShape(water);
    if (!shape) return false;
    for (int removed = 0; removed < 2;) {
        auto at = std::find(water.begin(), water.end(), *shape);
        water.erase(at);
        ++removed;
    }
    return true;
}

// Plays a level of `pairs` pairs to its end; the pairs cleared when no pair is left to clear.
int PlayLevel(int pairs, Rules::Bag& bag) {
    // InitialFigures and NextFigures add what they drop to the water themselves, so their return
    // values are not needed here.
    Shapes water;
    Rules::InitialFigures(bag, water);
    int collected = 0;
    // The count is tested first, so nothing is cleared beyond the level's last pair. A result
    // below the asked number means the water held no pair any more.
    while (collected < pairs && ClearFirstPair(water)) {
        ++collected;
        Rules::NextFigures(bag, water, pairs, collected);
    }
    return collected;
}

// Each pair count is played with 400 seeds and has to be finished by all of them or by none, so a
// count that only lucky draws can finish fails the test as well.
TEST(UnderwaterDropRules, OnlyTheSupportedPairCountsAreFinishedWhateverTheDraws) {
    std::map<int, int> finished;
    constexpr int Seeds = 400;
    for (int pairs = 3; pairs <= 8; ++pairs)
        for (uint64_t seed = 1; seed <= Seeds; ++seed) {
            // Seeded before the bag is made, so that the bag's own shuffle repeats too.
            foundation::RandomSeeds::Seed(seed);
            auto bag = Rules::NewBag();
            if (PlayLevel(pairs, bag) == pairs) ++finished[pairs];
        }
    for (int pairs = 3; pairs <= 8; ++pairs) {
        bool supported = Rules::IsSupportedPairsAmount(pairs);
        // A count that was never finished has no entry yet, and the lookup then gives 0.
        EXPECT_EQ(finished[pairs], supported ? Seeds : 0) << pairs << " pairs";
    }
    EXPECT_EQ(Rules::SupportedPairsAmounts(), (std::vector<int>{3, 4, 7, 8}));
}

// The game refuses, as its scene loads, a level that the child could not finish.
TEST(UnderwaterDropRules, LevelRecordsOfUnfinishedPairCountsAreRefused) {
    using Levels = std::vector<UnderwaterTreasuresGame::LevelPairsAmount>;
    EXPECT_NO_THROW(UnderwaterTreasuresGame::CheckLevelPairsAmounts(Levels{{"reef", 3}, {"deep", 8}}));
    // A game without any level is refused as well.
    EXPECT_THROW(UnderwaterTreasuresGame::CheckLevelPairsAmounts(Levels{}), std::invalid_argument);
    // Caught by hand because the message is checked too: it has to name the level, the count it
    // asks for and the counts allowed.
    try {
        UnderwaterTreasuresGame::CheckLevelPairsAmounts(Levels{{"reef", 3}, {"wreck", 5}});
        FAIL() << "5 pairs were taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     "Level 'wreck' asks for 5 pairs, which the drops cannot finish; a level has 3, 4, 7, 8 pairs");
    }
}

// Three pairs and four singles make ten figures and use all seven shapes.
TEST(UnderwaterDropRules, TheFirstDropIsThreePairsAndFourShapesWithoutPartner) {
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        foundation::RandomSeeds::Seed(seed);
        auto bag = Rules::NewBag();
        Shapes water;
        auto dropped = Rules::InitialFigures(bag, water);
        ASSERT_EQ(dropped, water);
        ASSERT_EQ(dropped.size(), size_t(Rules::StartFiguresAmount));
        // The pairs lead the drop, partners side by side at 0 and 1, 2 and 3, 4 and 5; the singles
        // follow.
        for (int pair = 0; pair < Rules::StartPairsAmount; ++pair) EXPECT_EQ(dropped[2 * pair], dropped[2 * pair + 1]);
        EXPECT_EQ(Rules::Singles(water).size(), 4u) << "seed " << seed;
    }
    EXPECT_EQ(Rules::TutorialFigures(), (Shapes{Triangle, Triangle, Heart, Heart, Square, Square}));
}

// Water in drop order after a first drop and one cleared pair of stars: two pairs and four singles.
Shapes AfterFirstPair() { return {Diamond, Diamond, Triangle, Triangle, Ellipse, Heart, Circle, Square}; }

// Seven pairs are 14 figures: ten in the first drop, two after the first pair and two after the
// second, so nothing is left for the third. No seed is set, as none of these drops depends on a
// draw.
TEST(UnderwaterDropRules, SevenPairsBringThePartnersOfTwoSinglesAtATimeAndThenNothing) {
    auto bag = Rules::NewBag();
    Shapes water = AfterFirstPair();
    EXPECT_EQ(Rules::NextFigures(bag, water, 7, 1), (Shapes{Ellipse, Heart}));
    // Removes every diamond, which here is exactly one pair, as a child clearing it would.
    std::erase(water, Diamond);
    EXPECT_EQ(Rules::NextFigures(bag, water, 7, 2), (Shapes{Circle, Square}));
    std::erase(water, Triangle);
    EXPECT_TRUE(Rules::NextFigures(bag, water, 7, 3).empty());
    EXPECT_TRUE(Rules::Singles(water).empty()) << "every shape in the water has its partner";
}

// Eight pairs are 16 figures, and 14 have dropped after the second pair. The last two have no
// single to join, so they have to be a pair of their own.
TEST(UnderwaterDropRules, EightPairsBringAnAbsentShapeOnceNoSingleIsLeft) {
    auto bag = Rules::NewBag();
    Shapes water = AfterFirstPair();
    Rules::NextFigures(bag, water, 8, 1);
    std::erase(water, Diamond);
    Rules::NextFigures(bag, water, 8, 2);
    std::erase(water, Triangle);
    auto added = Rules::NextFigures(bag, water, 8, 3);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0], added[1]);
    // The rules have already added both to the water, so a count of 2 means there were none
    // before. Star, Diamond and Triangle are the shapes that qualify.
    EXPECT_EQ(Rules::CountOf(water, added[0]), 2) << "the shape was not in the water before";
}

TEST(UnderwaterDropRules, ManyFiguresLeftBringTwoRandomShapesNeverAThirdOfOne) {
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        foundation::RandomSeeds::Seed(seed);
        auto bag = Rules::NewBag();
        Shapes water = AfterFirstPair();
        // 20 pairs: 40 figures, 8 in the water and 2 cleared, 30 left.
        auto added = Rules::NextFigures(bag, water, 20, 1);
        ASSERT_EQ(added.size(), 2u);
        // Diamond and Triangle are already there twice, so drawing either would make a third; a
        // single may still get its partner.
        for (FigureType shape : added) EXPECT_LE(Rules::CountOf(water, shape), 2) << "seed " << seed;
    }
}

TEST(UnderwaterDropRules, TheAbsentShapeSearchUsesUpTheBagAndFallsBackToHeart) {
    auto bag = Rules::NewBag();
    Shapes everything{Star, Diamond, Triangle, Ellipse, Heart, Circle, Square};
    // With all seven shapes in the water, the search draws and rejects each one until the bag is
    // empty, and then gives Heart although it is present.
    EXPECT_EQ(Rules::FindEmptyFigureType(bag, everything), Heart);
    EXPECT_EQ(bag.CountLeft(), 0);
    (void)bag.Get();
    EXPECT_EQ(bag.CountLeft(), 6) << "the next draw reshuffles all seven";
    Shapes allButCircle{Star, Diamond, Triangle, Ellipse, Heart, Square};
    auto fresh = Rules::NewBag();
    // Circle is the one shape absent, so the result is the same however the bag was shuffled.
    EXPECT_EQ(Rules::FindEmptyFigureType(fresh, allButCircle), Circle);
}

TEST(UnderwaterFiguresData, LookupsByShapeAndTheSpokenNames) {
    UnderwaterFiguresData data;
    data.FiguresData.push_back({Ellipse, FiguresAudioEnum::Ellipse, {}, {}, glm::vec4(1)});
    // A second record of the same shape: the lookups below have to give the first one.
    data.FiguresData.push_back({Ellipse, FiguresAudioEnum::Circle, {}, {}, glm::vec4(0)});
    EXPECT_EQ(data.GetFigureData(Ellipse), &data.FiguresData[0]);
    EXPECT_EQ(data.GetFigureData(Star), nullptr);
    EXPECT_EQ(data.GetFigureAudioKey(Ellipse), FiguresAudioEnum::Ellipse);
    EXPECT_EQ(data.GetFigureAudioKey(Star), FiguresAudioEnum::None);
    // One record is enough for a shape to count as present, so Ellipse is not listed.
    EXPECT_EQ(data.MissingFigures(), (Shapes{Star, Diamond, Triangle, Heart, Circle, Square}));

    using Scene = UnderwaterTreasuresScene;
    // The spoken name need not follow the enumeration's: Ellipse is spoken as oval.
    EXPECT_EQ(Scene::ClipName(engine::EnumKey(FiguresAudioEnum::Ellipse), true), "Word_oval");
    EXPECT_EQ(Scene::ClipName(engine::EnumKey(FiguresAudioEnum::Triangle), true), "Word_triangle");
    EXPECT_EQ(Scene::ClipName(engine::EnumKey(FiguresAudioEnum::None), true), "");
    // With false the name gets the game's prefix; the spoken phrase below, asked for with true,
    // keeps its bare name.
    EXPECT_EQ(Scene::ClipName(engine::EnumKey(UnderwaterTreasuresAudioEnum::Tap_6), false),
              "UnderwaterTreasures_Tap_6");
    EXPECT_EQ(Scene::ClipName(engine::EnumKey(UnderwaterTreasuresAudioEnum::Hooray_find_treasures), true),
              "Hooray_find_treasures");
}

}  // namespace
}  // namespace games::underwater_treasures
