/*
 * Animates one pooled animal through its skeleton, its renderer's tint and its transform. Scaling,
 * fading and landing each keep their tween in a field of their own, so a new run replaces the old
 * one of its kind and destruction can stop all three. The skeleton's timeScale is shared state: a
 * stopped action animation leaves it at 0, and whatever plays next has to set it back to 1.
 */
#include "games/hide_and_seek/animal_item.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "engine/tween/transform_tweens.hpp"

namespace games::hide_and_seek {

void AnimalItem::Fields(engine::FieldTable<AnimalItem>& t) {
    t.Inherit<fun::InteractableObject>();
    t.Add("skeletalAnimation", &AnimalItem::_skeletalAnimation).Required();
    t.Add("meshRenderer", &AnimalItem::_meshRenderer).Required();
    t.Add("introDisappearingParticles", &AnimalItem::_introDisappearingParticles).Required();
}

void AnimalItem::InitializeItem() { Owner().SetActive(false); }

void AnimalItem::ResetPoolItem() {
    _clicked.Clear();
    Owner().SetActive(false);
}

void AnimalItem::SetAnimationData(engine::Ref<engine::SkeletonData> data) {
    _skeletalAnimation->SetData(std::move(data));
    // An animal reused after a stopped action animation would otherwise stand frozen in its idle.
    _skeletalAnimation->State().timeScale = 1;
    _skeletalAnimation->State().SetAnimation(0, IdleAnimationName, true);
    _skeletalAnimation->Refresh();
}

engine::Task<> AnimalItem::PlayIntroDisappearingAnimationAsync(std::function<void()> onVanished) {
    if (_scaleTween) _scaleTween->Kill(false);
    auto shrink = engine::DoScale(GetTransform(), glm::vec3(0), IntroVanishSeconds);
    _scaleTween = shrink;
    // The scale stays at 0 afterwards, so the animal has to be scaled up again before it can be
    // seen.
    co_await *shrink;
    if (onVanished) onVanished();
    _introDisappearingParticles->Owner().SetActive(true);
    _introDisappearingParticles->Play();
    co_await engine::Delay(_introDisappearingParticles->duration);
}

void AnimalItem::Show() {
    if (_fadeTween) _fadeTween->Kill(false);
    // The tween's callbacks hold this handle rather than the animal, and check it on each call, so
    // a renderer destroyed during the fade is not touched.
    engine::Handle<engine::SkeletonRenderer> renderer = _meshRenderer;
    renderer->tint.a = 0;
    auto fade = engine::Tween::To([renderer] { return renderer.IsAlive() ? renderer->tint.a : 1.0f; },
                                  [renderer](float alpha) {
                                      if (renderer.IsAlive()) renderer->tint.a = alpha;
                                  },
                                  1.0f, ShowSeconds);
    fade->SetTarget(Owner());
    _fadeTween = fade;
}

engine::Task<> AnimalItem::LandAsync(float groundY) {
    if (!_skeletalAnimation->HasData()) co_return;
    const glm::vec4 bounds = _skeletalAnimation->GetSkeleton().Bounds();
    // The lower corner of the skeleton's bounds, taken to world space, counts as the feet. With
    // feet at 2 and groundY at 0.5 the drop is 1.5, and the whole animal moves down by that much.
    const float feet = _skeletalAnimation->GetTransform().TransformPoint({bounds.x, bounds.y, 0}).y;
    const float drop = feet - groundY;
    // Feet at or below the ground stay put: an animal is never lifted.
    if (drop <= 0) co_return;
    if (_landTween) _landTween->Kill(false);
    auto fall = engine::DoMove(GetTransform(), GetTransform().Position() - glm::vec3(0, drop, 0), LandSeconds);
    fall->SetEase(engine::Ease::OutBounce);
    _landTween = fall;
    co_await *fall;
}

engine::Task<> AnimalItem::WaitAsync(float seconds) { co_await engine::Delay(seconds); }

engine::Task<> AnimalItem::PlayActionAnimationAsync(std::function<void()> voice, engine::CancellationToken token) {
    auto& state = _skeletalAnimation->State();
    state.timeScale = 1;
    auto entry = state.SetAnimation(0, WiningAnimationName, false);
    auto listener = state.EventFired.Add([voice](engine::TrackEntry&, const engine::SkeletonEvent& event) {
        if (event.data && event.data->name == VoiceEventName && voice) voice();
    });
    // Takes the voice listener off on every way out of the coroutine, normal or not. Otherwise
    // listeners would add up and one opened mouth would speak several times.
    struct RemoveListener {
        engine::Handle<engine::SkeletonAnimation> skeleton;
        engine::ListenerId id;
        ~RemoveListener() {
            if (skeleton.IsAlive() && skeleton->HasData()) skeleton->State().EventFired.Remove(id);
        }
    } removal{_skeletalAnimation, listener};
    // Stopped by the token, or as the game is left.
    bool stopped = false;
    try {
        co_await WaitAsync(entry->Duration()).WithCancellation(token);
    } catch (...) {
        // Whatever ended the wait is swallowed here, so the awaiting caller sees a normal
        // completion.
        stopped = true;
    }
    // Frozen on the frame it reached, until the next action animation starts.
    if (stopped && _skeletalAnimation.IsAlive() && _skeletalAnimation->HasData())
        _skeletalAnimation->State().timeScale = 0;
}

float AnimalItem::AnimationTimeScale() const { return _skeletalAnimation->State().timeScale; }

std::string AnimalItem::CurrentAnimation() const {
    auto* entry = _skeletalAnimation->State().Current(0);
    // Empty when nothing plays on track 0.
    return entry ? entry->AnimationName() : std::string();
}

void AnimalItem::KillTweens() {
    if (_scaleTween) _scaleTween->Kill(false);
    if (_fadeTween) _fadeTween->Kill(false);
    if (_landTween) _landTween->Kill(false);
}

void AnimalItem::OnDestroyed() { KillTweens(); }

}  // namespace games::hide_and_seek
