/*
 * Shows and hides the panel of character buttons and reports what the child picks. A click travels
 * from a button to its pick item, which adds its character type, and on through the panel to
 * CharacterPicked. Showing and hiding share one tween slot, and starting either kills the one
 * before. Clicks are accepted only after the opening has finished, and not while the panel is
 * frozen through SetInteractable.
 */
#include "games/halloween_creativity/pick_panel.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_await.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace games::halloween_creativity {

void CharacterPickItem::Fields(engine::FieldTable<CharacterPickItem>& t) {
    t.Add("characterType", &CharacterPickItem::_characterType).Required();
    t.Add("button", &CharacterPickItem::_button).Required();
}

void CharacterPickItem::OnStarted() {
    // The listener's token is kept so that OnDestroyed can remove it; the lambda holds `this` and
    // must not outlive the item.
    if (auto* button = _button.TryGet()) _listener = button->Clicked.Add([this] { OnClick.Raise(_characterType); });
}

void CharacterPickItem::OnDestroyed() {
    if (auto* button = _button.TryGet()) button->Clicked.Remove(_listener);
    Component::OnDestroyed();
}

void CharactersPickPanel::Fields(engine::FieldTable<CharactersPickPanel>& t) {
    t.Add("shroudButton", &CharactersPickPanel::_shroudButton);
    t.Add("closeButton", &CharactersPickPanel::_closeButton);
    t.Add("panelContainer", &CharactersPickPanel::_panelContainer).Required();
    t.Add("panelGroup", &CharactersPickPanel::_panelGroup).Required();
    t.Add("pickItems", &CharactersPickPanel::_pickItems);
    t.Add("showDuration", &CharactersPickPanel::ShowDuration);
    t.Add("hideDuration", &CharactersPickPanel::HideDuration);
}

void CharactersPickPanel::SetParts(engine::Button& shroud, engine::Button& close, engine::RectTransform& container,
                                   engine::CanvasGroup& group) {
    _shroudButton = &shroud;
    _closeButton = &close;
    _panelContainer = &container;
    _panelGroup = &group;
}

void CharactersPickPanel::OnStarted() {
    for (auto& held : _pickItems)
        if (auto* item = held.TryGet())
            _itemListeners.emplace_back(held, item->OnClick.Add([this](CharacterType type) { PickItemHandler(type); }));
    if (auto* shroud = _shroudButton.TryGet()) _shroudListener = shroud->Clicked.Add([this] { CloseHandler(); });
    if (auto* close = _closeButton.TryGet()) _closeListener = close->Clicked.Add([this] { CloseHandler(); });
}

void CharactersPickPanel::OnDestroyed() {
    // The tween goes first, so its callbacks no longer run on a panel that is being torn down.
    if (_showTween) _showTween->Kill();
    _showTween = {};
    Unsubscribe();
    Component::OnDestroyed();
}

void CharactersPickPanel::Unsubscribe() {
    for (auto& [item, listener] : _itemListeners)
        if (auto* alive = item.TryGet()) alive->OnClick.Remove(listener);
    _itemListeners.clear();
    if (auto* shroud = _shroudButton.TryGet()) shroud->Clicked.Remove(_shroudListener);
    if (auto* close = _closeButton.TryGet()) close->Clicked.Remove(_closeListener);
}

void CharactersPickPanel::SetInteractable(bool interactable) {
    // The freeze is remembered apart from the group's flag. If it is set halfway through an
    // opening, the show's completion sees it and leaves the buttons off.
    _frozen = !interactable;
    if (auto* group = _panelGroup.TryGet()) {
        group->interactable = interactable;
        group->blocksRaycasts = interactable;
    }
}

bool CharactersPickPanel::IsInteractable() const {
    auto* group = _panelGroup.TryGet();
    // Reads the group's flag and not the freeze, so the answer is also false while the panel is
    // still opening, or when it has no group.
    return group && group->interactable;
}

// This is a plain function and not a coroutine: the panel is active and PanelOpened raised before
// it returns, and the task only reports the end of the animation.
engine::Task<> CharactersPickPanel::ShowAsync(glm::vec2 position) {
    // A hide left running would fight over the alpha and, on finishing, switch off the panel that
    // has just been shown.
    if (_showTween) _showTween->Kill();
    Owner().SetActive(true);
    PanelOpened.Raise();
    auto* container = _panelContainer.TryGet();
    auto* group = _panelGroup.TryGet();
    if (!container || !group) return engine::Task<>::Completed();
    container->SetAnchoredPosition(position);
    container->GetTransform().SetLocalScale({StartScale, StartScale, 1});
    group->alpha = 0;
    // Buttons stay off while the panel grows and fades in, so a tap during the bounce picks
    // nothing.
    group->interactable = false;
    auto show = engine::New<engine::Sequence>();
    auto scale = engine::DoScale(container->GetTransform(), glm::vec3(1), ShowDuration);
    scale->SetEase(engine::Ease::OutBounce);
    show->Join(scale);
    engine::Handle<engine::CanvasGroup> handle(group);
    show->Join(engine::Tween::To(
        [handle] {
            auto* alive = handle.TryGet();
            // If the group is gone, the end value is returned, which leaves the tween nothing to
            // change.
            return alive ? alive->alpha : 1.0f;
        },
        [handle](float alpha) {
            if (auto* alive = handle.TryGet()) alive->alpha = alpha;
        },
        1.0f, ShowDuration));
    engine::Handle<CharactersPickPanel> self(this);
    show->OnComplete([handle, self] {
        // A panel frozen meanwhile (a tutorial pointing at it) stays so until it is given back.
        if (auto* alive = handle.TryGet(); alive && self.IsAlive() && !self->_frozen) alive->interactable = true;
    });
    show->SetTarget(Owner());
    _showTween = show;
    return engine::TweenEnded(show);
}

engine::Task<> CharactersPickPanel::HideAsync() {
    // Stops an unfinished opening, whose completion would otherwise turn the buttons back on
    // during the fade.
    if (_showTween) _showTween->Kill();
    auto* group = _panelGroup.TryGet();
    if (!group) {
        // With no group there is nothing to fade, so the panel is switched off at once.
        Owner().SetActive(false);
        return engine::Task<>::Completed();
    }
    group->interactable = false;
    engine::Handle<engine::CanvasGroup> handle(group);
    engine::Handle<engine::SceneObject> owner(&Owner());
    auto hide = engine::New<engine::Sequence>();
    // Starts from the current alpha, so a panel closed halfway through its opening fades from
    // there without a jump.
    hide->Append(engine::Tween::To(
        [handle] {
            auto* alive = handle.TryGet();
            return alive ? alive->alpha : 0.0f;
        },
        [handle](float alpha) {
            if (auto* alive = handle.TryGet()) alive->alpha = alpha;
        },
        0.0f, HideDuration));
    // The object is switched off only after the fade; doing it earlier would hide the panel at
    // once.
    hide->OnComplete([owner] {
        if (auto* alive = owner.TryGet()) alive->SetActive(false);
    });
    hide->SetTarget(Owner());
    _showTween = hide;
    return engine::TweenEnded(hide);
}

void CharactersPickPanel::CloseHandler() {
    // The hide is started without being awaited, so PanelClosed is raised while the panel is still
    // fading out.
    foundation::FrameTaskExtensions::Run(HideAsync());
    PanelClosed.Raise();
}

void CharactersPickPanel::PickItemHandler(CharacterType type) { CharacterPicked.Raise(type); }

}  // namespace games::halloween_creativity
