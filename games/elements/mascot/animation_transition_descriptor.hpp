#pragma once
// A change from one composite pose to another: the key of the mix-time table.

#include <compare>
#include <string>

namespace games::mascot {

struct AnimationTransitionDescriptor {
    AnimationTransitionDescriptor(std::string current, std::string next)
        : Current(std::move(current)), Next(std::move(next)) {}

    std::string Current;
    std::string Next;

    friend auto operator<=>(const AnimationTransitionDescriptor&, const AnimationTransitionDescriptor&) = default;
};

}  // namespace games::mascot
