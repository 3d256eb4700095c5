/*
 * Holds one generator, built on first use from a fixed seed, so runs that never reseed start
 * alike.
 */
#include "engine/core/random.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace engine {

namespace {
constexpr uint64_t DefaultSeed = 20261228;
}

Random& Random::Shared() {
    static Random shared(DefaultSeed);
    return shared;
}

// Assigns in place, so references already taken from Shared follow the new sequence.
void Random::SeedShared(uint64_t seed) { Shared() = Random(seed); }

int Random::Range(int low, int high) {
    if (high <= low) throw std::invalid_argument(fmt::format("empty random range [{}, {})", low, high));
    // The distribution includes both ends, hence high - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(low, high - 1)(_engine);
}

}  // namespace engine
