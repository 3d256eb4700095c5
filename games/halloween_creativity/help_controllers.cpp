/*
 * Plays timed hint scenes with a pointing hand, a dimming overlay with a hole in it, and voice
 * lines. Each show method is a coroutine that builds tween sequences and awaits them in turn, so
 * the order of the awaits is the order the child sees. The tutorials lock the input, act through
 * callbacks or the mediator in place of real taps, and unlock it at their end. The tap hints share
 * one stored sequence and one stored voice stream, which the hide methods use to cut a hint short.
 * Scene objects are reached through handles, because they can disappear while a coroutine waits.
 */
#include "games/halloween_creativity/help_controllers.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/canvas.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/input/game_play_input.hpp"

namespace games::halloween_creativity {

namespace {

using effects::HintHand;

// The hole of the dimming overlay travels with the hand from one world point to another.
engine::Ref<engine::Tweener> CircleTravel(TutorialFader& fader, engine::SceneCamera& camera, glm::vec3 from,
                                          glm::vec3 to, float seconds) {
    // The tween runs on after this function has returned, so it holds handles and not the
    // references. If the fader or the camera dies on the way, the remaining updates do nothing.
    engine::Handle<TutorialFader> faderHandle(&fader);
    engine::Handle<engine::SceneCamera> cameraHandle(&camera);
    // The tween drives a plain progress number from 0 to 1 and the point is mixed from it: between
    // x = -2 and x = 4, a progress of 0.5 puts the hole at x = 1.
    auto travel =
        engine::Tween::To([] { return 0.0f; },
                          [faderHandle, cameraHandle, from, to](float progress) {
                              if (faderHandle.IsAlive() && cameraHandle.IsAlive())
                                  faderHandle->PlaceCircleAtWorldPoint(glm::mix(from, to, progress), *cameraHandle);
                          },
                          1.0f, seconds);
    travel->SetTarget(fader);
    return travel;
}

}  // namespace

BaseHalloweenHelpController::BaseHalloweenHelpController(GamePartHost& game, engine::Handle<engine::SceneObject> hand,
                                                         HalloweenCreativityAudioEnum tutorialAudio,
                                                         HalloweenCreativityAudioEnum mainAudio)
    : ScopedObject(engine::Ref<engine::TaskScope>(&game.Tasks())),
      _game(&game),
      _hand(std::move(hand)),
      _tutorialAudio(tutorialAudio),
      _mainAudio(mainAudio) {}

// Returns an empty reference once the game is gone. StopAudio reaches only a stream that the
// caller has stored in _audioStream; a line played without keeping the result runs to its own end.
engine::Ref<services::audio::IAudioStream> BaseHalloweenHelpController::PlayVoice(HalloweenCreativityAudioEnum key) {
    return _game.IsAlive() ? _game->PlayVoice(engine::EnumKey(key)) : engine::Ref<services::audio::IAudioStream>();
}

void BaseHalloweenHelpController::StopAudio() { _audioStream.Stop(true); }

// Completing the old sequence lets whoever awaits it go on. The scale is zeroed after that, since
// completing can itself write the hand's scale, and the hand has to end up invisible. Afterwards
// _handTapSequence is a fresh, empty sequence and never null.
void BaseHalloweenHelpController::ResetHandTapAnimation() {
    if (_handTapSequence) _handTapSequence->Complete();
    _handTapSequence = engine::New<engine::Sequence>();
    if (_hand.IsAlive()) HandTransform().SetLocalScale(glm::vec3(0));
}

engine::Ref<engine::Tween> BaseHalloweenHelpController::ShowHandHelperTap(glm::vec3 target, int pulses) {
    ResetHandTapAnimation();
    // With no hand the empty sequence is returned, so callers can dereference and await the result
    // without a null check.
    if (!_hand.IsAlive()) return _handTapSequence;
    HintHand::Place(*_hand, target);
    auto& hand = HandTransform();
    // Grow, pause, presses, pause, shrink: apart from the presses this takes 0.5 + 0.25 + 0.25 +
    // 0.5 = 1.5 seconds.
    HintHand::AppendGrow(*_handTapSequence, hand, HandScaleSeconds);
    _handTapSequence->AppendInterval(Pause);
    HintHand::AppendPress(*_handTapSequence, hand, PulseSize, TapPulseCycle, pulses);
    _handTapSequence->AppendInterval(Pause);
    HintHand::AppendShrink(*_handTapSequence, hand, HandScaleSeconds);
    _handTapSequence->SetTarget(*_hand);
    return _handTapSequence;
}

engine::Task<> BaseHalloweenHelpController::HideTapHelperAsync() {
    ResetHandTapAnimation();
    co_return;
}

GhostHouseSceneHelpController::GhostHouseSceneHelpController(
    GamePartHost& game, engine::Handle<engine::SceneObject> hand, HalloweenCreativityAudioEnum tutorialAudio,
    HalloweenCreativityAudioEnum clickHereAudio, engine::Handle<CharactersPickPanel> charactersPickPanel,
    GetRandomGhost getRandomGhost, GhostClicked ghostClicked, CharacterPicked characterPicked)
    : BaseHalloweenHelpController(game, std::move(hand), tutorialAudio, clickHereAudio),
      _charactersPickPanel(std::move(charactersPickPanel)),
      _getRandomGhost(std::move(getRandomGhost)),
      _ghostClicked(std::move(ghostClicked)),
      _characterPicked(std::move(characterPicked)) {}

// Converts in two steps, from canvas space to a screen pixel and from that pixel to the camera's
// world. Without a live last button the result is the world origin; without a canvas or a game it
// is the button's position unconverted.
glm::vec3 GhostHouseSceneHelpController::LastPickItemPoint() const {
    auto* panel = _charactersPickPanel.TryGet();
    if (!panel || panel->GetItems().empty() || !panel->GetItems().back().IsAlive()) return glm::vec3(0);
    auto& item = *panel->GetItems().back();
    const glm::vec3 onCanvas = item.GetTransform().Position();
    auto* canvas = item.Owner().GetComponentInParent<engine::Canvas>();
    if (!canvas || !_game.IsAlive()) return onCanvas;
    // The canvas maps screen pixels to its space linearly: read the pixel back from two of them.
    const glm::vec2 origin(canvas->ScreenToWorld({0, 0}));
    // `unit` is the canvas distance covered by one pixel on each axis. With pixel (0, 0) at (-9.6,
    // -5.4) and pixel (1, 1) at (-9.59, -5.39), unit is 0.01, and a button at (0, 0) lies at pixel
    // (960, 540).
    const glm::vec2 unit = glm::vec2(canvas->ScreenToWorld({1, 1})) - origin;
    const glm::vec2 pixel = (glm::vec2(onCanvas) - origin) / unit;
    glm::vec3 world = _game->Camera().ScreenToWorld(pixel, canvas->ScreenSize());
    // Only x and y are taken from the conversion; the depth is fixed at 0 whatever the camera
    // returns.
    world.z = 0;
    return world;
}

engine::Task<> GhostHouseSceneHelpController::ShowTutorialAsync() {
    auto* ghost = _getRandomGhost ? _getRandomGhost() : nullptr;
    // Leaves before the lock is taken, so a tutorial that cannot run changes nothing.
    if (!ghost || !_hand.IsAlive()) co_return;
    auto& input = _game->Input();
    input.SetIsLock(true);
    auto& fader = _game->Fader();
    auto& camera = _game->Camera();
    const glm::vec3 ghostAt = ghost->GetTransform().Position();
    HintHand::Place(*_hand, ghostAt);
    co_await fader.ShowAsync(FaderSeconds, FaderAlpha);
    // The hole is placed while still closed, and then opens over the ghost. Opening it first would
    // show it wherever it was last.
    fader.PlaceCircleAtWorldPoint(ghostAt, camera);
    co_await *fader.OpenCircle(FaderSeconds);
    co_await engine::Delay(TutorialPause);
    co_await *HintHand::GrowTween(HandTransform(), HandScaleSeconds);
    co_await engine::Delay(TutorialPause);
    PlayVoice(_tutorialAudio);
    co_await *HintHand::PressTween(HandTransform(), PulseSize, TapPulseCycle, 1);
    // The input is locked, so no real tap arrives here. The callback does what a tap on the ghost
    // would do, just after the hand has pressed.
    _ghostClicked(*ghost);
    // Comes after the ghost's callback and holds until the end of the tutorial. The panel
    // remembers the freeze, so an opening animation that finishes meanwhile does not make the
    // buttons clickable again.
    if (auto* panel = _charactersPickPanel.TryGet()) panel->SetInteractable(false);
    co_await engine::Delay(TutorialPause);
    // Read only after the callback and the pause, because showing the panel moves and scales its
    // container, and a position taken earlier could be out of date.
    const glm::vec3 itemAt = LastPickItemPoint();
    auto toPanel = engine::New<engine::Sequence>();
    HintHand::AppendMove(*toPanel, HandTransform(), itemAt, MoveSeconds);
    // Joined to the hand's move and given the same MoveSeconds, so the hole and the hand set off
    // and arrive together.
    toPanel->Join(CircleTravel(fader, camera, ghostAt, itemAt, MoveSeconds));
    co_await *toPanel;
    PlayVoice(_tutorialAudio);
    co_await *HintHand::PressTween(HandTransform(), PulseSize, TapPulseCycle, 1);
    co_await engine::Delay(TutorialPause);
    auto away = engine::New<engine::Sequence>();
    HintHand::AppendShrink(*away, HandTransform(), HandScaleSeconds);
    away->Join(fader.CloseCircle(HandScaleSeconds));
    co_await *away;
    // Called directly, without the panel's own pick event, and while the overlay is still up: the
    // hole has closed, and the dimming lifts only after the pick has been handled.
    _characterPicked(CharacterType::Cauldron);
    co_await fader.HideAsync(FaderSeconds);
    // The panel may have gone during the waits, so it is looked up again. The input is unlocked
    // whether or not it is still there.
    if (auto* panel = _charactersPickPanel.TryGet()) panel->SetInteractable(true);
    input.SetIsLock(false);
}

engine::Task<> GhostHouseSceneHelpController::ShowTapImitationHelperAsync() {
    // The voice starts before the ghost is looked for, so the line is heard even when there is no
    // ghost to point at.
    _audioStream = PlayVoice(_mainAudio);
    auto* ghost = _getRandomGhost ? _getRandomGhost() : nullptr;
    if (!ghost) co_return;
    co_await *ShowHandHelperTap(ghost->GetTransform().Position(), 2);
}

void GhostHouseSceneHelpController::ResetPulsationAnimation() {
    if (_pulsationSequence) _pulsationSequence->Complete();
    _pulsationSequence = engine::New<engine::Sequence>();
}

engine::Task<> GhostHouseSceneHelpController::ShowSceneSpecificHelperAsync() {
    ResetPulsationAnimation();
    // The local reference keeps this sequence for the await below, as ResetPulsationAnimation can
    // replace the member while the coroutine is waiting.
    auto sequence = _pulsationSequence;
    sequence->AppendInterval(PanelPulseDelay);
    // Appending makes each button's pulse wait for the one before. Dead buttons are skipped, and
    // without a panel only the 0.6 second delay runs.
    if (auto* panel = _charactersPickPanel.TryGet()) {
        for (const auto& item : panel->GetItems())
            if (item.IsAlive())
                sequence->Append(
                    foundation::TweenExtensions::DoPulsation(item->GetTransform(), PulseSize, PanelPulseCycle, 1));
        sequence->SetTarget(panel->Owner());
    }
    co_await *sequence;
}

engine::Task<> GhostHouseSceneHelpController::HideSceneSpecificHelperAsync() {
    StopAudio();
    ResetPulsationAnimation();
    // Sets the buttons back to full size, so that a pulse cut short leaves none of them enlarged.
    if (auto* panel = _charactersPickPanel.TryGet())
        for (const auto& item : panel->GetItems())
            if (item.IsAlive()) item->GetTransform().SetLocalScale(glm::vec3(1));
    co_return;
}

engine::Task<> GhostHouseSceneHelpController::HideTapHelperAsync() {
    StopAudio();
    co_await BaseHalloweenHelpController::HideTapHelperAsync();
}

CharacterEditorSceneHelpController::CharacterEditorSceneHelpController(
    GamePartHost& game, engine::Handle<engine::SceneObject> hand, HalloweenCreativityAudioEnum tutorialAudio,
    HalloweenCreativityAudioEnum mainAudio, engine::Handle<CharacterEditorScreenMediator> mediator)
    : BaseHalloweenHelpController(game, std::move(hand), tutorialAudio, mainAudio),
      _characterEditorScreenMediator(std::move(mediator)) {}

engine::Task<> CharacterEditorSceneHelpController::ShowTutorialAsync() {
    auto* mediator = _characterEditorScreenMediator.TryGet();
    auto* item = mediator ? mediator->GetRandomBarItem() : nullptr;
    if (!item || !_hand.IsAlive()) co_return;
    // The bar item can be destroyed during the waits below; the handle lets the later steps check
    // it before they touch it.
    engine::Handle<decor::DecorItem> barItem(item);
    auto& input = _game->Input();
    input.SetIsLock(true);
    auto& fader = _game->Fader();
    auto& camera = _game->Camera();
    const glm::vec3 itemAt = item->GetTransform().Position();
    const glm::vec3 characterAt = mediator->GetCharacterPosition();
    HintHand::Place(*_hand, itemAt);
    co_await fader.ShowAsync(FaderSeconds, FaderAlpha);
    fader.PlaceCircleAtWorldPoint(itemAt, camera);
    auto show = engine::New<engine::Sequence>();
    show->Append(fader.OpenCircle(HandScaleSeconds));
    show->AppendInterval(Pause);
    HintHand::AppendGrow(*show, HandTransform(), HandScaleSeconds);
    show->AppendInterval(Pause);
    co_await *show;
    _audioStream = PlayVoice(_tutorialAudio);
    if (!barItem.IsAlive()) co_return;
    // The drag is opened before the carry starts to move the item's transform, and FinishItemDrag
    // closes it at the end.
    mediator->StartItemDrag(*barItem);
    auto carry = engine::New<engine::Sequence>();
    HintHand::AppendPress(*carry, HandTransform(), PulseSize, TapPulseCycle, 1);
    HintHand::AppendCarry(*carry, HandTransform(), barItem->GetTransform(), characterAt, DragSeconds);
    // Joined to the carry and not to the press: the hole stays on the bar while the hand presses,
    // then travels for the same 0.75 seconds as the item.
    carry->Join(CircleTravel(fader, camera, itemAt, characterAt, DragSeconds));
    co_await *carry;
    auto away = engine::New<engine::Sequence>();
    away->AppendInterval(Pause);
    HintHand::AppendShrink(*away, HandTransform(), HandScaleSeconds);
    away->AppendInterval(TutorialPause);
    away->Append(fader.CloseCircle(HandScaleSeconds));
    co_await *away;
    co_await fader.HideAsync(FaderSeconds);
    // The item is handed over once the overlay is gone. Several waits have passed since the drag
    // began, so both handles are checked again; the unlock stays outside the condition.
    if (barItem.IsAlive() && _characterEditorScreenMediator.IsAlive())
        _characterEditorScreenMediator->FinishItemDrag(*barItem);
    input.SetIsLock(false);
}

engine::Task<> CharacterEditorSceneHelpController::ShowTapImitationHelperAsync() {
    auto* mediator = _characterEditorScreenMediator.TryGet();
    if (!mediator) co_return;
    // The mediator supplies the complete button's position, and the shared tap sequence presses
    // there twice.
    co_await *ShowHandHelperTap(mediator->GetCompleteButtonPosition(), 2);
}

engine::Task<> CharacterEditorSceneHelpController::ShowSceneSpecificHelperAsync() {
    auto* mediator = _characterEditorScreenMediator.TryGet();
    auto* item = mediator ? mediator->GetRandomBarItem() : nullptr;
    if (!item || !_hand.IsAlive()) co_return;
    HintHand::Place(*_hand, item->GetTransform().Position());
    _audioStream = PlayVoice(_mainAudio);
    // Without the press, the steps add up to 0.5 + 0.25 + 0.25 + 0.75 + 0.25 + 0.5 = 2.5 seconds.
    auto drag = engine::New<engine::Sequence>();
    HintHand::AppendGrow(*drag, HandTransform(), HandScaleSeconds);
    drag->AppendInterval(Pause);
    HintHand::AppendPress(*drag, HandTransform(), PulseSize, DragPulseCycle, 1);
    drag->AppendInterval(Pause);
    HintHand::AppendMove(*drag, HandTransform(), mediator->GetCharacterPosition(), DragSeconds);
    drag->AppendInterval(Pause);
    HintHand::AppendShrink(*drag, HandTransform(), HandScaleSeconds);
    drag->SetTarget(*_hand);
    co_await *drag;
}

// HideSceneSpecificHelperAsync forwards here as well, so either hide stops the voice and resets
// the hand.
engine::Task<> CharacterEditorSceneHelpController::HideTapHelperAsync() {
    StopAudio();
    co_await BaseHalloweenHelpController::HideTapHelperAsync();
}

}  // namespace games::halloween_creativity
