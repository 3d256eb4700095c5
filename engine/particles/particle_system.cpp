/*
 * Keeps a pool of particles for each system and moves it along in time steps. Update and Simulate
 * both feed Advance, which first emits what the rate and the bursts owe for the step, then ages,
 * moves and recolours or removes the live particles. Births go through Spawn, either from a random
 * place on the shape or from a given point, and a birth or death may emit one particle in a child
 * system. Positions and velocities are held in the simulation space, so they are converted
 * whenever they cross between systems.
 */
#include "engine/particles/particle_system.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"

#include <cmath>

namespace engine {
namespace {

constexpr float SimulateStep = 1.0f / 60.0f;
constexpr int MaxSimulateSteps = 60 * 60;  // a minute of fast-forward at most

// Turns about Z, counterclockwise for positive degrees: (0, 1, 0) by 90 becomes (-1, 0, 0). Z
// passes through.
glm::vec3 Rotate2D(glm::vec3 v, float degrees) {
    float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

}  // namespace

// Scans for the first key at or after t, so the keys must ascend. Outside the keys the end values
// hold. With keys (0, 0.5) and (1, 1), t = 0.25 gives 0.625. Two keys at the same t make a jump:
// exactly there the earlier one counts, just after it the later one.
template <class V>
V Curve01<V>::Evaluate(float t, V fallback) const {
    if (keys.empty()) return fallback;
    if (t <= keys.front().t) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            float span = keys[i].t - keys[i - 1].t;
            float f = span <= 0 ? 1 : (t - keys[i - 1].t) / span;
            return glm::mix(keys[i - 1].value, keys[i].value, f);
        }
    return keys.back().value;
}

// Only four-component values are marked as colours; the compile-time branch keeps AsColor away
// from sizes and vectors.
template <class V>
void CurveKey01<V>::Fields(FieldTable<CurveKey01>& t) {
    t.Add("t", &CurveKey01::t).Required();
    if constexpr (std::is_same_v<V, glm::vec4>)
        t.Add("value", &CurveKey01::value).Required().AsColor();
    else
        t.Add("value", &CurveKey01::value).Required();
}

template <class V>
void Curve01<V>::Fields(FieldTable<Curve01>& t) {
    t.Add("keys", &Curve01::keys);
}

// The template bodies live in this .cpp, so a curve of another value type needs its own pair of
// lines here or it will not link.
template struct CurveKey01<float>;
template struct CurveKey01<glm::vec3>;
template struct CurveKey01<glm::vec4>;
template struct Curve01<float>;
template struct Curve01<glm::vec3>;
template struct Curve01<glm::vec4>;

void ParticleSystem::OnEnabled() {
    if (playOnEnable) Play();
}

// Starts a fresh cycle only from the stopped state. On a system already playing it keeps the clock
// and just lifts a pause. Live particles are kept either way.
void ParticleSystem::Play() {
    if (!_playing) {
        _time = 0;
        _emitDebt = 0;
    }
    _playing = true;
    _paused = false;
}

// Leaves the clock and the pause flag alone. Unless cleared, the remaining particles still age and
// move, because Advance handles them outside its playing branch.
void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) Clear();
}

void ParticleSystem::Update(const FrameTime& time) {
    if (_paused) return;
    if (stepsPerSecond <= 0) {
        Advance(time.deltaTime);
        return;
    }
    // The result is empty on frames where no step is due, and then nothing in the system changes.
    if (std::optional<float> seconds = _steps.Advance(time.deltaTime, stepsPerSecond)) Advance(*seconds);
}

// Calls Advance directly, so neither a pause nor stepsPerSecond holds it back. The last step is
// cut to what is left: 0.025 s runs as one step of 1/60 s and one of about 0.0083 s.
void ParticleSystem::Simulate(float seconds) {
    int steps = std::min(MaxSimulateSteps, static_cast<int>(std::ceil(seconds / SimulateStep)));
    float left = seconds;
    for (int i = 0; i < steps && left > 0; ++i) {
        float step = std::min(SimulateStep, left);
        Advance(step);
        left -= step;
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnFromShape();
}

void ParticleSystem::EmitAt(glm::vec3 position, int count) {
    // The position is already in the simulation space, but the heading is the emitter's own +Y.
    // Subtracting the transformed origin removes the translation: for an emitter at (3, 0, 0), (3,
    // 1, 0) - (3, 0, 0) leaves (0, 1, 0).
    for (int i = 0; i < count; ++i) Spawn(position, ToSimulation(glm::vec3(0, 1, 0)) - ToSimulation(glm::vec3(0)));
}

glm::vec3 ParticleSystem::ToSimulation(glm::vec3 local) const {
    return space == SimulationSpace::World ? GetTransform().TransformPoint(local) : local;
}

void ParticleSystem::Spawn(glm::vec3 position, glm::vec3 direction) {
    // At the cap a birth is dropped silently, and its birth child emits nothing either.
    if (static_cast<int>(_particles.size()) >= maxParticles) return;
    Particle p;
    p.position = position;
    float length = glm::length(direction);
    // Only the heading of the direction counts, speed comes from startSpeed. A zero direction
    // falls back to +Y instead of dividing by zero.
    glm::vec3 unit = length > 1e-6f ? direction / length : glm::vec3(0, 1, 0);
    p.velocity = unit * startSpeed.Pick(_random);
    p.lifetime = std::max(startLifetime.Pick(_random), 1e-3f);
    // The start size and colour are kept apart from the current ones, so that each step scales the
    // originals and the curves do not compound.
    p.startSize = p.size = startSize.Pick(_random);
    p.rotation = startRotation.Pick(_random);
    p.angularVelocity = angularVelocity.Pick(_random);
    p.startColor = p.color = startColor;
    _particles.push_back(p);
    if (auto* child = birthChild.TryGet()) {
        // Goes through world space, since the child may have another transform or simulation
        // space.
        glm::vec3 world = space == SimulationSpace::World ? position : GetTransform().TransformPoint(position);
        child->EmitAt(
            child->space == SimulationSpace::World ? world : child->GetTransform().InverseTransformPoint(world), 1);
    }
}

void ParticleSystem::SpawnFromShape() {
    glm::vec3 position(0), direction(0, 1, 0);
    switch (shape) {
        case EmitShape::Point:
            break;
        case EmitShape::Circle: {
            float a = _random.Range(0.0f, 6.2831853f);
            // The square root spreads births evenly over the disc: a quarter of the area lies
            // within half the radius, and 0.25 maps to 0.5. Without it they would crowd the
            // centre.
            float r = emitFromEdgeOnly ? radius : radius * std::sqrt(_random.Value());
            direction = {std::cos(a), std::sin(a), 0};
            position = direction * r;
            break;
        }
        case EmitShape::Cone:
            position = {_random.Range(-radius, radius), 0, 0};
            direction = Rotate2D({0, 1, 0}, _random.Range(-angle, angle));
            break;
        case EmitShape::Box:
            position = {_random.Range(-0.5f, 0.5f) * boxSize.x, _random.Range(-0.5f, 0.5f) * boxSize.y,
                        _random.Range(-0.5f, 0.5f) * boxSize.z};
            break;
        case EmitShape::Edge:
            position = {_random.Range(-radius, radius), 0, 0};
            break;
        case EmitShape::Points: {
            if (points.empty()) return;
            // Along the outline the points make, heading away from its middle.
            size_t i = static_cast<size_t>(_random.Range(0, static_cast<int>(points.size())));
            // The outline is closed, so with four points index 3 joins back to 0. Edges are picked
            // by index, not length, so a short edge gets as many births as a long one.
            glm::vec2 a = points[i], b = points[(i + 1) % points.size()];
            glm::vec2 at = points.size() == 1 ? a : glm::mix(a, b, _random.Value());
            glm::vec2 centre(0);
            for (auto p : points) centre += p;
            centre /= static_cast<float>(points.size());
            position = {at, 0};
            // A single point is its own centre, which gives a zero direction that Spawn turns into
            // +Y.
            direction = glm::vec3(at - centre, 0);
            break;
        }
    }
    if (space == SimulationSpace::World) {
        glm::vec3 origin = GetTransform().TransformPoint(glm::vec3(0));
        Spawn(GetTransform().TransformPoint(position), GetTransform().TransformPoint(direction) - origin);
    } else {
        Spawn(position, direction);
    }
}

// Emission comes first, so particles born in this step are also aged and moved by the whole of it.
void ParticleSystem::Advance(float seconds) {
    if (seconds <= 0) return;
    if (_playing) {
        float previous = _time;
        _time += seconds;
        if (emissionEnabled) {
            // Carries the fraction of a particle over to later steps: at 10 a second, a step of
            // 0.25 s owes 2.5, emits 2 and keeps 0.5.
            _emitDebt += rateOverTime * seconds;
            int count = static_cast<int>(_emitDebt);
            _emitDebt -= static_cast<float>(count);
            Emit(count);
        }
        auto burstsBetween = [&](float from, float to) {
            if (!emissionEnabled) return;
            for (auto& burst : bursts)
                for (int cycle = 0; cycle < burst.cycles; ++cycle) {
                    float at = burst.time + static_cast<float>(cycle) * burst.interval;
                    // The interval excludes its start and includes its end, so a burst on the
                    // border of two steps fires once. A burst at time 0 needs the extra case, as
                    // no step begins before 0.
                    if ((at > from || (from == 0 && at == 0)) && at <= to) Emit(burst.count);
                }
        };
        if (_time < duration) {
            burstsBetween(previous, _time);
        } else {
            // The crossing step is split: bursts up to the end of the cycle first, then those from
            // the start of the next. With duration 1, a clock at 1.02 wraps to 0.02.
            burstsBetween(previous, duration);
            if (loop) {
                _time = std::fmod(_time - duration, std::max(duration, 1e-3f));
                burstsBetween(0, _time);
            } else {
                _playing = false;
            }
        }
    }

    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // Copied before the removal, because p refers to the slot that the last particle is
            // about to overwrite.
            glm::vec3 at = p.position;
            _particles[i] = _particles.back();
            _particles.pop_back();
            if (auto* child = deathChild.TryGet()) {
                glm::vec3 world = space == SimulationSpace::World ? at : GetTransform().TransformPoint(at);
                child->EmitAt(
                    child->space == SimulationSpace::World ? world : child->GetTransform().InverseTransformPoint(world),
                    1);
            }
            // The index stays put, since the slot now holds a particle not yet advanced. Removal
            // this way is cheap but does not keep the order.
            continue;
        }
        float t = p.Progress();
        glm::vec3 acceleration = gravity;
        if (forceOverLifetimeEnabled) acceleration += forceOverLifetime.Evaluate(t, glm::vec3(0));
        p.velocity += acceleration * seconds;
        // Clamped at zero so that strong drag or a long step stops a particle and never reverses
        // it.
        p.velocity *= std::max(0.0f, 1 - drag * seconds);
        // Uses the velocity just updated. The curve's velocity is added to the movement only, so
        // it neither builds up nor suffers drag.
        p.position += (p.velocity + velocityOverLifetime.Evaluate(t, glm::vec3(0))) * seconds;
        p.rotation += p.angularVelocity * seconds;
        p.size = p.startSize * (sizeOverLifetimeEnabled ? sizeOverLifetime.Evaluate(t, 1.0f) : 1.0f);
        p.color =
            p.startColor * (colorOverLifetimeEnabled ? colorOverLifetime.Evaluate(t, glm::vec4(1)) : glm::vec4(1));
        ++i;
    }
}

void FloatRange::Fields(FieldTable<FloatRange>& t) {
    t.Add("min", &FloatRange::min);
    t.Add("max", &FloatRange::max);
}

void Burst::Fields(FieldTable<Burst>& t) {
    t.Add("time", &Burst::time);
    t.Add("count", &Burst::count);
    t.Add("cycles", &Burst::cycles);
    t.Add("interval", &Burst::interval);
}

// Lists settings only; live particles, the clock and the playing and paused flags are not among
// the fields.
void ParticleSystem::Fields(FieldTable<ParticleSystem>& t) {
    t.Add("duration", &ParticleSystem::duration);
    t.Add("loop", &ParticleSystem::loop);
    t.Add("playOnEnable", &ParticleSystem::playOnEnable);
    t.Add("startLifetime", &ParticleSystem::startLifetime);
    t.Add("startSpeed", &ParticleSystem::startSpeed);
    t.Add("startSize", &ParticleSystem::startSize);
    t.Add("startRotation", &ParticleSystem::startRotation);
    t.Add("angularVelocity", &ParticleSystem::angularVelocity);
    t.Add("startColor", &ParticleSystem::startColor).AsColor();
    t.Add("gravity", &ParticleSystem::gravity);
    t.Add("drag", &ParticleSystem::drag);
    t.Add("maxParticles", &ParticleSystem::maxParticles);
    t.Add("stepsPerSecond", &ParticleSystem::stepsPerSecond);
    t.Add("space", &ParticleSystem::space);
    t.Add("emissionEnabled", &ParticleSystem::emissionEnabled);
    t.Add("rateOverTime", &ParticleSystem::rateOverTime);
    t.Add("bursts", &ParticleSystem::bursts);
    t.Add("shape", &ParticleSystem::shape);
    t.Add("radius", &ParticleSystem::radius);
    t.Add("angle", &ParticleSystem::angle);
    t.Add("boxSize", &ParticleSystem::boxSize);
    t.Add("emitFromEdgeOnly", &ParticleSystem::emitFromEdgeOnly);
    t.Add("points", &ParticleSystem::points);
    t.Add("sizeOverLifetimeEnabled", &ParticleSystem::sizeOverLifetimeEnabled);
    t.Add("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    t.Add("colorOverLifetimeEnabled", &ParticleSystem::colorOverLifetimeEnabled);
    t.Add("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    t.Add("velocityOverLifetime", &ParticleSystem::velocityOverLifetime);
    t.Add("forceOverLifetimeEnabled", &ParticleSystem::forceOverLifetimeEnabled);
    t.Add("forceOverLifetime", &ParticleSystem::forceOverLifetime);
    t.Add("birthChild", &ParticleSystem::birthChild);
    t.Add("deathChild", &ParticleSystem::deathChild);
}

}  // namespace engine
