/*
 * Plays the editor's show and hide as coroutines paced by animator clip events and tweens. A show
 * triggers the background, polls a flag until the clip reports it done, then slides the bar in. A
 * hide sends the bar back out, polls a second flag and switches the screen's object off. The
 * complete button has tweens of its own, so its drop and its hints run apart from the bar's slide.
 * The clip listener added in OnStarted is what sets those flags here, so with an animator it has
 * to be in place before a show or hide.
 */
#include "games/halloween_creativity/editor_screen.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_await.hpp"
#include "foundation/collections/pello_random.hpp"

namespace games::halloween_creativity {

// The web line and the animation may be missing: the button then drops without a line, and a show
// goes on without waiting for a background.
void CharacterEditorScreen::Fields(engine::FieldTable<CharacterEditorScreen>& t) {
    t.Add("completeButton", &CharacterEditorScreen::_completeButton).Required();
    t.Add("bar", &CharacterEditorScreen::_bar).Required();
    t.Add("webLine", &CharacterEditorScreen::_webLine);
    t.Add("completeButtonStartPosition", &CharacterEditorScreen::_completeButtonStartPosition).Required();
    t.Add("completeButtonFinalPosition", &CharacterEditorScreen::_completeButtonFinalPosition).Required();
    t.Add("screenAnimation", &CharacterEditorScreen::_screenAnimation);
}

// Wires the parts from code, leaving the animation as it was. The button has to be set before
// OnStarted, which attaches the click listener to the button it finds at that moment.
void CharacterEditorScreen::SetParts(decor::WorldSpaceButton& button, HalloweenDecorBar& bar,
                                     engine::SceneObject& webLine, engine::SceneObject& start,
                                     engine::SceneObject& final) {
    _completeButton = &button;
    _bar = &bar;
    _webLine = &webLine;
    _completeButtonStartPosition = &start;
    _completeButtonFinalPosition = &final;
}

void CharacterEditorScreen::OnStarted() {
    if (auto* button = _completeButton.TryGet())
        _clickListener = button->OnClick.Add([this] { OnCompleteClick.Raise(); });
    if (auto* animation = _screenAnimation.TryGet())
        _clipListener = animation->ClipEventFired.Add([this](const std::string&, const std::string& event) {
            // Only the event's name is compared, so any clip of this animator can raise it; other
            // events are ignored.
            if (event == BackgroundCompleteEvent) BackgroundCompleteAnimationHandler();
            if (event == CompleteEvent) CompleteAnimationHandler();
        });
}

void CharacterEditorScreen::OnDestroyed() {
    // The loop goes over pointers to the members, so clearing the reference empties the member
    // itself and not a copy.
    for (auto* tween : {&_showCompleteButtonTween, &_completeButtonHelperTween, &_barTween}) {
        if (*tween) (*tween)->Kill();
        *tween = {};
    }
    if (auto* button = _completeButton.TryGet()) button->OnClick.Remove(_clickListener);
    if (auto* animation = _screenAnimation.TryGet()) animation->ClipEventFired.Remove(_clipListener);
    Component::OnDestroyed();
}

// Without a button this gives the origin, which a caller can't tell from a button that stands
// there.
glm::vec3 CharacterEditorScreen::CompleteButtonPosition() const {
    auto* button = _completeButton.TryGet();
    return button ? button->GetTransform().Position() : glm::vec3(0);
}

bool CharacterEditorScreen::IsAnimating() const { return _animating; }

void CharacterEditorScreen::Initialize() {
    if (auto* bar = _bar.TryGet()) bar->InitializePanelItems(bar->MaxItemsOnPanel);
}

// Ends the wait in HideProcessAsync and puts the animator to rest. The next show or hide enables
// it again before it sets a trigger.
void CharacterEditorScreen::CompleteAnimationHandler() {
    _animating = false;
    if (auto* animation = _screenAnimation.TryGet()) animation->SetEnabled(false);
}

void CharacterEditorScreen::SetBarX(float x) {
    auto* bar = _bar.TryGet();
    if (!bar) return;
    auto position = bar->GetTransform().Position();
    position.x = x;
    bar->GetTransform().SetPosition(position);
}

// The coroutine gets a handle instead of this, because the screen can be destroyed while it is
// suspended. It looks the screen up again after its waits.
engine::Task<> CharacterEditorScreen::ShowAsync() {
    return ShowProcessAsync(engine::Handle<CharacterEditorScreen>(this));
}

engine::Task<> CharacterEditorScreen::ShowProcessAsync(engine::Handle<CharacterEditorScreen> self) {
    auto* screen = self.TryGet();
    if (!screen) co_return;
    screen->HideCompleteButton();
    screen->Owner().SetActive(true);
    if (auto* bar = screen->_bar.TryGet()) bar->Owner().SetActive(false);
    // Cleared before the trigger is set, so the event of an earlier show can't let this one
    // through.
    screen->_backgroundComplete = false;
    if (auto* animation = screen->_screenAnimation.TryGet()) {
        screen->_animating = true;
        animation->SetEnabled(true);
        animation->SetTrigger("Show");
    } else {
        // No clip event will come without an animator, so the wait below is satisfied in advance.
        screen->_backgroundComplete = true;
    }
    co_await engine::NextFrame();
    if (!(screen = self.TryGet())) co_return;
    screen->SetBarX(screen->_barStartXPosition);
    while ((screen = self.TryGet()) && !screen->_backgroundComplete) co_await engine::NextFrame();
    if (!screen) co_return;
    auto* bar = screen->_bar.TryGet();
    if (!bar) co_return;
    bar->Owner().SetActive(true);
    if (screen->_barTween) screen->_barTween->Kill();
    auto position = bar->GetTransform().Position();
    // With the screen's right edge at 6 the bar waits at 8 and slides to 4, which is 2 units
    // inside the edge.
    position.x = screen->_barStartXPosition - BarSlide;
    screen->_barTween = engine::DoMove(bar->GetTransform(), position, BarSlideDuration);
    screen->_barTween->SetTarget(bar->Owner());
    co_await *screen->_barTween;
}

engine::Task<> CharacterEditorScreen::HideAsync() {
    return HideProcessAsync(engine::Handle<CharacterEditorScreen>(this));
}

// The button goes at once. The background's hide and the bar's slide then run side by side, and
// the object is switched off only after both have ended.
engine::Task<> CharacterEditorScreen::HideProcessAsync(engine::Handle<CharacterEditorScreen> self) {
    auto* screen = self.TryGet();
    if (!screen) co_return;
    screen->HideCompleteButton();
    if (auto* animation = screen->_screenAnimation.TryGet()) {
        screen->_animating = true;
        animation->SetEnabled(true);
        animation->SetTrigger("Hide");
    }
    if (auto* bar = screen->_bar.TryGet()) {
        if (screen->_barTween) screen->_barTween->Kill();
        auto position = bar->GetTransform().Position();
        // The target is the waiting position and not a distance to travel, so a hide that cuts a
        // show halfway still ends in the right place.
        position.x = screen->_barStartXPosition;
        screen->_barTween = engine::DoMove(bar->GetTransform(), position, BarSlideDuration);
        screen->_barTween->SetTarget(bar->Owner());
        co_await *screen->_barTween;
    }
    while ((screen = self.TryGet()) && screen->_animating) co_await engine::NextFrame();
    if (screen) screen->Owner().SetActive(false);
}

// Does nothing at all unless the button and both of its position markers are there.
void CharacterEditorScreen::ShowCompleteButton() {
    auto* button = _completeButton.TryGet();
    auto* start = _completeButtonStartPosition.TryGet();
    auto* final = _completeButtonFinalPosition.TryGet();
    if (!button || !start || !final) return;
    // The button takes no clicks until the drop completes.
    button->SetInteractable(false);
    button->Owner().SetActive(true);
    button->GetTransform().SetPosition(start->GetTransform().Position());
    auto* line = _webLine.TryGet();
    if (line) {
        line->SetActive(true);
        auto scale = line->GetTransform().LocalScale();
        // Flattened to zero height so that it can grow to 1 while the button falls.
        line->GetTransform().SetLocalScale({scale.x, 0, scale.z});
    }
    if (_showCompleteButtonTween) _showCompleteButtonTween->Kill();
    auto drop = engine::New<engine::Sequence>();
    auto end = button->GetTransform().Position();
    // Only the height comes from the final marker. From a start at (3, 6) with the marker at (1,
    // 2), the button lands at (3, 2).
    end.y = final->GetTransform().Position().y;
    auto fall = engine::DoMove(button->GetTransform(), end, ShowCompleteButtonDuration);
    fall->SetEase(engine::Ease::OutBack);
    drop->Join(fall);
    if (line) {
        auto scale = line->GetTransform().LocalScale();
        auto stretch =
            engine::DoScale(line->GetTransform(), glm::vec3(scale.x, 1, scale.z), ShowCompleteButtonDuration);
        // The same ease and duration as the fall, so the line overshoots and settles together with
        // the button.
        stretch->SetEase(engine::Ease::OutBack);
        drop->Join(stretch);
    }
    engine::Handle<decor::WorldSpaceButton> handle(button);
    drop->OnComplete([handle] {
        if (auto* alive = handle.TryGet()) alive->SetInteractable(true);
    });
    drop->SetTarget(Owner());
    _showCompleteButtonTween = drop;
}

void CharacterEditorScreen::HideCompleteButton() {
    if (_showCompleteButtonTween) _showCompleteButtonTween->Kill();
    _showCompleteButtonTween = {};
    if (auto* button = _completeButton.TryGet()) button->Owner().SetActive(false);
    if (auto* line = _webLine.TryGet()) line->SetActive(false);
}

engine::Task<> CharacterEditorScreen::PlayCompleteButtonHelperAsync() {
    if (_completeButtonHelperTween) _completeButtonHelperTween->Kill(true);
    auto* button = _completeButton.TryGet();
    if (!button) return engine::Task<>::Completed();
    // A refill holds both hints in random order, and they are taken from the back. Two alike can
    // still meet across a refill: Shake, Scale, then Scale, Shake.
    if (_animationTypes.empty()) {
        _animationTypes = {HelpAnimationType::Scale, HelpAnimationType::Shake};
        if (foundation::PelloRandom::Bool()) std::swap(_animationTypes[0], _animationTypes[1]);
    }
    const auto type = _animationTypes.back();
    _animationTypes.pop_back();
    auto& transform = button->GetTransform();
    if (type == HelpAnimationType::Scale) {
        auto punch = engine::DoPunchScale(transform, glm::vec3(_completeButtonPunchScale, 0), 0.5f, 10, 0.1f);
        engine::Handle<decor::WorldSpaceButton> handle(button);
        punch->OnComplete([handle] {
            // Sets the scale to exactly 1 after the punch, so repeated hints leave no drift.
            if (auto* alive = handle.TryGet()) alive->GetTransform().SetLocalScale(glm::vec3(1));
        });
        _completeButtonHelperTween = punch;
    } else {
        _completeButtonHelperTween = engine::DoShakePosition(transform, glm::vec3(1), 0.5f, 10, 90);
    }
    _completeButtonHelperTween->SetTarget(button->Owner());
    return engine::TweenEnded(_completeButtonHelperTween);
}

}  // namespace games::halloween_creativity
