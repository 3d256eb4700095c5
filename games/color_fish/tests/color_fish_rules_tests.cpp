// The colour fish game's rules without a scene: the distractor colours, the skins, the units'
// sizes, the colour table and its stored place, the swim points and the level's unit ids.

#include "engine/scene/scene_object.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "foundation/storage/testing/scratch_preferences.hpp"
#include "games/color_fish/color_fish_data.hpp"
#include "games/color_fish/color_fish_swarm.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace games::color_fish {
namespace {

using C = GameUnitColor;

// The vectors are compared whole, so the order in which the colours come back counts as much as
// which colours they are. Nearness is not mutual: a Red level leaves Violet out, yet a Violet
// level lists Red, so each row has to be checked by itself.
TEST(ColorFishRulesTest, DistractorsNeverTakeTheLevelsColourNorOnesTooNearIt) {
    const std::vector<std::pair<C, std::vector<C>>> table = {
        {C::Blue, {C::Red, C::Orange, C::Yellow, C::Green, C::Pink}},
        {C::Red, {C::Blue, C::Yellow, C::Green}},
        {C::Orange, {C::Blue, C::Green, C::Violet}},
        {C::Yellow, {C::Blue, C::Red, C::Green, C::Pink, C::Violet}},
        {C::Green, {C::Blue, C::Red, C::Orange, C::Yellow, C::Pink, C::Violet}},
        {C::Pink, {C::Blue, C::Yellow, C::Green}},
        {C::Violet, {C::Red, C::Orange, C::Yellow, C::Green}},
    };
    for (const auto& [level, distractors] : table)
        EXPECT_EQ(GetAvailableUnitColors(level), distractors) << engine::EnumName(level);
}

TEST(ColorFishRulesTest, SkinsAreTheColoursInLowerCaseAndVioletIsPurple) {
    EXPECT_EQ(SkinName(C::Blue), "blue");
    EXPECT_EQ(SkinName(C::Yellow), "yellow");
    EXPECT_EQ(SkinName(C::Violet), "purple");
    // None is accepted and gives empty text rather than an error.
    EXPECT_EQ(SkinName(C::None), "");
}

TEST(ColorFishRulesTest, EachKindOfUnitHasItsSizeAndSpeedAndTheCastleNone) {
    auto fish = FishSettings::Of(GameUnitType::Fish);
    auto octopus = FishSettings::Of(GameUnitType::Octopus);
    auto puffer = FishSettings::Of(GameUnitType::PufferFish);
    // An assertion, not an expectation, because the lines below dereference all three results.
    ASSERT_TRUE(fish && octopus && puffer);
    EXPECT_EQ(fish->ColliderSize, glm::vec3(4, 4, 0));
    EXPECT_FLOAT_EQ(octopus->SpeedModificator, 0.1f);
    EXPECT_EQ(octopus->ColliderOffset, glm::vec3(0, 3, 0));
    EXPECT_EQ(puffer->ColliderSize, glm::vec3(1.5f, 1.5f, 0));
    // A kind without settings gives an empty result, so a caller has to test it before reading a
    // size or speed.
    EXPECT_FALSE(FishSettings::Of(GameUnitType::Castle));
}

TEST(ColorFishRulesTest, UnitIdsStartAtOneInEveryLevel) {
    // The second pass shows that the count belongs to the settings object: a counter shared
    // between levels would give 3 and 4 there.
    for (int level = 0; level < 2; ++level) {
        MiniGameSettings settings(3, C::Red, {}, ColorsAudioEnum::Red, nullptr, GameUnitType::Fish, 0, {}, {}, {},
                                  glm::vec4(1), C::None, "Word_red");
        // Despite its name the call is not a plain read: it hands out the id and moves on, so two
        // calls give 1 and then 2.
        EXPECT_EQ(settings.GetCurrentFreeId(), 1);
        EXPECT_EQ(settings.GetCurrentFreeId(), 2);
        EXPECT_FALSE(settings.InputEnabled);
        settings.UpdateSettings(0.25f);
        EXPECT_FLOAT_EQ(settings.MiniGameDuration, 0.25f);
    }
}

// Tables made within one test share their place through the preferences, not through the table
// object, so a second table goes on where the first one stopped. The fixture is built anew for
// each test and holds the scratch preferences while that test runs.
class ColorTableTest : public ::testing::Test {
protected:
    static AvailableColors Table(std::vector<C> colors) {
        std::vector<ColorHolder> holders;
        for (auto color : colors) holders.push_back(ColorHolder{SkinName(color), color});
        AvailableColors table;
        table.SetColors(std::move(holders));
        return table;
    }
    foundation::testing::ScratchPreferences preferences{"color_fish_rules_tests"};
};

TEST_F(ColorTableTest, AFreshInstallStartsWithTheFirstColourAndTheLastWrapsToIt) {
    auto table = Table({C::Blue, C::Red, C::Green});
    EXPECT_EQ(table.GetColorHolder().UnitColor, C::Blue);
    table.SelectNextColor();
    table.SelectNextColor();
    EXPECT_EQ(table.GetColorHolder().UnitColor, C::Green);
    // With three colours the index goes 0, 1, 2 and then back to 0, from Green to Blue.
    table.SelectNextColor();
    EXPECT_EQ(table.GetColorHolder().UnitColor, C::Blue);
    // The place is kept across runs.
    table.SelectNextColor();
    EXPECT_EQ(Table({C::Blue, C::Red, C::Green}).GetColorHolder().UnitColor, C::Red);
    // The stored index is 1 here, past the end of a table of one colour, and stepping on still has
    // to land on Pink.
    auto single = Table({C::Pink});
    single.SelectNextColor();
    EXPECT_EQ(single.GetColorHolder().UnitColor, C::Pink);
}

// A table shortened since the index was stored, or a damaged value, gives the first colour
// instead of failing every launch.
TEST_F(ColorTableTest, AStoredIndexTheTableDoesNotReachGivesTheFirstColour) {
    // The valid indexes are 0 to 2: 3 is the first one past the end, 99 is far past it and -1 lies
    // below it.
    for (int stored : {3, 99, -1}) {
        foundation::PlayerPrefs::Store().SetInt(AvailableColors::IndexKey, stored);
        auto table = Table({C::Blue, C::Red, C::Green});
        EXPECT_EQ(table.GetColorHolder().UnitColor, C::Blue) << stored;
        // The step has to count from the colour shown, not from the stored number. The case of -1
        // proves it: -1 plus one would be 0, Blue again, while 3 and 99 reach Red either way, as 4
        // and 100 both leave 1 when divided by 3.
        table.SelectNextColor();
        EXPECT_EQ(table.GetColorHolder().UnitColor, C::Red) << stored;
    }
    // An empty table has no first colour to fall back on, so asking for one throws.
    EXPECT_THROW(Table({}).GetColorHolder(), std::logic_error);
}

TEST(SwarmPointsGridTest, PointsAreDrawnAmongTheFreeOnesOfTheAskedKindAndHeldWhenAsked) {
    SwarmPointsGrid grid;
    for (auto type : {SwarmPointType::OnScreen, SwarmPointType::OnScreen, SwarmPointType::OutOfScreen})
        grid.Points.push_back(std::make_shared<SwarmPoint>(SwarmPoint{glm::vec3(0), type, true}));
    auto looked = grid.GetEmptyPoint(false);
    ASSERT_TRUE(looked);
    EXPECT_TRUE(looked->IsEmpty) << "a look does not hold the point";
    auto first = grid.GetEmptyPoint(true);
    auto second = grid.GetEmptyPoint(true);
    ASSERT_TRUE(first && second);
    // The pointers are compared, so this tells two points apart even though their position and
    // type are equal.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->PointType, SwarmPointType::OnScreen);
    // The point off the screen is still free at this moment, but it does not stand in for one on
    // the screen.
    EXPECT_FALSE(grid.GetEmptyPoint(true)) << "every point on the screen is held";
    auto out = grid.GetEmptyPointOutOfScreen(true);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->PointType, SwarmPointType::OutOfScreen);
    // Even a look without holding finds nothing once the single point of that kind is held.
    EXPECT_FALSE(grid.GetEmptyPointOutOfScreen(false));
    // The result shares the grid's own point, so setting its flag gives it back. It is then the
    // one free point on the screen, which makes the next draw certain.
    first->IsEmpty = true;
    EXPECT_EQ(grid.GetEmptyPoint(false), first);
}

}  // namespace
}  // namespace games::color_fish
