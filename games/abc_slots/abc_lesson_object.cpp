/*
 * Walks a lesson's character from its hidden point to its shown point and passes its animation
 * events on as sound clips. Prepare puts the character at the start, and Show plays the moving
 * animation while a linear tween carries it over. On arrival the caller's callback runs before the
 * action and dance are started. The event listener lives from OnCreated to OnDestroyed.
 */
#include "games/abc_slots/abc_lesson_object.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"

#include <glm/gtx/norm.hpp>

namespace games::abc_slots {

void SpineEventClip::Fields(engine::FieldTable<SpineEventClip>& t) {
    t.Add("eventName", &SpineEventClip::EventName).Required();
    t.Add("clip", &SpineEventClip::Clip).Required();
}

void AbcSpineLessonObject::Fields(engine::FieldTable<AbcSpineLessonObject>& t) {
    t.Add("animator", &AbcSpineLessonObject::_animator).Required();
    t.Add("hiddenObjectPoint", &AbcSpineLessonObject::_hiddenObjectPoint).Required();
    t.Add("shownObjectPoint", &AbcSpineLessonObject::_shownObjectPoint).Required();
    t.Add("speed", &AbcSpineLessonObject::_speed);
    t.Add("movingAnimationName", &AbcSpineLessonObject::_movingAnimationName).Required();
    t.Add("actionAnimationName", &AbcSpineLessonObject::_actionAnimationName).Required();
    t.Add("danceAnimationName", &AbcSpineLessonObject::_danceAnimationName).Required();
    t.Add("soundEventsClips", &AbcSpineLessonObject::_soundEventsClips);
}

void AbcSpineLessonObject::OnCreated() {
    if (!_animator || !_animator->HasData()) return;
    engine::Handle<AbcSpineLessonObject> self(this);
    _eventListener = _animator->State().EventFired.Add([self](engine::TrackEntry&, const engine::SkeletonEvent& event) {
        if (!self || !event.data) return;
        // The first clip listed for the event's name wins; a second entry of the same name is not
        // raised.
        for (const auto& clip : self->_soundEventsClips)
            if (clip.EventName == event.data->name) {
                self->_onSoundPlayed.Raise(clip.Clip);
                return;
            }
    });
}

void AbcSpineLessonObject::OnDestroyed() {
    if (_walk) _walk->Kill(false);
    // The animator may be gone before this component, so it is checked before its state is
    // touched.
    if (_eventListener && _animator.IsAlive() && _animator->HasData())
        _animator->State().EventFired.Remove(_eventListener);
    _eventListener = 0;
}

void AbcSpineLessonObject::Prepare() {
    _animator->GetTransform().SetPosition(_hiddenObjectPoint->GetTransform().Position());
}

float AbcSpineLessonObject::WalkSeconds() const {
    const float distance =
        glm::distance(_hiddenObjectPoint->GetTransform().Position(), _shownObjectPoint->GetTransform().Position());
    // A distance of 10 at speed 5 takes 2 seconds; a speed of zero or less gives 0 instead of a
    // division by zero.
    return _speed > 0 ? distance / _speed : 0.0f;
}

void AbcSpineLessonObject::Show(std::function<void()> onArrived) {
    auto& state = _animator->State();
    state.SetAnimation(0, _movingAnimationName, true);
    // An earlier walk is dropped first, otherwise two tweens would move the same transform.
    if (_walk) _walk->Kill(false);
    auto walk = engine::DoMove(_animator->GetTransform(), _shownObjectPoint->GetTransform().Position(), WalkSeconds());
    walk->SetEase(engine::Ease::Linear);
    engine::Handle<AbcSpineLessonObject> self(this);
    walk->OnComplete([self, onArrived = std::move(onArrived)] {
        // The callback is held by the tween and runs even if the character is gone. It may itself
        // destroy the character, so the handle is checked after it, not before.
        if (onArrived) onArrived();
        if (!self || !self->_animator) return;
        auto& arrived = self->_animator->State();
        arrived.SetAnimation(0, self->_actionAnimationName, true);
        arrived.AddAnimation(0, self->_danceAnimationName, true, 0);
    });
    walk->SetTarget(Owner());
    _walk = walk;
}

}  // namespace games::abc_slots
