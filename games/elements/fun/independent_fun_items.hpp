#pragma once
// Scene decorations that need no game code: an item plays, once, every effect placed on it and
// below it when it is clicked or something enters its trigger, and then waits for a reset. Items are
// initialised by their own small controller or by the scene part that holds them.

#include "engine/animator/animator.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/game/held_sound.hpp"
#include "services/audio/audio_stream.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace games::fun::items {

class BaseFunEffect : public engine::Component {
public:
    static void Fields(engine::FieldTable<BaseFunEffect>& t) {}
    virtual void Initialize() {}
    virtual void Play() {}
    virtual void Reset() {}
};

class BaseFunItem : public engine::Component {
public:
    static void Fields(engine::FieldTable<BaseFunItem>& t) {}
    // Collects every effect on the item and below it, inactive ones included, and initialises them.
    void Initialize();
    // Plays every effect once; later calls do nothing until Reset.
    void Play();
    virtual void Reset();
    bool IsPlayed() const noexcept { return _isPlayed; }
    size_t EffectCount() const noexcept { return _funEffects.size(); }

private:
    std::vector<engine::Handle<BaseFunEffect>> _funEffects;
    bool _isPlayed = false;
};

// Played by a click the scene binds to OnClick; with `disableColliderOnClick` it takes no more
// clicks until reset.
class ClickableFunItem final : public BaseFunItem {
public:
    static void Fields(engine::FieldTable<ClickableFunItem>& t);
    void SetClick(engine::Collider& collider, bool disableColliderOnClick);
    void OnClick();
    void Reset() override;

private:
    engine::Handle<engine::Collider> _clickCollider;
    bool _disableColliderOnClick = false;
};

// Played when a collider of one of its layers enters its own trigger collider, once until reset.
class TriggeredFunItem final : public BaseFunItem {
public:
    static void Fields(engine::FieldTable<TriggeredFunItem>& t);
    void SetTriggersLayers(uint32_t mask) noexcept { _triggersLayers = mask; }
    void OnTriggerEnter(engine::Collider& other);
    void Reset() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    uint32_t _triggersLayers = 0xFFFFFFFFu;
    engine::Handle<engine::Collider> _triggerCollider;
};

// Initialises the items below it after its first frame; resets them when disabled.
class IndependentFunItemsController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<IndependentFunItemsController>& t) {}
    size_t ItemCount() const noexcept { return _funItems.size(); }

protected:
    void OnStarted() override;
    void OnDisabled() override;

private:
    engine::Task<> CollectAfterFirstFrame();
    std::vector<engine::Handle<BaseFunItem>> _funItems;
};

// Plays animator states named like its clips: the idle one at rest, the other when played.
class AnimationEffect final : public BaseFunEffect {
public:
    static void Fields(engine::FieldTable<AnimationEffect>& t);
    void Initialize() override { PlayIdle(); }
    void Play() override { _animator->Play(_animation); }
    void Reset() override { PlayIdle(); }

private:
    void PlayIdle();
    engine::Handle<engine::Animator> _animator;
    std::string _idleAnimation;
    std::string _animation;
};

// Moves its object along the points' positions as they are when played, then hides it.
class MoveEffect final : public BaseFunEffect {
public:
    static void Fields(engine::FieldTable<MoveEffect>& t);
    void SetMove(std::vector<engine::Handle<engine::SceneObject>> points, float seconds,
                 engine::Ease ease = engine::DefaultEase);
    void Initialize() override;
    void Play() override;
    void Reset() override;

private:
    std::vector<engine::Handle<engine::SceneObject>> _movePoints;
    float _moveTime = 1;
    engine::Ease _ease = engine::DefaultEase;
    engine::Ref<engine::Tweener> _moveTween;
    glm::vec3 _startPos{0};
};

// Plays a sound on the effects group through the scene's audio controller.
class SoundEffect final : public BaseFunEffect {
public:
    static void Fields(engine::FieldTable<SoundEffect>& t);
    // Takes the first audio controller of the scene.
    void Initialize() override;
    void Play() override;
    // Stops the sound, running its completion callbacks.
    void Reset() override;

private:
    engine::EnumKey _audioDescriptor;
    engine::Handle<engine::Component> _audioController;
    HeldSound _audioStream;
};

// Plays a list of skeleton animations once, then loops the last (with `loopLast`) or the idle one.
// A name equal to the list's last loops wherever it stands, with `loopLast`. Reset stops the list,
// whatever it was doing, and idles.
class SpineEffect final : public BaseFunEffect {
public:
    static void Fields(engine::FieldTable<SpineEffect>& t);
    void SetAnimations(engine::SkeletonAnimation& animation, std::string idle, std::vector<std::string> animations,
                       bool loopLast);
    void Initialize() override;
    void Play() override;
    void Reset() override;
    bool IsPlaying() const noexcept { return _isPlaying; }

private:
    engine::Task<> PlaySequence();
    engine::Handle<engine::SkeletonAnimation> _animation;
    std::string _idleAnimation;
    std::vector<std::string> _animations;
    bool _loopLast = false;
    bool _isPlaying = false;
    engine::RoutineId _routine = 0;
};

}  // namespace games::fun::items
