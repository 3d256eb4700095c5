#pragma once
// Rounding as the app's numbers expect it: halves go to the even neighbour (2.5 -> 2, 3.5 -> 4),
// so that rounding many values does not drift upwards. Independent of the floating-point mode.

#include <cmath>
#include <concepts>

namespace engine {

template <std::floating_point F>
F RoundHalfEven(F value) noexcept {
    if (!std::isfinite(value)) return value;
    F floor = std::floor(value);
    F difference = value - floor;
    if (difference < F(0.5)) return floor;
    if (difference > F(0.5)) return floor + F(1);
    return std::fmod(floor, F(2)) == F(0) ? floor : floor + F(1);
}

// Rounds to `digits` decimals, halves to even: value x 10^digits is rounded and divided back, so a
// decimal that binary cannot hold exactly rounds as its scaled binary value does.
template <std::floating_point F>
F RoundHalfEven(F value, int digits) noexcept {
    F scale = std::pow(F(10), F(digits));
    F scaled = value * scale;
    if (!std::isfinite(scaled)) return value;
    return RoundHalfEven(scaled) / scale;
}

}  // namespace engine
