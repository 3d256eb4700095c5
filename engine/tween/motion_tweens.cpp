// The tweens of poses that are more than a straight line: turns, jumps, punches, shakes, paths.
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_path.hpp"
#include "engine/tween/tween_system.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {
namespace {

// Pi radians, so twice this is a full circle.
constexpr float HalfTurn = std::numbers::pi_v<float>;

// Euler angles in degrees, applied Z, then X, then Y.
glm::quat EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // Adding 360 to a tiny negative angle such as -0.000001 rounds to 360 itself, which has to
    // count as 0. A plain -90 becomes 270.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Each angle in 0..360.
glm::vec3 QuatToEuler(const glm::quat& rotation) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));  // m[column][row]
    // Rounding can push the element slightly beyond 1, where asin returns NaN.
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Both atan2 arguments below are scaled by the cosine of X, which nears zero here; the other
    // branch takes over within about 0.8 degrees of straight up or down.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: Y and Z turn about the same axis, give it all to Y
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(degrees.x), Wrap360(degrees.y), Wrap360(degrees.z)};
}

using QuatGetter = std::function<glm::quat()>;
using QuatSetter = std::function<void(const glm::quat&)>;

// Interpolates angles rather than quaternions, so a turn may exceed half a circle: from 0 to 720
// makes two full turns. As with the other drivers here, the start pose is read in Begin, not at
// construction, so Begin must run before Apply.
class EulerDriver final : public detail::TweenDriver {
public:
    EulerDriver(QuatGetter getter, QuatSetter setter, glm::vec3 degrees, bool additive)
        : _getter(std::move(getter)), _setter(std::move(setter)), _degrees(degrees), _additive(additive) {}
    void Begin() override {
        _startRotation = _getter();
        // The start angles lie in 0..360, so an object at -10 degrees counts as 350, and a turn to
        // 0 goes back through 350 degrees.
        _startDegrees = QuatToEuler(_startRotation);
    }
    void Apply(float eased, int increments) override {
        // Each increment adds one whole distance: increments 2 and eased 0.5 give 2.5 times the
        // turn.
        float progress = static_cast<float>(increments) + eased;
        if (_additive)
            _setter(glm::normalize(_startRotation * EulerToQuat(_degrees * progress)));
        else
            _setter(EulerToQuat(_startDegrees + (_degrees - _startDegrees) * progress));
    }

private:
    QuatGetter _getter;
    QuatSetter _setter;
    glm::vec3 _degrees;
    bool _additive;
    glm::quat _startRotation{1, 0, 0, 0};
    glm::vec3 _startDegrees{0};
};

// Adds a vertical arc to a straight move. Increments shift only the ground line; the hops repeat
// from the ground wherever it is.
class JumpDriver final : public detail::TweenDriver {
public:
    JumpDriver(Vec3Getter getter, Vec3Setter setter, glm::vec3 end, float power, int jumps)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end), _power(power), _jumps(jumps) {}
    void Begin() override { _start = _getter(); }
    void Apply(float eased, int increments) override {
        glm::vec3 ground = _start + (_end - _start) * (static_cast<float>(increments) + eased);
        // The limit keeps an ease that overshoots from starting an extra hop, though the ground
        // line still follows it past the end.
        float hops = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(_jumps);
        float within = hops - std::floor(hops);
        // The parabola is 0 at take-off and landing and peaks at the power halfway. With 2 jumps,
        // eased 0.25 gives hops 0.5 and the full height; eased 1 gives within 0, exactly on the
        // ground.
        _setter(ground + glm::vec3(0, _power * 4 * within * (1 - within), 0));
    }

private:
    Vec3Getter _getter;
    Vec3Setter _setter;
    glm::vec3 _start{0};
    glm::vec3 _end;
    float _power;
    int _jumps;
};

// Swings around the start and comes back to it, so increments play no part.
class PunchDriver final : public detail::TweenDriver {
public:
    PunchDriver(Vec3Getter getter, Vec3Setter setter, glm::vec3 punch, int vibrato, float elasticity)
        : _getter(std::move(getter)),
          _setter(std::move(setter)),
          _punch(punch),
          _vibrato(vibrato),
          _elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {}
    void Begin() override { _start = _getter(); }
    void Apply(float eased, int) override {
        float p = std::clamp(eased, 0.0f, 1.0f);
        // Vibrato counts half waves: 10 gives five swings along the punch and five against it.
        // With 0 the target stays at its start.
        float wave = std::sin(HalfTurn * static_cast<float>(_vibrato) * p);
        // Elasticity scales only the swings against the punch; 0 removes them, 1 leaves them as
        // large as the fading allows.
        if (wave < 0) wave *= _elasticity;
        _setter(_start + _punch * ((1 - p) * wave));
    }

private:
    Vec3Getter _getter;
    Vec3Setter _setter;
    glm::vec3 _start{0};
    glm::vec3 _punch;
    int _vibrato;
    float _elasticity;
};

// Begin draws all random offsets at once and Apply only interpolates between them, so a given
// progress gives the same pose until Begin runs again.
class ShakeDriver final : public detail::TweenDriver {
public:
    ShakeDriver(Vec3Getter getter, Vec3Setter setter, glm::vec3 strength, int vibrato, float randomness, bool fadeOut)
        : _getter(std::move(getter)),
          _setter(std::move(setter)),
          _strength(strength),
          _vibrato(vibrato),
          _randomness(glm::radians(std::clamp(randomness, 0.0f, 180.0f))),
          _fadeOut(fadeOut) {}

    void Begin() override {
        _start = _getter();
        // The numbers come from the current tween system's generator, so Begin depends on there
        // being one.
        auto& system = TweenSystem::Current();
        auto random = [&system] {
            return static_cast<float>(system.NextRandom() - std::minstd_rand::min()) /
                   static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
        };
        // Without strength in Z, directions stay in the XY plane; otherwise part of their length
        // would be multiplied away and the shake would weaken unevenly.
        bool flat = _strength.z == 0;
        _knots.assign(1, glm::vec3(0));
        glm::vec3 direction(0);
        for (int k = 1; k <= _vibrato; ++k) {
            // The first direction is free. Each later one starts from the opposite of the one
            // before and strays by at most the randomness: 0 shakes along a single line, 180
            // degrees allows any direction.
            if (k == 1) {
                direction = flat ? Planar(2 * HalfTurn * random()) : Sphere(random(), random());
            } else if (flat) {
                glm::vec3 back = -direction;
                float angle = std::atan2(back.y, back.x) + (2 * random() - 1) * _randomness;
                direction = Planar(angle);
            } else {
                direction = InCone(-direction, _randomness * random(), 2 * HalfTurn * random());
            }
            // With a vibrato of 4 the strengths are 0.8, 0.6, 0.4 and 0.2, leading evenly to the
            // zero that follows.
            float fade = _fadeOut ? 1 - static_cast<float>(k) / static_cast<float>(_vibrato + 1) : 1.0f;
            _knots.push_back(direction * _strength * fade);
        }
        // Returns the target to its start, and guarantees at least two knots even with a vibrato
        // of 0, which the subtraction of 2 in Apply needs.
        _knots.push_back(glm::vec3(0));
    }

    void Apply(float eased, int) override {
        float scaled = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(_knots.size() - 1);
        // At full progress the index would point at the last knot, which has no successor; the
        // limit selects the last segment with u = 1 instead.
        size_t k = std::min(static_cast<size_t>(scaled), _knots.size() - 2);
        float u = scaled - static_cast<float>(k);
        _setter(_start + _knots[k] + (_knots[k + 1] - _knots[k]) * u);
    }

private:
    static glm::vec3 Planar(float angle) { return {std::cos(angle), std::sin(angle), 0}; }
    static glm::vec3 Sphere(float a, float b) {
        // An even spread in z gives an even spread over the sphere, which two random angles would
        // not.
        float z = 2 * a - 1;
        float ring = std::sqrt(std::max(0.0f, 1 - z * z));
        return {ring * std::cos(2 * HalfTurn * b), ring * std::sin(2 * HalfTurn * b), z};
    }
    // A direction `tilt` radians away from `axis`, turned `turn` radians around it.
    static glm::vec3 InCone(const glm::vec3& axis, float tilt, float turn) {
        // An axis close to X would make the cross product nearly zero and its normalization
        // meaningless, so Y steps in. The axis must have unit length, as the directions passed
        // here do.
        glm::vec3 helper = std::abs(axis.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 side = glm::normalize(glm::cross(axis, helper));
        glm::vec3 up = glm::cross(axis, side);
        return axis * std::cos(tilt) + (side * std::cos(turn) + up * std::sin(turn)) * std::sin(tilt);
    }

    Vec3Getter _getter;
    Vec3Setter _setter;
    glm::vec3 _strength;
    int _vibrato;
    float _randomness;
    bool _fadeOut;
    glm::vec3 _start{0};
    std::vector<glm::vec3> _knots;
};

class PathDriver final : public detail::TweenDriver {
public:
    PathDriver(Vec3Getter getter, Vec3Setter setter, std::vector<glm::vec3> points, PathType type)
        : _getter(std::move(getter)), _setter(std::move(setter)), _points(std::move(points)), _type(type) {}
    void Begin() override {
        // The path begins where the target stands at this moment. The given points are kept
        // unchanged, so another Begin builds a new path from the new position.
        std::vector<glm::vec3> points{_getter()};
        points.insert(points.end(), _points.begin(), _points.end());
        _path.emplace(std::move(points), _type);
    }
    void Apply(float eased, int increments) override {
        const auto& points = _path->Points();
        // Each increment continues from the previous end: a path from x = 0 to x = 3 is moved by 6
        // at increments 2. A path that ends where it began does not shift.
        glm::vec3 shift = (points.back() - points.front()) * static_cast<float>(increments);
        _setter(_path->At(eased) + shift);
    }

private:
    Vec3Getter _getter;
    Vec3Setter _setter;
    std::vector<glm::vec3> _points;
    PathType _type;
    std::optional<TweenPath> _path;
};

// Called before the driver is created, so a bad count throws in the caller and not during
// playback.
void RequireCount(int count, int least, const char* what) {
    if (count < least) throw std::invalid_argument(what);
}

}  // namespace

Ref<Tweener> Tween::Rotate(QuatGetter getter, QuatSetter setter, const glm::vec3& degrees, float duration,
                           RotateMode mode) {
    // Shortest needs only the final rotation, so it becomes an ordinary quaternion tween; the
    // other modes keep the degrees, because a quaternion cannot hold extra full turns.
    if (mode == RotateMode::Shortest) return To(std::move(getter), std::move(setter), EulerToQuat(degrees), duration);
    return New<Tweener>(
        std::make_unique<EulerDriver>(std::move(getter), std::move(setter), degrees, mode == RotateMode::Additive),
        duration);
}

Ref<Tweener> Tween::Jump(Vec3Getter getter, Vec3Setter setter, const glm::vec3& end, float power, int jumps,
                         float duration) {
    RequireCount(jumps, 1, "a jump tween makes at least one jump");
    return New<Tweener>(std::make_unique<JumpDriver>(std::move(getter), std::move(setter), end, power, jumps),
                        duration);
}

Ref<Tweener> Tween::Punch(Vec3Getter getter, Vec3Setter setter, const glm::vec3& punch, float duration, int vibrato,
                          float elasticity) {
    RequireCount(vibrato, 0, "a punch's vibrato cannot be negative");
    return New<Tweener>(std::make_unique<PunchDriver>(std::move(getter), std::move(setter), punch, vibrato, elasticity),
                        duration);
}

Ref<Tweener> Tween::Shake(Vec3Getter getter, Vec3Setter setter, const glm::vec3& strength, float duration, int vibrato,
                          float randomness, bool fadeOut) {
    RequireCount(vibrato, 0, "a shake's vibrato cannot be negative");
    return New<Tweener>(
        std::make_unique<ShakeDriver>(std::move(getter), std::move(setter), strength, vibrato, randomness, fadeOut),
        duration);
}

Ref<Tweener> Tween::Path(Vec3Getter getter, Vec3Setter setter, std::vector<glm::vec3> points, float duration,
                         PathType type) {
    return New<Tweener>(std::make_unique<PathDriver>(std::move(getter), std::move(setter), std::move(points), type),
                        duration);
}

}  // namespace engine
