#pragma once
// The candy monster that asks for candies and eats them: hungry at the level's intro, yes on a
// right choice, no on a wrong one, chewing when the candy arrives; between them it cycles through
// its three idle animations and reacts to taps. When chewing is over it raises
// OnEndAnimationsFinished, which completes the level.
//
// MenuCandyMonsterAnimator is the monster as a picture of a menu: it greets once each time it is
// shown, then idles.

#include "core/audio/audio_controller.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "games/elements/mascot/spine_tibo_control.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/input/touch_controllers.hpp"
#include "services/localization/language.hpp"

#include <functional>
#include <string>
#include <vector>

namespace games::candy_counting {

class CandyMonsterBehaviour final : public engine::Component, public IClickable {
public:
    static constexpr const char* LickEvent = "licks";
    static constexpr const char* SipEvent = "sip";

    static void Fields(engine::FieldTable<CandyMonsterBehaviour>& t);

    void Initialize(engine::Handle<core::audio::AudioController> audio, services::localization::Language language);

    // True only while the idle cycle runs.
    bool IsClickable() const override { return _isClickable; }
    void SetIsClickable(bool clickable) { _isClickable = clickable; }
    // A tap: its sound and animation, then the idle cycle again.
    void OnTapDown() override;
    void OnTapUp() override {}

    // Stops the idle cycle and plays the animation once; `onAnimationEnded` (may be empty) when it
    // completes. The monster is not clickable until the cycle starts again.
    void PlayAnimation(const std::string& key, std::function<void()> onAnimationEnded);
    void PlayYes();
    void PlayNo();
    void PlayHungry();
    void PlayChewing();
    void FinishEndLevelAnimations();
    // The first idle animation, looping; the monster stays not clickable.
    void PlayIdle();
    void PlaySetOfIdleAnimations();

    glm::vec2 MouthEntryPosition() const;
    engine::Event<>& OnEndAnimationsFinished() { return _onEndAnimationsFinished; }

    mascot::SpineTiboControl& SpineControl() const { return *_baseSpineObjectControl; }

protected:
    void OnDestroyed() override;

private:
    engine::Task<> IdleCycle(int generation);
    void StopIdleCycle();
    void OnAnimationEvent(const std::string& name);
    void OnTigerLick();
    void OnTigerEndChewing();
    void StopChewingSound();

    engine::Handle<engine::SceneObject> _mouthEntryPoint;
    engine::Handle<mascot::SpineTiboControl> _baseSpineObjectControl;
    std::string _firstIdleAnimationKey;
    std::string _secondIdleAnimationKey;
    std::string _thirdIdleAnimationKey;
    std::string _tapAnimationKey;
    std::string _noAnimationKey;
    std::string _yesAnimationKey;
    std::string _hungryAnimationKey;
    std::string _chewingAnimationKey;

    engine::Handle<core::audio::AudioController> _audioController;
    services::localization::Language _currentLanguage = services::localization::Language::English;
    std::vector<std::string> _shuffledIdleAnimations;
    int _idleGeneration = 0;
    HeldSound _audioStream;
    bool _isClickable = false;
    engine::Event<> _onEndAnimationsFinished;
};

class MenuCandyMonsterAnimator final : public engine::Component {
public:
    static constexpr float HelloDelay = 0.1f;

    static void Fields(engine::FieldTable<MenuCandyMonsterAnimator>& t);

    void PlayHello();
    void PlayIdle();
    engine::Ref<engine::TrackEntry> PlayAnimation(const std::string& name, bool loop, float eventThreshold);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Task<> HelloLater(int shown);

    engine::Handle<engine::SkeletonAnimation> _skeletonAnimationObject;
    std::string _helloAnimationKey;
    std::string _idleAnimationKey;
    int _shown = 0;
};

}  // namespace games::candy_counting
