#pragma once
// Particles simulated on the CPU. A system emits at a rate and in bursts from a shape, moves its
// particles under gravity and per-lifetime curves, and may start child systems at a particle's
// birth or death. It simulates whether or not anything draws it, so games can read the live count;
// Simulate fast-forwards.

#include "engine/core/random.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/runtime/step_rate.hpp"
#include "engine/scene/component.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

template <class T>
class FieldTable;

template <class V>
struct CurveKey01 {
    float t = 0;
    V value{};

    static void Fields(FieldTable<CurveKey01>& t);
};

// A value over a particle's life (t from 0 at birth to 1 at death): keys linearly interpolated.
template <class V>
struct Curve01 {
    std::vector<CurveKey01<V>> keys;  // sorted by t
    V Evaluate(float t, V fallback) const;

    static void Fields(FieldTable<Curve01>& t);
};

struct FloatRange {
    float min = 0, max = 0;
    float Pick(Random& random) const { return random.Range(min, max); }

    static void Fields(FieldTable<FloatRange>& t);
};

PELLO_ENUM(EmitShape, uint8_t, Point, Circle, Cone, Box, Edge, Points)
PELLO_ENUM(SimulationSpace, uint8_t, Local, World)

struct Burst {
    float time = 0;  // seconds into each cycle of the system
    int count = 1;
    int cycles = 1;
    float interval = 0.01f;

    static void Fields(FieldTable<Burst>& t);
};

struct Particle {
    glm::vec3 position;  // in the simulation space
    glm::vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;
    float rotation = 0;  // degrees
    float angularVelocity = 0;
    glm::vec4 startColor{1};
    glm::vec4 color{1};
    float Progress() const { return lifetime > 0 ? std::min(age / lifetime, 1.0f) : 1.0f; }
};

class ParticleSystem final : public Component {
public:
    static void Fields(FieldTable<ParticleSystem>& t);

    // Main.
    float duration = 1;  // seconds of one cycle
    bool loop = true;
    bool playOnEnable = true;
    FloatRange startLifetime{1, 1};
    FloatRange startSpeed{1, 1};
    FloatRange startSize{0.1f, 0.1f};
    FloatRange startRotation{0, 0};
    FloatRange angularVelocity{0, 0};
    glm::vec4 startColor{1};
    glm::vec3 gravity{0};  // units per second squared
    float drag = 0;        // fraction of speed lost per second
    int maxParticles = 1000;
    SimulationSpace space = SimulationSpace::Local;
    // Steps a second on the system's clock, at most, on the beats slow motions share; 0 for every
    // frame. Slow particles (bubbles rising, dust drifting) look the same at 30 steps as at every
    // frame, and the frames between, where nothing else moves, are neither drawn nor run.
    float stepsPerSecond = 0;

    // Emission. Off, the system emits neither at its rate nor in bursts, but Emit still works.
    bool emissionEnabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<Burst> bursts;

    // Shape: where particles are born and which way they go.
    EmitShape shape = EmitShape::Cone;
    float radius = 0.1f;   // Circle, Cone; half length for Edge
    float angle = 25;      // Cone: spread in degrees around +Y
    glm::vec3 boxSize{1};  // Box
    bool emitFromEdgeOnly = false;
    // Points: a surface given as points (a sprite's outline, the corners of a text's characters).
    std::vector<glm::vec2> points;

    // Over lifetime: size and colour multiply the start values. Each of these modules can be
    // switched off and on again without losing its curve; off, it leaves the particles as they are
    // (size and colour back to their start values).
    bool sizeOverLifetimeEnabled = true;
    Curve01<float> sizeOverLifetime;
    bool colorOverLifetimeEnabled = true;
    Curve01<glm::vec4> colorOverLifetime;
    Curve01<glm::vec3> velocityOverLifetime;  // added to the velocity, units per second
    // Accelerates the particles (units per second squared, in the simulation space), as gravity does.
    bool forceOverLifetimeEnabled = true;
    Curve01<glm::vec3> forceOverLifetime;

    // Children started where a particle is born or dies.
    Handle<ParticleSystem> birthChild;
    Handle<ParticleSystem> deathChild;

    void Play();
    // Stops emitting; existing particles live on unless cleared.
    void Stop(bool clear = false);
    void Pause() { _paused = true; }
    void Resume() { _paused = false; }
    void Clear() { _particles.clear(); }
    // Runs the system forward by `seconds` in small steps, as if that much time had passed.
    void Simulate(float seconds);
    // Emits `count` particles now.
    void Emit(int count);
    // Emits `count` particles at a point of the simulation space (for child systems).
    void EmitAt(glm::vec3 position, int count);

    bool IsPlaying() const noexcept { return _playing; }
    bool IsPaused() const noexcept { return _paused; }
    // Playing, or still with live particles.
    bool IsAlive() const noexcept { return _playing || !_particles.empty(); }
    size_t ParticleCount() const noexcept { return _particles.size(); }
    const std::vector<Particle>& Particles() const noexcept { return _particles; }
    float Time() const noexcept { return _time; }

    void Reseed(uint64_t seed) { _random = Random(seed); }

protected:
    void OnEnabled() override;
    void Update(const FrameTime& time) override;

private:
    void Advance(float seconds);
    void Spawn(glm::vec3 position, glm::vec3 direction);
    void SpawnFromShape();
    glm::vec3 ToSimulation(glm::vec3 local) const;

    std::vector<Particle> _particles;
    Random _random = Random::Derived();
    float _time = 0;
    float _emitDebt = 0;
    bool _playing = false;
    bool _paused = false;
    StepRate _steps;
};

}  // namespace engine
