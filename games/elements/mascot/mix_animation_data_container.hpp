#pragma once
// Remembers, on a skeleton's object, the composite pose that last started there, so that the next
// composite knows what it blends from, whichever scenario object plays it.

#include "engine/scene/component.hpp"

#include <string>

namespace games::mascot {

class MixAnimationDataContainer final : public engine::Component {
public:
    std::string CurrentAnimation;
};

}  // namespace games::mascot
