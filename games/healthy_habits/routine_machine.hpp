#pragma once
// The bedtime routine as states run one after the other: the base of a step (activated, finished
// by its own logic, deactivated), the machine that runs a list of them in order, the routine's
// state base with the scenery it shows and hides, and the base of a step with a progress bar.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/ui/slider.hpp"
#include "games/healthy_habits/healthy_habits_enums.hpp"
#include "games/healthy_habits/routine_parts.hpp"

#include <memory>
#include <string>
#include <vector>

namespace games {
class GamePartHost;
}

namespace games::healthy_habits {

class HealthyHabitsHelperController;
class TiboControllerHealthyHabits;

// A step of the routine. It is active from the start of its activation to the start of its
// deactivation, and finishes only when its own logic says so.
class State : public engine::Component {
public:
    static void Fields(engine::FieldTable<State>&) {}

    bool IsActive = false;
    engine::Event<> Activated;
    engine::Event<State&> DeActivated;
    engine::Event<> Finished;

    virtual void ResetState() = 0;
    engine::Task<> ActivateAsync();
    engine::Task<> DeactivateAsync();

protected:
    virtual engine::Task<> ActivateImplementationAsync() = 0;
    virtual engine::Task<> DeactivateImplementationAsync() = 0;
    void Finish() { Finished.Raise(); }
};

// Runs its states in the order they were added, each to its finish; raises Finished after the
// last. Disposed, it activates no further state.
class SequencedStateMachine final : public engine::Object {
public:
    SequencedStateMachine();
    ~SequencedStateMachine() override;

    engine::Event<> Activated;
    engine::Event<> DeActivated;
    engine::Event<> Finished;

    // Throws std::invalid_argument for a state already added.
    void AddState(State& state);
    void ResetStates();
    void Start();
    void Dispose();

    State* CurrentState() const { return _currentState.TryGet(); }
    bool IsStarted() const noexcept { return _isStarted; }
    size_t StatesCount() const noexcept { return _states.size(); }

private:
    void Subscribe(State& state);
    void OnStateFinished();
    void OnStateActivated();
    void OnStateDeActivated(State& state);
    engine::Task<> ProcessStateFinishAsync(engine::Handle<State> state);

    std::vector<engine::Handle<State>> _states;
    std::unique_ptr<engine::CancellationSource> _cancellationTokenSource;
    bool _isStarted = false;
    engine::Handle<State> _currentState;
};

// A step of the bedtime routine: its scenery, the mascot, the services it is given, and what the
// hints ask of it (the item the child handles and where it must go).
class GameState : public State {
public:
    static void Fields(engine::FieldTable<GameState>& t);

    void ResetState() override;
    virtual glm::vec3 InteractableItemPosition() const = 0;
    virtual glm::vec3 TargetItemPosition() const = 0;
    virtual engine::Transform& InteractableItem() const = 0;
    virtual HealthyHabitsAudioEnum HelpAudioKey() const = 0;
    virtual void Initialize(HealthyHabitsHelperController& help, GamePartHost& host, bool isFirstLaunch,
                            bool isFirstLevelInSession);

    // Switches the static scenery on and slides the sliding scenery in; done when all have arrived.
    engine::Task<> ShowItemsAsync();

    TiboControllerHealthyHabits& Tibo() const { return *_tibo; }
    HealthyHabitsHelperController& HelpController() const { return *_helpController; }
    GamePartHost& Host() const { return *_host; }
    bool IsFirstLevelInSession = false;
    bool IsFirstLaunch = false;

protected:
    engine::Task<> HideItemsAsync();
    // A sound of the game on a group, not localized.
    engine::Ref<services::audio::IAudioStream> PlaySound(HealthyHabitsAudioEnum key,
                                                         services::audio::AudioGroupType group, bool loop = false);
    engine::Ref<services::audio::IAudioStream> PlayVoice(HealthyHabitsAudioEnum key);
    // Plays a voice line and waits until it has ended.
    engine::Task<> SayAsync(HealthyHabitsAudioEnum key);

private:
    std::vector<engine::Handle<SlideMoveController>> _animatedEnvironmentItemsToShow;
    std::vector<engine::Handle<SlideMoveController>> _animatedEnvironmentItemsToHide;
    std::vector<engine::Handle<engine::SceneObject>> _staticEnvironmentItems;
    engine::Handle<TiboControllerHealthyHabits> _tibo;
    engine::Handle<HealthyHabitsHelperController> _helpController;
    engine::Handle<GamePartHost> _host;
};

// A routine step with a progress bar, which says its voice line once the bar first reaches its
// target while the step is active.
class ProgressGameState : public GameState {
public:
    static void Fields(engine::FieldTable<ProgressGameState>& t);

    void Initialize(HealthyHabitsHelperController& help, GamePartHost& host, bool isFirstLaunch,
                    bool isFirstLevelInSession) override;
    engine::Slider& ProgressBar() const { return *_progressBar; }

protected:
    engine::Task<> ActivateImplementationAsync() override;
    engine::Task<> DeactivateImplementationAsync() override;
    void OnDestroyed() override;

private:
    HealthyHabitsAudioEnum _voiceoverOnProgress = HealthyHabitsAudioEnum::None;
    float _progressValudeTargetOnVoiceover = 0.5f;
    std::unique_ptr<SliderAudioPlayerOnTargetValue> _sliderAudioPlayer;
    engine::Handle<engine::Slider> _progressBar;
};

}  // namespace games::healthy_habits
