/*
 * Turns touches or a scripted pointer into a game's finger events. Both inputs funnel into
 * PressAt, MoveTo and ReleaseAt, which cast through the camera, record the selection and raise the
 * events. For real touches, Update takes the frame's list, replays taps that began and ended
 * within it, then lets ProcessTouches choose and follow one finger. _touchId names that finger,
 * while _isHold says that its press landed on an object. PressAt must come first, since the other
 * two measure from the ray and time it stored.
 */
#include "games/framework/input/game_play_input.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/window/window.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace games {

namespace {
constexpr glm::vec3 PlaneNormal{0, 0, 1};
// Below this a direction counts as parallel to the plane.
constexpr float ParallelEpsilon = 8 * std::numeric_limits<float>::min();
// Squared world distance below which two points are one.
constexpr float SamePointSquared = 1e-10f;
}  // namespace

double GamePlayInputBase::Now() { return engine::Runtime::Exists() ? engine::Runtime::Current().Time().time : 0.0; }

engine::SceneCamera* GamePlayInputBase::FindMainCamera() { return engine::SceneCamera::Main(); }

engine::SceneCamera* GamePlayInputBase::Camera() {
    if (!_camera.IsAlive()) _camera = engine::Handle<engine::SceneCamera>(FindMainCamera());
    return _camera.TryGet();
}

void GamePlayInputBase::SetCamera(engine::SceneCamera* camera) {
    if (camera) _camera = engine::Handle<engine::SceneCamera>(camera);
}

// Solves origin.z + t * direction.z = 0 for t. From (2, 1, -10) along (0, 0, 1), facing is 1 and
// distance 10, which gives (2, 1, 0). A ray starting in the plane has distance 0 and counts as
// none.
std::optional<glm::vec3> GamePlayInputBase::IntersectGamePlane(const engine::Ray3& ray) {
    float facing = glm::dot(ray.direction, PlaneNormal);
    if (std::abs(facing) < ParallelEpsilon) return std::nullopt;
    float distance = -glm::dot(ray.origin, PlaneNormal) / facing;
    if (distance <= 0) return std::nullopt;
    return ray.origin + ray.direction * distance;
}

GamePlayInputBase::Cast GamePlayInputBase::CastAt(glm::vec2 screenPosition) {
    Cast cast;
    engine::SceneCamera* camera = Camera();
    if (!camera) {
        // With no camera the position itself becomes the origin. It lies in the plane z = 0, so
        // IntersectGamePlane finds nothing and MoveTo raises no Drag; presses and releases still
        // raise their events, with empty hits.
        cast.ray = {glm::vec3(screenPosition, 0), PlaneNormal};
        return cast;
    }
    cast.ray = camera->ScreenPointToRay(screenPosition, ScreenSize());
    if (!engine::PhysicsWorld::Exists()) return cast;
    auto& physics = engine::PhysicsWorld::Current();
    auto hits = physics.Raycast(cast.ray, std::numeric_limits<float>::max(), engine::TouchableLayers);
    if (!hits.empty() && hits.front().collider) {
        const auto& nearest = hits.front();
        cast.hit.Object = engine::Handle<engine::SceneObject>(&nearest.collider->Owner());
        cast.hit.Point = nearest.point;
        // Colliders are flat and face the camera.
        cast.hit.Normal = -glm::normalize(cast.ray.direction);
        cast.hit.Distance = nearest.distance;
        // Written only on a hit: a cast that misses leaves the earlier selection, which lasts
        // until ClearSelection.
        _selectedObject = cast.hit.Object;
    }
    // The game cameras look straight along the depth axis, so the cast in the plane finds the
    // collider under the ray's point.
    glm::vec2 point(cast.ray.origin);
    auto under = physics.OverlapPoint(point, engine::TouchableLayers);
    if (!under.empty()) {
        cast.hit2D.Collider = engine::Handle<engine::Collider>(under.front());
        cast.hit2D.Object = engine::Handle<engine::SceneObject>(&under.front()->Owner());
        cast.hit2D.Point = point;
        _selected2DObject = cast.hit2D.Object;
    }
    return cast;
}

GamePlayInputBase::Cast GamePlayInputBase::PressAt(glm::vec2 screenPosition, bool holdWhateverIsHit) {
    _pressTime = Now();
    // Set before FingerDown is raised, so its handlers already see the hold. With false the caller
    // settles it from the returned cast, after the handlers have run.
    if (holdWhateverIsHit) _isHold = true;
    Cast cast = CastAt(screenPosition);
    _ray = cast.ray;
    _fingerDown.Raise(cast.hit, cast.hit2D, cast.ray);
    return cast;
}

void GamePlayInputBase::MoveTo(glm::vec2 screenPosition) {
    Cast cast = CastAt(screenPosition);
    auto from = IntersectGamePlane(_ray);
    auto to = IntersectGamePlane(cast.ray);
    // Stored before the early returns, so the next step is measured from this position even when
    // no Drag is raised.
    _ray = cast.ray;
    if (!from || !to) return;
    glm::vec3 step = *to - *from;
    // Compared squared: 1e-10 means that steps shorter than 0.00001 units raise nothing. A step of
    // (0.3, 0.4, 0) is reported as 0.5.
    if (glm::dot(step, step) < SamePointSquared) return;
    _drag.Raise(glm::length(step), cast.hit, cast.hit2D, cast.ray);
}

void GamePlayInputBase::ReleaseAt(glm::vec2 screenPosition) {
    // Cleared first, so Click and FingerUp handlers find the hold already over, while the
    // selection stays readable until both have run.
    _isHold = false;
    Cast cast = CastAt(screenPosition);
    // The limit is exclusive. With a delay of 0.2, pressing at 10.0 and releasing at 10.15 is a
    // click, releasing at 10.3 is not.
    if (_clickDelay > Now() - _pressTime) _click.Raise(cast.hit, cast.hit2D, cast.ray);
    _fingerUp.Raise(cast.hit, cast.hit2D, cast.ray);
    ClearSelection();
}

void GamePlayInputBase::ClearSelection() {
    _selectedObject = {};
    _selected2DObject = {};
}

GamePlayInput::GamePlayInput() = default;

GamePlayInput::GamePlayInput(engine::SceneCamera* camera, float clickDelay, bool isLock) {
    SetCamera(camera);
    _clickDelay = clickDelay;
    SetIsLock(isLock);
}

void GamePlayInput::SetIsLock(bool isLock) {
    _isLock = isLock;
    if (isLock) {
        _isHold = false;
        _ignoredFingersId.clear();
    }
}

// A finger still down is not taken up again afterwards, because ProcessTouches adopts a touch only
// at its Began.
void GamePlayInput::ResetTouch() {
    _touchId = -1;
    _ignoredFingersId.clear();
    _isHold = false;
    ClearSelection();
}

void GamePlayInput::GetMouseButtonDown(glm::vec2) {
    throw std::logic_error("GamePlayInput reads real touches; simulated pointers are the scripted input's");
}
void GamePlayInput::GetMouseButton(glm::vec2) {
    throw std::logic_error("GamePlayInput reads real touches; simulated pointers are the scripted input's");
}
void GamePlayInput::GetMouseButtonUp(glm::vec2) {
    throw std::logic_error("GamePlayInput reads real touches; simulated pointers are the scripted input's");
}

glm::ivec2 GamePlayInput::ScreenSize() const {
    if (_source.ScreenSize) return _source.ScreenSize();
    return engine::EventSystem::Exists() ? engine::EventSystem::Current().ScreenSize() : glm::ivec2(0);
}

glm::vec2 GamePlayInput::ToScreen(const engine::Touch& touch) const {
    return engine::TouchInput::ToBottomLeft(touch.position, static_cast<float>(ScreenSize().y));
}

void GamePlayInput::Update() {
    if (_isLock) return;
    const engine::TouchInput* input = _source.Touches;
    if (!input && engine::EventSystem::Exists())
        if (engine::Window* window = engine::EventSystem::Current().GetWindow()) input = &window->Touches();
    static const std::vector<engine::Touch> NoTouches;
    // A copy: handlers may feed the list while it is processed.
    std::vector<engine::Touch> touches = input ? input->Touches() : NoTouches;
    if (input) PressQuickTaps(*input, touches);
    ProcessTouches(touches);
}

void GamePlayInput::PressQuickTaps(const engine::TouchInput& input, const std::vector<engine::Touch>& touches) {
    // A tap that began and ended within one frame (a quick click, a touchpad's tap) shows in the
    // list only as ended. It is first pressed where it began, beside the touches that were down
    // already, as if in a frame of its own, so that it is taken as the tap it was.
    std::vector<engine::Touch> pressed;
    bool quick = false;
    for (const engine::Touch& touch : touches) {
        bool over = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Cancelled;
        bool fresh = input.BeganThisFrame(touch.id);
        if (over && fresh) {
            engine::Touch began = touch;
            began.phase = engine::TouchPhase::Began;
            began.position = touch.startPosition;
            began.delta = glm::vec2(0);
            pressed.push_back(began);
            quick = true;
        } else if (!over && !fresh) {
            // Touches that began this frame and are still down are left out, since the normal pass
            // presses them; here they would be pressed twice.
            pressed.push_back(touch);
        }
    }
    // Skipped without a quick tap, because an empty list would make ProcessTouches drop the active
    // touch. A followed tap gets FingerDown here, then Click and FingerUp when the caller's pass
    // sees it ended.
    if (quick) ProcessTouches(pressed);
}

void GamePlayInput::FingerUpAt(const engine::Touch& touch) { ReleaseAt(ToScreen(touch)); }

void GamePlayInput::ProcessTouches(const std::vector<engine::Touch>& touches) {
    using engine::TouchPhase;
    auto ended = [](const engine::Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    };

    if (!touches.empty() && !_isHold) {
        if (touches.size() > 1) {
            // Among several touches only a new one that is not ignored can be chosen; if there is
            // none, _touchId stays. A lone touch is taken at its Began even when ignored.
            auto chosen = std::find_if(touches.begin(), touches.end(), [&](const engine::Touch& t) {
                return t.phase == TouchPhase::Began && !_ignoredFingersId.contains(t.id);
            });
            if (chosen != touches.end()) _touchId = chosen->id;
        } else if (touches.front().phase == TouchPhase::Began) {
            _touchId = touches.front().id;
        }
    } else if (_touchId >= 0 && touches.empty()) {
        _isHold = false;
        _touchId = -1;
        ClearSelection();
    }

    auto active =
        std::find_if(touches.begin(), touches.end(), [&](const engine::Touch& t) { return t.id == _touchId; });
    if (active == touches.end()) {
        ClearSelection();
        _touchId = -1;
        return;
    }

    if (touches.size() > 1 && _isHold) {
        const engine::Touch held = *active;
        for (const engine::Touch& touch : touches) {
            if (touch.id == held.id || touch.phase != TouchPhase::Began) continue;
            double now = Now();
            // The gap is counted from the previous extra tap, not the first: taps at 10, 14 and 18
            // seconds reach 3, though 8 seconds lie between first and last. After a gap of more
            // than 5 the count restarts at 1.
            if (now - _lastDuplicatedTapTime > DuplicationTapDelta) _duplicatedTapsCount = 0;
            ++_duplicatedTapsCount;
            _lastDuplicatedTapTime = now;
            if (_duplicatedTapsCount >= MaxDuplicatedTapsCount) {
                _ignoredFingersId.insert(touch.id);
                _duplicatedTapsCount = 0;
                // The held touch is released before _touchId changes hands. The loop below then
                // presses the new finger at its Began, so the old touch's FingerUp precedes the
                // new one's FingerDown in the same frame, and the old one is not released twice.
                FingerUpAt(held);
                _touchId = touch.id;
                break;
            }
        }
    }

    for (const engine::Touch& touch : touches) {
        if (touch.id != _touchId) {
            if (ended(touch)) _ignoredFingersId.erase(touch.id);
            continue;
        }
        switch (touch.phase) {
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // Still fingers are cast too: when the camera moves, the finger's point in the
                // plane changes and Drag is raised.
                MoveTo(ToScreen(touch));
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                _ignoredFingersId.erase(touch.id);
                FingerUpAt(touch);
                _touchId = -1;
                break;
            case TouchPhase::Began: {
                Cast cast = PressAt(ToScreen(touch), false);
                // Asked after the FingerDown handlers ran, so an object no longer alive by then is
                // not held. A press on nothing keeps _touchId, so its moves still raise Drag, but
                // with no hold another new finger may replace it.
                _isHold = cast.hit.HasObject() || cast.hit2D.HasObject();
                if (!_isHold) {
                    _ignoredFingersId.insert(touch.id);
                    _duplicatedTapsCount = 0;
                }
                break;
            }
        }
    }
}

void GamePlayInput::UpdateMouse(bool pressed, bool held, bool released, glm::vec2 screenPosition) {
    if (pressed)
        PressAt(screenPosition, true);
    else if (held)
        MoveTo(screenPosition);
    else if (released)
        ReleaseAt(screenPosition);
    else
        ClearSelection();
}

AutoTestGamePlayInput::AutoTestGamePlayInput(std::function<glm::ivec2()> screenSize)
    : _screenSize(std::move(screenSize)) {}

// Looks up the main camera at every call, so a new one takes effect at once; a camera given to
// SetCamera is used only while there is no main camera.
engine::SceneCamera* AutoTestGamePlayInput::Camera() {
    if (engine::SceneCamera* main = FindMainCamera()) _camera = engine::Handle<engine::SceneCamera>(main);
    return _camera.TryGet();
}

void AutoTestGamePlayInput::SetIsLock(bool isLock) {
    _isLock = isLock;
    if (isLock) _isHold = false;
}

void AutoTestGamePlayInput::ResetTouch() {
    _isHold = false;
    ClearSelection();
}

void AutoTestGamePlayInput::GetMouseButtonDown(glm::vec2 mousePosition) { PressAt(mousePosition, true); }
void AutoTestGamePlayInput::GetMouseButton(glm::vec2 mousePosition) { MoveTo(mousePosition); }
void AutoTestGamePlayInput::GetMouseButtonUp(glm::vec2 mousePosition) { ReleaseAt(mousePosition); }

glm::ivec2 AutoTestGamePlayInput::ScreenSize() const {
    if (_screenSize) return _screenSize();
    return engine::EventSystem::Exists() ? engine::EventSystem::Current().ScreenSize() : glm::ivec2(0);
}

}  // namespace games
