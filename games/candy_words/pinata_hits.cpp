/*
 * Counts taps and derives the wear of the piñata from that count alone.
 */
#include "games/candy_words/pinata_hits.hpp"

namespace games::candy_words {

// A refused tap leaves the last time alone: after a hit at 1.0, a tap at 1.1 is refused and one at
// 1.25 counts.
bool PinataHits::Hit(float now) {
    if (!_enabled || (_hasClicked && now - _lastClickTime < TapDelay)) return false;
    _hasClicked = true;
    _lastClickTime = now;
    ++_clicksAmount;
    return true;
}

void PinataHits::Reset() noexcept {
    _clicksAmount = 0;
    _hasClicked = false;
}

int PinataHits::State() const noexcept {
    for (size_t state = 0; state < BreakStates.size(); ++state)
        if (BreakStates[state] > _clicksAmount) return static_cast<int>(state);
    return 0;
}

// With four pictures, 15 / 4 gives 3, and 6 / 3 reaches 2.
bool PinataHits::SpraysCandies(int pictures) const noexcept {
    if (pictures <= 0) return false;
    int hitsPerPicture = HitsToBreak / pictures;
    return hitsPerPicture > 0 && _clicksAmount / hitsPerPicture >= 2;
}

}  // namespace games::candy_words
