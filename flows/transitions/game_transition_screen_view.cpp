/*
 * Initialize sets the description text, and the show and hide steps then wrap those of
 * FadeTransitionScreenView. Showing lets the base fade in the cover with an opaque backdrop, then
 * starts the mascot and circles behind it and fades the backdrop away. Hiding makes the backdrop
 * opaque again before anything is switched off, and only then lets the base fade the cover out.
 * The backdrop and the loading group have tweens of their own, which are killed before a new one
 * starts and on destruction.
 */
#include "flows/transitions/game_transition_screen_view.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/rect_transform.hpp"

#include <stdexcept>

namespace flows::transitions {

namespace {
// The line is laid out narrower than one line of it, so that it wraps into a block under the mascot.
constexpr float DescriptionWidthShare = 0.75f;

void KillTweens(engine::Object& target) {
    // During shutdown the tween system may be gone before the view, hence the test before
    // Current().
    if (engine::TweenSystem::Exists()) engine::TweenSystem::Current().KillTarget(target);
}
}  // namespace

void GameTransitionScreenView::Initialize(std::optional<GameSetting> gameSetting) {
    auto* text = _localizationSetter.TryGet();
    // Without a text, a localized text or its setter, nothing is changed, not even whether the
    // description is active.
    if (!_descriptionText.IsAlive() || text == nullptr || text->Setter() == nullptr) return;
    engine::SceneObject& description = _descriptionText->Owner();
    if (!gameSetting) {
        if (description.ActiveSelf()) description.SetActive(false);
        return;
    }
    // The template is used again by later transitions, which may have hidden the line.
    if (!description.ActiveSelf()) description.SetActive(true);
    text->Setter()->SetKey(
        std::make_shared<localization::FixedLocalizationKeyResolver>(gameSetting->LocalizationKey.value_or("")));
    if (auto* rect = description.GetComponent<engine::RectTransform>()) {
        glm::vec2 size = rect->SizeDelta();
        // A line that would need 400 units unwrapped gets a width of 300; the height stays as it
        // was.
        rect->SetSizeDelta({_descriptionText->PreferredSize(0) * DescriptionWidthShare, size.y});
    }
}

engine::Task<> GameTransitionScreenView::ShowAsync() {
    // What fades in is the mascot's opaque backdrop alone, at every show: the last hide switched the
    // backdrop off, and the mascot's scene and circles would show through the cover before it.
    if (_tiboBackground.IsAlive()) {
        KillTweens(*_tiboBackground);
        if (!_tiboBackground->Owner().ActiveSelf()) _tiboBackground->Owner().SetActive(true);
        _tiboBackground->color.a = 1;
    }
    if (_loadingGroup.IsAlive()) {
        KillTweens(*_loadingGroup);
        // Keeps the loading group out of sight while the cover fades in; it gets its own fade once
        // the mascot is there.
        _loadingGroup->alpha = 0;
    }
    co_await FadeTransitionScreenView::ShowAsync();
    if (_tiboBackground.IsAlive()) {
        KillTweens(*_tiboBackground);
        _tiboBackground->color.a = 1;
    }
    if (_loadingGroup.IsAlive()) _loadingGroup->alpha = 0;
    co_await engine::NextFrame();
    // The view may have been destroyed during the fade or the frame's wait; the token is cancelled
    // then, and the mascot must not be started.
    if (Token().IsCancelled()) co_return;
    if (_tibo.IsAlive() && !_tibo->ActiveSelf()) _tibo->SetActive(true);
    if (_loadingCircles.IsAlive()) _loadingCircles->StartAnimation();
    if (_spineAnimation.IsAlive() && _spineAnimation->HasData())
        _spineAnimation->State().SetAnimation(0, IdleAnimation, true);
    // Not awaited: it runs beside the backdrop's fade, and with the same duration the circles
    // appear as the backdrop goes.
    FadeLoadingGroup(1, ShowDuration);
    co_await FadeBackgroundAsync(0, ShowDuration);
}

engine::Task<> GameTransitionScreenView::HideAsync() {
    FadeLoadingGroup(0, HideDuration);
    co_await FadeBackgroundAsync(1, HideDuration);
    // Mascot, backdrop and circles go only after the backdrop's fade has been awaited, so the
    // mascot is covered when he is switched off.
    if (_tibo.IsAlive()) _tibo->SetActive(false);
    if (_tiboBackground.IsAlive()) _tiboBackground->Owner().SetActive(false);
    if (_loadingCircles.IsAlive()) _loadingCircles->StopAnimation();
    co_await FadeTransitionScreenView::HideAsync();
}

engine::Task<> GameTransitionScreenView::FadeBackgroundAsync(float to, float duration) {
    if (!_tiboBackground.IsAlive()) co_return;
    // The tween's functions capture this copy of the handle, not the view, so they don't reach
    // through this object.
    engine::Handle<engine::UiImage> image = _tiboBackground;
    if (!image->Owner().ActiveSelf()) image->Owner().SetActive(true);
    KillTweens(*image);
    auto tween = engine::Tween::To([image] { return image->color.a; }, [image](float alpha) { image->color.a = alpha; },
                                   to, duration);
    tween->SetTarget(*image);
    co_await tween->AwaitCompletion(Token());
}

void GameTransitionScreenView::FadeLoadingGroup(float to, float duration) {
    if (!_loadingGroup.IsAlive()) return;
    engine::Handle<engine::CanvasGroup> group = _loadingGroup;
    KillTweens(*group);
    engine::Tween::To([group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; }, to, duration)
        ->SetTarget(*group);
}

void GameTransitionScreenView::OnDestroyed() {
    // The loading group's fade is awaited by no one, so it has to be killed here; the base kills
    // only the tweens of its own two groups.
    if (_tiboBackground.IsAlive()) KillTweens(*_tiboBackground);
    if (_loadingGroup.IsAlive()) KillTweens(*_loadingGroup);
    FadeTransitionScreenView::OnDestroyed();
}

}  // namespace flows::transitions
