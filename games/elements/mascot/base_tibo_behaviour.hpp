#pragma once
// The base of a tappable mascot that answers taps and right or wrong answers with composite
// poses: a game's behaviour registers its scenarios by name (CombineScenario), then plays one by
// name, or a random one of its correct-answer or wrong-answer sets.

#include "engine/core/random.hpp"
#include "engine/scene/component.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "games/elements/mascot/animation_tibo.hpp"
#include "games/elements/mascot/tibo_animation_scenario.hpp"
#include "games/framework/input/touch_listeners.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace games::mascot {

class BaseTiboBehaviour : public engine::Component, public IClickListener {
public:
    // Touches of the mascot: a finger down starts the game's reaction unless one is under way.
    void OnFingerDownHandler() override;
    void OnFingerUpHandler() override {}
    void OnSingleTapHandler() override {}

    void Initialize();
    // Each throws std::invalid_argument when the name is registered in that set already.
    void CombineBaseScenario(AnimationTibo name, bool waitForEnd, float duration,
                             std::optional<AnimationTibo> transition = {}, bool immediateTransition = false,
                             bool holdPreviousAnimation = false);
    void CombineCorrectTapScenario(AnimationTibo name, bool waitForEnd, float duration,
                                   std::optional<AnimationTibo> transition = {}, bool immediateTransition = false,
                                   bool holdPreviousAnimation = false);
    void CombineInCorrectTapScenario(AnimationTibo name, bool waitForEnd, float duration,
                                     std::optional<AnimationTibo> transition = {}, bool immediateTransition = false,
                                     bool holdPreviousAnimation = false);

    // Throws std::out_of_range for a name not registered with CombineBaseScenario.
    void PlayScenario(AnimationTibo type, std::function<void()> completeAction = {});
    // Throws std::out_of_range when the set is empty.
    void PlayCorrectAnimation(std::function<void()> completeAction = {});
    void PlayInCorrectAnimation(std::function<void()> completeAction = {});

    bool IsScenarioPlaying() const noexcept { return _isScenarioPlaying; }
    bool IsFinal() const noexcept { return _isFinal; }
    void SetIsFinal(bool isFinal) noexcept { _isFinal = isFinal; }
    // Draws the answer reactions; the engine's shared generator unless a test sets one.
    void SetRandom(engine::Random random) { _random = random; }

    engine::Handle<engine::SkeletonAnimation> _skeletonAnimation;

protected:
    virtual void CombineScenario() = 0;
    virtual void PlayIncorrectActionWithoutAnimation() {}
    virtual void PlayCorrectActionWithoutAnimation() {}
    virtual void PlayCorrectAnimationInternal(AnimationTibo chosen) = 0;
    virtual void PlayInCorrectAnimationInternal() = 0;
    virtual void OnFingerDownInternalHandler() {}

private:
    using ScenarioMap = std::vector<std::pair<AnimationTibo, engine::Ref<TiboAnimationScenario>>>;
    void Combine(ScenarioMap& into, AnimationTibo name, bool waitForEnd, float duration,
                 std::optional<AnimationTibo> transition, bool immediateTransition, bool holdPreviousAnimation);
    void StartWithCompletion(TiboAnimationScenario& scenario, std::function<void()> completeAction);
    AnimationTibo Draw(const ScenarioMap& set);

    ScenarioMap _scenariosByType;
    ScenarioMap _inCorrectTapScenarios;
    ScenarioMap _correctTapScenarios;
    std::optional<engine::Random> _random;
    bool _isScenarioPlaying = false;
    bool _isFinal = false;
};

}  // namespace games::mascot
