// The harvest's rules: the crops' draw, the crops a part asks for, the order in which the field's
// parts are laid and taken away, the walking speeds and the lookups of the data.

#include "games/harvest/crop_plan.hpp"
#include "games/harvest/harvest_data.hpp"
#include "games/harvest/item_type_generator.hpp"
#include "games/harvest/part_cycle.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace games::harvest {
namespace {

// Records the candidates' count of every draw and picks the index it is told to.
struct ScriptedPick {
    std::vector<int> counts;
    int index = 0;
    ItemTypeGenerator::Pick Get() {
        return [this](int count) {
            counts.push_back(count);
            return std::min(index, count - 1);
        };
    }
};

template <class F>
std::string ErrorOf(F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

TEST(HarvestItemTypeGenerator, DrawsSingleCropsOfTheSetButNeverTheLastDrawnAgain) {
    ItemTypeGenerator generator;
    std::map<ItemType, int> seen;
    ItemType last = ItemType::None;
    for (int i = 0; i < 400; ++i) {
        const ItemType type = generator.GetRandomItemType(ItemType::TreeFruits);
        EXPECT_TRUE(Contains(ItemType::TreeFruits, type));
        EXPECT_NE(type, last);
        last = type;
        ++seen[type];
    }
    EXPECT_EQ(seen.size(), 5u);  // Orange, Apple, Cherry, Pear, Plum

    ItemTypeGenerator single;
    EXPECT_EQ(single.GetRandomItemType(ItemType::Corn), ItemType::Corn);
    const auto error = ErrorOf([&] { single.GetRandomItemType(ItemType::Corn); });
    EXPECT_NE(error.find("availableTypes"), std::string::npos) << error;
    EXPECT_NE(error.find("No valid item types found in the provided flag: 2048."), std::string::npos) << error;
    EXPECT_EQ(single.PreviousType(), ItemType::Corn);  // a failed draw changes nothing
    EXPECT_NE(ErrorOf([&] { single.GetRandomItemType(ItemType::None); }), "no error");
}

TEST(HarvestItemTypeGenerator, TheAskedCropHasTwoChancesWhereverItMayGrowExceptRightAfterItself) {
    ScriptedPick pick;
    pick.index = 99;  // the last candidate
    ItemTypeGenerator generator(pick.Get());
    const ItemType asked = generator.GetRandomItemType(ItemType::Apple | ItemType::Pear | ItemType::Plum);
    EXPECT_EQ(asked, ItemType::Plum);
    generator.SetCollectableType(asked);
    // Right after the level's crop was drawn, it is the previous type: the two others only.
    EXPECT_EQ(generator.GetRandomItemType(ItemType::TreeFruits & ~ItemType::Orange & ~ItemType::Cherry),
              ItemType::Pear);
    EXPECT_EQ(pick.counts.back(), 2);
    // Then it is appended once more, as the last candidate.
    EXPECT_EQ(generator.GetRandomItemType(ItemType::Apple | ItemType::Pear | ItemType::Plum), ItemType::Plum);
    EXPECT_EQ(pick.counts.back(), 3);  // Apple, Plum and Plum again
    // Where it may not grow it is not added.
    generator.GetRandomItemType(ItemType::Vegetables);
    EXPECT_EQ(pick.counts.back(), 7);
    generator.Reset();
    EXPECT_EQ(generator.CollectableType(), ItemType::None);
    EXPECT_EQ(generator.GetRandomItemType(ItemType::Apple | ItemType::Plum), ItemType::Plum);
}

TEST(HarvestCropPlan, APartLaidWithTheAskedCropGrowsItOnceAtTheLastPointThatAllowsIt) {
    const std::vector<CropGroup> groups = {
        {{4, 1}, ItemType::Apple | ItemType::Pear},
        {{2, 3}, ItemType::TreeFruits},
        {{3}, ItemType::Vegetables},
    };
    const auto requests = PlanCrops(groups, ItemType::Apple);
    // Left to right; the points at x 3 keep their group order.
    const std::vector<std::pair<int, int>> order = {{0, 1}, {1, 0}, {1, 1}, {2, 0}, {0, 0}};
    ASSERT_EQ(requests.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(requests[i].Group, order[i].first) << i;
        EXPECT_EQ(requests[i].Point, order[i].second) << i;
    }
    int apples = 0;
    for (const auto& request : requests) {
        const bool target = request.Group == 1 && request.Point == 1;
        EXPECT_EQ(request.Types == ItemType::Apple, target);
        if (!target) EXPECT_FALSE(Contains(request.Types, ItemType::Apple));
        apples += Contains(request.Types, ItemType::Apple) ? 1 : 0;
    }
    EXPECT_EQ(apples, 1);

    // No group allows it: none asks for it.
    for (const auto& request : PlanCrops(groups, ItemType::Watermelon))
        EXPECT_FALSE(Contains(request.Types, ItemType::Watermelon));
    // Without an asked crop every point keeps its group's crops, and an empty group is no fault.
    const auto free = PlanCrops({{{}, ItemType::Fruits}, {{1}, ItemType::Corn}}, ItemType::None);
    ASSERT_EQ(free.size(), 1u);
    EXPECT_EQ(free[0].Types, ItemType::Corn);
    EXPECT_EQ(ErrorOf([] { PlanCrops({{{}, ItemType::Fruits}}, ItemType::Apple); }),
              "CollectablePoints cannot be null or empty in EnvironmentPart.");
}

// Lays parts as a level does: the first two, then one per exit trigger, taking the oldest away.
struct Walk {
    PartCycle<int> cycle;
    int serial = 0;
    std::vector<int> removed;
    explicit Walk(int templates) : cycle(templates) {
        Lay();
        Lay();
    }
    bool Lay() {
        auto next = cycle.NextIndex();
        if (!next) return false;
        cycle.Lay(*next, serial++);
        return true;
    }
    void Exit() {
        Lay();
        if (auto oldest = cycle.TakeOldestAfterExit()) removed.push_back(oldest->Value);
    }
    std::vector<int> Indices() const {
        std::vector<int> indices;
        for (const auto& laid : cycle.LaidParts()) indices.push_back(laid.Index);
        return indices;
    }
};

TEST(HarvestPartCycle, AnExitTriggerTakesAwayTheOldestPartForCyclesOfAnyLength) {
    for (int templates : {2, 3, 4}) {
        SCOPED_TRACE(templates);
        Walk walk(templates);
        for (int i = 0; i < 6; ++i) walk.Exit();
        // The part just laid and the one before it stay; every older one went, oldest first.
        EXPECT_EQ(walk.removed, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        ASSERT_EQ(walk.cycle.LaidParts().size(), 2u);
        EXPECT_EQ(walk.cycle.LaidParts().back().Value, 7);
        EXPECT_EQ(walk.cycle.CurrentIndex(), 7 % templates);
    }
}

TEST(HarvestPartCycle, TheFinalPartEndsTheCycleAndNothingIsLaidOrTakenAfterIt) {
    struct Case {
        int templates;
        int exitsBeforeUnlock;
        std::vector<int> laidAfter;  // the templates laid by the exits that follow, the final one last
    } cases[] = {
        {2, 0, {2}},     // unlocked on template 1: the very next trigger lays the final part
        {2, 1, {1, 2}},  // unlocked on template 0: one more regular part first
        {3, 0, {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templates * 10 + c.exitsBeforeUnlock);
        Walk walk(c.templates);
        for (int i = 0; i < c.exitsBeforeUnlock; ++i) walk.Exit();
        walk.cycle.UnlockFinalPart();
        std::vector<int> laid;
        while (!walk.cycle.IsFinalPartLaid()) {
            walk.Exit();
            laid.push_back(walk.cycle.CurrentIndex());
        }
        EXPECT_EQ(laid, c.laidAfter);
        const auto removed = walk.removed.size();
        const auto parts = walk.cycle.LaidParts().size();
        walk.Exit();
        walk.Exit();
        EXPECT_EQ(walk.removed.size(), removed);
        EXPECT_EQ(walk.cycle.LaidParts().size(), parts);

        const auto all = walk.cycle.TakeAll();
        EXPECT_EQ(all.size(), parts);
        EXPECT_EQ(all.back().Index, c.templates);
        EXPECT_FALSE(walk.cycle.IsFinalPartUnlocked());
        EXPECT_EQ(walk.cycle.NextIndex(), 0);
    }
    EXPECT_EQ(ErrorOf([] { PartCycle<int> one(1); }), "EnvironmentBehaviour requires at least two environment parts.");
}

SpeedStorage Speeds() {
    SpeedStorage speeds;
    speeds.DefaultSpeed = 2;
    speeds.SpeedFactors = {{SpeedType::Slow, 1},
                           {SpeedType::Default, 1.5f},
                           {SpeedType::Fast, 2},
                           {SpeedType::SuperFast, 5},
                           {SpeedType::Fast, 9}};
    return speeds;
}

TEST(HarvestSpeed, RightTapsStepTheSpeedBetweenSlowAndFastAndTheEndRunsSuperFast) {
    const auto speeds = Speeds();
    SpeedController speed(speeds);
    EXPECT_EQ(speed.Type(), SpeedType::Slow);
    EXPECT_FLOAT_EQ(speed.Speed(), 2);
    speed.ChangeSpeed(-1);
    EXPECT_EQ(speed.Type(), SpeedType::Slow);
    for (int i = 0; i < 5; ++i) speed.ChangeSpeed(+1);
    EXPECT_EQ(speed.Type(), SpeedType::Fast);
    EXPECT_FLOAT_EQ(speed.Speed(), 4);  // the first record of a type is the one used
    speed.ChangeSpeed(SpeedType::SuperFast);
    EXPECT_FLOAT_EQ(speed.Speed(), 10);
    speed.LimitSpeedType();
    EXPECT_EQ(speed.Type(), SpeedType::Fast);
    EXPECT_FLOAT_EQ(speed.Speed(), 10);  // the speed is not updated by the clamp
    speed.ChangeSpeed(+1);
    EXPECT_EQ(speed.Type(), SpeedType::Fast);
    speed.Reset();
    EXPECT_EQ(speed.Type(), SpeedType::Slow);
    EXPECT_EQ(ErrorOf([&] { speed.ChangeSpeed(SpeedType::None); }), "Speed factor not found for type: None");
    EXPECT_EQ(ErrorOf([] { SpeedController(SpeedStorage{}); }),
              "Speed factors are null or empty in SpeedStorage. Please check the configuration.");
}

TEST(HarvestData, LookupsTakeTheFirstExactMatchAndNameWhatIsMissing) {
    LevelsDataStorage levels;
    EXPECT_EQ(ErrorOf([&] { levels.GetLevelData("a"); }),
              "Levels data is null or empty in LevelDataStorage. Please check the configuration.");
    levels.LevelsData = {{"Garden_1", EnvironmentType::Garden, ItemType::TreeFruits},
                         {"Garden_1", EnvironmentType::Field, ItemType::Corn}};
    EXPECT_EQ(levels.GetLevelData("Garden_1").Environment, EnvironmentType::Garden);
    EXPECT_EQ(ErrorOf([&] { levels.GetLevelData("garden_1"); }),
              "Level data with ID garden_1 not found in LevelDataStorage. Please check the configuration.");

    ItemStorage items;
    EXPECT_EQ(ErrorOf([&] { items.GetItemData(ItemType::Apple); }), "Item data not found for type: Apple");
    items.ItemsData.resize(2);
    items.ItemsData[0].Type = items.ItemsData[1].Type = ItemType::Apple;
    items.ItemsData[1].Meal = MealType::Salad;
    EXPECT_EQ(items.GetItemData(ItemType::Apple).Meal, MealType::None);

    MealStorage meals;
    EXPECT_EQ(ErrorOf([&] { meals.GetMealData(MealType::Salad); }),
              "Meal data is null or empty in MealStorage. Please check the configuration.");
    meals.Meals.resize(1);
    meals.Meals[0].Meal = MealType::RedJuice;
    EXPECT_EQ(ErrorOf([&] { meals.GetMealData(MealType::Salad); }), "Meal data for type Salad not found.");
}

TEST(HarvestData, CropsMealsAndTheBasketFollowTheirTables) {
    EXPECT_TRUE(IsFruit(ItemType::Raspberry));
    EXPECT_TRUE(IsFruit(ItemType::Plum));
    EXPECT_FALSE(IsFruit(ItemType::Tomato));
    EXPECT_FALSE(IsFruit(ItemType::Apple | ItemType::Corn));
    EXPECT_EQ(HarvestLevelId(EnvironmentType::Garden, ItemType::Apple), "Garden_Apple");

    EXPECT_TRUE(ServedAsJuice(MealType::VioletJuice));
    EXPECT_FALSE(ServedAsJuice(MealType::GrilledVegetables));
    EXPECT_NE(ErrorOf([] { ServedAsJuice(MealType::None); }).find("mealType"), std::string::npos);
    EXPECT_EQ(JuiceSkin(MealType::YellowJuice), "orange");
    EXPECT_EQ(ErrorOf([] { JuiceSkin(MealType::Salad); }), "Unsupported MealType for JuiceMealView: Salad");

    // Seven portions appear from the last child down; a short fill shows nothing for the first crops.
    EXPECT_EQ(BasketPortionIndex(0, 7, 7), 6);
    EXPECT_EQ(BasketPortionIndex(6, 7, 7), 0);
    EXPECT_EQ(BasketPortionIndex(7, 7, 7), -1);
    EXPECT_EQ(BasketPortionIndex(0, 7, 5), -1);
    EXPECT_EQ(BasketPortionIndex(2, 7, 5), 4);
}

}  // namespace
}  // namespace games::harvest
