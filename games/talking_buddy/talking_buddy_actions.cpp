/*
 * Plays the actions of a call: talking, showing items and clothes, counting the shopping, running
 * the blender and throwing things away. Most of them build a tween sequence, keep it in a member
 * and await it if WaitForInternalCompletion is set, then finish through BaseAction::ExecuteAsync.
 * TerminateExecution can come during any wait, so the coroutines test IsTerminated after waiting
 * and return without touching the scene again. Callbacks inside sequences hold handles to their
 * action or sprite, because a sequence may outlast either.
 */
#include "games/talking_buddy/talking_buddy_actions.hpp"

#include "engine/scene/scene.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace games::talking_buddy {

namespace {

engine::Task<> WaitGameSeconds(float seconds) { co_await engine::Delay(seconds); }

// The alpha of a sprite's tint; the sprite is the tween's target.
engine::Ref<engine::Tweener> FadeSprite(engine::Handle<engine::SpriteRenderer> sprite, float alpha, float seconds) {
    // The sprite may go away while the tween runs, so reading and writing both test the handle. A
    // missing sprite reads as already at the end alpha, which leaves nothing to fade.
    auto fade = engine::Tween::To([sprite, alpha] { return sprite.IsAlive() ? sprite->style.tint.a : alpha; },
                                  [sprite](float value) {
                                      if (sprite.IsAlive()) sprite->style.tint.a = value;
                                  },
                                  alpha, seconds);
    if (sprite.IsAlive()) fade->SetTarget(engine::Handle<engine::Object>(sprite));
    return fade;
}

}  // namespace

engine::Task<> MoveItemToPlace::ExecuteAsync() {
    auto& moved = ItemToMove->GetTransform();
    // The moving item takes the place of the one to hide before the two are swapped, so the swap
    // shows no change of position.
    moved.SetPosition(ItemToHide->GetTransform().Position());
    co_await WaitGameSeconds(AppearDelay);
    // Without this test, an action stopped during the delay would still swap the items and start
    // the jump.
    if (IsTerminated()) co_return;
    ItemToHide->SetActive(false);
    ItemToMove->SetActive(true);
    co_await WaitGameSeconds(ShowDelay);
    if (IsTerminated()) co_return;
    _animationSequence = engine::New<engine::Sequence>();
    _animationSequence->Append(
        engine::DoJump(moved, PlaceToMove->GetTransform().Position(), JumpPower, 1, JumpSeconds));
    // Joined to the jump, so the item shrinks away while it flies. The sound is appended after
    // both and marks the landing.
    _animationSequence->Join(engine::DoScale(moved, 0.0f, JumpSeconds));
    engine::Handle<MoveItemToPlace> self(this);
    _animationSequence->AppendCallback([self] {
        if (auto* action = self.TryGet())
            action->PlaySound(engine::EnumKey(TalkingBuddyAudioEnum::Disposal_garbage_1), false);
    });
    _animationSequence->AppendInterval(AfterJumpSeconds);
    // When the step does not wait, the action finishes at once and the sequence plays on by
    // itself.
    if (WaitForInternalCompletion) co_await *_animationSequence;
    if (IsTerminated()) co_return;
    co_await BaseAction::ExecuteAsync();
}

void MoveItemToPlace::TerminateExecution() {
    // Stopped first: a killed sequence resumes its waiter at once, which must find the action stopped.
    SoundingAction::TerminateExecution();
    foundation::TweenExtensions::KillIfPlaying(_animationSequence, false);
}

engine::Task<> MoveItemToBlenderAction::ExecuteAsync() {
    // Checked before anything changes: if one of these is gone, no item is moved or hidden and no
    // sound plays.
    if (!ItemsToMoveHolder.IsAlive() || !ItemToHide.IsAlive() || !Particles.IsAlive()) co_return;
    glm::vec3 start = ItemToHide->GetTransform().Position();
    ItemsToMoveHolder->GetTransform().SetPosition(start);
    // The pieces stay hidden while the particles start, and replace the whole item only after
    // AppearDelay, under cover of the burst.
    for (const auto& item : ItemsToMove) item->SetActive(false);
    PlaySound(engine::EnumKey(TalkingBuddyAudioEnum::Disappear_1), false);
    Particles->Owner().GetTransform().SetPosition(start);
    Particles->Play();
    co_await WaitGameSeconds(AppearDelay);
    if (IsTerminated()) co_return;
    ItemToHide->SetActive(false);
    for (const auto& item : ItemsToMove) item->SetActive(true);
    co_await WaitGameSeconds(ShowDelay);
    if (IsTerminated()) co_return;

    _animationSequence = engine::New<engine::Sequence>();
    PlaySound(engine::EnumKey(TalkingBuddyAudioEnum::Disposal_garbage_1), false);
    glm::vec3 place = PlaceToMove->GetTransform().Position();
    float offset = 0;
    for (const auto& item : ItemsToMove) {
        auto& transform = item->GetTransform();
        // Insert places the tweens by time, not after the previous ones, so jumps can overlap.
        // Three items start at 0, 1 and 2 times BetweenItems, each jumping and shrinking together,
        // and the loop waits the same interval after each.
        _animationSequence->Insert(offset, engine::DoJump(transform, place, JumpPower, 1, JumpSeconds));
        _animationSequence->Insert(offset, engine::DoScale(transform, 0.0f, ShrinkSeconds));
        offset += BetweenItems;
        co_await WaitGameSeconds(BetweenItems);
        if (IsTerminated()) co_return;
    }
    _animationSequence->AppendInterval(AfterJumpsSeconds);
    bool first = true;
    for (const auto& piece : ItemsInBlenderToShow) {
        auto fade = FadeSprite(piece, 1.0f, PiecesFadeSeconds);
        // The first piece opens a new stage after the interval and the others join it, so all
        // pieces fade in together. With no pieces, nothing is added.
        if (first)
            _animationSequence->Append(fade);
        else
            _animationSequence->Join(fade);
        first = false;
    }
    if (WaitForInternalCompletion) co_await *_animationSequence;
    if (IsTerminated()) co_return;
    co_await BaseAction::ExecuteAsync();
}

void MoveItemToBlenderAction::TerminateExecution() {
    SoundingAction::TerminateExecution();
    foundation::TweenExtensions::KillIfPlaying(_animationSequence, false);
}

void ShowItemInCentreAction::TerminateExecution() {
    SoundingAction::TerminateExecution();
    foundation::TweenExtensions::KillIfPlaying(AnimationSequence, false);
}

std::function<void()> ShowItemInCentreAction::Sound(TalkingBuddyAudioEnum sound) {
    // The callback keeps a handle, not a bare pointer, so it does nothing if the action is gone
    // when the sequence reaches it.
    engine::Handle<ShowItemInCentreAction> self(this);
    return [self, sound] {
        if (auto* action = self.TryGet()) action->PlaySound(engine::EnumKey(sound), false);
    };
}

engine::Task<> ShowItemInCentreAction::RunSequenceAsync() {
    // Kept in a member so that TerminateExecution can kill it. The derived class fills it in
    // BuildSequence, whose direct changes to the scene, such as the sorting order, take effect at
    // once and not when the sequence gets there.
    AnimationSequence = engine::New<engine::Sequence>();
    BuildSequence(*AnimationSequence);
    if (WaitForInternalCompletion) co_await *AnimationSequence;
    if (IsTerminated()) co_return;
    co_await BaseAction::ExecuteAsync();
}

void ShowItemInCentreAction::AppendToCentre(engine::Sequence& sequence, engine::SpriteRenderer& item, float seconds,
                                            float endScale) {
    auto& transform = item.Owner().GetTransform();
    sequence.AppendCallback(Sound(TalkingBuddyAudioEnum::Disposal_garbage_0));
    // The jump, the scaling and the fade all join the sound's callback and start with it. Each has
    // its own length, so the stage lasts as long as the longest.
    sequence.Join(engine::DoJump(transform, glm::vec3(0), JumpPower, 1, seconds));
    sequence.Join(engine::DoScale(transform, endScale, seconds));
    sequence.Join(FadeSprite(SpriteToFade, FadeEndValue, TimeToFade));
}

void ShowItemInCentreAction::AppendPulse(engine::Sequence& sequence, engine::SpriteRenderer& item,
                                         glm::vec3 startScale) {
    // The pulse is measured from the scale the item had before it was enlarged: an item that
    // started at 0.5 and now stands at 2 pulses by 0.5 times PulseSize.
    sequence.Append(foundation::TweenExtensions::DoPulsation(item.Owner().GetTransform(),
                                                             glm::vec2(startScale) * PulseSize, PulseCycleSeconds, 2));
}

void ShowItemInCentreAction::AppendXScale(engine::Sequence& sequence) {
    engine::Handle<ShowItemInCentreAction> self(this);
    sequence.AppendCallback([self] {
        auto* action = self.TryGet();
        // Decided when the sequence gets here, not when it is built. With ChangeXScale off the
        // callback stays in the sequence but changes nothing.
        if (!action || !action->ChangeXScale || !action->ItemToChangeScale.IsAlive()) return;
        auto& transform = action->ItemToChangeScale->GetTransform();
        glm::vec3 scale = transform.LocalScale();
        scale.x = action->XScaleValue;
        transform.SetLocalScale(scale);
    });
}

void ShowItemInCentreAction::AppendFadeOutAndRestore(engine::Sequence& sequence, engine::SpriteRenderer& item,
                                                     int sortingOrder) {
    sequence.Append(FadeSprite(SpriteToFade, 0, FadeOutSeconds));
    engine::Handle<engine::SpriteRenderer> handle(&item);
    // The old sorting order comes back only after the fader has cleared; any sooner, the item
    // could drop behind the dimming while it is still visible.
    sequence.AppendCallback([handle, sortingOrder] {
        if (handle.IsAlive()) handle->SetSortingOrder(sortingOrder);
    });
}

void MoveItemToCenterOfScreenWithFadeAction::BuildSequence(engine::Sequence& sequence) {
    // The order and the scale are read before the lines below change them: the first is put back
    // at the end, the second sizes the pulse.
    int order = Item->SortingOrder();
    glm::vec3 startScale = Item->Owner().GetTransform().LocalScale();
    Item->SetSortingOrder(CentreSortingOrder);
    AppendToCentre(sequence, *Item, TimeToMove, ItemEndScale);
    AppendXScale(sequence);
    AppendPulse(sequence, *Item, startScale);
    AppendFadeOutAndRestore(sequence, *Item, order);
}

void ShowClothesAction::BuildSequence(engine::Sequence& sequence) {
    int order = Clothes->SortingOrder();
    glm::vec3 startScale = Clothes->Owner().GetTransform().LocalScale();
    Clothes->SetSortingOrder(CentreSortingOrder);
    // Hidden while the sequence is being built, so the hanger is gone before the clothes start to
    // move.
    Hanger->SetActive(false);
    AppendToCentre(sequence, *Clothes, TimeToMoveToCenter, ItemInCenterScale);
    AppendPulse(sequence, *Clothes, startScale);
    AppendXScale(sequence);
    AppendFadeOutAndRestore(sequence, *Clothes, order);
    auto& transform = Clothes->Owner().GetTransform();
    // Opens the leaving stage, which the sound and the jump below join. The jump's target is read
    // now, so moving that place later does not change where the clothes land.
    sequence.Append(engine::DoScale(transform, 0.0f, LeaveShrinkSeconds));
    // The jump away sounds as it starts, together with the shrinking.
    sequence.JoinCallback(Sound(TalkingBuddyAudioEnum::Disposal_garbage_1));
    sequence.Join(
        engine::DoJump(transform, PlaceToMoveAfterCenter->GetTransform().Position(), JumpPower, 1, LeaveJumpSeconds));
}

engine::Task<> ShowBoughtItemsAction::ExecuteAsync() {
    // With these times, n items take 3.3 + 2.1n seconds: 1 to dim, 1 each to pop up, 1.1 each to
    // count, 0.7 of pause, 0.6 to vanish and 1 to clear. Three items take 9.6 seconds.
    constexpr float FaderSeconds = 1, PopSeconds = 1, CountSeconds = 0.6f, AfterCount = 0.5f, BeforeVanish = 0.7f,
                    VanishSeconds = 0.6f;
    engine::Handle<ShowBoughtItemsAction> self(this);
    auto play = [self](engine::EnumKey key, bool localized) {
        return [self, key, localized] {
            if (auto* action = self.TryGet()) action->PlaySound(key, localized);
        };
    };
    _animationSequence = engine::New<engine::Sequence>();
    _animationSequence->Append(FadeSprite(SpriteFader, FadeEndValue, FaderSeconds));
    for (const auto& item : BoughtItems) {
        item.ItemSprite->SetSortingOrder(ItemSortingOrder);
        auto& transform = item.ItemSprite->Owner().GetTransform();
        // All items are put in position while the sequence is built, before the first one pops up;
        // the sequence itself changes only their scale.
        transform.SetPosition(item.StartPosition->GetTransform().Position());
        _animationSequence->AppendCallback(play(TalkingBuddyAudioEnum::Disappear_1, false));
        auto pop = engine::DoScale(transform, item.StartScale, PopSeconds);
        pop->SetEase(engine::Ease::InOutBack);
        _animationSequence->Append(pop);
    }
    // A second pass, so counting starts once the whole shopping is on show. Each item grows from
    // its StartScale to 1 as its localized number is spoken.
    for (const auto& item : BoughtItems) {
        _animationSequence->AppendCallback(play(item.CountAudioKey, true));
        auto grow = engine::DoScale(item.ItemSprite->Owner().GetTransform(), 1.0f, CountSeconds);
        grow->SetEase(engine::Ease::InOutBack);
        _animationSequence->Append(grow);
        _animationSequence->AppendInterval(AfterCount);
    }
    _animationSequence->AppendInterval(BeforeVanish);
    bool first = true;
    for (const auto& item : BoughtItems) {
        auto vanish = engine::DoScale(item.ItemSprite->Owner().GetTransform(), 0.0f, VanishSeconds);
        // The first item starts the vanishing stage and the rest join it, so they all shrink
        // together in 0.6 seconds however many there are.
        if (first)
            _animationSequence->Append(vanish);
        else
            _animationSequence->Join(vanish);
        first = false;
    }
    _animationSequence->AppendCallback(play(TalkingBuddyAudioEnum::Disappear_2, false));
    _animationSequence->Append(FadeSprite(SpriteFader, 0, FaderSeconds));
    if (WaitForInternalCompletion) co_await *_animationSequence;
    if (IsTerminated()) co_return;
    co_await BaseAction::ExecuteAsync();
}

void ShowBoughtItemsAction::TerminateExecution() {
    SoundingAction::TerminateExecution();
    foundation::TweenExtensions::KillIfPlaying(_animationSequence, false);
}

engine::Task<> BlenderStartWorkingAction::ScaleInAsync(engine::Handle<engine::SceneObject> item) {
    // Used for the cap and then for the glass. Each run replaces the stored sequence, so
    // TerminateExecution finds the one now playing. The wait does not depend on
    // WaitForInternalCompletion, as the next stage needs the object in place.
    _animationSequence = engine::New<engine::Sequence>();
    _animationSequence->Append(engine::DoScale(item->GetTransform(), 1.0f, ScaleSeconds));
    co_await *_animationSequence;
}

engine::Task<> BlenderStartWorkingAction::AnimateAsync(std::string animation, TalkingBuddyAudioEnum sound) {
    auto entry = BlenderSpine->State().SetAnimation(MainTrack, animation, false);
    PlaySound(engine::EnumKey(sound), false);
    // The stage lasts as long as the animation, whatever the length of the sound.
    co_await WaitGameSeconds(entry->Duration());
}

engine::Task<> BlenderStartWorkingAction::ExecuteAsync() {
    // Its two sounds are read ahead while the cap and the glass come in.
    PrefetchSound(engine::EnumKey(TalkingBuddyAudioEnum::Blender_work), false);
    PrefetchSound(engine::EnumKey(TalkingBuddyAudioEnum::Pouring), false);
    co_await ScaleInAsync(Cap);
    if (IsTerminated()) co_return;
    // The still picture gives way to the skeleton only once the cap is on, just before the
    // skeleton's first animation starts.
    BlenderSprite->SetActive(false);
    BlenderSpine->Owner().SetActive(true);
    co_await AnimateAsync(WorkAnimation, TalkingBuddyAudioEnum::Blender_work);
    if (IsTerminated()) co_return;
    co_await ScaleInAsync(Glass);
    if (IsTerminated()) co_return;
    co_await AnimateAsync(PourAnimation, TalkingBuddyAudioEnum::Pouring);
    if (IsTerminated()) co_return;
    co_await BaseAction::ExecuteAsync();
}

void BlenderStartWorkingAction::TerminateExecution() {
    // Stopped first: a killed sequence resumes its waiter at once, which must find the action stopped.
    SoundingAction::TerminateExecution();
    foundation::TweenExtensions::KillIfPlaying(_animationSequence, false);
    // The blender's animation plays on its skeleton and not in the sequence, so killing the
    // sequence does not reach it.
    FreezeTrack(BlenderSpine.TryGet());
}
engine::Task<> TalkAction::ExecuteAsync() {
    PlaySound(AudioKey, true);
    if (Spine.IsAlive() && Spine->HasData()) Spine->State().SetAnimation(MainTrack, TalkAnimationName, true);
    // The talking animation loops and has no end of its own; the length of the current audio
    // stream decides when the character falls idle.
    co_await WaitGameSeconds(services::audio::LengthOf(CurrentAudioStream));
    // A stopped action leaves here without setting the idle animation, because TerminateExecution
    // has already done it.
    if (IsTerminated()) co_return;
    if (Spine.IsAlive() && Spine->HasData()) Spine->State().SetAnimation(MainTrack, IdleAnimationName, true);
    co_await BaseAction::ExecuteAsync();
}

void TalkAction::TerminateExecution() {
    SoundingAction::TerminateExecution();
    if (Spine.IsAlive() && Spine->HasData()) Spine->State().SetAnimation(MainTrack, IdleAnimationName, true);
}

}  // namespace games::talking_buddy
