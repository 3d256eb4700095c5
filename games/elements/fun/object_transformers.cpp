/*
 * Keeps objects in endless motion by two means. The swing and the pulse hand their work to tweens,
 * which run on by themselves and so must be killed before a restart and on destruction. The spin,
 * the float and the orbit instead take a small step in Update, scaled by the frame's deltaTime.
 * Where there is a setter, it stores the new values and then plans or starts the motion again. The
 * float's base class asks two virtual methods for its space and pace, so one Update serves the
 * world and the local form.
 */
#include "games/elements/fun/object_transformers.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"

#include <glm/gtc/quaternion.hpp>

namespace games::fun {

namespace {

// A floating object turns back this close to its point.
constexpr float ArrivalDistance = 0.1f;
// The local float's pace is its speed times a factor drawn once from this range.
constexpr float LowestPace = 0.15f;
constexpr float HighestPace = 2.25f;

// Never overshoots: from 0 to 0.4 with a step of 0.1 gives 0.1, while a gap of 0.05 lands on the
// target itself. The zero test keeps a negative step from dividing zero by zero.
glm::vec3 StepTowards(glm::vec3 from, glm::vec3 to, float step) {
    glm::vec3 gap = to - from;
    float length = glm::length(gap);
    return length <= step || length == 0 ? to : from + gap / length * step;
}

}  // namespace

void AmplitudeRotateObjectTransformer::Fields(engine::FieldTable<AmplitudeRotateObjectTransformer>& t) {
    t.Add("amplitude", &AmplitudeRotateObjectTransformer::_amplitude);
    t.Add("rotationDuration", &AmplitudeRotateObjectTransformer::_rotationDuration);
    t.Add("ease", &AmplitudeRotateObjectTransformer::_ease);
}

void AmplitudeRotateObjectTransformer::SetSwing(float amplitude, float duration, engine::Ease ease) {
    _amplitude = amplitude;
    _rotationDuration = duration;
    _ease = ease;
    // The restart swings about the angle stored at creation, not the present one, so repeated
    // calls do not shift the centre.
    Start();
}

void AmplitudeRotateObjectTransformer::OnCreated() {
    // Must be read before Start, which turns the object away from this angle.
    _restAngle = GetTransform().LocalEulerAngles().z;
    Start();
}

void AmplitudeRotateObjectTransformer::Start() {
    if (_tween) _tween->Kill();
    auto& transform = GetTransform();
    float z = _restAngle;
    // With a rest angle of 10 and an amplitude of 30 the ends are 40 and -20. The object is put at
    // -20 first, so the opening leg is as long as the later ones.
    _waypoints = {z + _amplitude, z - _amplitude};
    _currentWaypoint = 0;
    transform.SetLocalEulerAngles({0, 0, z - _amplitude});
    RotateNext();
}

void AmplitudeRotateObjectTransformer::RotateNext() {
    _tween = engine::DoLocalRotate(GetTransform(), {0, 0, _waypoints[static_cast<size_t>(_currentWaypoint)]},
                                   _rotationDuration, engine::RotateMode::Shortest);
    _tween->SetEase(_ease);
    // The callback holds a handle, not a pointer, since the component may be gone when the leg
    // completes.
    engine::Handle<AmplitudeRotateObjectTransformer> self(this);
    _tween->OnComplete([self] {
        if (auto* live = self.TryGet()) {
            // The index alternates 0, 1, 0; RotateNext then stores the new leg's tween in _tween,
            // so that Kill reaches the one now running.
            live->_currentWaypoint = (live->_currentWaypoint + 1) % 2;
            live->RotateNext();
        }
    });
}

void AmplitudeRotateObjectTransformer::OnDestroyed() {
    if (_tween) _tween->Kill();
    Component::OnDestroyed();
}

void InfiniteRotateObjectTransformer::Fields(engine::FieldTable<InfiniteRotateObjectTransformer>& t) {
    t.Add("rotationSpeed", &InfiniteRotateObjectTransformer::rotationSpeed);
}

void InfiniteRotateObjectTransformer::Update(const engine::FrameTime& time) {
    auto& transform = GetTransform();
    // Multiplying on the right turns about the object's own z, even when it is tilted. At speed 40
    // a frame of 0.05 s adds 2 degrees.
    glm::quat turn = glm::angleAxis(glm::radians(rotationSpeed * time.deltaTime), glm::vec3(0, 0, 1));
    transform.SetLocalRotation(transform.LocalRotation() * turn);
}

void MoveObjectTransformer::Fields(engine::FieldTable<MoveObjectTransformer>& t) {
    t.Add("amplitude", &MoveObjectTransformer::_amplitude);
    t.Add("direction", &MoveObjectTransformer::_direction);
    t.Add("moveSpeed", &MoveObjectTransformer::_moveSpeed);
}

void MoveObjectTransformer::SetFloat(float amplitude, glm::vec2 direction, float moveSpeed) {
    _amplitude = amplitude;
    _direction = direction;
    _moveSpeed = moveSpeed;
    Plan();
}

// Plan and Update both go through this pair, which keeps waypoints and positions in the same
// space.
glm::vec3 MoveObjectTransformer::Position() const {
    return IsLocal() ? GetTransform().LocalPosition() : GetTransform().Position();
}

void MoveObjectTransformer::SetPosition(const glm::vec3& position) {
    if (IsLocal())
        GetTransform().SetLocalPosition(position);
    else
        GetTransform().SetPosition(position);
}

void MoveObjectTransformer::OnCreated() { Plan(); }

void MoveObjectTransformer::Plan() {
    float length = glm::length(_direction);
    // A direction of almost no length cannot be normalised; it gives a zero offset, and the object
    // stays where it is. Direction (0, 2) with amplitude 0.4 gives points 0.4 above and below.
    glm::vec2 direction = length > 1e-5f ? _direction / length : glm::vec2(0);
    glm::vec3 offset(direction * _amplitude, 0);
    glm::vec3 here = Position();
    _waypoints = {here + offset, here - offset};
    _currentWaypoint = 0;
}

void MoveObjectTransformer::Update(const engine::FrameTime& time) {
    glm::vec3 target = _waypoints[static_cast<size_t>(_currentWaypoint)];
    glm::vec3 next = StepTowards(Position(), target, Speed() * time.deltaTime);
    SetPosition(next);
    // Turning starts short of the point: with amplitude 0.4 the object turns back once it is past
    // 0.3 from its centre.
    if (glm::distance(next, target) < ArrivalDistance) _currentWaypoint = 1 - _currentWaypoint;
}

void LocalMoveObjectTransformer::Fields(engine::FieldTable<LocalMoveObjectTransformer>& t) {
    t.Inherit<MoveObjectTransformer>();
}

void LocalMoveObjectTransformer::OnCreated() {
    // Objects that share a moveSpeed thus drift out of step: 0.2 becomes a pace between 0.03 and
    // 0.45.
    _speed = _moveSpeed * engine::Random::Shared().Range(LowestPace, HighestPace);
    MoveObjectTransformer::OnCreated();
}

void RotateAround::Fields(engine::FieldTable<RotateAround>& t) {
    t.Add("transforms", &RotateAround::transforms);
    t.Add("speed", &RotateAround::speed);
    t.Add("axis", &RotateAround::axis);
    t.Add("isLockLocalRotation", &RotateAround::isLockLocalRotation);
}

void RotateAround::Update(const engine::FrameTime& time) {
    // Normalising a zero axis would put NaN into the positions.
    if (glm::length(axis) == 0) return;
    glm::vec3 centre = GetTransform().Position();
    glm::quat turn = glm::angleAxis(glm::radians(speed * time.deltaTime), glm::normalize(axis));
    for (auto& handle : transforms) {
        auto* object = handle.TryGet();
        if (object == nullptr) continue;
        auto& transform = object->GetTransform();
        // Turns the offset from the centre, so the distance is kept: an offset of (1, 0, 0) turned
        // 90 degrees about z becomes (0, 1, 0).
        transform.SetPosition(centre + turn * (transform.Position() - centre));
        // Locked objects get the identity rotation in world space; the others turn along with
        // their orbit.
        transform.SetRotation(isLockLocalRotation ? glm::quat(1, 0, 0, 0) : turn * transform.Rotation());
    }
}

void ScaleObjectTransformer::Fields(engine::FieldTable<ScaleObjectTransformer>& t) {
    t.Add("scaleAmplitude", &ScaleObjectTransformer::_scaleAmplitude);
    t.Add("duration", &ScaleObjectTransformer::_duration);
    t.Add("ease", &ScaleObjectTransformer::_ease);
}

void ScaleObjectTransformer::SetPulse(float scaleAmplitude, float duration) {
    _scaleAmplitude = scaleAmplitude;
    _duration = duration;
    Start();
}

void ScaleObjectTransformer::OnCreated() { Start(); }

void ScaleObjectTransformer::Start() {
    if (_tween) _tween->Kill();
    _tween = engine::DoScale(GetTransform(), _scaleAmplitude, _duration);
    // The yoyo loop plays the way back as well, so no completion callback has to start the next
    // leg as in the swing.
    _tween->SetEase(_ease).SetLoops(engine::Tween::EndlessLoops, engine::LoopType::Yoyo);
}

void ScaleObjectTransformer::OnDestroyed() {
    // The loop is endless, so the tween would not finish by itself.
    if (_tween) _tween->Kill();
    Component::OnDestroyed();
}

}  // namespace games::fun
