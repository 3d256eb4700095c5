/*
 * Runs the steps of the bedtime routine as game states, from soaping to pyjamas. Activation plays
 * the introduction, shows the tool, makes it draggable, subscribes to its events and registers the
 * helpers. Soaping, showering, brushing and drying measure progress in Update(), while the glass
 * and the pyjamas end on an interaction event. Either way ProcessFinishAsync() is started once and
 * leads to Finish(), and deactivation unsubscribes and clears the scene. Event handlers and
 * Update() cannot await, so they hand longer work to FrameTaskExtensions::Run, and that work must
 * check again after a wait what the child may have changed meanwhile.
 */
#include "games/healthy_habits/routine_states.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/healthy_habits/healthy_habits_help_controller.hpp"
#include "games/healthy_habits/tibo_routine.hpp"

#include <limits>

namespace games::healthy_habits {

using services::audio::AudioGroupType;

namespace {

// The closing pause after a state's question, in real time.
constexpr float ClosingPause = 3;

// Showing the bar also empties it, so a fill left from an earlier use does not appear; hiding it
// leaves the value alone.
void ShowBar(engine::Slider& bar, bool shown) {
    bar.Owner().SetActive(shown);
    if (shown) bar.SetValue(0);
}

// A destroyed patch counts as gone, so that a caller waiting for several patches is not held up by
// one that no longer exists.
engine::Task<> FoamGoneAsync(engine::Handle<FoamController> patch) {
    co_await engine::Until([patch] { return !patch || patch->Progress() <= 0; });
}

}  // namespace

// --- Soaping.

void SoapUpState::Fields(engine::FieldTable<SoapUpState>& t) {
    t.Inherit<ProgressGameState>();
    t.Add("foamControllers", &SoapUpState::_foamControllers).Required();
    t.Add("soap", &SoapUpState::_soap).Required();
    t.Add("targetItem", &SoapUpState::_targetItem).Required();
}

void SoapUpState::ResetState() {
    ProgressBar().SetValue(0);
    _soap->Owner().SetActive(false);
    GameState::ResetState();
}

// Adding needs a living soap. Removing goes through TryGet(), because during teardown the soap may
// be destroyed before this state.
void SoapUpState::Subscribe(bool subscribe) {
    if (subscribe) {
        _soap->DragFinished.Add(this, &SoapUpState::OnSoapDragFinished);
        _soap->DragStarted.Add(this, &SoapUpState::OnSoapDragStarted);
        _soap->FoamInteracted.Add(this, &SoapUpState::OnSoapInteractedFoam);
    } else if (auto* soap = _soap.TryGet()) {
        soap->DragFinished.Remove(this, &SoapUpState::OnSoapDragFinished);
        soap->DragStarted.Remove(this, &SoapUpState::OnSoapDragStarted);
        soap->FoamInteracted.Remove(this, &SoapUpState::OnSoapInteractedFoam);
    }
}

// The first step greets the child, puts the patches on Tibo and shows the soap; its scenery is the
// one the game shows before the routine starts.
engine::Task<> SoapUpState::ActivateImplementationAsync() {
    co_await ProgressGameState::ActivateImplementationAsync();
    ShowBar(ProgressBar(), true);
    Owner().SetActive(true);
    _progressReached = false;
    Tibo().SetSkinWithoutClothes();
    Tibo().PlayIdleAnimation(false);
    // SayAsync is awaited and holds back what follows, whereas the PlayVoice line below is started
    // and left to sound while the soap comes in.
    co_await SayAsync(HealthyHabitsAudioEnum::Hello_look_whos_in_the_bathroom);
    for (const auto& patch : _foamControllers) patch->Owner().SetActive(true);
    if (!IsFirstLevelInSession) PlayVoice(HealthyHabitsAudioEnum::Grab_the_soap_and_wash_your_friend);
    co_await _soap->ShowAsync();
    // Dragging is enabled after the greeting and the soap's entrance, so the child cannot begin
    // while the scene is still being set up.
    _soap->SetDraggable(true);
    Subscribe(true);
    HelpController().RegisterHelpers();
    // Of the states here, this is the one that launches the tutorial.
    HelpController().LaunchTutorial();
}

void SoapUpState::OnSoapDragStarted() {
    Host().Vibrate();
    HelpController().ResetTimeWithoutAction();
    foundation::FrameTaskExtensions::Run(Tibo().PlaySurpriseAnimationAsync());
}

void SoapUpState::OnSoapDragFinished() {
    // Letting go after the goal is reached is no mistake, so it gives no error vibration.
    if (!_progressReached) Host().VibrateError();
    // His laughter is the soap's on him: it ends with the drag.
    StopLaughter();
}

void SoapUpState::OnSoapInteractedFoam(bool interacted) {
    foundation::FrameTaskExtensions::Run(ProcessSoapInteractedFoamAsync(interacted));
}

void SoapUpState::StopLaughter() {
    _tiboLaughAudio.Stop(false);
    _laughing = false;
}

// Used where contact with the foam ends or the state goes away; letting go of the soap by itself
// stops the laughter alone.
void SoapUpState::StopSoapingSounds() {
    StopLaughter();
    _soapInteractionAudio.Stop(false);
}

// The bubbles sound as the soap begins a patch; Tibo laughs once his clip has turned to laughing,
// and only if the soap is then still held on the foam.
engine::Task<> SoapUpState::ProcessSoapInteractedFoamAsync(bool interacted) {
    if (!interacted) {
        StopSoapingSounds();
        Tibo().PlayIdleAnimation(true);
        co_return;
    }
    // The old stream is stopped before its handle is overwritten, since afterwards nothing here
    // could stop it.
    _soapInteractionAudio.Stop(false);
    _soapInteractionAudio = PlaySound(HealthyHabitsAudioEnum::Soap_bubbles, AudioGroupType::Actions);
    co_await Tibo().PlayLaughAnimationAsync(true, true);
    // The child may have let go or moved off the foam during the animation, and laughter started
    // then would have missed the event that should end it.
    if (!_soap->IsDragged() || !_soap->IsTouchingFoam()) co_return;
    // Two contacts in quick succession can both get this far, so the laughter of the earlier one
    // is stopped before a new one is stored.
    _tiboLaughAudio.Stop(false);
    _tiboLaughAudio = PlaySound(HealthyHabitsAudioEnum::Laughter_1, AudioGroupType::Voice, true);
    _laughing = true;
}

// The fill is the mean of the patches'; every patch exactly full ends the step.
void SoapUpState::Update(const engine::FrameTime&) {
    if (!IsActive || _progressReached || _foamControllers.empty()) return;
    float sum = 0;
    for (const auto& patch : _foamControllers) sum += patch->Progress();
    auto count = static_cast<float>(_foamControllers.size());
    ProgressBar().SetValue(sum / count);
    // The limit is the smallest positive float, so the test holds just for a difference of zero; a
    // sum a hair below the count keeps the step going.
    if (std::abs(sum - count) < std::numeric_limits<float>::denorm_min()) {
        // Set before the finish is started, so that the following frames return early and do not
        // start it again.
        _progressReached = true;
        foundation::FrameTaskExtensions::Run(ProcessFinishAsync());
    }
}

engine::Task<> SoapUpState::ProcessFinishAsync() {
    HelpController().UnregisterAllHelpers();
    PlaySound(HealthyHabitsAudioEnum::Correct_4, AudioGroupType::Effects);
    engine::Handle<Soap> soap = _soap;
    // The step stays open until the soap reports that it is back in place. The handle lets the
    // wait end as well if the soap is destroyed.
    co_await engine::Until([soap] { return !soap || soap->IsPlaced(); });
    Finish();
}

// The foam stays full on Tibo for the shower.
engine::Task<> SoapUpState::DeactivateImplementationAsync() {
    co_await ProgressGameState::DeactivateImplementationAsync();
    // Unsubscribing before the soap is hidden keeps events raised while it leaves from starting
    // sounds or animations again.
    Subscribe(false);
    StopSoapingSounds();
    co_await _soap->HideAsync();
    co_await HideItemsAsync();
    ProgressBar().Owner().SetActive(false);
    Owner().SetActive(false);
}

// The sounds are stopped whether or not the state is active, while the listeners are removed just
// for an active one.
void SoapUpState::OnDestroyed() {
    ProgressGameState::OnDestroyed();
    if (IsActive) Subscribe(false);
    StopSoapingSounds();
}

// --- The shower.

void ShowerState::Fields(engine::FieldTable<ShowerState>& t) {
    t.Inherit<ProgressGameState>();
    t.Add("foamControllers", &ShowerState::_foamControllers).Required();
    t.Add("shower", &ShowerState::_shower).Required();
    t.Add("targetItem", &ShowerState::_targetItem).Required();
}

void ShowerState::ResetState() {
    _shower->Owner().SetActive(false);
    GameState::ResetState();
}

void ShowerState::Subscribe(bool subscribe) {
    if (subscribe) {
        _shower->DragStarted.Add(this, &ShowerState::OnShowerDragStarted);
        _shower->DragFinished.Add(this, &ShowerState::OnShowerDragFinished);
    } else if (auto* shower = _shower.TryGet()) {
        shower->DragStarted.Remove(this, &ShowerState::OnShowerDragStarted);
        shower->DragFinished.Remove(this, &ShowerState::OnShowerDragFinished);
    }
}

engine::Task<> ShowerState::ActivateImplementationAsync() {
    co_await ProgressGameState::ActivateImplementationAsync();
    Owner().SetActive(true);
    // Starts from zero, so the first washed patch is seen as a change and moves the bar.
    _previousActivatedFoamsCount = 0;
    Tibo().SetSkinWithoutClothes();
    Tibo().PlayIdleAnimation(false);
    ShowBar(ProgressBar(), true);
    _progressReached = false;
    co_await SayAsync(HealthyHabitsAudioEnum::Look_at_all_those_bubbles);
    co_await ShowItemsAsync();
    co_await _shower->ShowAsync();
    PlayVoice(HealthyHabitsAudioEnum::Use_the_shower_to_wash_them_away);
    // The listeners are in place before the shower can be dragged, so the first drag start is not
    // missed.
    Subscribe(true);
    _shower->SetInteractable(true);
    _shower->SetDraggable(true);
    HelpController().RegisterHelpers();
}

// Laughter and water start with the drag itself, without waiting for contact with foam as the soap
// does. Both old streams are stopped before their handles are replaced.
void ShowerState::OnShowerDragStarted() {
    Host().Vibrate();
    HelpController().ResetTimeWithoutAction();
    foundation::FrameTaskExtensions::Run(Tibo().PlayLaughAnimationAsync(false, true));
    _tiboLaughAudio.Stop(false);
    _tiboLaughAudio = PlaySound(HealthyHabitsAudioEnum::Laughter_1, AudioGroupType::Voice, true);
    _showerInteractionAudio.Stop(false);
    _showerInteractionAudio = PlaySound(HealthyHabitsAudioEnum::Shower_0, AudioGroupType::Actions, true);
}

void ShowerState::OnShowerDragFinished() {
    if (!_progressReached) Host().VibrateError();
    // The idle animation returns on release even when the goal was reached, as the finish plays no
    // animation of its own.
    Tibo().PlayIdleAnimation(false);
    _showerInteractionAudio.Stop(true);
    _tiboLaughAudio.Stop(true);
}

// The bar follows the washed patches at two seconds a full bar, and never goes back.
void ShowerState::Update(const engine::FrameTime&) {
    if (!IsActive || _progressReached || _foamControllers.empty()) return;
    int count = 0;
    for (const auto& patch : _foamControllers)
        if (patch->IsWashedOff) ++count;
    // A new tween starts on a change of count, not on each frame. With four patches and an empty
    // bar, the first one washed gives a target of 0.25 and half a second. If the second follows
    // when the bar stands at 0.1, the target is 0.5 and the time 0.8 seconds, so the speed stays
    // the same.
    if (count != _previousActivatedFoamsCount) {
        _previousActivatedFoamsCount = count;
        // The old tween must end first, or two tweens would write different values to the same
        // bar.
        if (_progressTween) _progressTween->Kill();
        auto& bar = ProgressBar();
        float target = static_cast<float>(count) / static_cast<float>(_foamControllers.size());
        // The tween's callbacks hold a handle instead of a reference, because the bar may be
        // destroyed while the tween still runs.
        engine::Handle<engine::Slider> barHandle(&bar);
        _progressTween = engine::Tween::To([barHandle] { return barHandle ? barHandle->Value() : 0.0f; },
                                           [barHandle](float value) {
                                               if (barHandle) barHandle->SetValue(value);
                                           },
                                           target, (target - bar.Value()) * 2);
        _progressTween->SetTarget(bar);
    }
    // The end depends on the washed patches and not on the bar, which may still be filling when
    // the finish starts.
    _progressReached = count == static_cast<int>(_foamControllers.size());
    if (_progressReached) foundation::FrameTaskExtensions::Run(ProcessFinishAsync());
}

engine::Task<> ShowerState::ProcessFinishAsync() {
    HelpController().UnregisterAllHelpers();
    PlaySound(HealthyHabitsAudioEnum::Correct_4, AudioGroupType::Effects);
    engine::Handle<Shower> shower = _shower;
    // Two waits follow each other: the water may sound for as long as the shower is held, and the
    // step then stays open until the shower is back in its place.
    co_await engine::While([shower] { return shower && shower->IsDragged(); });
    _showerInteractionAudio.Stop(true);
    co_await engine::Until([shower] { return !shower || shower->IsPlaced(); });
    _shower->SetInteractable(false);
    Finish();
}

engine::Task<> ShowerState::DeactivateImplementationAsync() {
    co_await ProgressGameState::DeactivateImplementationAsync();
    if (_progressTween) _progressTween->Kill(true);
    _shower->SetDraggable(false);
    Subscribe(false);
    _tiboLaughAudio.Stop(true);
    co_await Tibo().PlayBubblesAnimationAsync();
    Tibo().PlayIdleAnimation(false);
    // This state's patches stay on through the bubbles animation, and are stopped and hidden after
    // it.
    for (const auto& patch : _foamControllers) {
        patch->Stop();
        patch->Owner().SetActive(false);
    }
    co_await _shower->HideAsync();
    co_await HideItemsAsync();
    // The closing line and pause come after the tool and items have left, and the state's own
    // object stays active until both are over.
    co_await SayAsync(_deactivationVoiceovers.Get());
    co_await engine::DelayUnscaled(ClosingPause);
    Owner().SetActive(false);
}

void ShowerState::OnDestroyed() {
    ProgressGameState::OnDestroyed();
    if (IsActive) Subscribe(false);
    // The tween is held by this state, so it is ended here and not left to move the bar
    // afterwards.
    if (_progressTween) _progressTween->Kill();
}

// --- Brushing teeth.

void BrushingTeethState::Fields(engine::FieldTable<BrushingTeethState>& t) {
    t.Inherit<ProgressGameState>();
    t.Add("foamControllers", &BrushingTeethState::_foamControllers).Required();
    t.Add("toothBrush", &BrushingTeethState::_toothBrush).Required();
    t.Add("interactionGoalTime", &BrushingTeethState::_interactionGoalTime);
    t.Add("targetItem", &BrushingTeethState::_targetItem).Required();
}

// The brushed time and the mark of the first pick-up are cleared here and not on activation, so
// playing the step again from the start depends on this call.
void BrushingTeethState::ResetState() {
    _timePassed = 0;
    _interacted = _progressReached = _interactStarted = false;
    for (const auto& patch : _foamControllers) patch->Owner().SetActive(false);
    _toothBrush->Owner().SetActive(false);
    GameState::ResetState();
}

void BrushingTeethState::Subscribe(bool subscribe) {
    if (subscribe) {
        _toothBrush->DragFinished.Add(this, &BrushingTeethState::ToothBrushDragFinished);
        _toothBrush->DragStarted.Add(this, &BrushingTeethState::OnDragStarted);
        _toothBrush->FoamInteracted.Add(this, &BrushingTeethState::OnToothBrushInteractedFoam);
    } else if (auto* brush = _toothBrush.TryGet()) {
        brush->DragFinished.Remove(this, &BrushingTeethState::ToothBrushDragFinished);
        brush->DragStarted.Remove(this, &BrushingTeethState::OnDragStarted);
        brush->FoamInteracted.Remove(this, &BrushingTeethState::OnToothBrushInteractedFoam);
    }
}

engine::Task<> BrushingTeethState::ActivateImplementationAsync() {
    co_await ProgressGameState::ActivateImplementationAsync();
    Owner().SetActive(true);
    Tibo().SetSkinWithoutClothes();
    Tibo().PlayIdleAnimation(false);
    ShowBar(ProgressBar(), true);
    _progressReached = false;
    // Not awaited, so the line sounds over the animation that shows the teeth.
    PlayVoice(HealthyHabitsAudioEnum::Time_to_brush_the_teeth);
    co_await Tibo().PlayShowYellowTeethAnimationAsync();
    co_await ShowItemsAsync();
    co_await engine::DelayUnscaled(0.5f);
    PlayVoice(HealthyHabitsAudioEnum::Grab_the_toothbrush);
    co_await _toothBrush->ShowAsync();
    _toothBrush->ShowPaste();
    Subscribe(true);
    _toothBrush->SetDraggable(true);
    // Restarts the count of idle time, so that the long introduction is not held against the child
    // once the helpers are registered.
    HelpController().ResetTimeWithoutAction();
    HelpController().RegisterHelpers();
}

// The patches appear as the brush is first picked up.
void BrushingTeethState::OnDragStarted() {
    Host().Vibrate();
    HelpController().ResetTimeWithoutAction();
    // Later pick-ups leave the patches as they are; the mark is cleared by ResetState().
    if (_interactStarted) return;
    _interactStarted = true;
    for (const auto& patch : _foamControllers) patch->Owner().SetActive(true);
}

// Besides switching the sound, this keeps the flag by which Update() decides whether time counts.
void BrushingTeethState::OnToothBrushInteractedFoam(bool interacted) {
    if (interacted) {
        _brushingAudio.Stop(false);
        _brushingAudio = PlaySound(HealthyHabitsAudioEnum::Brush_teeth, AudioGroupType::Effects, true);
    } else {
        _brushingAudio.Stop(true);
    }
    _interacted = interacted;
}

// Brushing time counts in game time while the brush touches foam.
void BrushingTeethState::Update(const engine::FrameTime& time) {
    if (!IsActive || _progressReached) return;
    if (_interacted) _timePassed += time.deltaTime;
    ProgressBar().SetValue(_timePassed / _interactionGoalTime);
    // The difference falls below the smallest positive float just when it is zero or negative, so
    // this means that the goal is reached or passed. Unlike the soap's test, overshooting by part
    // of a frame also ends the step.
    if (_interactionGoalTime - _timePassed < std::numeric_limits<float>::denorm_min()) {
        _progressReached = true;
        foundation::FrameTaskExtensions::Run(ProcessFinishAsync());
    }
}

void BrushingTeethState::ToothBrushDragFinished() {
    if (!_progressReached) Host().VibrateError();
}

engine::Task<> BrushingTeethState::ProcessFinishAsync() {
    HelpController().UnregisterAllHelpers();
    PlaySound(HealthyHabitsAudioEnum::Correct_4, AudioGroupType::Effects);
    engine::Handle<Toothbrush> brush = _toothBrush;
    // The teeth and the foam change after the brush is let go, not under the child's hand.
    co_await engine::While([brush] { return brush && brush->IsDragged(); });
    co_await Tibo().PlayHideYellowTeethAnimationAsync();
    std::vector<engine::Task<>> vanishing;
    // The patches are told to hide in one pass and awaited together, so the wait lasts as long as
    // the slowest patch and not as long as their sum.
    for (const auto& patch : _foamControllers) {
        patch->Hide();
        vanishing.push_back(FoamGoneAsync(patch));
    }
    co_await engine::WhenAll(std::move(vanishing));
    // The brush may still be on its way back when the foam is gone, so it is switched off after it
    // reports being in place.
    co_await engine::Until([brush] { return !brush || brush->IsPlaced(); });
    _toothBrush->Owner().SetActive(false);
    Finish();
}

engine::Task<> BrushingTeethState::DeactivateImplementationAsync() {
    co_await ProgressGameState::DeactivateImplementationAsync();
    _toothBrush->SetDraggable(false);
    Subscribe(false);
    _brushingAudio.Stop(true);
    co_await _toothBrush->HideAsync();
    co_await HideItemsAsync();
    Owner().SetActive(false);
    ProgressBar().Owner().SetActive(false);
    for (const auto& patch : _foamControllers) {
        patch->Stop();
        patch->Owner().SetActive(false);
    }
}

void BrushingTeethState::OnDestroyed() {
    ProgressGameState::OnDestroyed();
    if (IsActive) Subscribe(false);
}

// --- The glass of water.

void GlassOfWaterState::Fields(engine::FieldTable<GlassOfWaterState>& t) {
    t.Inherit<GameState>();
    t.Add("glassOfWater", &GlassOfWaterState::_glassOfWater).Required();
    t.Add("tiboMouthCollider", &GlassOfWaterState::_tiboMouthCollider).Required();
    t.Add("targetItem", &GlassOfWaterState::_targetItem).Required();
}

void GlassOfWaterState::ResetState() {
    _glassOfWater->Owner().SetActive(false);
    _tiboMouthCollider->SetActive(false);
    GameState::ResetState();
}

void GlassOfWaterState::Subscribe(bool subscribe) {
    if (subscribe) {
        _glassOfWater->DragFinished.Add(this, &GlassOfWaterState::OnGlassDragFinished);
        _glassOfWater->DragStarted.Add(this, &GlassOfWaterState::OnGlassDragStarted);
        _glassOfWater->Interacted.Add(this, &GlassOfWaterState::OnGlassInteracted);
    } else if (auto* glass = _glassOfWater.TryGet()) {
        glass->DragFinished.Remove(this, &GlassOfWaterState::OnGlassDragFinished);
        glass->DragStarted.Remove(this, &GlassOfWaterState::OnGlassDragStarted);
        glass->Interacted.Remove(this, &GlassOfWaterState::OnGlassInteracted);
    }
}

// There is no bar in this step, and the mouth collider is left off here: the first drag turns it
// on.
engine::Task<> GlassOfWaterState::ActivateImplementationAsync() {
    Owner().SetActive(true);
    co_await SayAsync(HealthyHabitsAudioEnum::Now_lets_rinse);
    co_await ShowItemsAsync();
    PlayVoice(HealthyHabitsAudioEnum::Take_the_glass_to_wash_it_all_away);
    co_await _glassOfWater->ShowAsync();
    _glassOfWater->SetDraggable(true);
    Subscribe(true);
    HelpController().RegisterHelpers();
}

void GlassOfWaterState::OnGlassDragStarted() {
    Host().Vibrate();
    foundation::FrameTaskExtensions::Run(ProcessGlassDragStartedAsync());
}

engine::Task<> GlassOfWaterState::ProcessGlassDragStartedAsync() {
    HelpController().ResetTimeWithoutAction();
    co_await Tibo().PlaySurpriseAnimationAsync();
    // Switched on after the surprise animation, so the glass cannot meet the mouth before Tibo has
    // finished it. It then stays on for later drags, until the state is reset or deactivated.
    _tiboMouthCollider->SetActive(true);
}

void GlassOfWaterState::OnGlassDragFinished() {
    // The finish hides the glass, so a glass still active on release means that it was not drunk.
    if (_glassOfWater->Owner().ActiveSelf()) Host().VibrateError();
}

void GlassOfWaterState::OnGlassInteracted() {
    // The handler removes itself at the first contact, so that a further one cannot start the
    // finish again.
    _glassOfWater->Interacted.Remove(this, &GlassOfWaterState::OnGlassInteracted);
    PlaySound(HealthyHabitsAudioEnum::Rinsing, AudioGroupType::Effects);
    foundation::FrameTaskExtensions::Run(ProcessFinishAsync());
}

engine::Task<> GlassOfWaterState::ProcessFinishAsync() {
    HelpController().UnregisterAllHelpers();
    _glassOfWater->Owner().SetActive(false);
    co_await Tibo().PlayGlassAnimationAsync();
    Tibo().PlayIdleAnimation(false);
    Finish();
}

// The closing line and pause come first here, while the state's scenery is still shown; the
// clearing away follows them.
engine::Task<> GlassOfWaterState::DeactivateImplementationAsync() {
    co_await SayAsync(_deactivationVoiceovers.Get());
    co_await engine::DelayUnscaled(ClosingPause);
    Subscribe(false);
    co_await HideItemsAsync();
    _tiboMouthCollider->SetActive(false);
    Owner().SetActive(false);
}

void GlassOfWaterState::OnDestroyed() {
    if (IsActive) Subscribe(false);
}

// --- Hair drying.

void HairDryingState::Fields(engine::FieldTable<HairDryingState>& t) {
    t.Inherit<ProgressGameState>();
    t.Add("hairDryer", &HairDryingState::_hairDryer).Required();
    t.Add("interactionGoalTime", &HairDryingState::_interactionGoalTime);
    t.Add("targetItem", &HairDryingState::_targetItem).Required();
}

// The drying time is cleared here and not on activation, so this call must come before the step is
// played anew.
void HairDryingState::ResetState() {
    _timePassed = 0;
    _hairDryingAudio.Stop(false);
    _hairDryer->Owner().SetActive(false);
    GameState::ResetState();
}

void HairDryingState::Subscribe(bool subscribe) {
    if (subscribe) {
        _hairDryer->DragStarted.Add(this, &HairDryingState::OnHairDryerDragStarted);
        _hairDryer->DragFinished.Add(this, &HairDryingState::OnHairDryerDragFinished);
    } else if (auto* dryer = _hairDryer.TryGet()) {
        dryer->DragStarted.Remove(this, &HairDryingState::OnHairDryerDragStarted);
        dryer->DragFinished.Remove(this, &HairDryingState::OnHairDryerDragFinished);
    }
}

engine::Task<> HairDryingState::ActivateImplementationAsync() {
    co_await ProgressGameState::ActivateImplementationAsync();
    // With no side chosen, the first frame of a drag sees a change and starts the animation for
    // the dryer's side.
    _currentState = HairAnimationState::None;
    Owner().SetActive(true);
    Tibo().SetSkinWithoutClothes();
    Tibo().PlayDropsIdleAnimation();
    ShowBar(ProgressBar(), true);
    _progressReached = false;
    co_await ShowItemsAsync();
    co_await SayAsync(HealthyHabitsAudioEnum::Oh_no_your_buddy_is_wet);
    co_await engine::DelayUnscaled(1);
    PlayVoice(HealthyHabitsAudioEnum::Pick_up_the_hair_dryer);
    co_await _hairDryer->ShowAsync();
    _hairDryer->SetDraggable(true);
    Subscribe(true);
    HelpController().RegisterHelpers();
}

void HairDryingState::OnHairDryerDragStarted() {
    Host().Vibrate();
    HelpController().ResetTimeWithoutAction();
    foundation::FrameTaskExtensions::Run(
        DryingSoundAsync(PlaySound(HealthyHabitsAudioEnum::Hair_Dryer_Start, AudioGroupType::Actions)));
}

// The drying hum follows the start sound, if the dryer is still held then.
engine::Task<> HairDryingState::DryingSoundAsync(engine::Ref<services::audio::IAudioStream> start) {
    // A missing stream counts as finished, so the hum does not depend on the start sound having
    // played.
    co_await engine::Until([start] { return !start || !start->IsValid(); });
    // A dryer let go during the start sound gets no hum, since the release that would stop it has
    // already passed.
    if (!_hairDryer->IsDragged()) co_return;
    // Letting go and grabbing again during the start sound can bring two of these coroutines here,
    // so the earlier hum is stopped before its handle is replaced.
    _hairDryingAudio.Stop(false);
    _hairDryingAudio = PlaySound(HealthyHabitsAudioEnum::Hair_Drying, AudioGroupType::Actions, true);
}

void HairDryingState::OnHairDryerDragFinished() {
    _hairDryingAudio.Stop(true);
    PlaySound(HealthyHabitsAudioEnum::Hair_Dryer_Finish, AudioGroupType::Actions);
    // Forgetting the side makes the next grab play the leaning animation again, even from the same
    // side, after another animation has taken its place.
    _currentState = HairAnimationState::None;
    // Once the goal is reached the finish chooses Tibo's next animation, so the wet idle must not
    // be started here.
    if (_progressReached) return;
    Host().VibrateError();
    Tibo().PlayDropsIdleAnimation();
}

// While the dryer is held Tibo leans into its air from its side, and the drying time counts.
void HairDryingState::Update(const engine::FrameTime& time) {
    if (!IsActive || !_hairDryer->IsDragged()) return;
    // With the dryer at x 2 and Tibo at x 0 the air comes from the right; equal positions count as
    // left. The animation is started on a change of side, so it is not restarted on each frame.
    if (_hairDryer->GetTransform().Position().x > Tibo().GetTransform().Position().x) {
        if (_currentState != HairAnimationState::FromRight) {
            _currentState = HairAnimationState::FromRight;
            Tibo().PlayHairDryingRightAnimation();
        }
    } else if (_currentState != HairAnimationState::FromLeft) {
        _currentState = HairAnimationState::FromLeft;
        Tibo().PlayHairDryingLeftAnimation();
    }
    // Tibo goes on following the dryer after the goal, for as long as it is held, but the time no
    // longer counts.
    if (_progressReached) return;
    // Time held counts wherever the dryer is, and is kept between drags: with a goal of 5 seconds,
    // holding it for 3 and later for 2 completes the step.
    _timePassed += time.deltaTime;
    ProgressBar().SetValue(_timePassed / _interactionGoalTime);
    if (_timePassed >= _interactionGoalTime) {
        _progressReached = true;
        foundation::FrameTaskExtensions::Run(ProcessFinishAsync());
    }
}

engine::Task<> HairDryingState::ProcessFinishAsync() {
    HelpController().UnregisterAllHelpers();
    PlaySound(HealthyHabitsAudioEnum::Correct_4, AudioGroupType::Effects);
    engine::Handle<HairDryer> dryer = _hairDryer;
    // Waits for the release, because until then Update() may still start a leaning animation over
    // the straightening one.
    co_await engine::While([dryer] { return dryer && dryer->IsDragged(); });
    Tibo().PlayStraighteningAnimation();
    Finish();
}

engine::Task<> HairDryingState::DeactivateImplementationAsync() {
    co_await ProgressGameState::DeactivateImplementationAsync();
    // The state's object is switched off at the start, so the closing line and pause run after the
    // scenery and the bar have gone.
    Owner().SetActive(false);
    Subscribe(false);
    co_await _hairDryer->HideAsync();
    co_await HideItemsAsync();
    ProgressBar().Owner().SetActive(false);
    co_await SayAsync(_deactivationVoiceovers.Get());
    co_await engine::DelayUnscaled(ClosingPause);
}

void HairDryingState::OnDestroyed() {
    ProgressGameState::OnDestroyed();
    if (IsActive) Subscribe(false);
}

// --- Pyjamas.

void PajamasState::Fields(engine::FieldTable<PajamasState>& t) {
    t.Inherit<GameState>();
    t.Add("pajamas", &PajamasState::_pajamas).Required();
    t.Add("tiboCollider", &PajamasState::_tiboCollider).Required();
}

// The finishing mark is cleared here and not on activation, so without this call a second round
// would ignore contact with the pyjamas.
void PajamasState::ResetState() {
    _pajamas->Owner().SetActive(false);
    _tiboCollider->SetActive(false);
    _finishing = false;
    GameState::ResetState();
}

void PajamasState::Subscribe(bool subscribe) {
    if (subscribe) {
        _pajamas->DragFinished.Add(this, &PajamasState::OnPajamasDragFinished);
        _pajamas->DragStarted.Add(this, &PajamasState::OnPajamasDragStarted);
        _pajamas->Interacted.Add(this, &PajamasState::OnPajamasInteracted);
    } else if (auto* pajamas = _pajamas.TryGet()) {
        pajamas->DragFinished.Remove(this, &PajamasState::OnPajamasDragFinished);
        pajamas->DragStarted.Remove(this, &PajamasState::OnPajamasDragStarted);
        pajamas->Interacted.Remove(this, &PajamasState::OnPajamasInteracted);
    }
}

engine::Task<> PajamasState::ActivateImplementationAsync() {
    Owner().SetActive(true);
    co_await SayAsync(HealthyHabitsAudioEnum::Your_friend_is_clean_and_dry);
    co_await ShowItemsAsync();
    co_await _pajamas->ShowAsync();
    PlayVoice(HealthyHabitsAudioEnum::Lets_put_on_the_pajamas);
    _pajamas->SetDraggable(true);
    Subscribe(true);
    // The collider comes on after the listeners are added, so the first contact finds someone
    // listening.
    _tiboCollider->SetActive(true);
    HelpController().RegisterHelpers();
}

void PajamasState::OnPajamasDragStarted() {
    Host().Vibrate();
    HelpController().ResetTimeWithoutAction();
}

void PajamasState::OnPajamasDragFinished() {
    // Pyjamas that Tibo has put on are hidden by then, so an active object means that the drag
    // ended without dressing him.
    if (_pajamas->Owner().ActiveSelf()) Host().VibrateError();
}

// Every contact with Tibo raises the event; the first puts them on.
void PajamasState::OnPajamasInteracted() {
    if (_finishing) return;
    // Set before the task starts, so that a further contact returns early. The listener itself
    // stays until deactivation, unlike the glass's, which is removed at the first contact.
    _finishing = true;
    foundation::FrameTaskExtensions::Run(ProcessFinishAsync());
}

engine::Task<> PajamasState::ProcessFinishAsync() {
    HelpController().UnregisterAllHelpers();
    PlaySound(HealthyHabitsAudioEnum::Dressed, AudioGroupType::Effects);
    // Nothing is awaited between hiding the loose pyjamas and changing the skin, so both changes
    // happen in the same step.
    _pajamas->Owner().SetActive(false);
    Tibo().SetSkinWithClothes();
    // The closing lines, pause and yawn are spoken and played before Finish(), so deactivation has
    // just the scene to clear.
    co_await SayAsync(_deactivationVoiceovers.Get());
    co_await engine::DelayUnscaled(ClosingPause);
    co_await SayAsync(HealthyHabitsAudioEnum::All_done_thank_you);
    co_await SayAsync(HealthyHabitsAudioEnum::Say_sweet_dreams);
    co_await Tibo().PlayYawnsAnimationAsync();
    Tibo().PlayIdleAnimation(false);
    Finish();
}

engine::Task<> PajamasState::DeactivateImplementationAsync() {
    Owner().SetActive(false);
    Subscribe(false);
    co_await HideItemsAsync();
    _tiboCollider->SetActive(false);
}

void PajamasState::OnDestroyed() {
    if (IsActive) Subscribe(false);
}

}  // namespace games::healthy_habits
