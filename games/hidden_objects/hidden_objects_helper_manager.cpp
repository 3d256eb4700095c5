/*
 * Runs the hints as coroutines that the host's hint system starts by id. A hint first takes a
 * target through PrepareForHelper, which also ends the previous hint's animation, then plays a
 * voice, a tween sequence or both. The hints share one target, one voice stream and one sequence,
 * so starting a hint takes these over from the one before. _helperSequence also marks ownership:
 * after its wait a hint compares it with its own sequence before it cleans up. A tap hides the
 * hand and stops the voice but leaves the sequence running.
 */
#include "games/hidden_objects/hidden_objects_helper_manager.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/hidden_objects/game_field.hpp"
#include "games/hidden_objects/hidden_objects_rules.hpp"
#include "games/hidden_objects/hidden_objects_touch_controller.hpp"
#include "games/hidden_objects/items_panel.hpp"

namespace games::hidden_objects {

// `fakeObjects` is kept as a plain pointer, so it must outlive the manager; the host, the hand and
// the touches are held by handles that can be asked whether they are alive.
HiddenObjectsHelperManager::HiddenObjectsHelperManager(GamePartHost& host, Game game,
                                                       engine::Handle<engine::SceneObject> hand,
                                                       HiddenObjectsTouchController& touches,
                                                       FakeObjectsNumberController& fakeObjects)
    : ScopedObject(engine::Ref<engine::TaskScope>(&host.Tasks())),
      _host(&host),
      _game(std::move(game)),
      _helperHand(std::move(hand)),
      _inputController(&touches),
      _fakeObjectsNumberController(&fakeObjects) {
    touches.Tap.Add(this, &HiddenObjectsHelperManager::OnTap);
}

HiddenObjectsHelperManager::~HiddenObjectsHelperManager() {
    // The touch controller may be destroyed first, hence TryGet; if it lives on, its Tap must not
    // keep a callback into a destroyed manager.
    if (auto* touches = _inputController.TryGet()) touches->Tap.RemoveAll(this);
    KillSequence();
}

void HiddenObjectsHelperManager::SetEnabled(bool enabled) {
    if (_host.IsAlive()) _host->Hints().SetEnabled(enabled);
}

void HiddenObjectsHelperManager::RegisterHelpers() {
    auto& hints = _host->Hints();
    // A call comes with every level build, while the registrations stay in the host's hints; the
    // flag keeps the four from being added twice, and later calls just switch the hints on again.
    if (!_registered) {
        hints.Register(TapTutorialHint, *this, &HiddenObjectsHelperManager::ShowTutorialAsync,
                       &HiddenObjectsHelperManager::HideHelpAsync);
        hints.Register(ImitationTutorialHint, *this, &HiddenObjectsHelperManager::ImitationTutorialAsync,
                       &HiddenObjectsHelperManager::HideHelpAsync);
        hints.Register(HandTapHint, *this, &HiddenObjectsHelperManager::ShowHelperHand,
                       &HiddenObjectsHelperManager::HideHelpAsync);
        hints.Register(ShakeObjectHint, *this, &HiddenObjectsHelperManager::ShakeObjectAsync,
                       &HiddenObjectsHelperManager::HideHelpAsync);
        _registered = true;
    }
    hints.SetEnabled(true);
}

// The registrations stay, and so does _registered. This may run while the game is being torn down,
// so a dead host makes it do nothing.
void HiddenObjectsHelperManager::UnregisterHelpers() {
    if (!_host.IsAlive()) return;
    _host->Hints().SetEnabled(false);
    _host->Hints().HideAll();
}

engine::Task<> HiddenObjectsHelperManager::InvokeActionAsync(HintTrigger trigger) {
    (void)co_await _host->Hints().TryAsync(trigger);
}

void HiddenObjectsHelperManager::OnTap() {
    // The handler is a plain callback and cannot wait, so both tasks are started without being
    // awaited.
    foundation::FrameTaskExtensions::Run(InvokeActionAsync(TapCount));
    _host->Hints().Reset(HintTrigger::Idle);
    foundation::FrameTaskExtensions::Run(HideHelpAsync(false));
}

HiddenObjectsAudioEnum HiddenObjectsHelperManager::GetHelperSound() {
    auto own = _game.HelperSound();
    return own != HiddenObjectsAudioEnum::None ? own : _randomHelperSounds.Get();
}

// The target is replaced even when none is found, so after false _helperItemView is empty and no
// earlier target lingers. The old sequence is killed in either case.
bool HiddenObjectsHelperManager::PrepareForHelper() {
    auto* field = _game.Field();
    _helperItemView = field != nullptr ? field->GetRandomCorrectItem() : nullptr;
    KillSequence();
    return _helperItemView.IsAlive();
}

void HiddenObjectsHelperManager::KillSequence() {
    if (_helperSequence) _helperSequence->Kill(false);
    _helperSequence = nullptr;
}

void HiddenObjectsHelperManager::PlaceHand() {
    if (_helperHand.IsAlive() && _helperItemView.IsAlive())
        effects::HintHand::Place(*_helperHand, _helperItemView->GetTransform().Position());
}

// Nothing here suspends and the flag is ignored; the signature is the one the hint registrations
// share. _helperSequence is left alone, so the hint that owns it still restarts the idle time when
// its animation ends.
engine::Task<> HiddenObjectsHelperManager::HideHelpAsync(bool) {
    _helperStream.Stop();
    if (_helperHand.IsAlive()) _helperHand->SetActive(false);
    co_return;
}

engine::Task<> HiddenObjectsHelperManager::ShowHelperHand() {
    if (!PrepareForHelper()) co_return;
    _helperStream = _host->PlayVoice(GetHelperSound());
    // Kept beyond this hint: ShakeObjectAsync plays no voice of its own and takes its duration
    // from here.
    _lastVoiceSeconds = _helperStream.Length();
    _fakeObjectsNumberController->ActionPerformed(GameActionType::Helper);
    co_await PlayTapAnimationAsync(_lastVoiceSeconds);
}

engine::Task<> HiddenObjectsHelperManager::PlayTapAnimationAsync(float seconds) {
    KillSequence();
    if (!_helperHand.IsAlive() || !_helperItemView.IsAlive()) co_return;
    PlaceHand();
    auto& hand = _helperHand->GetTransform();
    auto sequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendGrow(*sequence, hand, effects::HintHand::FadeDuration);
    // One press lasts 2 * 0.5 = 1 second, and the cycle count comes from the voice's length.
    effects::HintHand::AppendPress(*sequence, hand, glm::vec2(HandPulseScale), 2 * HandPulseHalfSeconds,
                                   PulseCycles(seconds));
    sequence->SetTarget(*_helperHand);
    _helperSequence = sequence;
    co_await *sequence;
    // Another hint may have replaced or killed the sequence during the wait. The stream then
    // belongs to that hint, and stopping it here would cut its voice.
    if (_helperSequence == sequence) {
        _helperStream.Stop();
        _host->Hints().Reset(HintTrigger::Idle);
    }
}

engine::Task<> HiddenObjectsHelperManager::ShakeObjectAsync() {
    if (!PrepareForHelper()) co_return;
    _fakeObjectsNumberController->ActionPerformed(GameActionType::Helper);
    // Before any voice has played the length is 0 and the shake lasts 2 seconds; after a voice of
    // 3.5 seconds it lasts 3.5.
    float seconds = std::max(_lastVoiceSeconds, LeastShakeSeconds);
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(_helperItemView->PlayRevealAnimation(seconds));
    sequence->SetTarget(_helperItemView->Owner());
    _helperSequence = sequence;
    co_await *sequence;
    if (_helperSequence == sequence) {
        _helperStream.Stop();
        _host->Hints().Reset(HintTrigger::Idle);
    }
}

// Works like ShowHelperHand, but with a fixed phrase and without reporting a Helper action to the
// fake objects controller.
engine::Task<> HiddenObjectsHelperManager::ImitationTutorialAsync() {
    if (!PrepareForHelper()) co_return;
    _helperStream = _host->PlayVoice(HiddenObjectsAudioEnum::Can_you_find_the_hidden_objects_Spot_and_tap_them);
    _lastVoiceSeconds = _helperStream.Length();
    co_await PlayTapAnimationAsync(_lastVoiceSeconds);
}

// The first launch's tutorial: the panel comes in, the scene dims around one target, and the hand
// finds it for the child; the child's touches wait meanwhile.
engine::Task<> HiddenObjectsHelperManager::ShowTutorialAsync() {
    auto& touches = _inputController.Get();
    // Paired with the SetEnabled(true) at the end, which stands outside the target check so that
    // touches return even when no target was found.
    touches.SetEnabled(false);
    // The slide is not awaited: it takes 1 second and fits inside the start delay of 2.
    if (auto* panel = _game.Panel()) foundation::FrameTaskExtensions::Run(panel->ShowPanelAsync(TutorialPanelSeconds));
    co_await engine::Delay(TutorialStartDelay);
    if (PrepareForHelper()) {
        PlaceHand();
        if (_helperHand.IsAlive()) _helperHand->GetTransform().SetLocalScale(glm::vec3(1));
        _helperStream = _host->PlayVoice(HiddenObjectsAudioEnum::Can_you_find_the_hidden_objects_Spot_and_tap_them);
        // The next voice goes into the same stream, so the first phrase has to finish before it is
        // replaced.
        co_await engine::Until([this] { return !_helperStream.IsPlaying(); });
        auto& fader = _host->Fader();
        co_await fader.ShowAsync(TutorialFadeSeconds, TutorialFadeAlpha);
        co_await engine::Delay(TutorialPause);
        _helperStream = _host->PlayVoice(GetHelperSound());
        float voiceSeconds = _helperStream.Length();
        _lastVoiceSeconds = voiceSeconds;
        // The circle is centred on the hand, which PlaceHand has already moved to the target.
        if (_helperHand.IsAlive())
            fader.PlaceCircleAtWorldPoint(_helperHand->GetTransform().Position(), _host->Camera());
        co_await *fader.OpenCircle(TutorialCircleSeconds);
        co_await engine::Delay(TutorialPause);
        // The voice has been playing while the circle opened (0.5 s) and during the pause (0.5 s).
        // Taking off that second lets the pulses end close to the voice: a voice of 4 seconds
        // leaves 3 for them.
        co_await PlayTapAnimationAsync(voiceSeconds - 1);
        // The item may have gone during the waits above, so it is checked again before the tap.
        if (_helperItemView.IsAlive()) {
            engine::Handle<BaseGameItemView> found = _helperItemView;
            found->TapOnItem();
            co_await FollowWithCircleAsync(TutorialFollowSeconds);
        }
        if (_helperHand.IsAlive()) _helperHand->SetActive(false);
        co_await fader.HideAsync(TutorialFaderHideSeconds);
    }
    touches.SetEnabled(true);
    _host->Hints().ResetAll();
}

// The uncovered circle stays on the found item as it takes off for the panel.
engine::Task<> HiddenObjectsHelperManager::FollowWithCircleAsync(float seconds) {
    engine::Handle<BaseGameItemView> item = _helperItemView;
    engine::Handle<TutorialFader> fader(&_host->Fader());
    engine::Handle<engine::SceneCamera> camera(&_host->Camera());
    // The tweened value is unused; the tween serves to call the setter over and over for
    // `seconds`. The setter captures handles by copy instead of `this` and checks them at each
    // call, since the item, the fader or the camera can vanish midway.
    auto follow = engine::Tween::To([] { return 0.0f; },
                                    [item, fader, camera](float) {
                                        if (item.IsAlive() && fader.IsAlive() && camera.IsAlive())
                                            fader->PlaceCircleAtWorldPoint(item->GetTransform().Position(), *camera);
                                    },
                                    1.0f, seconds);
    follow->SetTarget(fader.Get());
    co_await *follow;
}

}  // namespace games::hidden_objects
