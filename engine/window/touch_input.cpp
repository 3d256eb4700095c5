/*
 * Keeps two records of a frame's input: the touches with their latest state, and the changes in
 * the order they came. Each event looks up the live touch with its id, updates it and records the
 * change, so the two stay in step. At most one touch per id is live, but finished ones stay beside
 * it until NextFrame clears them out.
 */
#include "engine/window/touch_input.hpp"

#include <algorithm>

namespace engine {

namespace {
bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
}  // namespace

Touch* TouchInput::FindLive(TouchId id) noexcept {
    for (auto& touch : _touches)
        if (touch.id == id && !IsOver(touch.phase)) return &touch;
    return nullptr;
}

const Touch* TouchInput::Find(TouchId id) const noexcept {
    // A finished touch and a new one with the same id can share a frame: the live one wins.
    const Touch* found = nullptr;
    for (auto& touch : _touches)
        if (touch.id == id && (!found || !IsOver(touch.phase))) found = &touch;
    return found;
}

bool TouchInput::IsDown(TouchId id) const noexcept {
    for (auto& touch : _touches)
        if (touch.id == id && !IsOver(touch.phase)) return true;
    return false;
}

void TouchInput::Record(TouchId id, TouchPhase phase, glm::vec2 position) { _changes.push_back({id, phase, position}); }

void TouchInput::Press(TouchId id, glm::vec2 position) {
    // Cancelled before the new touch is added, so that the lookup finds the old one and the
    // changes read cancel, then begin.
    if (FindLive(id)) Cancel(id);
    _touches.push_back({id, TouchPhase::Began, position, position, glm::vec2(0)});
    Record(id, TouchPhase::Began, position);
}

void TouchInput::Move(TouchId id, glm::vec2 position) {
    Touch* touch = FindLive(id);
    if (!touch || touch->position == position) return;
    touch->delta += position - touch->position;
    touch->position = position;
    // A touch that began in this frame stays Began when it moves, so that readers of the list
    // still see it as new; the move shows in the changes.
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
    Record(id, TouchPhase::Moved, position);
}

void TouchInput::Release(TouchId id, glm::vec2 position) {
    Touch* touch = FindLive(id);
    if (!touch) return;
    touch->delta += position - touch->position;
    touch->position = position;
    touch->phase = TouchPhase::Ended;
    Record(id, TouchPhase::Ended, position);
}

void TouchInput::Cancel(TouchId id) {
    Touch* touch = FindLive(id);
    if (!touch) return;
    touch->phase = TouchPhase::Cancelled;
    Record(id, TouchPhase::Cancelled, touch->position);
}

void TouchInput::CancelAll() {
    for (auto& touch : _touches)
        if (!IsOver(touch.phase)) {
            touch.phase = TouchPhase::Cancelled;
            Record(touch.id, TouchPhase::Cancelled, touch.position);
        }
}

// Looks in the changes, not at the touch's phase, which is already Ended after a press and release
// in one frame.
bool TouchInput::BeganThisFrame(TouchId id) const noexcept {
    return std::any_of(_changes.begin(), _changes.end(), [id](const TouchChange& change) {
        return change.id == id && change.phase == TouchPhase::Began;
    });
}

void TouchInput::NextFrame() {
    // Must come before the loop, which marks whatever is left as Stationary and would bring
    // finished touches back to life.
    std::erase_if(_touches, [](const Touch& touch) { return IsOver(touch.phase); });
    for (auto& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = glm::vec2(0);
    }
    _changes.clear();
    ++_frame;
}

}  // namespace engine
