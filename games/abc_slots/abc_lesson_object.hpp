#pragma once
// The character of a letter slots lesson: it waits off the scene, walks in once the word is whole,
// then does its action and dances; its animation events sound their clips.

#include "engine/core/event.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tween/tween.hpp"

#include <functional>
#include <string>
#include <vector>

namespace games::abc_slots {

// The sound of a named animation event.
struct SpineEventClip {
    std::string EventName;
    engine::EnumKey Clip;
    static void Fields(engine::FieldTable<SpineEventClip>& t);
};

class AbcSpineLessonObject final : public engine::Component {
public:
    static constexpr float DefaultSpeed = 5;

    static void Fields(engine::FieldTable<AbcSpineLessonObject>& t);

    // At the hidden point.
    void Prepare();
    // Walks to the shown point at the character's speed; on arrival `onArrived` runs, then the
    // action, followed by the dance.
    void Show(std::function<void()> onArrived);
    // The seconds the walk takes.
    float WalkSeconds() const;

    // An animation event with a clip of its own.
    engine::Event<engine::EnumKey>& OnSoundPlayed() noexcept { return _onSoundPlayed; }
    engine::SkeletonAnimation& Animator() const { return _animator.Get(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Handle<engine::SkeletonAnimation> _animator;
    engine::Handle<engine::SceneObject> _hiddenObjectPoint;
    engine::Handle<engine::SceneObject> _shownObjectPoint;
    float _speed = DefaultSpeed;
    std::string _movingAnimationName;
    std::string _actionAnimationName;
    std::string _danceAnimationName;
    std::vector<SpineEventClip> _soundEventsClips;
    engine::Ref<engine::Tween> _walk;
    engine::ListenerId _eventListener = 0;
    engine::Event<engine::EnumKey> _onSoundPlayed;
};

}  // namespace games::abc_slots
