/*
 * Maps progress in time to progress in value, either by a formula picked from the enum or by a
 * curve through keys. EvaluateEase clamps the time once and hands it to the helpers, which rely on
 * that range. The elastic eases first resolve their optional parameters into an Elastic, and the
 * flash eases share one routine that differs only in the shape of a run. Linear and Smooth work
 * out tangents and then go through the EaseCurve constructor, whose checked, sorted and non-empty
 * keys are what Evaluate builds on.
 */
#include "engine/tween/ease.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158f;
constexpr float InOutBackScale = 1.525f;
constexpr float ElasticPeriod = 0.3f;
constexpr float InOutElasticPeriod = 0.45f;
constexpr float DefaultFlashes = 3;

float Power(float t, int exponent) {
    float result = 1;
    for (int i = 0; i < exponent; ++i) result *= t;
    return result;
}

float InPower(float t, int exponent) { return Power(t, exponent); }
float OutPower(float t, int exponent) { return 1 - Power(1 - t, exponent); }
float InOutPower(float t, int exponent) {
    // Two half-size copies meet at 0.5: with exponent 2, t = 0.25 gives 0.25 / 2 = 0.125 and t =
    // 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? Power(2 * t, exponent) / 2 : 1 - Power(2 - 2 * t, exponent) / 2;
}

float OutBounce(float t) {
    constexpr float Scale = 7.5625f;
    constexpr float Width = 2.75f;
    if (t < 1 / Width) return Scale * t * t;
    if (t < 2 / Width) {
        t -= 1.5f / Width;
        return Scale * t * t + 0.75f;
    }
    if (t < 2.5f / Width) {
        t -= 2.25f / Width;
        return Scale * t * t + 0.9375f;
    }
    t -= 2.625f / Width;
    return Scale * t * t + 0.984375f;
}

// Amplitude below 1 cannot reach the ends; it is raised to 1, as the phase formula needs.
struct Elastic {
    // Members are initialized in the order declared, and phase reads the other two, so it must
    // stay last.
    float amplitude;
    float period;
    float phase;
    // A period of zero or less falls back to the default, since the wave divides by it. The phase
    // makes the wave start at exactly -1 for every amplitude; with amplitude 1 it is a quarter
    // period, 0.075 for a period of 0.3.
    Elastic(std::optional<float> overshoot, std::optional<float> periodOption, float defaultPeriod)
        : amplitude(std::max(1.0f, overshoot.value_or(1.0f))),
          period(periodOption.value_or(defaultPeriod) > 0 ? periodOption.value_or(defaultPeriod) : defaultPeriod),
          phase(period / (2 * Pi) * std::asin(1 / amplitude)) {}
    // The decaying wave at time u (in units of the duration) from its start.
    float Wave(float u) const { return amplitude * std::exp2(-10 * u) * std::sin((u - phase) * 2 * Pi / period); }
};

float InElastic(float t, const Elastic& e) {
    // The ends are returned outright because the decay alone never reaches zero: at t = 0 the
    // factor is still 2^-10.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return -e.amplitude * std::exp2(10 * (t - 1)) * std::sin((t - 1 - e.phase) * 2 * Pi / e.period);
}

float OutElastic(float t, const Elastic& e) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return e.Wave(t) + 1;
}

float InOutElastic(float t, const Elastic& e) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // u runs from -1 to 1, growing wave first and decaying wave after. Both formulas give 0.5 at u
    // = 0, so the halves join.
    float u = 2 * t - 1;
    if (u < 0) return -0.5f * e.amplitude * std::exp2(10 * u) * std::sin((u - e.phase) * 2 * Pi / e.period);
    return 0.5f * e.Wave(u) + 1;
}

// `segment` shapes each run between the ends; see the header for flashes and decay.
template <class Segment>
float FlashEase(float t, std::optional<float> overshoot, std::optional<float> period, Segment segment) {
    // Rounding happens before the lower limit, so 0.4 becomes 0 and then 1 run.
    int runs = std::max(1, static_cast<int>(std::lround(overshoot.value_or(DefaultFlashes))));
    float decay = std::clamp(period.value_or(0.0f), -1.0f, 1.0f);
    float final = runs % 2 == 1 ? 1.0f : 0.0f;
    // The value at the border between run k - 1 and run k. Decay pulls the borders toward the
    // final value: with 4 runs the final value is 0, and a decay of 1 gives 0, 0.75, 0, 0.25, 0,
    // while -1 gives 0, 0.25, 0, 0.75, 0.
    auto peak = [&](int k) {
        if (k == 0) return 0.0f;
        if (k == runs) return final;
        float raw = k % 2 == 1 ? 1.0f : 0.0f;
        float x = static_cast<float>(k) / runs;
        float strength = decay >= 0 ? 1 - decay * x : 1 + decay * (1 - x);
        return final + (raw - final) * strength;
    };
    if (t >= 1) return final;
    float scaled = t * runs;
    // A t just below 1 can round up to the full run count when scaled; the limit keeps it in the
    // last run, with u = 1.
    int k = std::clamp(static_cast<int>(scaled), 0, runs - 1);
    float u = scaled - k;
    float from = peak(k), to = peak(k + 1);
    return from + (to - from) * segment(u);
}

// Stable: keys at the same time (a step in the curve) keep their order.
template <class Item>
void SortByTime(std::vector<Item>& items) {
    // Insertion sort: an item moves only past strictly later ones, so sorted input costs one
    // comparison per item, while badly mixed input costs the square of the count.
    for (size_t i = 1; i < items.size(); ++i)
        for (size_t j = i; j > 0 && items[j].time < items[j - 1].time; --j) std::swap(items[j], items[j - 1]);
}

}  // namespace

float EvaluateEase(Ease ease, float t, std::optional<float> overshoot, std::optional<float> period) {
    // Also protects the circular eases, whose square roots would get a negative argument outside
    // 0..1.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Unset:
            // Ends after one more call only because DefaultEase is a real ease; setting it to
            // Unset would recurse without end.
            return EvaluateEase(DefaultEase, t, overshoot, period);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * Pi / 2);
        case Ease::OutSine:
            return std::sin(t * Pi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * Pi)) / 2;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        // The exponential curves are exact at the ends, where the formula alone misses by 2^-10.
        case Ease::InExpo:
            return t <= 0 ? 0 : std::exp2(10 * (t - 1));
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t;
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        case Ease::InElastic:
            return InElastic(t, Elastic(overshoot, period, ElasticPeriod));
        case Ease::OutElastic:
            return OutElastic(t, Elastic(overshoot, period, ElasticPeriod));
        case Ease::InOutElastic:
            return InOutElastic(t, Elastic(overshoot, period, InOutElasticPeriod));
        case Ease::InBack: {
            float s = overshoot.value_or(BackOvershoot);
            // Negative until t = s / (s + 1), about 0.63 by default, which is the pull back before
            // the move.
            return t * t * ((s + 1) * t - s);
        }
        case Ease::OutBack: {
            float s = overshoot.value_or(BackOvershoot);
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would halve the swing too. The default
            // becomes about 2.595, which dips by 0.2 of a half and so by about 0.1 of the whole,
            // the same as InBack.
            float s = overshoot.value_or(BackOvershoot) * InOutBackScale;
            float u = 2 * t;
            if (u < 1) return u * u * ((s + 1) * u - s) / 2;
            u -= 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Flash:
            return FlashEase(t, overshoot, period, [](float u) { return u; });
        case Ease::InFlash:
            return FlashEase(t, overshoot, period, [](float u) { return InPower(u, 2); });
        case Ease::OutFlash:
            return FlashEase(t, overshoot, period, [](float u) { return OutPower(u, 2); });
        case Ease::InOutFlash:
            return FlashEase(t, overshoot, period, [](float u) { return InOutPower(u, 2); });
    }
    // Reached only by a number outside the enum, such as one cast from an integer.
    throw std::invalid_argument("unknown ease");
}

EaseCurve::EaseCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
    if (_keys.empty()) throw std::invalid_argument("an ease curve needs at least one key");
    // Must come before sorting, because a NaN time has no place in the order and would leave the
    // keys unsorted.
    for (const Key& key : _keys)
        if (!std::isfinite(key.time) || !std::isfinite(key.value) || !std::isfinite(key.inTangent) ||
            !std::isfinite(key.outTangent))
            throw std::invalid_argument("an ease curve key holds a number that is not finite");
    SortByTime(_keys);
}

namespace {
float Slope(const EaseCurve::Point& a, const EaseCurve::Point& b) {
    float span = b.time - a.time;
    // Points at the same time form a step; a slope of 0 avoids dividing by zero there.
    return span > 0 ? (b.value - a.value) / span : 0;
}

std::vector<EaseCurve::Point> Sorted(std::vector<EaseCurve::Point> points) {
    SortByTime(points);
    return points;
}
}  // namespace

EaseCurve EaseCurve::Linear(const std::vector<Point>& unsorted) {
    auto points = Sorted(unsorted);
    std::vector<Key> keys;
    for (size_t i = 0; i < points.size(); ++i) {
        // With both tangents of a segment equal to its slope, the cubic becomes a straight line. A
        // key's two tangents differ, which is what allows a corner. A single point gets zeros, and
        // no points at all makes the constructor throw.
        float in = i > 0 ? Slope(points[i - 1], points[i]) : 0;
        float out = i + 1 < points.size() ? Slope(points[i], points[i + 1]) : 0;
        keys.push_back({points[i].time, points[i].value, in, out});
    }
    return EaseCurve(std::move(keys));
}

EaseCurve EaseCurve::Smooth(const std::vector<Point>& unsorted) {
    auto points = Sorted(unsorted);
    std::vector<Key> keys;
    size_t count = points.size();
    for (size_t i = 0; i < count; ++i) {
        float tangent = 0;
        // For the points (0, 0), (0.5, 1), (1, 0) the tangents are 2, 0 and -2, so the curve is
        // level at its top.
        if (count >= 2) {
            if (i == 0)
                tangent = Slope(points[0], points[1]);
            else if (i + 1 == count)
                tangent = Slope(points[i - 1], points[i]);
            else
                tangent = Slope(points[i - 1], points[i + 1]);
        }
        keys.push_back({points[i].time, points[i].value, tangent, tangent});
    }
    return EaseCurve(std::move(keys));
}

float EaseCurve::Evaluate(float time) const {
    // These two returns also guarantee that the search below finds a key with another before it,
    // so neither iterator leaves the vector.
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // Finds the first key strictly later than the time. Exactly on an inner step, the left key is
    // therefore the last one at that time, and its value wins.
    auto right = std::upper_bound(_keys.begin(), _keys.end(), time,
                                  [](float value, const Key& key) { return value < key.time; });
    const Key& b = *right;
    const Key& a = *(right - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float u = (time - a.time) / span;
    float u2 = u * u, u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1;
    float h10 = u3 - 2 * u2 + u;
    float h01 = -2 * u3 + 3 * u2;
    float h11 = u3 - u2;
    // The weights work on u in 0..1, so tangents given per unit of time are multiplied by the
    // span. Halfway between values 0 and 1 with level tangents the weights give 0.5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
