/*
 * Runs the two hints. The tutorial locks input, plays a voice line, then either hands over to the
 * imitation or carries a real tile to its receiver and connects it there; the imitation moves only
 * the hand and leaves the tiles alone. Both take the first live holder from the symbols controller
 * and ask it for the matching receiver. They share the hand object and the voice stream, and one
 * flag records that the tutorial holds the input lock. Initialize has to come before either hint,
 * since both use the controller or host without checking.
 */
#include "games/color_pop/symbols_helper_actions.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/input/game_play_input.hpp"

namespace games::color_pop {

void SymbolsHelperActionsHolder::Fields(engine::FieldTable<SymbolsHelperActionsHolder>& t) {
    t.Add("helper", &SymbolsHelperActionsHolder::_helper).Required();
}

void SymbolsHelperActionsHolder::Initialize(engine::Handle<SymbolsController> symbols,
                                            engine::Handle<GamePartHost> host, bool isFirstLaunch,
                                            bool isFirstLaunchInSession) {
    _symbolsController = symbols;
    _host = host;
    _isFirstLaunch = isFirstLaunch;
    _isFirstLaunchInSession = isFirstLaunchInSession;
    // The hand is hidden by scale zero, not by being switched off, so each hint brings it in by
    // growing it.
    _helper->GetTransform().SetLocalScale(glm::vec3(0));
}

void SymbolsHelperActionsHolder::PlaceCircle(glm::vec3 world) {
    _host->Fader().PlaceCircleAtWorldPoint(world, _host->Camera());
}

void SymbolsHelperActionsHolder::UnlockInput() {
    // Only the tutorial sets this flag, so hiding helpers when no tutorial holds the lock leaves a
    // lock taken by someone else in place.
    if (!_lockedInput) return;
    _lockedInput = false;
    if (_host) _host->Input().SetIsLock(false);
}

void SymbolsHelperActionsHolder::StopVoice() { _audioStream.Stop(); }

engine::Task<> SymbolsHelperActionsHolder::ShowTutorialHelpAsync() {
    // Set before the first wait, so IsTutorialRunning already answers true during the opening 3.5
    // seconds.
    _lockedInput = true;
    _host->Input().SetIsLock(true);
    co_await engine::Delay(TutorialStartSeconds);
    StopVoice();
    _audioStream = _host->PlayVoice(ColorPopAudioEnum::Let_s_color_the_picture_Match_the_letters_to_start);
    // A first launch in the session that is not the first launch of all gets the short form: input
    // opens after 3.5 seconds and the hand only shows the move. Other combinations go on to the
    // full carry.
    if (_isFirstLaunchInSession && !_isFirstLaunch) {
        UnlockInput();
        co_await ShowItemMoveImitationAsync();
        co_return;
    }
    co_await engine::Delay(TutorialMoveDelay);
    SymbolHolder* first = nullptr;
    for (const auto& holder : _symbolsController->SymbolHolders())
        if (holder) {
            first = holder.TryGet();
            break;
        }
    SymbolReceiver* target = first ? _symbolsController->ReceiverFor(*first) : nullptr;
    if (!first || !target) {
        UnlockInput();
        co_return;
    }
    // Handles replace the raw pointers because the waits below span many frames, in which the tile
    // or receiver may be destroyed; they are tested again after the waits.
    engine::Handle<SymbolHolder> tile(first);
    engine::Handle<SymbolReceiver> receiver(target);
    auto& fader = _host->Fader();
    auto& hand = _helper->GetTransform();
    glm::vec3 from = tile->GetTransform().Position();
    glm::vec3 to = receiver->GetTransform().Position();
    PlaceCircle(from);
    hand.SetLocalScale(glm::vec3(0));
    hand.SetPosition(from);
    co_await fader.ShowAsync();
    co_await *fader.Show();
    co_await *fader.OpenCircle(TutorialFader::FadeSeconds);
    co_await *effects::HintHand::GrowTween(hand, HandGrowSeconds);
    co_await engine::Delay(HandWaitSeconds);
    if (!tile || !receiver) {
        UnlockInput();
        co_return;
    }
    tile->SetDragged();
    // The tile, the hole and the hand (its fingertip on the tile) travel together.
    engine::Handle<SymbolsHelperActionsHolder> self(this);
    auto carry = engine::New<engine::Sequence>();
    effects::HintHand::AppendCarry(*carry, hand, tile->GetTransform(), to, MoveSeconds);
    // Runs on each update of the carry to keep the fader's hole over the moving tile. It captures
    // handles, so an update after either object has gone does nothing.
    carry->OnUpdate([self, tile] {
        if (self && tile) self->PlaceCircle(tile->GetTransform().Position());
    });
    carry->SetTarget(tile->Owner());
    co_await *carry;
    // Started without being awaited, so the hand and the fader finish on their own timing,
    // beginning 0.5 seconds later, while the tile is being connected.
    if (tile && receiver)
        foundation::FrameTaskExtensions::Run(_symbolsController->ConnectReceiverWithHolderAsync(receiver, tile));
    co_await engine::Delay(AfterMoveSeconds);
    co_await *effects::HintHand::ShrinkTween(hand, HandGrowSeconds);
    co_await *fader.CloseCircle(TutorialFader::FadeSeconds);
    co_await fader.HideAsync();
    // Input opens last, after the circle has closed and the fader is hidden.
    UnlockInput();
}

engine::Task<> SymbolsHelperActionsHolder::ShowItemMoveImitationHelpAsync() {
    StopVoice();
    _audioStream = _host->PlayVoice(_imitationHelperSounds.Get());
    co_await ShowItemMoveImitationAsync();
}

engine::Task<> SymbolsHelperActionsHolder::ShowItemMoveImitationAsync() {
    SymbolHolder* first = nullptr;
    for (const auto& holder : _symbolsController->SymbolHolders())
        if (holder) {
            first = holder.TryGet();
            break;
        }
    SymbolReceiver* receiver = first ? _symbolsController->ReceiverFor(*first) : nullptr;
    // With no live tile, or no receiver for it, the hint ends without showing the hand.
    if (!first || !receiver) co_return;
    auto& hand = _helper->GetTransform();
    hand.SetLocalScale(glm::vec3(0));
    hand.SetPosition(first->GetTransform().Position());
    // Two sequences must not drive the same hand. The old one is stopped where it is, as jumping
    // to its end would undo the start position just set.
    if (_helperSequence) _helperSequence->Kill(false);
    auto sequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendDrag(*sequence, hand, receiver->GetTransform().Position(),
                                  {.scaleSeconds = HandGrowSeconds,
                                   .pulses = 0,
                                   .pause = 0,
                                   .moveSeconds = MoveSeconds,
                                   .pauseThere = HandWaitSeconds});
    sequence->SetTarget(*_helper);
    // Kept in the member so that HideHelpers and OnDestroyed can end it during the await below;
    // the local reference still holds it when they clear the member.
    _helperSequence = sequence;
    co_await *sequence;
}

void SymbolsHelperActionsHolder::HideHelpers() {
    // Finished before the hand is scaled to zero, so the end state of the animation cannot leave
    // the hand visible.
    if (_helperSequence) _helperSequence->Kill(true);
    _helperSequence = {};
    StopVoice();
    if (_helper) _helper->GetTransform().SetLocalScale(glm::vec3(0));
    // A tutorial cut short leaves no locked input behind.
    UnlockInput();
}

engine::Task<> SymbolsHelperActionsHolder::HideHelpersAsync() {
    HideHelpers();
    co_return;
}

void SymbolsHelperActionsHolder::OnDestroyed() {
    // Unlike HideHelpers, this stops the animation without jumping to its end and does not touch
    // the hand or the host.
    if (_helperSequence) _helperSequence->Kill(false);
    _helperSequence = {};
    StopVoice();
}

}  // namespace games::color_pop
