/*
 * Runs the rabbits' half of a level as one coroutine that waits on a delivery count, while drag
 * events raise that count from outside it. Initialize has to come first, since it creates the drag
 * and records the places that ResetValues restores between levels. A released egg passes from the
 * current to the previous handle, is judged against the nearest rabbit, and is sent back when the
 * drag resets. Reactions, label and hint run as tasks of their own, so the count never waits for
 * an animation.
 */
#include "games/farm_adventures/rabbits_part.hpp"

#include "engine/data/field_table.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/farm_adventures/farm_adventures_enums.hpp"
#include "games/framework/hints/hints.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace games::farm_adventures {

namespace {

engine::EnumKey FarmSound(FarmAdventuresAudioEnum key) { return engine::EnumKey(key); }

}  // namespace

// --- RabbitController

void RabbitController::Fields(engine::FieldTable<RabbitController>& t) {
    t.Add("skeletonAnimation", &RabbitController::_skeletonAnimation).Required();
    t.Add("centerPosition", &RabbitController::_centerPosition).Required();
    t.Add("wheelBarrowLightColorParts", &RabbitController::_wheelBarrowLightColorParts);
    t.Add("wheelBarrowDarkColorParts", &RabbitController::_wheelBarrowDarkColorParts);
    t.Add("wheel", &RabbitController::_wheel).Required();
}

// Keeps the pointer and not a copy, so the colour must outlive its use here; deliveries are later
// judged by it. It must not be null.
void RabbitController::SetColor(const FarmColorHolder* color) {
    _currentColor = color;
    for (auto& part : _wheelBarrowDarkColorParts) part->SetColor(color->WheelBarrowDarkColor);
    for (auto& part : _wheelBarrowLightColorParts) part->SetColor(color->WheelBarrowLightColor);
    _wheel->SetColor(color->WheelBarrowWheelColor);
}

engine::Task<> RabbitController::MoveToAsync(glm::vec2 point) {
    _skeletonAnimation->State().SetAnimation(0, MoveAnimation, true);
    // The wheel's turn is not awaited: it lasts as long as the drive below. Beyond360 is needed
    // because -720 degrees is a whole number of turns, which a shortest-way rotation would treat
    // as no turn.
    engine::DoLocalRotate(_wheel->GetTransform(), {0, 0, -720}, AnimationTime, engine::RotateMode::Beyond360);
    co_await *engine::DoMove(GetTransform(), glm::vec3(point, 0), AnimationTime);
    PlayIdle();
}

engine::Task<> RabbitController::PlayReactionAsync(bool positive) {
    // Reaction and idle share track 0, so the idle has to be started again once the reaction has
    // played.
    co_await _skeletonAnimation->PlayAsync(0, positive ? PositiveReaction : NegativeReaction, false);
    PlayIdle();
}

void RabbitController::PlayIdle() { _skeletonAnimation->State().SetAnimation(0, _idleAnimations.Get(), true); }

// --- RabbitEgg

void RabbitEgg::Fields(engine::FieldTable<RabbitEgg>& t) {
    t.Add("sprite", &RabbitEgg::_sprite).Required();
    t.Add("collider2D", &RabbitEgg::_collider2D).Required();
    t.Add("spawnParticles", &RabbitEgg::_spawnParticles).Required();
}

void RabbitEgg::OnEnabled() {
    // Paired with the removal in OnDisabled. The egg is switched off after a delivery and on again
    // for the next level, and without the removal each rabbit touched would then be counted twice.
    _collider2D->TriggerEntered.Add(this, &RabbitEgg::OnTriggerEntered);
    _collider2D->TriggerExited.Add(this, &RabbitEgg::OnTriggerExited);
}

void RabbitEgg::OnDisabled() {
    // Nothing is heard of the rabbits while the egg is away.
    _rabbitsTouched = 0;
    // The handle is tried because the collider may be gone before the egg is.
    if (auto* collider = _collider2D.TryGet()) {
        collider->TriggerEntered.RemoveAll(this);
        collider->TriggerExited.RemoveAll(this);
    }
}

// The place is taken before any drag, and it is where MoveToStart flies to.
void RabbitEgg::OnStarted() { _starPosition = glm::vec2(GetTransform().Position()); }

void RabbitEgg::OnTriggerEntered(engine::Collider& other) {
    // Carried from one rabbit onto its neighbour, the count goes 1, 2 on touching the second, then
    // 1 on leaving the first, so InCollision stays true.
    if (other.Owner().GetComponent<RabbitController>()) ++_rabbitsTouched;
}

void RabbitEgg::OnTriggerExited(engine::Collider& other) {
    // An exit that arrives after the count was cleared must not take it to -1, or the next rabbit
    // touched would bring it only to 0 and go unnoticed.
    if (other.Owner().GetComponent<RabbitController>() && _rabbitsTouched > 0) --_rabbitsTouched;
}

// Undoes what the last delivery left: the object is inactive and its collider off. The count is
// cleared before the collider is enabled, so touches are counted from zero, and the particles are
// switched off so that ShowAnimationAsync can switch them on anew.
void RabbitEgg::SetArgument(const FarmColorHolder* color) {
    _currentColor = color;
    _sprite->SetColor(color->EggsColor);
    Owner().SetActive(true);
    _rabbitsTouched = 0;
    _collider2D->SetEnabled(true);
    _spawnParticles->SetActive(false);
}

engine::Task<> RabbitEgg::ShowAnimationAsync() {
    // After ResetValues the egg grows from scale 0, and the particles wait until it has its full
    // size.
    co_await *engine::DoScale(GetTransform(), 1.1f, 0.3f);
    _spawnParticles->SetActive(true);
}

void RabbitEgg::StartDrag() { _sprite->SetSortingOrder(AboveRabbitLayer); }

// Called before each new move, so that two sequences never pull at the same transform.
void RabbitEgg::KillMove() {
    if (_moveSequence) _moveSequence->Kill();
    _moveSequence = {};
}

void RabbitEgg::MoveToStart() {
    KillMove();
    _moveSequence = engine::New<engine::Sequence>();
    // The callback holds a handle and not a bare pointer, because the egg may be destroyed during
    // the flight. The sorting order drops only on arrival, which keeps the egg above the rabbits
    // on its way.
    engine::Handle<RabbitEgg> self(this);
    _moveSequence->Append(engine::DoMove(GetTransform(), glm::vec3(_starPosition, 0), ReturnSeconds))
        .AppendCallback([self] {
            if (auto* egg = self.TryGet()) egg->_sprite->SetSortingOrder(UnderRabbitLayer);
        });
}

engine::Task<> RabbitEgg::CollectAsync(glm::vec2 point) {
    // The spin is relative to the present rotation. Being 200 degrees taken the shortest way, it
    // shows as 160 degrees in the other direction.
    const glm::vec3 euler = glm::degrees(glm::eulerAngles(GetTransform().LocalRotation()));
    // With its collider off, the egg cannot be picked up again in mid-jump.
    _collider2D->SetEnabled(false);
    KillMove();
    _moveSequence = engine::New<engine::Sequence>();
    _moveSequence->Append(engine::DoJump(GetTransform(), glm::vec3(point, 0), 3, 1, CollectAnimationDuration))
        .Join(engine::DoLocalRotate(GetTransform(), euler + glm::vec3(0, 0, 200), CollectAnimationDuration,
                                    engine::RotateMode::Shortest))
        .Join(engine::DoScale(GetTransform(), 0.8f, CollectAnimationDuration));
    // The extra reference keeps the sequence alive while it is awaited, since KillMove may clear
    // the member meanwhile. A killed sequence ends the wait too, and the egg is then switched off
    // at once.
    co_await *engine::Ref<engine::Sequence>(_moveSequence);
    Owner().SetActive(false);
}

// --- RabbitsGamePart

void RabbitsGamePart::Fields(engine::FieldTable<RabbitsGamePart>& t) {
    t.Add("rabbitControllers", &RabbitsGamePart::_rabbitControllers);
    t.Add("rabbitPositions", &RabbitsGamePart::_rabbitPositions);
    t.Add("eggs", &RabbitsGamePart::_eggs);
    t.Add("eggsLayer", &RabbitsGamePart::_eggsLayer);
    t.Add("colorTextHolder", &RabbitsGamePart::_colorTextHolder).Required();
    t.Add("colorText", &RabbitsGamePart::_colorText).Required();
    t.Add("confettis", &RabbitsGamePart::_confettis);
    // The bird is optional, so its handle is tried wherever it is used; the references marked
    // Required are used without a check.
    t.Add("interactiveBird", &RabbitsGamePart::_interactiveBird);
    t.Add("helperHand", &RabbitsGamePart::_helperHand).Required();
}

GamePartHost& RabbitsGamePart::Host() const {
    if (auto* host = _host.TryGet()) return *host;
    throw std::logic_error("RabbitsGamePart: not initialized with its game");
}

void RabbitsGamePart::Initialize(engine::Handle<GamePartHost> host) {
    _host = host;
    // One index runs through eggs, places and rabbits together later on, so the three lists must
    // be equally long.
    if (_rabbitControllers.size() != _rabbitPositions.size() || _eggs.size() != _rabbitControllers.size())
        throw std::invalid_argument("RabbitsGamePart: as many eggs and places as rabbits are needed");
    auto& game = Host();
    // The drag takes a bit mask and not a layer number: layer 5 would give 1 << 5 = 32.
    _drag = engine::New<drag::DragController>(engine::Handle<GameHints>(&game.Hints()), game.SharedInput(),
                                              1u << _eggsLayer);
    _drag->PlaceablePicked().Add(this, &RabbitsGamePart::OnPicked);
    _drag->PlaceableReleased().Add(this, &RabbitsGamePart::OnReleased);
    _drag->PlaceableResetDrag().Add(this, &RabbitsGamePart::OnResetDrag);
    _drag->Clicked().Add(this, &RabbitsGamePart::OnClicked);
    if (auto* bird = _interactiveBird.TryGet()) bird->SetAudioController(game.SceneAudio().get());
    // The places are recorded here, so this must run before anything has moved; ResetValues puts
    // eggs and rabbits back on them.
    _eggsStartPosition.clear();
    for (auto& egg : _eggs) _eggsStartPosition.push_back(egg->GetTransform().Position());
    _rabbitsStartPosition.clear();
    for (auto& rabbit : _rabbitControllers) _rabbitsStartPosition.push_back(rabbit->GetTransform().Position());
}

void RabbitsGamePart::OnDestroyed() {
    // The drag is null when the part was never initialized.
    if (_drag) _drag->Dispose();
}

// Not a coroutine itself: the colours are drawn and shuffled during the call, and a failing draw
// throws here and not from the returned task. The list is held by reference, so added colours and
// the new order stay in the draw.
engine::Task<> RabbitsGamePart::StartLevelAsync(FarmColorDraw& colors) {
    auto& session = colors.CurrentSessionColorHolders();
    while (session.size() < _rabbitControllers.size()) session.push_back(colors.GetNotUsedColor());
    // Copied before the shuffle, so the eggs keep the draw's order. With colours A, B, C the eggs
    // are A, B, C and the rabbits may be C, A, B.
    std::vector<const FarmColorHolder*> eggColors = session;
    foundation::ListExtensions::Shuffle(session);
    return RunLevelAsync(std::move(eggColors), session);
}

// Both lists are taken by value, because the coroutine still reads them after its caller has
// returned.
engine::Task<> RabbitsGamePart::RunLevelAsync(std::vector<const FarmColorHolder*> eggColors,
                                              std::vector<const FarmColorHolder*> rabbitColors) {
    auto& game = Host();
    // The barn's touches are not the rabbits': the eggs are dragged while this part runs.
    _drag->SetEnabled(true);
    for (size_t i = 0; i < _eggs.size(); ++i) {
        _eggs[i]->SetArgument(eggColors[i]);
        game.PlayEffect(FarmSound(FarmAdventuresAudioEnum::Tap_9));
        // Awaited inside the loop, so the eggs pop up one after another, each with its own sound.
        co_await _eggs[i]->ShowAnimationAsync();
    }
    std::vector<engine::Task<>> drives;
    for (size_t i = 0; i < _rabbitControllers.size(); ++i) {
        _rabbitControllers[i]->SetColor(rabbitColors[i]);
        drives.push_back(_rabbitControllers[i]->MoveToAsync(glm::vec2(_rabbitPositions[i]->GetTransform().Position())));
    }
    // The rabbits drive together and arrive after about 3 seconds; awaited one by one, three of
    // them would take 9.
    co_await engine::WhenAll(std::move(drives));
    _takingEggs = true;
    game.PlayVoice(FarmSound(FarmAdventuresAudioEnum::Put_egg_basket_color));
    // Left to run on its own, so the child can deliver while the hand is still showing the way.
    foundation::FrameTaskExtensions::Run(ShowHelpAsync());
    co_await engine::Until([this] { return _eggsPlacedAmount >= EggsToDeliver; });
    _takingEggs = false;
    _drag->SetEnabled(false);
    // The last egg is counted when it is accepted, before it lands. The 1.5 seconds cover its 1
    // second jump and the 0.6 seconds the label grows before the colour is spoken.
    co_await engine::Delay(ClosingPause);
    auto thanks = game.PlayVoice(FarmSound(FarmAdventuresAudioEnum::Thanks_for_helping_you_are_doing_greate));
    // Without a clip there is no handle and the wait is zero, so a missing sound does not stop the
    // level; the same holds for the win sound below.
    co_await engine::Delay(thanks ? thanks->Length() : 0);
    for (auto& confetti : _confettis) confetti->SetActive(true);
    game.CelebrateWin();
    auto win = game.PlayEffect(FarmSound(FarmAdventuresAudioEnum::Win_3));
    co_await engine::Delay(win ? win->Length() : 0);
}

RabbitEgg* RabbitsGamePart::EggOf(engine::Collider& collider) const {
    auto* egg = collider.Owner().GetComponent<RabbitEgg>();
    // An egg that is not in this part's list is ignored.
    if (!egg || std::ranges::none_of(_eggs, [egg](const auto& e) { return e.TryGet() == egg; })) return nullptr;
    return egg;
}

void RabbitsGamePart::OnPicked(engine::Collider& collider) {
    auto* egg = EggOf(collider);
    if (!egg) return;
    _currentDraggedEgg = egg;
    egg->StartDrag();
    // The drag's pending return ends with any new pick: a released egg other than this one goes
    // back at once.
    if (auto* previous = _previousDraggedEgg.TryGet(); previous && previous != egg) previous->MoveToStart();
    // Cleared also when the same egg is picked up again, so the earlier release no longer sends it
    // home.
    _previousDraggedEgg = {};
}

// An egg let go over open ground gets no reaction and no sound. In each case it becomes the
// previous egg, which is what the drag's reset sends back.
void RabbitsGamePart::OnReleased() {
    auto* egg = _currentDraggedEgg.TryGet();
    if (!egg) return;
    if (egg->InCollision()) CheckEggCollision(*egg);
    _previousDraggedEgg = egg;
    _currentDraggedEgg = {};
}

void RabbitsGamePart::OnResetDrag() {
    if (auto* egg = _previousDraggedEgg.TryGet()) egg->MoveToStart();
    _previousDraggedEgg = {};
}

void RabbitsGamePart::OnClicked(glm::vec2 point) {
    if (!engine::PhysicsWorld::Exists()) return;
    // The tappable object is looked up by its component at the point, and only the first one found
    // answers, so overlapping objects do not react to one tap together.
    for (auto* collider : engine::PhysicsWorld::Current().OverlapPoint(point))
        if (auto* tappable = collider->Owner().GetComponent<fun::AnimatedMoveFunObject>()) {
            tappable->OnSingleTapHandler();
            return;
        }
}

// The touch count tells only that some rabbit is touched, so the nearest of them all is taken as
// the one meant. Distances of 2.0, 0.7 and 0.7 choose the second, because a tie keeps the earlier
// rabbit.
void RabbitsGamePart::CheckEggCollision(RabbitEgg& egg) {
    auto& game = Host();
    RabbitController* target = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (auto& rabbit : _rabbitControllers) {
        const float distance = glm::distance(rabbit->GetTransform().Position(), egg.GetTransform().Position());
        if (distance < nearest) {
            nearest = distance;
            target = rabbit.TryGet();
        }
    }
    // A rabbit has no colour until its first drive begins; an egg dropped on it before then is not
    // judged.
    if (!target || !target->CurrentColor()) return;
    const bool positive = target->CurrentColor()->ColorAudioEnum == egg.ColorEnum();
    foundation::FrameTaskExtensions::Run(target->PlayReactionAsync(positive));
    // A wrong egg leaves the count alone and is not moved here; its way back comes from the drag's
    // reset.
    if (!positive) {
        game.VibrateError();
        game.PlayEffect(FarmSound(FarmAdventuresAudioEnum::Mistake_3));
        return;
    }
    foundation::FrameTaskExtensions::Run(HideHelpAsync());
    game.Vibrate();
    game.PlayEffect(FarmSound(FarmAdventuresAudioEnum::Tap_14));
    foundation::FrameTaskExtensions::Run(egg.CollectAsync(glm::vec2(target->CenterPosition())));
    // Must come before SpeakColorAsync puts a new sequence in the member. If the last label was
    // still growing, its task wakes, finds its sequence killed and leaves that colour unspoken.
    if (_textHolderSequence) _textHolderSequence->Kill();
    _colorText->SetText(game.Text(egg.ColorLocalizationKey()));
    // The holder is laid out at once, so that it fits the new word before it starts to grow.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_colorTextHolder);
    foundation::FrameTaskExtensions::Run(SpeakColorAsync(egg.Color()));
    ++_eggsPlacedAmount;
}

engine::Task<> RabbitsGamePart::SpeakColorAsync(const FarmColorHolder* color) {
    auto& holder = _colorTextHolder->GetTransform();
    _textHolderSequence = engine::New<engine::Sequence>();
    _textHolderSequence->Append(engine::DoScale(holder, 1.0f, LabelGrowSeconds));
    // A later delivery may replace the member during the wait, so the status is read from a
    // reference to this label's own sequence.
    auto grown = _textHolderSequence;
    co_await *grown;
    if (grown->Status() == engine::TweenStatus::Killed) co_return;
    Host().PlayVoice(engine::EnumKey(color->ColorAudioEnum));
    // Stored in the member so that the next delivery can stop it. Undisturbed, a label lasts 0.6 +
    // 1.5 + 0.6 = 2.7 seconds.
    _textHolderSequence = engine::New<engine::Sequence>();
    _textHolderSequence->AppendInterval(LabelStaySeconds).Append(engine::DoScale(holder, 0.0f, LabelGrowSeconds));
}

engine::Task<> RabbitsGamePart::ShowHelpAsync() {
    // Delivered eggs are inactive, and eggs yet to pop up have scale 0 after a reset; neither can
    // be shown in the hint. With none left, the hint ends without showing the hand.
    std::vector<RabbitEgg*> visible;
    for (auto& egg : _eggs)
        if (egg->Owner().ActiveSelf() && egg->Owner().GetTransform().LocalScale().x > 0)
            visible.push_back(egg.TryGet());
    if (visible.empty()) co_return;
    foundation::ListExtensions::Shuffle(visible);
    RabbitEgg& egg = *visible.front();
    RabbitController* rabbit = nullptr;
    for (auto& candidate : _rabbitControllers)
        if (candidate->CurrentColor() && candidate->CurrentColor()->ColorAudioEnum == egg.ColorEnum()) {
            rabbit = candidate.TryGet();
            break;
        }
    if (!rabbit) co_return;
    auto& hand = *_helperHand;
    auto& finger = hand.Finger().GetTransform();
    // Placed before the hand is shown, so that it appears on the egg and not where an earlier hint
    // ended.
    finger.SetPosition(egg.GetTransform().Position());
    finger.SetLocalScale(glm::vec3(1));
    co_await hand.ShowAsync(false);
    co_await *effects::HintHand::MoveTween(finger, rabbit->CenterPosition(), HintMoveSeconds);
    co_await hand.HideAsync(false);
}

engine::Task<> RabbitsGamePart::HideHelpAsync() { co_await _helperHand->HideAsync(false); }

// Relies on the places recorded by Initialize. Delivered eggs stay inactive here; SetArgument
// switches them on again in the next level.
void RabbitsGamePart::ResetValues() {
    for (auto& confetti : _confettis) confetti->SetActive(false);
    _eggsPlacedAmount = 0;
    _takingEggs = false;
    for (size_t i = 0; i < _eggs.size(); ++i) {
        auto& pose = _eggs[i]->GetTransform();
        pose.SetPosition(_eggsStartPosition[i]);
        // Scale 0 hides the egg until its pop-up, and the identity rotation takes back the spin of
        // the jump.
        pose.SetLocalScale(glm::vec3(0));
        pose.SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
    if (auto* bird = _interactiveBird.TryGet()) {
        bird->Owner().SetActive(true);
        bird->Reset();
    }
    _colorTextHolder->GetTransform().SetLocalScale(glm::vec3(0));
    for (size_t i = 0; i < _rabbitControllers.size(); ++i)
        _rabbitControllers[i]->GetTransform().SetPosition(_rabbitsStartPosition[i]);
    // Both handles are forgotten, so a release or reset that comes late finds no egg to judge or
    // move.
    _currentDraggedEgg = {};
    _previousDraggedEgg = {};
    if (_drag) _drag->SetEnabled(false);
}

}  // namespace games::farm_adventures
