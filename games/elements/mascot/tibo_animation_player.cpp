/*
 * Turns the values set on a scene component into a TiboAnimationScenario and starts it, either
 * from the "Play" method exposed to scenes or from a typed space. Playback reads the enum values
 * only, so edited names take effect once Validate has copied them over.
 */
#include "games/elements/mascot/tibo_animation_player.hpp"

#include "games/elements/mascot/tibo_animation_scenario.hpp"

namespace games::mascot {

void TiboAnimationPlayer::Fields(engine::FieldTable<TiboAnimationPlayer>& t) {
    t.Add("animator", &TiboAnimationPlayer::_animator).Required();
    t.Add("useString", &TiboAnimationPlayer::_useString);
    t.Add("animationString", &TiboAnimationPlayer::_animationString);
    t.Add("transitAnimationString", &TiboAnimationPlayer::_transitAnimationString);
    t.Add("animation", &TiboAnimationPlayer::_animation);
    t.Add("transitAnimation", &TiboAnimationPlayer::_transitAnimation);
    t.Add("needTransition", &TiboAnimationPlayer::_needTransition);
    t.Add("immediateTransition", &TiboAnimationPlayer::_immediateTransition);
    t.Add("holdPreviousAnimation", &TiboAnimationPlayer::_holdPreviousAnimation);
    t.Add("duration", &TiboAnimationPlayer::_duration);
    t.Method("Play", &TiboAnimationPlayer::Play);
}

void TiboAnimationPlayer::Play() {
    // _needTransition is passed as the scenario's waitForEnd, and a transition is named on each
    // call, Wait unless another was set.
    auto scenario = engine::New<TiboAnimationScenario>(
        TiboAnimationScenarioData(_animator, _animation, _needTransition, _duration, _transitAnimation,
                                  _immediateTransition, _holdPreviousAnimation));
    scenario->StartScenario();
}

void TiboAnimationPlayer::SetWindow(engine::Handle<engine::Window> window) {
    // Unsubscribed before the handle is overwritten, or the old window would go on calling this
    // component.
    if (_window) _window->TextTyped.Remove(this, &TiboAnimationPlayer::OnTextTyped);
    _window = std::move(window);
    if (_window) _window->TextTyped.Add(this, &TiboAnimationPlayer::OnTextTyped);
}

// Gives up the window for good: enabling the component again does not bring the key back until
// SetWindow is called.
void TiboAnimationPlayer::OnDisabled() { SetWindow({}); }

void TiboAnimationPlayer::OnTextTyped(const std::string& text) {
    if (text == " " && IsActiveAndEnabled()) Play();
}

void TiboAnimationPlayer::Validate() {
    if (_useString) {
        if (auto value = engine::TryParseEnum<AnimationTibo>(_animationString)) _animation = *value;
        if (auto value = engine::TryParseEnum<AnimationTibo>(_transitAnimationString)) _transitAnimation = *value;
    } else {
        _animationString = engine::EnumName(_animation);
        _transitAnimationString = engine::EnumName(_transitAnimation);
    }
}

}  // namespace games::mascot
