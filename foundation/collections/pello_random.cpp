/*
 * Keeps a call counter and an optional clock in one static state and turns them into seeds for
 * short-lived generators. The PelloRandom draws go through CreateRandom, so each one shifts the
 * seeds of those after it. RandomSeeds uses the engine's shared generator instead and leaves the
 * counter alone.
 */
#include "foundation/collections/pello_random.hpp"

#include "engine/core/random.hpp"
#include "engine/runtime/runtime.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <stdexcept>

namespace foundation {
namespace {

struct RandomState {
    int32_t seedCounter = 0;
    engine::Ref<engine::Clock> clock;
};
RandomState& State() {
    static RandomState state;
    return state;
}

int32_t CurrentMillisecond() {
    auto& state = State();
    const engine::Clock* clock = state.clock.Raw();
    if (!clock && engine::Runtime::Exists()) clock = &engine::Runtime::Current().GetClock();
    // Made at most once, and only when neither a set clock nor a running engine is there.
    static engine::Ref<engine::Clock> system;
    if (!clock) {
        if (!system) system = engine::New<engine::SystemClock>();
        clock = system.Raw();
    }
    auto sinceEpoch = clock->LocalNow().time_since_epoch();
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
    // The remainder keeps its sign for times before 1970: -250 becomes 750.
    return static_cast<int32_t>(millis < 0 ? millis + 1000 : millis);
}

double RealDraw() {
    auto generator = PelloRandom::CreateRandom();
    return std::generate_canonical<double, 53>(generator);
}

}  // namespace

uint32_t RandomSeeds::Next() { return static_cast<uint32_t>(engine::Random::Shared().NextU64()); }

void RandomSeeds::Seed(uint64_t seed) { engine::Random::SeedShared(seed); }

PelloRandom::Generator PelloRandom::CreateRandom() {
    auto& state = State();
    // Adding as unsigned lets the counter wrap, where signed overflow would be undefined.
    state.seedCounter = static_cast<int32_t>(static_cast<uint32_t>(state.seedCounter) + 1u);
    // Counter 5 at millisecond 998 gives 1003; the next draw in that millisecond gets 1004.
    int32_t seed =
        static_cast<int32_t>(static_cast<uint32_t>(state.seedCounter) + static_cast<uint32_t>(CurrentMillisecond()));
    return Generator(static_cast<uint32_t>(seed));
}

int32_t PelloRandom::Range(int32_t min, int32_t max) {
    if (min > max) throw std::out_of_range(fmt::format("the minimum {} is above the maximum {}", min, max));
    // Created before the equal-bounds return, so such a call advances the counter too.
    auto generator = CreateRandom();
    if (min == max) return min;
    return std::uniform_int_distribution<int32_t>(min, max - 1)(generator);
}

int32_t PelloRandom::RangeWithExclude(int32_t min, int32_t max, const std::vector<int32_t>& exclude) {
    if (exclude.empty()) throw std::invalid_argument("Exclude list is empty or null");
    auto excluded = [&](int32_t v) { return std::find(exclude.begin(), exclude.end(), v) != exclude.end(); };
    // Looks for one allowed value first, since the drawing loop below would otherwise never end.
    // Equal bounds stand for the single value `min`, as in Range. Reversed bounds pass both checks
    // and make Range throw.
    bool anyLeft = min == max ? !excluded(min) : false;
    for (int64_t v = min; !anyLeft && v < max; ++v) anyLeft = !excluded(static_cast<int32_t>(v));
    if (min <= max && !anyLeft)
        throw std::invalid_argument(fmt::format("every value of [{}, {}) is excluded", min, max));
    for (;;) {
        int32_t v = Range(min, max);
        if (!excluded(v)) return v;
    }
}

float PelloRandom::Range(float minimum, float maximum) {
    float r = static_cast<float>(RealDraw());
    return (maximum - minimum) * r + minimum;
}

float PelloRandom::Range01() { return static_cast<float>(RealDraw()); }

void PelloRandom::SetClock(engine::Ref<engine::Clock> clock) { State().clock = std::move(clock); }

void PelloRandom::Reset() {
    State().seedCounter = 0;
    State().clock.Reset();
}

}  // namespace foundation
