/*
 * Shows the hand, the light circle and the voice prompts that teach the child what to tap, and
 * decides when they stop. RegisterAll ties the hint ids to the methods here and names two groups;
 * RegisterHelpers and PrepareHelpersForCombine then enter one of them, so RegisterAll has to come
 * first. A tap moves _tapVersion on, which ends a pending crop search, and completes the pulsing
 * hand. While _tutorialRunning is set, the tutorial owns the hand and taps leave it alone.
 */
#include "games/harvest/harvest_helpers.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/harvest/harvest_game.hpp"
#include "games/harvest/harvest_walk.hpp"

namespace games::harvest {

HarvestHelpersManager::HarvestHelpersManager(GamePartHost& host, HarvestInputController& input,
                                             MainGamePart& mainGamePart, engine::Handle<engine::SceneObject> hand,
                                             engine::Handle<engine::SceneObject> progressStar,
                                             engine::Handle<engine::SceneObject> combinePlayPosition,
                                             foundation::PlayerPrefsBool& tutorialPassed)
    : ScopedObject(engine::Ref<engine::TaskScope>(&host.Tasks())),
      _hostObject(&host),
      _host(&host),
      _input(&input),
      _mainGamePartObject(&mainGamePart),
      _mainGamePart(&mainGamePart),
      _hand(std::move(hand)),
      _progressStar(std::move(progressStar)),
      _combinePlayPosition(std::move(combinePlayPosition)),
      _tutorialPassed(&tutorialPassed) {
    // The listener captures this, so Dispose has to remove it before the manager goes.
    _clickListener = _input->Clicked().Add([this] { OnClicked(); });
}

HarvestHelpersManager::~HarvestHelpersManager() { Dispose(); }

void HarvestHelpersManager::RegisterAll(GameHints& hints) {
    hints.Register(TutorialHint, *this, &HarvestHelpersManager::ShowTutorialAsync,
                   &HarvestHelpersManager::HideTutorialAsync);
    hints.Register(TutorialImitationHint, *this, &HarvestHelpersManager::TapImitationHelperAsync);
    hints.Register(InactiveTimeHint, *this, &HarvestHelpersManager::TapImitationHelperAsync);
    hints.Register(CombineHint, *this, &HarvestHelpersManager::TapCombineButton);
    // The three crop hints share a group because they are offered together during the walk; the
    // combine's hint stands apart, so entering one group does not offer the other's.
    hints.DefineGroup(CropsGroup, {TutorialHint, TutorialImitationHint, InactiveTimeHint});
    hints.DefineGroup(CombineGroup, {CombineHint});
}

// Unlike PrepareHelpersForCombine, this leaves the hints' counts as they are.
void HarvestHelpersManager::RegisterHelpers() {
    auto& hints = _host->Hints();
    hints.SetEnabled(true);
    hints.EnterGroup(CropsGroup);
}

void HarvestHelpersManager::PrepareHelpersForCombine() {
    auto& hints = _host->Hints();
    hints.ResetAll();
    hints.SetEnabled(true);
    hints.EnterGroup(CombineGroup);
}

void HarvestHelpersManager::UnRegisterAllHelpers() {
    // The raw _host can't tell whether the host still exists, so its handle is asked first.
    if (!_hostObject) return;
    auto& hints = _host->Hints();
    hints.SetEnabled(false);
    hints.LeaveGroups();
    CompleteHand();
    // A tap hint may still be waiting for its crop; moving the version makes it give up instead of
    // showing the hand after the hints are off.
    ++_tapVersion;
}

void HarvestHelpersManager::ResetAllActions() {
    if (_hostObject) _host->Hints().ResetAll();
}

engine::Task<> HarvestHelpersManager::InvokeActionAsync(HintTrigger action) {
    co_await _host->Hints().TryAsync(action);
}

// May run more than once, as the destructor calls it too: the listener id is cleared after its
// removal and an absent animation is skipped.
void HarvestHelpersManager::Dispose() {
    if (_clickListener && _input) _input->Clicked().Remove(*_clickListener);
    _clickListener.reset();
    CompleteHand();
}

void HarvestHelpersManager::OnClicked() {
    if (!_hostObject) return;
    _host->Hints().Reset(HintTrigger::Idle);
    ++_tapVersion;
    // The idle hint is reset and the version moves even during the tutorial, but its hand and
    // voice prompt play on.
    if (_tutorialRunning) return;
    CompleteHand();
    if (_mainGamePartObject) _mainGamePart->StopVoiceOvers();
}

void HarvestHelpersManager::CompleteHand() {
    if (_helperAnimation) _helperAnimation->Complete();
    _helperAnimation = {};
    // The tutorial hides its hand by itself, so a tap in the middle of it must not.
    if (_hand && !_tutorialRunning) _hand->SetActive(false);
}

void HarvestHelpersManager::SetHandOrder(int order) {
    auto* renderer = _hand ? _hand->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
    if (!renderer) return;
    // Only the first call stores the order, with -1 meaning none stored. If the hand starts at 5
    // and is set to 2000 and later to 100, ResetHand still brings back 5.
    if (_cachedHandOrder < 0) _cachedHandOrder = renderer->SortingOrder();
    renderer->SetSortingOrder(order);
}

void HarvestHelpersManager::ResetHand() {
    auto* renderer = _hand ? _hand->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
    if (renderer && _cachedHandOrder >= 0) renderer->SetSortingOrder(_cachedHandOrder);
}

// Two loops make one press of 2 * 0.5 = 1 second, so LoopNumber 8 gives 4 presses and
// CombineLoopNumber 4 gives 2. A loopNumber of 1 would divide to 0, hence the minimum of one
// press.
void HarvestHelpersManager::ShowHand(glm::vec3 position, int loopNumber) {
    CompleteHand();
    effects::HintHand::Place(*_hand, position);
    auto& hand = _hand->GetTransform();
    auto pulse = engine::New<engine::Sequence>();
    effects::HintHand::AppendGrow(*pulse, hand, HelperAnimationDuration);
    // Each press swells and comes back: a pair of the pulsation's repetitions.
    effects::HintHand::AppendPress(*pulse, hand, effects::HintHand::PulseSize, 2 * HelperAnimationDuration,
                                   std::max(1, loopNumber / 2));
    engine::Handle<engine::SceneObject> handObject = _hand;
    // Captures a handle to the hand and not this, so the callback doesn't depend on the manager
    // being alive.
    pulse->AppendCallback([handObject] {
        if (handObject) handObject->SetActive(false);
    });
    pulse->SetTarget(*_hand);
    _helperAnimation = pulse;
}

engine::Task<> HarvestHelpersManager::TapImitationHelperAsync() {
    // The version is remembered before the wait; a tap during the search changes it, which stops
    // the search and also fails the check after it.
    const uint64_t tap = _tapVersion;
    engine::Handle<HarvestHelpersManager> self(this);
    auto found = co_await _mainGamePart->FindItemToCollectOnSceneAsync(
        [self, tap] { return !self || self->_tapVersion != tap; });
    // self is tested first, since _tapVersion is a member and can't be read once the manager is
    // gone.
    if (!self || _tapVersion != tap || !found) co_return;
    _mainGamePart->PlayTapVoiceOver();
    ShowHand(found->SpriteTransform().Position(), LoopNumber);
}

// Doesn't wait for the pulse: the task ends at once and the hand plays on until it is done or
// CompleteHand ends it.
engine::Task<> HarvestHelpersManager::TapCombineButton() {
    SetHandOrder(CombineHandOrder);
    ShowHand(_combinePlayPosition->GetTransform().Position(), CombineLoopNumber);
    _mainGamePart->PlayLocalizedVoiceOver(HarvestAudioEnum::Press_the_button);
    co_return;
}

// Moves the circle to the target once a frame until the caller clears the shared flag or the
// target is gone. The flag is shared so that it outlives whichever of the two tasks ends first.
engine::Task<> HarvestHelpersManager::TrackCircleAsync(engine::Handle<engine::SceneObject> target,
                                                       std::shared_ptr<bool> tracking) {
    auto& fader = _host->Fader();
    auto& camera = _host->Camera();
    while (*tracking && target) {
        fader.PlaceCircleAtWorldPoint(target->GetTransform().Position(), camera);
        co_await engine::NextFrame();
    }
}

engine::Task<> HarvestHelpersManager::ShowTutorialAsync() {
    engine::Handle<HarvestHelpersManager> self(this);
    // An empty stop function means taps don't end this search, unlike the one in
    // TapImitationHelperAsync.
    auto crop = co_await _mainGamePart->FindItemToCollectOnSceneAsync({});
    if (!self || !crop) co_return;
    _tutorialRunning = true;
    auto& fader = _host->Fader();
    auto& camera = _host->Camera();
    fader.PlaceCircleAtWorldPoint(crop->SpriteTransform().Position(), camera);
    fader.Show(FaderAppearDuration, FaderAlpha);
    co_await *fader.OpenCircle(CircleOpenSeconds);
    // The manager and the crop can both go during a wait, so they are checked again after each one
    // before use.
    if (!self || !crop) co_return;
    _mainGamePart->PlayTapVoiceOver();
    co_await engine::Delay(TutorialPause);
    if (!self || !crop) co_return;

    SetHandOrder(TutorialHandOrder);
    auto& hand = _hand->GetTransform();
    effects::HintHand::Place(*_hand, crop->SpriteTransform().Position());
    auto press = engine::New<engine::Sequence>();
    effects::HintHand::AppendGrow(*press, hand, HandShrinkSeconds);
    // Each press takes 1.6 / 2 = 0.8 seconds; with half a second each to grow and shrink, the hand
    // shows for about 2.6 seconds.
    effects::HintHand::AppendPress(*press, hand, effects::HintHand::PulseSize, TutorialPressSeconds / TutorialPresses,
                                   TutorialPresses);
    effects::HintHand::AppendShrink(*press, hand, HandShrinkSeconds);
    press->SetTarget(*_hand);
    co_await *press;
    if (!self || !crop) co_return;
    _hand->SetActive(false);

    auto tracking = std::make_shared<bool>(true);
    // Started without being awaited, so the circle follows the crop while the collecting below
    // runs.
    foundation::FrameTaskExtensions::Run(TrackCircleAsync(&crop->SpriteTransform().Owner(), tracking));
    co_await _mainGamePart->ClickRightItemAsync(crop, true);
    *tracking = false;
    if (!self) co_return;
    // The light moves on to the star the crop lit.
    if (_progressStar) fader.PlaceCircleAtWorldPoint(_progressStar->GetTransform().Position(), camera);
    _mainGamePart->ShowProgressBarStar();
    co_await engine::Delay(TutorialPause);
    if (!self) co_return;
    co_await fader.HideAsync(FaderAppearDuration);
    if (!self) co_return;
    co_await engine::Delay(TutorialPause);
    if (!self) co_return;
    // The order was raised for the tutorial; it goes back before the flag is cleared and the other
    // hints may use the hand.
    ResetHand();
    _tutorialRunning = false;
}

// Ignores whether the hiding was forced: either way the tutorial counts as passed. The flag is
// cleared and the pass stored before the trigger is sent, so a hint it starts finds both up to
// date.
engine::Task<> HarvestHelpersManager::HideTutorialAsync(bool) {
    _tutorialRunning = false;
    _tutorialPassed->SetValue(true);
    co_await InvokeActionAsync(TutorialPassed);
}

}  // namespace games::harvest
