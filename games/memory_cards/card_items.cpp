/*
 * Animates, draws and voices a memory card between leaving the pool and returning to it. A tap
 * only raises an event; the show, turn, flight, voice and hide steps are separate tasks that a
 * caller awaits in the order it wants. Scaling and turning each keep their running tween in a
 * field, so a new animation of that kind first finishes the old one, while a pool reset or Dispose
 * stops it where it stands. The base class switches the orders of back and frame, and each kind of
 * card adds its own face to that switch.
 */
#include "games/memory_cards/card_items.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"

#include <cmath>

namespace games::memory_cards {

namespace {

// Stops the tween at its current value, without jumping to the end. An empty reference is
// accepted.
void KillWithoutCompleting(engine::Ref<engine::Tween>& tween) {
    if (tween) tween->Kill(false);
}
// Brings a running tween to its end value before killing it, so that the next animation starts
// from a settled pose. A tween that is no longer active is not completed a second time.
void CompleteAndKill(engine::Ref<engine::Tween>& tween) {
    if (tween && tween->IsActive()) tween->Complete();
    KillWithoutCompleting(tween);
}
// Mirrors a transform along x, whatever its scale was.
void Mirror(engine::Transform& transform) {
    // Taking the absolute value first makes this repeatable: 0.5 and -0.5 both become -0.5. A
    // plain sign flip would undo the mirror whenever a reused card gets new content.
    glm::vec3 scale = transform.LocalScale();
    scale.x = -std::abs(scale.x);
    transform.SetLocalScale(scale);
}

}  // namespace

void BaseCardItem::Fields(engine::FieldTable<BaseCardItem>& t) {
    t.Inherit<fun::InteractableObject>();
    t.Add("showAnimationDuration", &BaseCardItem::ShowAnimationDuration);
    t.Add("hideAnimationDuration", &BaseCardItem::HideAnimationDuration);
    t.Add("openAnimationDuration", &BaseCardItem::OpenAnimationDuration);
    t.Add("closeAnimationDuration", &BaseCardItem::CloseAnimationDuration);
    t.Add("openedBackOrder", &BaseCardItem::OpenedBackOrder);
    t.Add("openedFrameOrder", &BaseCardItem::OpenedFrameOrder);
    t.Add("openedAnimalOrder", &BaseCardItem::OpenedAnimalOrder);
    t.Add("closedBackOrder", &BaseCardItem::ClosedBackOrder);
    t.Add("closedFrameOrder", &BaseCardItem::ClosedFrameOrder);
    t.Add("closedAnimalOrder", &BaseCardItem::ClosedAnimalOrder);
    // These parts are dereferenced without a check later, hence required. The durations and orders
    // above have defaults in the header.
    t.Add("back", &BaseCardItem::Back).Required();
    t.Add("frame", &BaseCardItem::Frame).Required();
    t.Add("sortingGroup", &BaseCardItem::SortingGroup).Required();
}

void BaseCardItem::InitializeItem() { ResetPoolItem(); }

// Puts the card into its closed, invisible state: scale zero, no rotation, closed drawing orders.
// UpdateSortOrder is virtual, so the face of the derived card is reset too.
void BaseCardItem::ResetPoolItem() {
    GetTransform().SetLocalScale(glm::vec3(0));
    GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    UpdateSortOrder(false);
    KillWithoutCompleting(ScaleTween);
    KillWithoutCompleting(RotateTween);
}

// The collider is the only switch for taps; a card whose collider is disabled reports itself as
// not clickable.
bool BaseCardItem::IsClickable() const { return Collider().Enabled(); }

void BaseCardItem::OnTapDown() { _picked.Raise(this); }

void BaseCardItem::Dispose() {
    KillWithoutCompleting(ScaleTween);
    KillWithoutCompleting(RotateTween);
}

void BaseCardItem::SetCommonSortingOrder(int order) { SortingGroup->sort.order = order; }

void BaseCardItem::SetBackData(const CardBackData& backData) {
    Back->sprite = engine::ObjectOf(backData.Sprite);
    Frame->style.tint = backData.FrameColor;
}

void BaseCardItem::SetAudioData(engine::Handle<core::audio::AudioController> audioController,
                                games::Language language) {
    AudioController = std::move(audioController);
    Language = language;
}

void BaseCardItem::UpdateSortOrder(bool open) {
    Back->SetSortingOrder(open ? OpenedBackOrder : ClosedBackOrder);
    Frame->SetSortingOrder(open ? OpenedFrameOrder : ClosedFrameOrder);
}

engine::Task<> BaseCardItem::ShowAnimationAsync() {
    GetTransform().SetLocalScale(glm::vec3(0));
    Owner().SetActive(true);
    CompleteAndKill(ScaleTween);
    // Grows from the zero scale set above to exactly 1, whatever size an earlier flight left.
    auto tween = engine::DoScale(GetTransform(), glm::vec3(1), ShowAnimationDuration);
    tween->SetEase(engine::Ease::InSine);
    ScaleTween = tween;
    co_await *tween;
}

engine::Task<> BaseCardItem::HideAnimationAsync() {
    CompleteAndKill(ScaleTween);
    auto tween = engine::DoScale(GetTransform(), glm::vec3(0), HideAnimationDuration);
    tween->SetEase(engine::Ease::InSine);
    // The callback holds a handle instead of a reference, because the object may be destroyed
    // before the tween completes. Killing the tween uncompleted leaves the object active.
    engine::Handle<engine::SceneObject> owner(&Owner());
    tween->OnComplete([owner] {
        if (owner.IsAlive()) owner->SetActive(false);
    });
    ScaleTween = tween;
    co_await *tween;
}

engine::Task<> BaseCardItem::OpenAnimationAsync() {
    // Opening starts from the closed pose, so the angle read below is 0 and the target becomes 0 +
    // 180 = 180 degrees. The fmod brings a negative angle into range first: -90 would count as
    // 270.
    GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    glm::vec3 angles = GetTransform().LocalEulerAngles();
    return TurnAsync(std::fmod(angles.y + 360.0f, 360.0f) + 180.0f, OpenAnimationDuration, true);
}

engine::Task<> BaseCardItem::CloseAnimationAsync() { return TurnAsync(0, CloseAnimationDuration, false); }

// Runs move, growth and rotation together over the same time. The growth multiplies the current
// scale, so a card at 1 with a factor of 1.5 ends at 1.5.
engine::Task<> BaseCardItem::FlyToAsync(glm::vec3 point, float scale, float seconds, int order) {
    auto& transform = GetTransform();
    auto fly = engine::New<engine::Sequence>();
    fly->Join(engine::DoMove(transform, point, seconds))
        .Join(engine::DoScale(transform, transform.LocalScale() * scale, seconds))
        .Join(engine::DoRotate(transform, glm::vec3(0), seconds));
    // The flight turns the card back to zero degrees but leaves the open drawing orders in place,
    // so the face is now seen from the front. Its mirrored content, say x = -0.5, therefore
    // returns to 0.5 during the same flight, or a text would read backwards.
    if (auto* content = MirroredContent()) {
        glm::vec3 turned = content->LocalScale();
        turned.x = -turned.x;
        fly->Join(engine::DoScale(*content, turned, seconds));
    }
    fly->SetTarget(Owner());
    SetCommonSortingOrder(order);
    co_await *fly;
}

// Shared by opening and closing; only the target angle, the duration and the final drawing orders
// differ.
engine::Task<> BaseCardItem::TurnAsync(float degrees, float duration, bool open) {
    CompleteAndKill(RotateTween);
    auto turn = engine::New<engine::Sequence>();
    turn->Append(engine::DoLocalRotate(GetTransform(), glm::vec3(0, degrees, 0), duration));
    engine::Handle<BaseCardItem> self(this);
    // At half the duration, 0.175 of the default 0.35 seconds, the orders swap. With the default
    // values the back goes from 3 to 1 and the face from 1 to 3 on opening, while the frame stays
    // at 2 between them.
    turn->InsertCallback(duration / 2, [self, open] {
        if (self.IsAlive()) self->UpdateSortOrder(open);
    });
    turn->SetTarget(Owner());
    RotateTween = turn;
    co_await *turn;
}

engine::Task<> BaseCardItem::PlayLocalizedAudioAsync() {
    float seconds = 0;
    if (AudioController.IsAlive())
        seconds = AudioController->PlayLocalizedSound(AudioEnum, VoiceLanguage(Language))->Length();
    // Without a live audio controller, or with a sound of length zero, the fallback wait applies,
    // so a caller awaiting the voice still pauses.
    co_await engine::Delay(seconds > 0 ? seconds : SilentVoiceSeconds);
}

void SpineCardItem::Fields(engine::FieldTable<SpineCardItem>& t) {
    t.Inherit<BaseCardItem>();
    t.Add("skeletonAnimation", &SpineCardItem::_skeletonAnimation).Required();
    t.Add("skeletonMeshRenderer", &SpineCardItem::_skeletonMeshRenderer).Required();
}

void SpineCardItem::SetSpineAnimation(engine::Ref<engine::SkeletonData> data) {
    _skeletonAnimation->SetData(std::move(data));
    _skeletonAnimation->State().SetAnimation(0, IdleAnimationName, true);
    // A time scale of zero freezes the idle on its start pose. Refresh comes last, after the data,
    // animation and time scale are in place.
    _skeletonAnimation->State().timeScale = 0;
    _skeletonAnimation->Refresh();
}

// Undoes the freeze, replaces the idle on track 0 and waits for one pass of the animation. The
// voice uses the language passed in, not the one stored by SetAudioData.
engine::Task<> SpineCardItem::PlayAnimalWiningAnimationAsync(games::Language language) {
    auto& state = _skeletonAnimation->State();
    state.timeScale = 1;
    auto entry = state.SetAnimation(0, WiningAnimationName, false);
    engine::Handle<SpineCardItem> self(this);
    auto listener = state.EventFired.Add([self, language](engine::TrackEntry&, const engine::SkeletonEvent& event) {
        if (!self.IsAlive() || !event.data) return;
        const std::string& name = event.data->name;
        if ((name == FirstVoiceEventName || name == SecondVoiceEventName) && self->AudioController.IsAlive())
            self->AudioController->PlayLocalizedSound(self->AudioEnum, VoiceLanguage(language));
    });
    // Removes the listener when the coroutine frame goes away, whether the wait ended or the task
    // was destroyed during it. Otherwise listeners would pile up on the state and one event would
    // speak several times. The check for data comes before State is touched, as the skeleton may
    // have changed meanwhile.
    struct RemoveListener {
        engine::Handle<engine::SkeletonAnimation> skeleton;
        engine::ListenerId id;
        ~RemoveListener() {
            if (skeleton.IsAlive() && skeleton->HasData()) skeleton->State().EventFired.Remove(id);
        }
    } removal{_skeletonAnimation, listener};
    co_await engine::Delay(entry->Duration());
}

void SpineCardItem::UpdateSortOrder(bool open) {
    BaseCardItem::UpdateSortOrder(open);
    _skeletonMeshRenderer->SetSortingOrder(open ? OpenedAnimalOrder : ClosedAnimalOrder);
}

void SpriteCardItem::Fields(engine::FieldTable<SpriteCardItem>& t) {
    t.Inherit<BaseCardItem>();
    t.Add("mainImageSpriteRenderer", &SpriteCardItem::_mainImageSpriteRenderer).Required();
}

void SpriteCardItem::SetSprite(engine::Ref<engine::Sprite> sprite) {
    Mirror(MainImageTransform());
    _mainImageSpriteRenderer->sprite = std::move(sprite);
}

void SpriteCardItem::UpdateSortOrder(bool open) {
    BaseCardItem::UpdateSortOrder(open);
    _mainImageSpriteRenderer->SetSortingOrder(open ? OpenedAnimalOrder : ClosedAnimalOrder);
}

void TextCardItem::Fields(engine::FieldTable<TextCardItem>& t) {
    t.Inherit<BaseCardItem>();
    t.Add("character", &TextCardItem::_character).Required();
}

void TextCardItem::SetText(const std::string& text, glm::vec4 colour) {
    auto& label = _character->Label();
    // Works on a copy of the settings so that only the colour changes and the label's other
    // settings are kept.
    auto settings = label.Settings();
    settings.color = colour;
    label.SetSettings(settings);
    label.SetText(text);
    Mirror(CharacterTransform());
}

const std::string& TextCardItem::Text() const { return _character->Label().Text(); }

void TextCardItem::UpdateSortOrder(bool open) {
    BaseCardItem::UpdateSortOrder(open);
    _character->SetSortingOrder(open ? OpenedAnimalOrder : ClosedAnimalOrder);
}

}  // namespace games::memory_cards
