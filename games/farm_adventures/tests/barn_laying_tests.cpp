// The barn's laying rules: a chicken's pause counted in whole seconds of game time, and the colour
// of the egg it lays.

#include "games/farm_adventures/barn_laying.hpp"
#include "games/farm_adventures/farm_adventures_data.hpp"

#include "engine/tasks/scheduler.hpp"

#include <gtest/gtest.h>

namespace games::farm_adventures {
namespace {

void SetGameTime(engine::Scheduler& scheduler, double seconds) {
    engine::FrameTime time = scheduler.Time();
    time.time = seconds;
    time.unscaledTime = seconds;
    scheduler.SetTime(time);
}

TEST(BarnLaying, AChickenLaysAgainAfterItsIntervalInWholeSecondsOfGameTime) {
    engine::Scheduler scheduler;
    SetGameTime(scheduler, 100);
    ChickenLaying chicken;
    EXPECT_TRUE(chicken.IsReady(1e6f)) << "a chicken that never laid";
    chicken.SetEggSpawnTime();
    // The game's clock runs on by itself here, with no wall-clock time passing at all.
    struct Case {
        double now;
        float interval;
        bool ready;
    } cases[] = {
        {100, 0, true}, {100.5, 1, false}, {101.99, 2, false}, {102, 2, true}, {102.7, 2.5f, false}, {103, 2.5f, true},
    };
    for (const auto& c : cases) {
        SetGameTime(scheduler, c.now);
        EXPECT_EQ(chicken.IsReady(c.interval), c.ready) << "at " << c.now << " with " << c.interval;
    }
}

TEST(BarnLaying, TheLastChickenMakesUpForAWrongEggAndTheFirstEggOfTheGameIsRight) {
    FarmColorsConfig config;
    config.ColorHolders.resize(2);
    const FarmColorHolder* right = &config.ColorHolders[0];
    const FarmColorHolder* wrong = &config.ColorHolders[1];
    struct Case {
        bool last, lastWasRight, tutorial;
        const FarmColorHolder* laid;
    } cases[] = {
        {true, false, false, right}, {true, true, false, wrong}, {false, false, false, wrong},
        {false, false, true, right}, {true, true, true, right},
    };
    for (const auto& c : cases) {
        foundation::RandomList<const FarmColorHolder*> dealer({wrong});
        EXPECT_EQ(ChooseEggColor(c.last, c.lastWasRight, c.tutorial, right, dealer), c.laid)
            << c.last << c.lastWasRight << c.tutorial;
    }
}

}  // namespace
}  // namespace games::farm_adventures
