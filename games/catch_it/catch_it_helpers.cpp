/*
 * Plays the drag hints, in which a hand shows a character's way to its basket, and stops them when
 * the child touches the screen. The hints registered with the game pick a basket and a character
 * through GetHelpDataAsync and end in ShowDragHelpAsync, which moves the hand and puts it away
 * again. The first tutorial also carries the character itself and follows it with the fader's
 * circle, under an input lock. Events of the touch controller cancel the shared cancellation
 * source, which is replaced each time so that the next hint starts with a fresh one.
 */
#include "games/catch_it/catch_it_helpers.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::catch_it {

namespace {

// Without a render system a fixed size stands in, so the fader's circle can still be converted to
// a world point.
glm::ivec2 ScreenPixels() {
    if (engine::RenderSystem::Exists()) return engine::RenderSystem::Current().ScreenSize();
    return {1280, 720};
}

}  // namespace

CatchItHelpersManager::CatchItHelpersManager(engine::Ref<engine::TaskScope> scope, engine::Handle<GamePartHost> game,
                                             engine::Handle<engine::SceneObject> hand,
                                             engine::Handle<BasketsControl> baskets,
                                             engine::Handle<CharactersControl> characters,
                                             engine::Handle<CatchItTouchCharacterController> touches)
    : ScopedObject(std::move(scope)),
      _game(std::move(game)),
      _hand(std::move(hand)),
      _baskets(std::move(baskets)),
      _characters(std::move(characters)),
      _touches(std::move(touches)) {
    // Checked before Subscribe, so a failed construction leaves no listener behind on the touch
    // controller.
    if (!_hand) throw std::logic_error("The catch-it scene has no hint hand");
    Subscribe();
    ResetCancellationToken();
}

void CatchItHelpersManager::Subscribe() {
    auto* touches = &_touches.Get();
    _listeners = {
        touches->ResetTimeAction.Add(this, &CatchItHelpersManager::ResetTimeAction),
        touches->FingerDownAction.Add(this, &CatchItHelpersManager::StopHelpersWithDragRelease),
        touches->StopHelpers.Add(this, &CatchItHelpersManager::StopHelpersWithoutDragRelease),
        touches->ResetTapAction.Add(this, &CatchItHelpersManager::ResetTapAction),
        touches->AddTapAction.Add(this, &CatchItHelpersManager::InvokeTapAction),
    };
}

void CatchItHelpersManager::UnSubscribe() {
    // The touch controller may already be gone; then only the kept listeners are dropped.
    if (auto* touches = _touches.TryGet()) {
        touches->ResetTimeAction.RemoveAll(this);
        touches->FingerDownAction.RemoveAll(this);
        touches->StopHelpers.RemoveAll(this);
        touches->ResetTapAction.RemoveAll(this);
        touches->AddTapAction.RemoveAll(this);
    }
    _listeners.clear();
}

void CatchItHelpersManager::SetEnabled(bool enabled) { _game->Hints().SetEnabled(enabled); }

bool CatchItHelpersManager::IsEnabled() const { return _game->Hints().IsEnabled(); }

void CatchItHelpersManager::ResetAllActions() { _game->Hints().ResetAll(); }

void CatchItHelpersManager::RegisterHelpers() { SetEnabled(true); }

void CatchItHelpersManager::UnRegisterHelpers() { SetEnabled(false); }

engine::Task<> CatchItHelpersManager::StartHelpersAsync() {
    // Turned on before the introduction, since the level start does it only after this call has
    // returned.
    _touches->SetEnabled(true);
    co_await _game->Hints().TryAsync(IntroTutorial);
}

void CatchItHelpersManager::ResetTimeAction() { _game->Hints().Reset(HintTrigger::Idle); }

void CatchItHelpersManager::ResetTapAction() { _game->Hints().Reset(MissTap); }

void CatchItHelpersManager::InvokeTapAction() { _game->Hints().Report(MissTap); }

// A cancelled source stays cancelled, so a new one takes its place. Copies of the old one still
// see the cancellation, on which TutorialDragImitationHelpAsync relies.
void CatchItHelpersManager::ResetCancellationToken() {
    _helpersCancellationToken.Cancel();
    _helpersCancellationToken = engine::CancellationSource();
}

void CatchItHelpersManager::ShowHand() {
    // The hand is made active before its appearance is started, and HideHand mirrors this by
    // starting the hiding before it deactivates the hand.
    _hand->SetActive(true);
    if (auto* finger = _hand->GetComponent<effects::HintHand>())
        foundation::FrameTaskExtensions::Run(finger->ShowAsync(true));
}

void CatchItHelpersManager::HideHand() {
    if (auto* finger = _hand->GetComponent<effects::HintHand>())
        foundation::FrameTaskExtensions::Run(finger->HideAsync(true));
    _hand->SetActive(false);
}

// Cancelling ends the wait of a stoppable hint with TaskCancelledError, and also calls off an
// imitation hint that is still in its delay. Killing the tween then stops the hand where it is.
void CatchItHelpersManager::StopHelpersWithoutDragRelease() {
    ResetCancellationToken();
    if (engine::TweenSystem::Exists()) engine::TweenSystem::Current().KillTarget(*_hand);
    _helperVoice.Stop();
    HideHand();
}

// Used for a finger going down: it also lets go of the character that the hint had selected on the
// touch controller.
void CatchItHelpersManager::StopHelpersWithDragRelease() {
    StopHelpersWithoutDragRelease();
    _touches->ReleaseDragListener();
}

// A voice shorter than the usual drag, or one of length 0, still gives the hand the full
// DragCharacterDuration.
float CatchItHelpersManager::GetDuration(float voiceLength) { return std::max(voiceLength, DragCharacterDuration); }

engine::Ref<services::audio::IAudioStream> CatchItHelpersManager::PlayVoice(CatchItAudioEnum key) {
    return _game->PlayVoice(engine::EnumKey(key));
}

// Gives nothing when there is no basket to show, but throws when the chosen basket has no
// character. The character comes back with IsLockUpdate set, which ShowDragHelpAsync clears at its
// end.
engine::Task<std::optional<HelpData>> CatchItHelpersManager::GetHelpDataAsync() {
    auto* basket = _baskets->GetRandomBasket();
    if (!basket) co_return std::nullopt;
    // A handle is taken before the wait below, because the basket may be destroyed during it and a
    // plain pointer would not tell.
    engine::Handle<BasketBehaviour> chosen(basket);
    auto character = co_await _characters->GetActiveCharacterByColorAsync(basket->Color(), _baskets);
    if (!character) throw std::invalid_argument("Character not found for the basket color.");
    character->IsLockUpdate = true;
    co_return HelpData{chosen, engine::Handle<BaseCharacterBehaviour>(character.TryGet())};
}

engine::Task<> CatchItHelpersManager::ShowDragHelpAsync(HelpData data, float duration, bool stoppable) {
    if (!data.Basket || !data.Character) co_return;
    auto& hand = Hand();
    // Ends any earlier move of the hand, which would otherwise pull it elsewhere during this one.
    if (engine::TweenSystem::Exists()) engine::TweenSystem::Current().KillTarget(*_hand);
    // The hand keeps to the body drawn, from where the character is to where it lands.
    const glm::vec3 aim = data.Character->AimPoint();
    // The distance from the character's origin to its aim point is added to the target too. With
    // the character at (2, 1), its aim at (2, 1.5) and the basket at (6, -3), the hand goes from
    // (2, 1.5) to (6, -2.5).
    const glm::vec3 aimOffset = aim - data.Character->CharacterTransform().Position();
    hand.SetPosition(aim);
    hand.SetLocalScale(glm::vec3(1));
    ShowHand();
    data.Character->IsLockUpdate = true;
    try {
        auto move = effects::HintHand::MoveTween(hand, data.Basket->GetTransform().Position() + aimOffset, duration,
                                                 engine::Ease::InOutSine);
        // Only a stoppable hint listens to the token; the tutorial passes false and waits for the
        // whole move.
        if (stoppable)
            co_await move->AwaitCompletion(_helpersCancellationToken.Token());
        else
            co_await *move;
        // Reached only when the move ran to its end, as a cancellation jumps past it.
        _touches->EndInteraction();
    } catch (const engine::TaskCancelledError&) {
        // A touch stopped the hint: what follows still puts the hand away.
        foundation::DevLog::LogMessage("The drag hint was stopped by a touch");
    } catch (...) {
        // Other failures are logged and not passed on, so the hand is still hidden and the
        // character unlocked below.
        foundation::DevLog::LogException("CatchIt", std::current_exception());
    }
    HideHand();
    // Asked again because the character may have gone while the hand was moving.
    if (data.Character) data.Character->IsLockUpdate = false;
    ResetAllActions();
}

engine::Task<> CatchItHelpersManager::DragHintAsync(float duration) {
    auto data = co_await GetHelpDataAsync();
    if (!data) co_return;
    _touches->SelectDragListener(data->Character, false);
    co_await ShowDragHelpAsync(*data, duration, true);
}

engine::Task<> CatchItHelpersManager::DragHelpAsync() {
    _helperVoice = PlayVoice(CatchItAudioEnum::Drag_character_to_basket_matching_color);
    co_await DragHintAsync(LengthOf(_helperVoice));
}

// Unlike DragHelpAsync, which moves the hand for exactly the length of the voice, this never goes
// faster than DragCharacterDuration.
engine::Task<> CatchItHelpersManager::InactiveTimeHelperDragAsync() {
    _helperVoice = PlayVoice(CatchItAudioEnum::Drag_character_to_basket_matching_color);
    co_await DragHintAsync(GetDuration(LengthOf(_helperVoice)));
}

engine::Task<> CatchItHelpersManager::TutorialDragImitationHelpAsync() {
    // A copy of the source in force now. A touch during the delay cancels it and replaces the
    // member, so asking the member afterwards would find the new, uncancelled one.
    engine::CancellationSource started = _helpersCancellationToken;
    co_await engine::Delay(ImitationDelay);
    if (started.IsCancelled()) co_return;
    _helperVoice = PlayVoice(CatchItAudioEnum::Let_s_catch_and_count_a_little);
    co_await DragHintAsync(LengthOf(_helperVoice));
}

engine::Task<> CatchItHelpersManager::MoveFaderCircleAsync(glm::vec3 to, float seconds) {
    auto* fader = &_game->Fader();
    auto* camera = &_game->Camera();
    // The move starts where the circle is now, turned from screen to world coordinates and laid on
    // the plane z = 0 like its target.
    glm::vec3 from = camera->ScreenToWorld(fader->CircleScreenPoint(), ScreenPixels());
    from.z = 0;
    engine::Handle<TutorialFader> handle(fader);
    engine::Handle<engine::SceneCamera> view(camera);
    // Shared by the tween's two functions, which outlive this scope's locals: one reads the point
    // and the other stores each new value.
    auto point = std::make_shared<glm::vec3>(from);
    auto move = engine::Tween::To([point] { return *point; },
                                  [point, handle, view](const glm::vec3& value) {
                                      *point = value;
                                      if (handle && view) handle->PlaceCircleAtWorldPoint(value, view.Get());
                                  },
                                  glm::vec3(to.x, to.y, 0), seconds);
    move->SetEase(engine::Ease::InOutSine);
    move->SetTarget(engine::Handle<engine::Object>(fader));
    co_await *move;
}

engine::Task<> CatchItHelpersManager::TutorialDragHelpAsync() {
    // Input stays locked for the whole demonstration; both the early return and the normal end
    // must unlock it.
    _touches->SetIsLock(true);
    _helperVoice = PlayVoice(CatchItAudioEnum::Let_s_catch_and_count_a_little);
    auto data = co_await GetHelpDataAsync();
    if (!data) {
        _touches->SetIsLock(false);
        co_return;
    }
    _touches->SelectDragListener(data->Character, true);
    auto* fader = &_game->Fader();
    engine::Handle<TutorialFader> faderHandle(fader);
    // Not awaited: the darkening runs alongside the circle's move to the character, which takes
    // the same time.
    fader->Show(FaderAppearDuration, FaderAlpha);
    const glm::vec3 aimOffset = data->Character->AimPoint() - data->Character->CharacterTransform().Position();
    co_await MoveFaderCircleAsync(data->Character->AimPoint(), FaderAppearDuration);
    co_await *faderHandle->OpenCircle(CircleOpenSeconds);
    glm::vec3 basketAt = data->Basket->GetTransform().Position();
    // Circle, character and hand now move together. Circle and character share duration and
    // easing, so the circle stays around the body; the hand takes at least as long, and longer
    // when the voice does.
    foundation::FrameTaskExtensions::Run(MoveFaderCircleAsync(basketAt + aimOffset, DragCharacterDuration));
    auto carry = engine::DoMove(data->Character->CharacterTransform(), glm::vec3(basketAt.x, basketAt.y, 0),
                                DragCharacterDuration);
    carry->SetEase(engine::Ease::InOutSine);
    ShowHand();
    // Only the game's end stops this move: the input is locked meanwhile.
    co_await ShowDragHelpAsync(*data, GetDuration(LengthOf(_helperVoice)), false);
    co_await engine::Delay(TutorialEndPause);
    // The unlock waits until the fader has gone, so the child cannot drag under a darkened scene.
    co_await faderHandle->HideAsync(FaderAppearDuration);
    _touches->SetIsLock(false);
}

// Takes this object's listeners off the touch controller, which could otherwise call it after its
// end.
void CatchItHelpersManager::Dispose() { UnSubscribe(); }

}  // namespace games::catch_it
