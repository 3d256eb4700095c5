/*
 * Tests one integer against several optional limits, all of which must hold, and checks that
 * ranges are not backward.
 */
#include "core/conditions/count_state.hpp"

#include <algorithm>
#include <stdexcept>

namespace core::conditions {

RangeInt::RangeInt(int32_t min, int32_t max) : Min(min), Max(max) { Validate(); }

void RangeInt::Validate() const {
    // Equal bounds are allowed and make a range of one number.
    if (Max < Min) throw std::invalid_argument("max can`t be less then min");
}

bool CountState::IsAnyCountStateValueExist() const {
    // Historically is left out because it selects which counter is read and puts no limit on it.
    return !ExcludeCounts.empty() || !IncludeCounts.empty() || IncludeRange || ExcludeRange || Count;
}

bool CountState::IsNumberInRange(const RangeInt& range, int32_t number) {
    return range.Min <= number && number <= range.Max;
}

bool CountState::IsCountStateFit(int32_t counter) const {
    auto contains = [&](const std::vector<int32_t>& list) {
        return std::find(list.begin(), list.end(), counter) != list.end();
    };
    // An empty list means no test, not a test that nothing can meet.
    if (!IncludeCounts.empty() && !contains(IncludeCounts)) return false;
    if (!ExcludeCounts.empty() && contains(ExcludeCounts)) return false;
    if (IncludeRange && !IsNumberInRange(*IncludeRange, counter)) return false;
    if (ExcludeRange && IsNumberInRange(*ExcludeRange, counter)) return false;
    // Reached only when the other parts passed: with IncludeRange 2 to 5 and Count 3, a counter of
    // 4 is refused here.
    if (Count) return counter == *Count;
    return true;
}

void CountState::Validate() const {
    if (IncludeRange) IncludeRange->Validate();
    if (ExcludeRange) ExcludeRange->Validate();
}

}  // namespace core::conditions
