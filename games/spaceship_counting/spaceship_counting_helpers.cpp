/*
 * Moves a hand over the scene to show what to do next, and for a first launch also carries a real
 * ship to its platform. The game registers the hints once, then switches between the conveyor
 * group and the button group as the field fills; the hints system calls the Show methods when
 * their turn comes. The two imitations keep their sequence and voice in members, so HideHelpAsync
 * can stop them at a touch. The tutorial keeps its sequence to itself and locks the input while it
 * plays.
 */
#include "games/spaceship_counting/spaceship_counting_helpers.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/spaceship_counting/spaceship_counting_game.hpp"

namespace games::spaceship_counting {

namespace {
constexpr float TutorialStartWait = 0.6f;
constexpr float TutorialPause = 1;
constexpr float HandGrow = 0.7f;
constexpr float HandMove = 1;
constexpr float HandPause = 0.5f;
constexpr float ButtonPause = 0.25f;
constexpr float PulseCycle = 0.6f;
constexpr int PulseCycles = 2;
constexpr glm::vec2 PulseSize{1.2f, 1.2f};
}  // namespace

void SpaceshipCountingHelperController::Fields(engine::FieldTable<SpaceshipCountingHelperController>& t) {
    t.Add("helper", &SpaceshipCountingHelperController::_helper).Required();
}

void SpaceshipCountingHelperController::Initialize(engine::Handle<SpaceshipCountingGame> game) {
    _game = game;
    // The hand is hidden by a zero scale rather than switched off, so each show can grow it from
    // nothing.
    _helper->GetTransform().SetLocalScale(glm::vec3(0));
}

void SpaceshipCountingHelperController::Register(GameHints& hints) {
    using Self = SpaceshipCountingHelperController;
    // Registered without a hide method, unlike the two imitations: the tutorial runs to its end
    // and tidies up in its own sequence.
    hints.Register(TutorialHint, *this, &Self::ShowTutorialHelpAsync);
    hints.Register(MoveImitationHint, *this, &Self::ShowItemMoveImitationAsync, &Self::HideHelpAsync);
    hints.Register(PressButtonHint, *this, &Self::ShowLaunchButtonPressImitationAsync, &Self::HideHelpAsync);
    // The belt's hints while ships are to be loaded, the button's once they are.
    hints.DefineGroup("conveyor", {TutorialHint, MoveImitationHint});
    hints.DefineGroup("button", {PressButtonHint});
}

void SpaceshipCountingHelperController::RegisterConveyorHelpers() {
    _game->Hints().EnterGroup("conveyor");
    _game->Hints().SetEnabled(true);
}

void SpaceshipCountingHelperController::RegisterButtonHelpers() {
    _game->Hints().EnterGroup("button");
    _game->Hints().SetEnabled(true);
}

void SpaceshipCountingHelperController::UnregisterAllHelpers() {
    // What shows is cleared while the groups are still entered; after that no hint is offered
    // until one of the Register methods enables them again.
    ResetAllActions();
    _game->Hints().LeaveGroups();
    _game->Hints().SetEnabled(false);
}

void SpaceshipCountingHelperController::LaunchTutorial(bool firstLaunch, bool firstLaunchInSession) {
    // Kept for later, because ShowTutorialHelpAsync runs when the hints system decides and not
    // from here. The trigger is reported only for the first level of a session.
    _isFirstLaunch = firstLaunch;
    _isFirstLaunchInSession = firstLaunchInSession;
    if (firstLaunchInSession) _game->Hints().Report(IntroTutorial);
}

void SpaceshipCountingHelperController::ResetAllActions() {
    auto& hints = _game->Hints();
    hints.ResetAll();
    hints.Reset(HintTrigger::Idle);
    foundation::FrameTaskExtensions::Run(HideHelpAsync(true));
}

engine::Task<> SpaceshipCountingHelperController::HideHelpAsync(bool) {
    // Ends the sequence before the scale is zeroed, or its next step would make the hand grow
    // again.
    if (_helperSequence) _helperSequence->Kill(true);
    _helperSequence = {};
    _helperAudioStream.Stop();
    if (_helper) _helper->GetTransform().SetLocalScale(glm::vec3(0));
    co_return;
}

// Has two forms. A player who has launched the game before gets only the hand's imitation at the
// start of a session; a first launch gets the full move with the dimming and a real docking. Every
// way out must release the input lock taken here.
engine::Task<> SpaceshipCountingHelperController::ShowTutorialHelpAsync() {
    auto& game = *_game;
    auto& input = game.Input();
    input.SetIsLock(true);
    co_await engine::Delay(TutorialStartWait);
    if (!_isFirstLaunch && _isFirstLaunchInSession) {
        // Released before the imitation, so the child can drag the ship while the hand is still
        // showing how.
        input.SetIsLock(false);
        co_await ShowItemMoveImitationAsync();
        co_return;
    }
    co_await engine::Delay(TutorialPause);
    auto& field = game.Field();
    glm::vec3 platform{0};
    field.TryGetFreePlatformPosition(platform);
    engine::Handle<Spaceship> ship(field.CurrentSpaceship());
    // With no ship there is nothing to carry, and leaving without unlocking would keep the child
    // from playing.
    if (!ship) {
        input.SetIsLock(false);
        co_return;
    }
    auto& fader = game.Fader();
    auto& camera = game.Camera();
    auto& hand = _helper->GetTransform();
    const glm::vec3 from = ship->GetTransform().Position();
    // The light circle and the hand both start one unit above the ship's origin and keep that
    // offset along the way.
    fader.PlaceCircleAtWorldPoint(from + HandAbove, camera);
    hand.SetPosition(from + HandAbove);
    hand.SetLocalScale(glm::vec3(0));
    co_await fader.ShowAsync();

    // The callbacks run over later frames, when any of these objects may be gone, so they hold
    // handles and test them instead of keeping the references above.
    engine::Handle<TutorialFader> faderHandle(&fader);
    engine::Handle<engine::SceneCamera> cameraHandle(&camera);
    engine::Handle<SpaceshipCountingGame> gameHandle = _game;
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(fader.Show());
    sequence->Append(fader.OpenCircle(TutorialFader::FadeSeconds));
    effects::HintHand::AppendGrow(*sequence, hand, HandGrow);
    sequence->AppendInterval(0.25f);
    sequence->AppendCallback([ship] {
        // The ship's own drag handlers are called here and after the move, so it passes through
        // the same start and end as under a finger.
        if (ship) ship->OnStartDragHandler();
    });
    auto carry = engine::DoMove(ship->GetTransform(), platform, HandMove);
    // Moves the light circle with the ship on each update, so the ship stays visible under the
    // dimming.
    carry->OnUpdate([ship, faderHandle, cameraHandle] {
        if (ship && faderHandle && cameraHandle)
            faderHandle->PlaceCircleAtWorldPoint(ship->GetTransform().Position() + HandAbove, *cameraHandle);
    });
    effects::HintHand::AppendMove(*sequence, hand, platform + HandAbove, HandMove);
    // Joined right after the hand's move is appended, so both run together over the same second
    // and the hand seems to carry the ship. Joined earlier, it would run beside another step.
    sequence->Join(carry);
    sequence->AppendCallback([gameHandle, ship] {
        if (!gameHandle) return;
        // The docking is started before the drag is ended.
        foundation::FrameTaskExtensions::Run(gameHandle->Field().ManualConnectShipToPlatformAsync());
        if (ship) ship->OnEndDragHandler();
    });
    sequence->AppendInterval(HandPause);
    effects::HintHand::AppendShrink(*sequence, hand, HandGrow);
    sequence->Append(fader.CloseCircle(TutorialFader::FadeSeconds));
    sequence->Append(fader.Hide());
    sequence->SetTarget(*_helper);
    co_await *sequence;
    // Released only after the whole sequence, so no touch can take the ship while it is being
    // carried.
    input.SetIsLock(false);
}

engine::Task<> SpaceshipCountingHelperController::ShowItemMoveImitationAsync() {
    auto& game = *_game;
    // The ship's position is read once below, so the belt has to stand still first, or the hand
    // would start where the ship no longer is.
    co_await engine::Until([&game] { return !game.Conveyor().IsWorking(); });
    _helperAudioStream.Stop();
    _helperAudioStream = game.Voice(SpaceshipCountingAudioEnum::Move_ufo_to_the_raillway);
    glm::vec3 platform{0};
    game.Field().TryGetFreePlatformPosition(platform);
    auto* ship = game.Field().CurrentSpaceship();
    if (!ship) co_return;
    auto& hand = _helper->GetTransform();
    hand.SetPosition(ship->GetTransform().Position() + HandAbove);
    // An earlier sequence would move the same hand, so it is stopped before the new one is built.
    if (_helperSequence) _helperSequence->Kill();
    auto sequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendDrag(
        *sequence, hand, platform + HandAbove,
        {.scaleSeconds = HandGrow, .pulses = 0, .pause = 0, .moveSeconds = HandMove, .pauseThere = HandPause});
    sequence->SetTarget(*_helper);
    // Held so that a touch can end it through HideHelpAsync.
    _helperSequence = sequence;
    co_await *sequence;
}

engine::Task<> SpaceshipCountingHelperController::ShowLaunchButtonPressImitationAsync() {
    auto& game = *_game;
    _helperAudioStream.Stop();
    _helperAudioStream = game.Voice(SpaceshipCountingAudioEnum::Press_the_button);
    auto& hand = _helper->GetTransform();
    hand.SetPosition(game.Button().ButtonPosition() + HandAboveButton);
    // Starts from nothing even if an earlier hint was cut off with the hand at full size.
    hand.SetLocalScale(glm::vec3(0));
    if (_helperSequence) _helperSequence->Kill();
    auto sequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendGrow(*sequence, hand, HandGrow);
    sequence->AppendInterval(ButtonPause);
    effects::HintHand::AppendPress(*sequence, hand, PulseSize, PulseCycle, PulseCycles);
    effects::HintHand::AppendShrink(*sequence, hand, HandGrow);
    sequence->SetTarget(*_helper);
    _helperSequence = sequence;
    co_await *sequence;
}

}  // namespace games::spaceship_counting
