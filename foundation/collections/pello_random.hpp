#pragma once
// Random numbers for game logic. Every draw seeds a new generator from a call counter plus the
// millisecond of the engine clock's local time and takes its first value, so a stepped clock gives
// the same draws in every run.
//
// RandomSeeds is the other source: seeds for generators that the platform would seed by itself
// (shuffles, random orderings), drawn from the engine's shared generator, so that the driver's seed
// replays them too.

#include "engine/core/clock.hpp"

#include <cstdint>
#include <random>
#include <vector>

namespace foundation {

class RandomSeeds final {
public:
    static uint32_t Next();
    // Reseeds the engine's shared generator.
    static void Seed(uint64_t seed);
};

class PelloRandom final {
public:
    using Generator = std::mt19937;

    // Seeded with the counter, increased first, plus the current millisecond (32-bit arithmetic).
    static Generator CreateRandom();

    static int32_t Range(int32_t max) { return Range(0, max); }
    // `min` inclusive, `max` exclusive; equal bounds give `min`. Throws std::out_of_range when
    // `min` exceeds `max`.
    static int32_t Range(int32_t min, int32_t max);
    // A value of [min, max) not in `exclude`; throws std::invalid_argument for an empty `exclude`
    // ("Exclude list is empty or null") and when every value of the range is excluded.
    static int32_t RangeWithExclude(int32_t min, int32_t max, const std::vector<int32_t>& exclude);
    // (maximum - minimum) * r + minimum in single precision; r may round up to 1.
    static float Range(float minimum, float maximum);
    static float Range01();
    static bool Bool() { return Range01() > 0.5f; }

    // The clock whose local time seeds the draws; until set, the running engine's (or the system's).
    static void SetClock(engine::Ref<engine::Clock> clock);
    static void Reset();
};

}  // namespace foundation
