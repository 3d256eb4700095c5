/*
 * Each step awaits one play of the screen effects and switches the canvas and object around it: on
 * before the effects of showing, off after those of hiding. Without live effects the switch
 * happens with no wait.
 */
#include "flows/transitions/effects_transition_screen_view.hpp"

namespace flows::transitions {

engine::Task<> EffectsTransitionScreenView::ShowAsync() {
    if (_root.IsAlive()) _root->SetEnabled(true);
    Owner().SetActive(true);
    if (_effects.IsAlive()) co_await _effects->PlayAsync(screens::ScreenEvent::Shown);
}

engine::Task<> EffectsTransitionScreenView::HideAsync() {
    // The component may be destroyed during the await, so this handle is tested before any member
    // is read again.
    engine::Handle<EffectsTransitionScreenView> self(this);
    if (_effects.IsAlive()) co_await _effects->PlayAsync(screens::ScreenEvent::Completed);
    // The template may have gone with the effects.
    if (!self.IsAlive()) co_return;
    if (_root.IsAlive()) _root->SetEnabled(false);
    Owner().SetActive(false);
}

void EffectsTransitionScreenView::Validate() {
    if (!_root.IsAlive())
        if (auto* canvas = GetComponent<engine::Canvas>()) _root = engine::Handle<engine::Canvas>(canvas);
    if (!_effects.IsAlive())
        if (auto* effects = GetComponent<screens::ScreenStatefulEffects>())
            _effects = engine::Handle<screens::ScreenStatefulEffects>(effects);
}

}  // namespace flows::transitions
