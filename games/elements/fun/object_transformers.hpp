#pragma once
// Decorations in gentle endless motion, each working on its own transform from the moment it is
// created: a swing, a spin, a float to and fro (world or local), an orbit and a pulse. Angles are
// degrees, speeds per second, distances world units.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace games::fun {

// Swings about z between its angle plus and minus the amplitude, first towards plus.
class AmplitudeRotateObjectTransformer final : public engine::Component {
public:
    static void Fields(engine::FieldTable<AmplitudeRotateObjectTransformer>& t);
    void SetSwing(float amplitude, float duration, engine::Ease ease = engine::Ease::Linear);
    int CurrentWaypoint() const noexcept { return _currentWaypoint; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void RotateNext();

    float _amplitude = 30;
    float _rotationDuration = 1;
    engine::Ease _ease = engine::Ease::Linear;
    void Start();

    std::array<float, 2> _waypoints{};
    int _currentWaypoint = 0;
    float _restAngle = 0;
    engine::Ref<engine::Tweener> _tween;
};

// Spins about its own z axis.
class InfiniteRotateObjectTransformer final : public engine::Component {
public:
    static void Fields(engine::FieldTable<InfiniteRotateObjectTransformer>& t);
    float rotationSpeed = 40;

protected:
    void Update(const engine::FrameTime& time) override;
};

// Floats between two points either side of where it was created, along a direction, first ahead;
// the local form works in the parent's space at a pace of its own.
class MoveObjectTransformer : public engine::Component {
public:
    static void Fields(engine::FieldTable<MoveObjectTransformer>& t);
    void SetFloat(float amplitude, glm::vec2 direction, float moveSpeed);
    const std::array<glm::vec3, 2>& Waypoints() const noexcept { return _waypoints; }

protected:
    void OnCreated() override;
    void Update(const engine::FrameTime& time) override;
    virtual bool IsLocal() const { return false; }
    virtual float Speed() const { return _moveSpeed; }

    float _amplitude = 0.4f;
    glm::vec2 _direction{1, 0};
    float _moveSpeed = 0.2f;

private:
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    void Plan();

    std::array<glm::vec3, 2> _waypoints{};
    int _currentWaypoint = 0;
};

class LocalMoveObjectTransformer final : public MoveObjectTransformer {
public:
    static void Fields(engine::FieldTable<LocalMoveObjectTransformer>& t);
    float CurrentSpeed() const noexcept { return _speed; }

protected:
    void OnCreated() override;
    bool IsLocal() const override { return true; }
    float Speed() const override { return _speed; }

private:
    float _speed = 0;
};

// Turns its transforms about this object's position around an axis; optionally keeps them upright.
class RotateAround final : public engine::Component {
public:
    static void Fields(engine::FieldTable<RotateAround>& t);
    std::vector<engine::Handle<engine::SceneObject>> transforms;
    float speed = 20;
    glm::vec3 axis{0, 0, 1};
    bool isLockLocalRotation = true;

protected:
    void Update(const engine::FrameTime& time) override;
};

// Pulses its uniform scale to the amplitude and back, for ever.
class ScaleObjectTransformer final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ScaleObjectTransformer>& t);
    void SetPulse(float scaleAmplitude, float duration);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Start();

    float _scaleAmplitude = 1.5f;
    float _duration = 1;
    engine::Ease _ease = engine::Ease::Linear;
    engine::Ref<engine::Tweener> _tween;
};

}  // namespace games::fun
