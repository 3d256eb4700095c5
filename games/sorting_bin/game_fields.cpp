/*
 * Binds a field to its host and plays the hints that show the child what to do: a moving finger, a
 * pulsing item or a guided carry under a fader. The finger move and the pulse store their sequence
 * in _helperSequence, where KillHelperSequence can end it. Hints that speak share
 * _helperAudioStream, and starting one stops the voice before it. GuideAsync keeps its carry out
 * of _helperSequence and locks touch for its whole run.
 */
#include "games/sorting_bin/game_fields.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/sorting_bin/litter.hpp"

namespace games::sorting_bin {

void BaseGameField::Initialize(engine::Handle<GamePartHost> game) {
    _game = std::move(game);
    const auto audio = _game->SceneAudio();
    // Cleared first, so that a second call doesn't list the same items twice.
    _funItems.clear();
    for (auto* item : Owner().GetComponentsInChildren<fun::BaseFunItem>(true)) {
        item->SetAudioController(audio.get());
        item->Activate();
        _funItems.emplace_back(item);
    }
}

// Reaches the items found by Initialize; anything added to the field later isn't in the list.
void BaseGameField::ResetAllItemsSize() {
    for (const auto& item : _funItems)
        if (item) item->GetTransform().SetLocalScale(glm::vec3(1));
}

BaseGameFieldController::BaseGameFieldController(engine::Ref<engine::TaskScope> scope,
                                                 engine::Handle<GamePartHost> game,
                                                 engine::Handle<effects::HintHand> finger,
                                                 engine::Ref<ITouchController> touch, bool firstLevelInSession)
    : ScopedObject(std::move(scope)),
      _game(std::move(game)),
      _finger(std::move(finger)),
      _touch(std::move(touch)),
      _firstLevelInSession(firstLevelInSession) {
    _finger->Hide();
}

BaseGameFieldController::~BaseGameFieldController() = default;

void BaseGameFieldController::Dispose() { KillHelperSequence(false); }

void BaseGameFieldController::StopHelperVoice() { _helperAudioStream.Stop(); }

// The second trigger is tried only after the first has finished, and only in a session's first
// level when this isn't the first launch.
engine::Task<> BaseGameFieldController::OfferIntroAsync(HintTrigger intro, HintTrigger afterTutorial) {
    co_await _game->Hints().TryAsync(intro);
    if (_firstLevelInSession && !_game->IsFirstLaunch()) co_await _game->Hints().TryAsync(afterTutorial);
}

// With complete the sequence ends in its final state, as hiding a hint needs; Dispose passes false
// and lets it stop where it is.
void BaseGameFieldController::KillHelperSequence(bool complete) {
    if (_helperSequence) _helperSequence->Kill(complete);
    _helperSequence = {};
}

void BaseGameFieldController::AppendPress(engine::Sequence& sequence) {
    auto& finger = _finger.Get();
    auto& hand = finger.Finger().GetTransform();
    // An earlier press may have been stopped halfway, so the hand is put back to its raised size
    // before the new one begins.
    hand.SetLocalScale(glm::vec3(finger.upScaleValue, 1));
    effects::HintHand::AppendHold(sequence, hand, finger.downScaleValue.x, finger.downDuration);
}

// Its sequence is local, so KillHelperSequence doesn't end this press.
engine::Task<> BaseGameFieldController::PressAsync() {
    auto& finger = _finger.Get();
    finger.Owner().SetActive(true);
    auto press = engine::New<engine::Sequence>();
    AppendPress(*press);
    press->SetTarget(finger.Owner());
    co_await *press;
}

engine::Task<> BaseGameFieldController::PulseItemAsync(engine::Component* item, float legSeconds) {
    if (!item) co_return;
    auto& transform = item->GetTransform();
    const glm::vec3 scale = transform.LocalScale();
    auto pulse = engine::DoScale(transform, glm::vec3(scale.x * PulseScale, scale.y * PulseScale, 0), legSeconds);
    // Four yoyo legs run out, back, out, back, and so end at the starting scale; an odd number
    // would leave the item at the pulsed one.
    pulse->SetLoops(4, engine::LoopType::Yoyo);
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(pulse);
    sequence->SetTarget(item->Owner());
    _helperSequence = sequence;
    co_await *sequence;
}

void BaseGameFieldController::PlaceCircle(glm::vec3 world) {
    _game->Fader().PlaceCircleAtWorldPoint(world, _game->Camera());
}

engine::Task<> BaseGameFieldController::FingerMoveAsync(glm::vec3 from, glm::vec3 to, float seconds,
                                                        SortingBinAudioEnum voice) {
    StopHelperVoice();
    _helperAudioStream = _game->PlayVoice(engine::EnumKey(voice));
    // A copy of its own, because another hint may replace _helperAudioStream before the length is
    // read at the end.
    engine::Ref<services::audio::IAudioStream> stream = _helperAudioStream;
    auto& finger = _finger.Get();
    finger.GetTransform().SetPosition(from);
    finger.Owner().SetActive(true);
    // One sequence, so that hiding the hint ends it whole, the press included.
    auto move = engine::New<engine::Sequence>();
    AppendPress(*move);
    effects::HintHand::AppendMove(*move, finger.GetTransform(), to, seconds);
    move->SetTarget(finger.Owner());
    _helperSequence = move;
    co_await *move;
    finger.Hide();
    // Waits for the rest of the voice: a 4 second line over a 2.5 second move leaves 1.5, and a
    // line shorter than the move gives 0, not a negative delay.
    co_await engine::Delay(std::max(0.0f, services::audio::LengthOf(stream) - seconds));
}

// Returns true only if a piece was picked and still exists after the carry. Touch stays disabled
// on both paths, so the caller has to enable it. Both callbacks are called after the fader is
// shown, so they see the scene as it is then.
engine::Task<bool> BaseGameFieldController::GuideAsync(std::function<BaseGarbageItem*()> pick,
                                                       std::function<glm::vec3()> to, SortingBinAudioEnum voice,
                                                       float carrySeconds, float pause) {
    StopHelperVoice();
    _helperAudioStream = _game->PlayVoice(engine::EnumKey(voice));
    _touch->SetEnabled(false);
    auto& fader = _game->Fader();
    co_await fader.ShowAsync();
    engine::Handle<BaseGarbageItem> item = pick();
    if (!item) {
        co_await fader.HideAsync();
        co_return false;
    }
    const glm::vec3 from = item->GetTransform().Position();
    const glm::vec3 end = to();
    auto& finger = _finger.Get();
    finger.GetTransform().SetPosition(from);
    PlaceCircle(from);
    co_await PressAsync();
    engine::Handle<BaseGameFieldController> self(this);
    engine::Handle<engine::SceneObject> fingerObject(&finger.Owner());
    auto carry = engine::New<engine::Sequence>();
    carry->Append(fader.OpenCircle(TutorialFader::FadeSeconds));
    // Inserted at 0 so that the piece sets off while the circle is opening. With t running from 0
    // to 1, a carry from (0, 0) to (8, 4) has piece, finger and circle at (2, 1) when t is 0.25.
    carry->Insert(0, engine::Tween::To([] { return 0.0f; },
                                       [self, item, fingerObject, from, end](float t) {
                                           // The objects can disappear while the tween runs, so
                                           // the callback holds Handles and tests them at each
                                           // step.
                                           if (!self || !item) return;
                                           const glm::vec3 at = from + (end - from) * t;
                                           item->GetTransform().SetPosition(at);
                                           if (fingerObject) fingerObject->GetTransform().SetPosition(at);
                                           self->PlaceCircle(at);
                                       },
                                       1.0f, carrySeconds));
    if (pause > 0) carry->AppendInterval(pause);
    carry->SetTarget(finger.Owner());
    co_await *carry;
    co_await *fader.CloseCircle(TutorialFader::FadeSeconds);
    co_await fader.HideAsync();
    finger.Hide();
    co_return static_cast<bool>(item);
}

}  // namespace games::sorting_bin
