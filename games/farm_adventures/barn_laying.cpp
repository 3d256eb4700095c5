/*
 * Measures laying pauses in whole seconds of scheduler time and picks an egg's colour.
 */
#include "games/farm_adventures/barn_laying.hpp"

#include "engine/tasks/scheduler.hpp"

#include <cmath>
#include <limits>

namespace games::farm_adventures {

namespace {

double BarnGameTime() { return engine::Scheduler::Current().Time().time; }

}  // namespace

int64_t ChickenLaying::WholeSecondsSinceLastEgg() const {
    if (!_lastEggTime) return std::numeric_limits<int32_t>::max();
    // Fractions are cut off: after 2.9 seconds this returns 2, so an interval of 2.5 is ready only
    // at 3 seconds.
    return static_cast<int64_t>(std::trunc(BarnGameTime() - *_lastEggTime));
}

void ChickenLaying::SetEggSpawnTime() { _lastEggTime = BarnGameTime(); }

const FarmColorHolder* ChooseEggColor(bool isLastChicken, bool lastEggWasRight, bool tutorialShown,
                                      const FarmColorHolder* rightColor,
                                      foundation::RandomList<const FarmColorHolder*>& colors) {
    // The last chicken's forced colour takes nothing from the dealer.
    const FarmColorHolder* color = isLastChicken && !lastEggWasRight ? rightColor : colors.Get();
    return tutorialShown ? rightColor : color;
}

}  // namespace games::farm_adventures
