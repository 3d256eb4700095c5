#pragma once
// A test on one integer counter, as display conditions and reward prices write it. Every part that
// is absent passes; a count state with nothing set accepts every counter.

#include "engine/data/field_table.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core::conditions {

// Bounds included.
struct RangeInt {
    int32_t Min = 0;
    int32_t Max = 0;

    RangeInt() = default;
    // Throws std::invalid_argument when max is below min.
    RangeInt(int32_t min, int32_t max);
    // Throws as the constructor does; for ranges read field by field.
    void Validate() const;
    static void Fields(engine::FieldTable<RangeInt>& t) {
        t.Add("Min", &RangeInt::Min).Required();
        t.Add("Max", &RangeInt::Max).Required();
    }
};

class CountState {
public:
    std::vector<int32_t> IncludeCounts;
    std::vector<int32_t> ExcludeCounts;
    std::optional<RangeInt> IncludeRange;
    std::optional<RangeInt> ExcludeRange;
    std::optional<int32_t> Count;
    // For counters of both kinds: true reads the lifetime count, false this session's.
    bool Historically = false;

    virtual ~CountState() = default;

    bool IsAnyCountStateValueExist() const;
    bool IsCountStateFit(int32_t counter) const;
    static bool IsNumberInRange(const RangeInt& range, int32_t number);
    // Throws for a range whose max is below its min.
    void Validate() const;

    static void Fields(engine::FieldTable<CountState>& t) {
        t.Add("IncludeCounts", &CountState::IncludeCounts);
        t.Add("ExcludeCounts", &CountState::ExcludeCounts);
        t.Add("IncludeRange", &CountState::IncludeRange);
        t.Add("ExcludeRange", &CountState::ExcludeRange);
        t.Add("Count", &CountState::Count);
        t.Add("Historically", &CountState::Historically);
    }
};

// A count state on the counter named Key in the counter register.
class KeyCountState : public CountState {
public:
    std::string Key;
    static void Fields(engine::FieldTable<KeyCountState>& t) {
        t.Inherit<CountState>();
        t.Add("Key", &KeyCountState::Key);
    }
};

}  // namespace core::conditions
