#pragma once
// Tibo on the onboarding pages: a few named states, each bound to a clip of the mascot's skeleton,
// an age-dependent start-up sequence that replays whenever the view is shown again, a pulse while
// the mascot is in its initial state, and a still picture that stands in for the nodding clips.
// Callers only set states (and may await them); the rest happens on enable, start and disable.

#include "engine/data/enum_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "ui/buttons/effects.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class SceneObject;
class SkeletonAnimation;
class Transform;
class TypeRegistry;
template <class T>
class FieldTable;
}  // namespace engine

namespace screens::onboarding {

class PulseEffect;
class TextView;

PELLO_ENUM(TiboState, int32_t, None = 0, Initial = 1, PickupPhone = 2, Waiting = 3, Analysing = 4,
           CompleteAnalysing = 5, Appearance = 6, HideInitial = 7, Nod = 8, Noting = 9)

struct StateToAnimationBind {
    static void Fields(engine::FieldTable<StateToAnimationBind>& t);
    TiboState State = TiboState::None;
    std::string AnimationKey;
    bool Loop = false;
};

class TiboView : public engine::Component {
public:
    static void Fields(engine::FieldTable<TiboView>& t);

    // Authored.
    std::vector<StateToAnimationBind> stateToAnimationBinds;
    engine::Handle<engine::SkeletonAnimation> skeletonGraphic;
    engine::Handle<PulseEffect> pulsationEffect;
    std::vector<TiboState> initialStates;
    // Empty: every age; otherwise the start-up sequence plays only for these saved ages.
    std::vector<int32_t> initialStateAgeConditions;
    engine::Handle<engine::SceneObject> animationPlaceHolder;
    engine::Handle<engine::CanvasGroup> nodAnimationFix;

    // Ends when the state's clip completes (or is replaced); at once for None, or while the
    // skeleton has no clips yet. Does not stop the start-up sequence.
    engine::Task<> SetTiboStateAsync(TiboState state);
    // Sets the state now and stops the start-up sequence; `force` skips the blend. Nothing for None,
    // and nothing is played while the skeleton has no clips yet.
    void SetTiboState(TiboState state, bool force = false);
    // Seconds of the state's clip; 0 (with a warning) when the state or its clip is unknown.
    float GetTiboStateDuration(TiboState state) const;

    engine::SkeletonAnimation* SkeletonGraphic() const;
    engine::SceneObject* AnimationPlaceHolder() const { return animationPlaceHolder.TryGet(); }

protected:
    // One run of the start-up sequence after `delay` seconds of game time.
    engine::Task<> StartInitStatesAsync(float delay);
    void StartInitStates(float delay);
    void CancelStartupSequence();

    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    // Throws std::logic_error for a state without a bind.
    const StateToAnimationBind& RequireBind(TiboState state) const;
    void EnableStumpForBrokenAnimations(TiboState state);
    void SetPulsationEffect(TiboState state);
    bool HasAnimationState() const;

    std::optional<engine::CancellationSource> _startSequenceCts;
    std::vector<engine::Ref<engine::Tween>> _stumpFades;
    bool _initialized = false;
};

// The small mascot of page headers: plays its start-up sequence only when told to, and can swap its
// skeleton for the still picture.
class TiboViewController final : public TiboView {
public:
    static void Fields(engine::FieldTable<TiboViewController>& t);

    void Initialize();
    void PlayInitialState();
    void SetAnimationEnabled(bool enabled);
    bool IsAnimationEnabled() const noexcept { return _isAnimationEnabled; }

protected:
    void OnStarted() override {}
    void OnEnabled() override;

private:
    bool _isAnimationEnabled = false;
};

// Plays one state, then sets another once its clip has ended; a new run replaces the previous one.
class TiboCustomEffect final : public ui::buttons::CustomEffect {
public:
    static void Fields(engine::FieldTable<TiboCustomEffect>& t);

    engine::Handle<TiboView> tiboView;
    TiboState startState = TiboState::None;
    TiboState nextState = TiboState::None;

    void Execute() override;
    void Reset() override;

private:
    engine::Task<> PlayTiboEffectAsync(engine::CancellationToken token);
    std::optional<engine::CancellationSource> _cts;
};

// Moves the large centre mascot of a page into the place of the small header mascot, once.
class TiboTransitionToPageHeaderAnimation : public engine::Component {
public:
    static void Fields(engine::FieldTable<TiboTransitionToPageHeaderAnimation>& t);

    engine::Handle<engine::SceneObject> TiboCenter;
    engine::Handle<TiboView> TiboCenterView;
    engine::Handle<TiboView> TiboHeaderView;
    engine::Handle<engine::SceneObject> TiboHeader;
    float TiboMoveDuration = 0.6f;
    engine::Handle<engine::SceneObject> pageOverlay;
    bool IsPlayed = false;

    virtual engine::Task<> PlayAnimationAsync();
};

// The same move, after the centre text has faded, and then fades the page content in.
class TiboTransitionToPageHeaderAndShowContentAnimation final : public TiboTransitionToPageHeaderAnimation {
public:
    static void Fields(engine::FieldTable<TiboTransitionToPageHeaderAndShowContentAnimation>& t);

    engine::Handle<engine::CanvasGroup> continueGroup;
    engine::Handle<engine::CanvasGroup> mainViewGroup;
    engine::Handle<TextView> textCenterView;
    float textHideDuration = 0.3f;
    float mainViewShowDuration = 0.4f;

    engine::Task<> PlayAnimationAsync() override;
};

void RegisterTiboViewTypes(engine::TypeRegistry& registry);

}  // namespace screens::onboarding
