#pragma once
// The barn's laying rules: when a chicken may lay again, and which colour its egg has. Both run on
// the game's own time, which stands still while the game is paused and is never set back, so that
// a change of the device's clock neither stops the chickens nor makes them lay at once.

#include "foundation/collections/random_list.hpp"

#include <cstdint>
#include <optional>

namespace games::farm_adventures {

struct FarmColorHolder;

// The laying times of one chicken; they outlive the levels.
class ChickenLaying final {
public:
    // Whole seconds of game time since the chicken's last egg; a chicken that never laid has laid
    // very long ago.
    int64_t WholeSecondsSinceLastEgg() const;
    // Whether at least `interval` whole seconds have passed since the last egg.
    bool IsReady(float interval) const { return !(interval > static_cast<float>(WholeSecondsSinceLastEgg())); }
    // The chicken has laid now.
    void SetEggSpawnTime();

private:
    std::optional<double> _lastEggTime;
};

// The colour a chicken lays. The last chicken of a pass lays the bucket's colour when the egg
// laid before was of another; the others take the next colour of the level's dealer. While the
// first egg of the game still has to show the hint, every egg is of the bucket's colour (the
// dealer still deals, as for any egg).
const FarmColorHolder* ChooseEggColor(bool isLastChicken, bool lastEggWasRight, bool tutorialShown,
                                      const FarmColorHolder* rightColor,
                                      foundation::RandomList<const FarmColorHolder*>& colors);

}  // namespace games::farm_adventures
