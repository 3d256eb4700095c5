/*
 * Each Update takes the touch at index 0, from the given source or else the window, and turns it
 * into a ClickOnCard or a Swipe event. Where the touch began is tested against the physics world
 * through CardAt: a hit raises the click and blocks the swipe, a miss records place and time. The
 * lift of that same touch goes on to CheckSwipe, which weighs distance and duration. _followed
 * ties the two ends together; switching the input off or an empty touch list clears it.
 */
#include "games/elements/cards/touch_swipe_detector.hpp"

#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/window/window.hpp"
#include "games/elements/cards/flash_card.hpp"

#include <cmath>

namespace games::cards {
namespace {

const engine::Window* CurrentWindow() {
    return engine::EventSystem::Exists() ? engine::EventSystem::Current().GetWindow() : nullptr;
}

}  // namespace

void TouchSwipeDetector::Fields(engine::FieldTable<TouchSwipeDetector>& t) {
    t.Add("camera", &TouchSwipeDetector::_camera);
    t.Add("swipeThreshold", &TouchSwipeDetector::_swipeThreshold);
    t.Add("timeThreshold", &TouchSwipeDetector::_timeThreshold);
}

void TouchSwipeDetector::SetActiveInput(bool active) {
    _inputActive = active;
    if (active) return;
    _swipeBlocked = false;
    _followed.reset();
}

const engine::TouchInput* TouchSwipeDetector::Touches() const {
    if (_source.Touches) return _source.Touches;
    const engine::Window* window = CurrentWindow();
    return window ? &window->Touches() : nullptr;
}

glm::ivec2 TouchSwipeDetector::ScreenSize() const {
    // The source's size counts only together with its touches; a source without a size function is
    // measured by the window.
    if (_source.Touches && _source.ScreenSize) return _source.ScreenSize();
    const engine::Window* window = CurrentWindow();
    return window ? window->Size() : glm::ivec2(0);
}

void TouchSwipeDetector::Update(const engine::FrameTime& time) {
    const engine::TouchInput* touches = Touches();
    if (!_inputActive || touches == nullptr || touches->Touches().empty()) {
        _swipeBlocked = false;
        _followed.reset();
        return;
    }
    const engine::TouchInput& input = *touches;
    const engine::Touch& touch = input.Touches().front();
    const bool lifted = touch.phase == engine::TouchPhase::Ended;
    const bool over = lifted || touch.phase == engine::TouchPhase::Cancelled;
    // A tap quicker than a frame shows only as ended; it began where it started.
    if (touch.phase == engine::TouchPhase::Began || (over && input.BeganThisFrame(touch.id))) {
        _followed = touch.id;
        if (auto* card = CardAt(touch.startPosition)) {
            // Set before the event, so that a handler which switches the input off has the last
            // word: nothing here sets it again afterwards.
            _swipeBlocked = true;
            ClickOnCard.Raise(card);
            return;
        }
        // _fingerUp keeps the start of the touch; _fingerDown is overwritten with the place of the
        // lift before CheckSwipe.
        _fingerDown = _fingerUp = touch.startPosition;
        _fingerDownTime = time.unscaledTime;
    }
    // A touch that was not at index 0 when it began does not match _followed, so its lift ends
    // here. A cancelled one is let go below without a swipe.
    if (!over || _followed != touch.id) return;
    _followed.reset();
    if (!lifted || _swipeBlocked) return;
    _fingerDown = touch.position;
    _fingerUpTime = time.unscaledTime;
    CheckSwipe();
}

FlashCard* TouchSwipeDetector::CardAt(glm::vec2 windowPixel) const {
    if (!engine::PhysicsWorld::Exists() || !_camera) return nullptr;
    glm::ivec2 screen = ScreenSize();
    // Touches count y from the top, the camera from the bottom, so y is flipped by the screen's
    // height first.
    glm::vec3 world =
        _camera->ScreenToWorld(engine::TouchInput::ToBottomLeft(windowPixel, static_cast<float>(screen.y)), screen);
    auto hits = engine::PhysicsWorld::Current().OverlapPoint(glm::vec2(world));
    if (hits.empty()) return nullptr;
    return hits.front()->Owner().GetComponentInParent<FlashCard>();
}

// With the default limits, 51 pixels to the right in 18 frames at 60 a second is a swipe: 0.3 s is
// within 0.3001 and 51 is over 50. Exactly 50 pixels is none, nor are 19 frames, about 0.317 s.
void TouchSwipeDetector::CheckSwipe() {
    if (_fingerUpTime - _fingerDownTime > _timeThreshold + TimeTolerance) return;
    const float dx = _fingerDown.x - _fingerUp.x;
    if (std::abs(dx) > _swipeThreshold) Swipe.Raise(dx > 0 ? Direction::Right : Direction::Left);
    _fingerUp = _fingerDown;
}

}  // namespace games::cards
