#pragma once
// Easing: how a tween's progress (0 to 1 in time) maps to its progress in value. Every standard
// ease maps 0 to 0 and 1 to 1; back and elastic overshoot in between, flash runs back and forth.
//
// Parameters, where an ease takes them (absent: the ease's default):
//   back     overshoot = how far past the ends it swings (default 1.70158)
//   elastic  overshoot = amplitude, at least 1 (default 1); period = length of a wobble as a
//            fraction of the duration (default 0.3, and 0.45 for InOutElastic)
//   flash    overshoot = number of runs between the ends, rounded, at least 1 (default 3); an odd
//            count ends on the end value, an even one back on the start. period = decay in -1..1:
//            0 keeps every run full, 1 shrinks them to nothing by the end, -1 grows them from nothing.

#include "engine/data/enum_table.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

// Unset is the default: OutQuad.
PELLO_ENUM(Ease, uint8_t, Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
           InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc,
           OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce,
           InOutBounce, Flash, InFlash, OutFlash, InOutFlash)

inline constexpr Ease DefaultEase = Ease::OutQuad;

// The value of `ease` at progress `t` (0..1).
float EvaluateEase(Ease ease, float t, std::optional<float> overshoot = {}, std::optional<float> period = {});

// A custom ease drawn as keys. Between two keys the value follows a cubic Hermite segment shaped
// by the left key's out-tangent and the right key's in-tangent (slopes in value per unit of time).
// Before the first key and after the last the curve holds their values.
class EaseCurve final {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };
    struct Point {
        float time = 0;
        float value = 0;
    };

    // Throws std::invalid_argument when empty or when a number is not finite. Keys are sorted by time.
    explicit EaseCurve(std::vector<Key> keys);
    // Straight lines between the points.
    static EaseCurve Linear(const std::vector<Point>& points);
    // A smooth curve through the points: each inner tangent is the slope between its neighbours,
    // each end tangent the slope of its segment.
    static EaseCurve Smooth(const std::vector<Point>& points);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const noexcept { return _keys; }

private:
    std::vector<Key> _keys;
};

// A standard ease with its parameters, or a curve.
class EaseFunction final {
public:
    EaseFunction(Ease ease = Ease::Unset, std::optional<float> overshoot = {}, std::optional<float> period = {})
        : _ease(ease), _overshoot(overshoot), _period(period) {}
    EaseFunction(EaseCurve curve) : _curve(std::make_shared<const EaseCurve>(std::move(curve))) {}

    float Evaluate(float t) const { return _curve ? _curve->Evaluate(t) : EvaluateEase(_ease, t, _overshoot, _period); }
    Ease Kind() const noexcept { return _ease; }

private:
    Ease _ease = Ease::Unset;
    std::optional<float> _overshoot;
    std::optional<float> _period;
    std::shared_ptr<const EaseCurve> _curve;
};

}  // namespace engine
