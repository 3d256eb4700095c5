#pragma once
// How a piñata wears out under the child's taps: a tap counts when at least TapDelay has passed
// since the last counted one; the picture changes at fixed numbers of hits, each state sprays more
// confetti, candies fly from the sixth hit on (with four pictures), and the fifteenth hit bursts
// it.

#include <array>

namespace games::candy_words {

class PinataHits final {
public:
    static constexpr float TapDelay = 0.2f;  // seconds between two counted hits
    // A state lasts while fewer hits than its number have been counted.
    static constexpr std::array<int, 4> BreakStates{7, 13, 14, 15};
    static constexpr std::array<int, 4> ParticlesOfState{4, 10, 25, 25};
    static constexpr int HitsToBreak = BreakStates.back();

    // Counts a tap at `now` (seconds of game time) while enabled; false when it came too soon.
    bool Hit(float now);
    void SetEnabled(bool enabled) noexcept { _enabled = enabled; }
    bool Enabled() const noexcept { return _enabled; }
    void Reset() noexcept;

    int Hits() const noexcept { return _clicksAmount; }
    bool Broken() const noexcept { return _clicksAmount >= HitsToBreak; }
    // The first state whose number exceeds the hits; 0 when none does.
    int State() const noexcept;
    int ConfettiOfHit() const noexcept { return ParticlesOfState[static_cast<size_t>(State())]; }
    // Whether this hit also sprays candies, for a piñata of `pictures` state pictures.
    bool SpraysCandies(int pictures) const noexcept;

private:
    int _clicksAmount = 0;
    float _lastClickTime = -TapDelay;
    bool _hasClicked = false;
    bool _enabled = false;
};

}  // namespace games::candy_words
