/*
 * Runs the acts of the bath toys and places the dealt toy in the bath. A tap enters through Act in
 * the base class, which raises ActingStarted, plays the sound and runs the ActAsync of the
 * concrete toy as a task of its own. IsActing stays set until that task ends, so the length of
 * ActAsync is also the time in which further taps are refused. Toys that move or shake keep their
 * tween in a member, so that Reset and OnDestroyed can kill it midway.
 */
#include "games/healthy_habits/bath_toys.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_await.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace games::healthy_habits {

void HealthyHabitsBaseFunItem::Fields(engine::FieldTable<HealthyHabitsBaseFunItem>& t) {
    t.Inherit<fun::BaseFunItem>();
    t.Add("actionAudio", &HealthyHabitsBaseFunItem::_actionAudio).Required();
    t.Add("type", &HealthyHabitsBaseFunItem::_type).Required();
    // The jiggle is not Required, so Jiggle() may give null and each use of it checks first.
    t.Add("waterJiggle", &HealthyHabitsBaseFunItem::_waterJiggle);
    t.Add("waterJiggleStopWhenAct", &HealthyHabitsBaseFunItem::_waterJiggleStopWhenAct);
}

// Silent when the toy is muted, has no host yet, or its host has no scene audio; the act itself
// goes on without sound.
void HealthyHabitsBaseFunItem::PlayToySound(HealthyHabitsAudioEnum key, services::audio::AudioGroupType group) const {
    if (Mute) return;
    auto* host = _host.TryGet();
    if (auto audio = host ? host->SceneAudio() : nullptr) audio->PlaySound(key, group, false);
}

// A tap during an act is ignored; the next act starts once the last has ended.
void HealthyHabitsBaseFunItem::Act() {
    if (IsActing) return;
    if (auto* host = _host.TryGet()) host->Vibrate();
    ActingStarted.Raise();
    IsActing = true;
    // With the flag unset, the jiggle keeps running through the act.
    if (_waterJiggleStopWhenAct)
        if (auto* jiggle = Jiggle()) jiggle->Disable();
    PlayToySound(_actionAudio, services::audio::AudioGroupType::Actions);
    foundation::FrameTaskExtensions::Run(RunActAsync());
}

// Awaits the concrete toy's act and only then lets taps in again. An override of ActAsync must
// therefore not finish before its movement does, or a second act could start on top of the first.
engine::Task<> HealthyHabitsBaseFunItem::RunActAsync() {
    co_await ActAsync();
    IsActing = false;
    if (auto* jiggle = Jiggle()) jiggle->Enable();
}

void HealthyHabitsBaseFunItem::Activate() {
    SetInteractable(true);
    if (auto* jiggle = Jiggle()) jiggle->Enable();
}

void HealthyHabitsBaseFunItem::Reset() {
    SetInteractable(false);
    if (auto* jiggle = Jiggle()) jiggle->Disable();
}

void SpineFunItem::Fields(engine::FieldTable<SpineFunItem>& t) {
    t.Inherit<HealthyHabitsBaseFunItem>();
    t.Add("animation", &SpineFunItem::_animation).Required();
    t.Add("animationName", &SpineFunItem::_animationName).Required();
    t.Add("isLoop", &SpineFunItem::_isLoop);
}

// The act lasts until the wait on the clip's track entry is over. Boat and helicopter start this
// same task without awaiting it, and time their act by other means.
engine::Task<> SpineFunItem::ActAsync() {
    co_await engine::WaitForEntry(_animation->State().SetAnimation(0, _animationName, _isLoop));
}

void BoatFunItem::Fields(engine::FieldTable<BoatFunItem>& t) {
    t.Inherit<SpineFunItem>();
    t.Add("moveDuration", &BoatFunItem::_moveDuration);
    t.Add("moveDistance", &BoatFunItem::_moveDistance);
    t.Add("moveEase", &BoatFunItem::_moveEase);
    t.Add("moveDelay", &BoatFunItem::_moveDelay);
}

// It sails the way it faces, then turns about, so that the next tap sails it back.
engine::Task<> BoatFunItem::ActAsync() {
    // The clip runs beside the movement rather than before it; the end of the sailing tween
    // decides when the act is over.
    foundation::FrameTaskExtensions::Run(SpineFunItem::ActAsync());
    co_await engine::Delay(_moveDelay);
    if (_moveTween) _moveTween->Kill();
    auto& transform = GetTransform();
    glm::vec3 target = transform.LocalPosition();
    // Positive x scale sails towards negative x. With a distance of 2, a boat at x 0 and scale 1
    // goes to -2 and flips to scale -1; the next tap brings it back to 0.
    target.x += transform.LocalScale().x > 0 ? -_moveDistance : _moveDistance;
    _moveTween = engine::DoLocalMove(transform, target, _moveDuration);
    _moveTween->SetEase(_moveEase);
    co_await engine::TweenEnded(_moveTween);
    glm::vec3 scale = transform.LocalScale();
    transform.SetLocalScale({-scale.x, scale.y, scale.z});
    // Clears the clip from track 0 with a 0.2 mix, which also ends a looping clip.
    Animation().State().SetEmptyAnimation(0, 0.2f);
}

// The tween goes first, so that it no longer moves the boat once the base class has switched
// interaction and jiggle off.
void BoatFunItem::Reset() {
    if (_moveTween) _moveTween->Kill();
    SpineFunItem::Reset();
}

void BoatFunItem::OnDestroyed() {
    if (_moveTween) _moveTween->Kill();
}

engine::Task<> DuckFunItem::ActAsync() {
    if (_scaleTween) _scaleTween->Kill();
    // The shake works on the scale for 0.4 seconds, and the toy takes its next tap when it ends.
    _scaleTween = engine::DoShakeScale(GetTransform(), glm::vec3(0.4f), 0.4f, 10, 90);
    co_await engine::TweenEnded(_scaleTween);
}

void DuckFunItem::Reset() {
    if (_scaleTween) _scaleTween->Kill();
    HealthyHabitsBaseFunItem::Reset();
}

void DuckFunItem::OnDestroyed() {
    if (_scaleTween) _scaleTween->Kill();
}

void Helicopter::Fields(engine::FieldTable<Helicopter>& t) {
    t.Inherit<SpineFunItem>();
    t.Add("duration", &Helicopter::_duration);
}

// The act is timed by _duration and not by the clip, so a looping clip ends too: it is started
// unawaited, then cleared from track 0.
engine::Task<> Helicopter::ActAsync() {
    foundation::FrameTaskExtensions::Run(SpineFunItem::ActAsync());
    co_await engine::Delay(_duration);
    Animation().State().SetEmptyAnimation(0, 0.2f);
}

void SubmarineFunItem::Fields(engine::FieldTable<SubmarineFunItem>& t) {
    t.Inherit<HealthyHabitsBaseFunItem>();
    t.Add("moveDuration", &SubmarineFunItem::_moveDuration);
    t.Add("moveYDistance", &SubmarineFunItem::_moveYDistance);
    t.Add("moveXDistance", &SubmarineFunItem::_moveXDistance);
    t.Add("emergeDelay", &SubmarineFunItem::_emergeDelay);
}

// It dives, comes up a distance away facing the other way, at the height it started from.
engine::Task<> SubmarineFunItem::ActAsync() {
    auto& transform = GetTransform();
    if (_moveTween) _moveTween->Kill();
    // The starting height is kept here because the dive changes y, and the rise has to return to
    // exactly this value.
    glm::vec3 start = transform.LocalPosition();
    _moveTween = engine::DoLocalMove(transform, {start.x, start.y - _moveYDistance, start.z}, _moveDuration);
    co_await engine::TweenEnded(_moveTween);
    co_await engine::Delay(_emergeDelay);
    glm::vec3 at = transform.LocalPosition();
    glm::vec3 scale = transform.LocalScale();
    // Positive x scale travels towards positive x, the reverse of the boat. With a distance of
    // 1.5, a submarine at x 0 and scale 1 comes up at 1.5 with scale -1, and the next act returns
    // it to 0. The jump is made while it is down, between the two tweens.
    at.x += scale.x < 0 ? -_moveXDistance : _moveXDistance;
    transform.SetLocalPosition(at);
    transform.SetLocalScale({-scale.x, scale.y, scale.z});
    PlayToySound(HealthyHabitsAudioEnum::Submarine_Emersion, services::audio::AudioGroupType::Effects);
    if (_moveTween) _moveTween->Kill();
    _moveTween = engine::DoLocalMove(transform, {at.x, start.y, at.z}, _moveDuration);
    co_await engine::TweenEnded(_moveTween);
}

void SubmarineFunItem::Reset() {
    if (_moveTween) _moveTween->Kill();
    HealthyHabitsBaseFunItem::Reset();
}

void SubmarineFunItem::OnDestroyed() {
    if (_moveTween) _moveTween->Kill();
}

void FunItemPlaceholder::PlacementSettings::Fields(engine::FieldTable<PlacementSettings>& t) {
    t.Add("FunItemType", &PlacementSettings::Type).Required();
    t.Add("LocalPosition", &PlacementSettings::LocalPosition).Required();
}

void FunItemPlaceholder::Fields(engine::FieldTable<FunItemPlaceholder>& t) {
    t.Add("container", &FunItemPlaceholder::_container).Required();
    t.Add("placementSettings", &FunItemPlaceholder::_placementSettings);
}

// Looks up the toy's place by its type; the first matching record wins, and a type without a
// record lands at the container's origin. The parent is set before the position, since a local
// position counts from the parent.
void FunItemPlaceholder::PlaceFunItem(HealthyHabitsBaseFunItem& item) const {
    auto& transform = item.GetTransform();
    auto entry = std::ranges::find(_placementSettings, item.Type(), &PlacementSettings::Type);
    item.Owner().SetParent(_container.TryGet(), false);
    transform.SetLocalPosition(entry == _placementSettings.end() ? glm::vec3(0) : entry->LocalPosition);
}

}  // namespace games::healthy_habits
