#pragma once
// Seeded randomness. Everything random in the app draws from a Random; new generators take their
// seed from the shared one, so that one seed (the driver's --seed) replays a whole run.

#include <cstdint>
#include <random>

namespace engine {

class Random final {
public:
    explicit Random(uint64_t seed) : _engine(seed) {}

    // The process-wide generator; reseeding it restarts every sequence derived from it.
    static Random& Shared();
    static void SeedShared(uint64_t seed);
    // A generator of its own, seeded from the shared one.
    static Random Derived() { return Random(Shared().NextU64()); }

    uint64_t NextU64() { return _engine(); }
    // In [0, 1).
    float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(_engine); }
    // In [low, high).
    float Range(float low, float high) { return low + (high - low) * Value(); }
    // In [low, high), a whole number; throws when the range is empty.
    int Range(int low, int high);
    bool Chance(float probability) { return Value() < probability; }

private:
    std::mt19937_64 _engine;
};

}  // namespace engine
