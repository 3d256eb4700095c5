/*
 * Drives a button whose look is the effects played for its state, and a group that turns several
 * such buttons into one choice. Pointer events and SetSelected change a few flags, then a shared
 * step works out the state from them and plays that state's list. The group answers a selector's
 * click by calling SetSelected on the buttons, keeps its own list of chosen handles, and adjusts
 * the confirm buttons to the count. A flag set by SetSelected tells the button's own click
 * handling that code has already decided, so the two do not both flip the selection.
 */
#include "ui/buttons/ui_button.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/buttons/dots_wave_effect.hpp"
#include "ui/buttons/effect_executor.hpp"
#include "ui/buttons/press_effects.hpp"

#include <algorithm>

namespace ui::buttons {

void UIButton::Fields(engine::FieldTable<UIButton>& t) {
    t.Inherit<engine::Button>();
    t.Add("toggleSelectionOnPress", &UIButton::_toggleSelectionOnPress);
    t.Add("lockOnSelect", &UIButton::_lockOnSelect);
    t.Add("normalStateEffects", &UIButton::_normalStateEffects);
    t.Add("pressedStateEffects", &UIButton::_pressedStateEffects);
    t.Add("selectedStateEffects", &UIButton::_selectedStateEffects);
    t.Add("disabledStateEffects", &UIButton::_disabledStateEffects);
}

// Gives the member list itself, so AddEffect can append to it. A value outside the enum gives
// null, which both callers check.
std::vector<EffectDecorator>* UIButton::EffectsOf(UIButtonState state) {
    switch (state) {
        case UIButtonState::Normal:
            return &_normalStateEffects;
        case UIButtonState::Pressed:
            return &_pressedStateEffects;
        case UIButtonState::Selected:
            return &_selectedStateEffects;
        case UIButtonState::Disabled:
            return &_disabledStateEffects;
    }
    return nullptr;
}

// Adding to the list of the current state plays nothing by itself; the effect waits for the next
// transition into that state.
void UIButton::AddEffect(std::shared_ptr<IEffect> baseEffect, UIButtonState uiButtonState, EffectType effectType) {
    if (auto* list = EffectsOf(uiButtonState)) list->emplace_back(std::move(baseEffect), effectType);
}

void UIButton::SetSelected(bool isSelected) {
    _isSelected = isSelected;
    _isUnderControl = true;
    // The lock goes first because the state depends on it: a selection that locks must show
    // Disabled, not Selected.
    ApplyLockIfNeeded();
    _stateBeforePointerDown = isSelected ? UIButtonState::Selected : UIButtonState::Normal;
    DoStateTransitionAndDetermineUIButtonState();
}

// The flag makes the earlier interactable value be saved once per lock. Without it a second
// SetSelected(true) would save the false set by the lock, and deselecting could not bring the
// button back. A button that was already off before the lock stays off after it.
void UIButton::ApplyLockIfNeeded() {
    bool shouldLock = _lockOnSelect && _isSelected;
    if (shouldLock && !_lockedBySelect) {
        _interactableBeforeLock = Interactable();
        SetInteractable(false);
        _lockedBySelect = true;
    } else if (_lockedBySelect && !shouldLock) {
        SetInteractable(_interactableBeforeLock);
        _lockedBySelect = false;
    }
}

UIButtonState UIButton::DetermineUIButtonState() const {
    if (!IsInteractable()) return UIButtonState::Disabled;
    if (_isPointerDown) return UIButtonState::Pressed;
    if (_isSelected) return UIButtonState::Selected;
    return _stateBeforePointerDown;
}

// The new state is not compared with the old one, so setting the same selection twice plays its
// effects twice.
void UIButton::DoStateTransitionAndDetermineUIButtonState() {
    _currentState = DetermineUIButtonState();
    ExecuteEffectsForState(_currentState);
}

void UIButton::ExecuteEffectsForState(UIButtonState state) {
    auto* list = EffectsOf(state);
    if (list == nullptr) return;
    // An effect may change the lists (a state effect that adds another); play what was there.
    auto effects = *list;
    for (auto& effect : effects) effect.Execute();
}

void UIButton::OnPointerDown(engine::PointerEventData& data) {
    Button::OnPointerDown(data);
    // Saved before the transition below overwrites _currentState.
    _stateBeforePointerDown = _currentState;
    _isPointerDown = true;
    DoStateTransitionAndDetermineUIButtonState();
}

void UIButton::OnPointerUp(engine::PointerEventData& data) {
    Button::OnPointerUp(data);
    _isPointerDown = false;
    // If SetSelected locked the button during the press, the disabled effects have already played
    // and are not repeated here. A state still at Pressed has to be replaced.
    if (_currentState == UIButtonState::Pressed || !_isUnderControl) DoStateTransitionAndDetermineUIButtonState();
    _isUnderControl = false;
}

void UIButton::OnPointerClick(engine::PointerEventData& data) {
    Button::OnPointerClick(data);
    // Tested after the base call: a listener that calls SetSelected during it has set
    // _isUnderControl, and flipping here too would undo its choice.
    if (_isUnderControl || !_toggleSelectionOnPress || !IsInteractable()) return;
    _isSelected = !_isSelected;
    // Needed for deselecting: the press on a selected button saved Selected, and
    // DetermineUIButtonState falls back to the saved state once _isSelected is false.
    _stateBeforePointerDown = _isSelected ? UIButtonState::Selected : UIButtonState::Normal;
    DoStateTransitionAndDetermineUIButtonState();
}

void UIButton::OnDestroyed() {
    for (auto* list : {&_normalStateEffects, &_pressedStateEffects, &_selectedStateEffects, &_disabledStateEffects})
        for (auto& effect : *list) effect.Reset();
    Button::OnDestroyed();
}

void UIButtonSelectorsGroup::Fields(engine::FieldTable<UIButtonSelectorsGroup>& t) {
    t.Add("selectors", &UIButtonSelectorsGroup::_selectors);
    t.Add("confirmButtons", &UIButtonSelectorsGroup::_confirmButtons);
    t.Add("allowMultiSelect", &UIButtonSelectorsGroup::_allowMultiSelect);
    t.Add("minSelectionsRequired", &UIButtonSelectorsGroup::_minSelectionsRequired);
    t.Add("maxSelectionsAvailable", &UIButtonSelectorsGroup::_maxSelectionsAvailable);
    t.Add("resetOnEnable", &UIButtonSelectorsGroup::_resetOnEnable);
}

engine::ListenerId UIButtonSelectorsGroup::Listen(UIButton& button) {
    engine::Handle<UIButton> handle(&button);
    // The listener holds a handle, not the reference, so a click from a button that is gone is
    // dropped in OnSelectorClicked.
    return button.Clicked.Add(this, [this, handle] { OnSelectorClicked(handle); });
}

void UIButtonSelectorsGroup::AddSelector(UIButton& button) {
    auto listener = Listen(button);
    _selectors.emplace_back(&button);
    _listeners.push_back(listener);
    UpdateConfirmButtons();
}

// The buttons keep the selection they show; only the group forgets it.
void UIButtonSelectorsGroup::ClearAllSelectors() {
    size_t count = std::min(_selectors.size(), _listeners.size());
    for (size_t i = 0; i < count; ++i)
        if (auto* button = _selectors[i].TryGet()) button->Clicked.Remove(_listeners[i]);
    _selectors.clear();
    _listeners.clear();
    _selected.clear();
    UpdateConfirmButtons();
}

// SetSelected(false) also ends a lock made by an earlier selection and restores the interactable
// value from before it.
void UIButtonSelectorsGroup::ResetSelections() {
    for (auto& selector : _selectors)
        if (auto* button = selector.TryGet()) button->SetSelected(false);
    _selected.clear();
    UpdateConfirmButtons();
}

void UIButtonSelectorsGroup::OnEnabled() {
    Component::OnEnabled();
    if (_resetOnEnable) ResetSelections();
}

void UIButtonSelectorsGroup::OnStarted() {
    Component::OnStarted();
    // Selectors added from code before the start listen already: each is listened to once.
    size_t listened = std::min(_selectors.size(), _listeners.size());
    for (size_t i = 0; i < listened; ++i)
        if (auto* button = _selectors[i].TryGet(); button && _listeners[i]) button->Clicked.Remove(_listeners[i]);
    _listeners.clear();
    for (auto& selector : _selectors) {
        auto* button = selector.TryGet();
        if (button == nullptr) {
            // 0 holds the place of a dead selector, so index i means the same button in both lists
            // when listeners are removed.
            _listeners.push_back(0);
            continue;
        }
        _listeners.push_back(Listen(*button));
        // A button already shown as selected counts as chosen, so its first tap deselects it.
        if (button->CurrentState() == UIButtonState::Selected) _selected.push_back(selector);
    }
    UpdateConfirmButtons();
}

void UIButtonSelectorsGroup::OnDestroyed() {
    ClearAllSelectors();
    Component::OnDestroyed();
}

bool UIButtonSelectorsGroup::IsChosen(const UIButton& button) const {
    return std::ranges::any_of(_selected, [&](const auto& chosen) { return chosen.TryGet() == &button; });
}

// In single choice with A chosen, a tap on B deselects every selector, selects B and leaves the
// list as B alone; a second tap on B empties it. In multiple choice a tap adds or removes just
// that button.
void UIButtonSelectorsGroup::OnSelectorClicked(engine::Handle<UIButton> handle) {
    auto* button = handle.TryGet();
    if (button == nullptr) return;
    bool chosen = IsChosen(*button);
    if (!_allowMultiSelect) {
        if (!chosen) {
            for (auto& selector : _selectors)
                if (auto* other = selector.TryGet()) other->SetSelected(false);
            button->SetSelected(true);
            _selected.assign(1, handle);
        } else {
            button->SetSelected(false);
            _selected.clear();
        }
    } else if (!chosen) {
        if (_maxSelectionsAvailable > 0 && static_cast<int>(_selected.size()) >= _maxSelectionsAvailable) {
            // The button is not chosen, yet this call matters: it marks the button as set from
            // code, so its own click does not select it. With a limit of 2 and two chosen, a third
            // tap ends here and raises nothing.
            button->SetSelected(false);
            return;
        }
        button->SetSelected(true);
        _selected.push_back(handle);
    } else {
        button->SetSelected(false);
        std::erase_if(_selected, [&](const auto& selected) { return selected.TryGet() == button; });
    }
    // Done before the event, so its handlers find the confirm buttons matching the new list.
    UpdateConfirmButtons();
    SelectionChanged.Raise(_selected);
}

void UIButtonSelectorsGroup::UpdateConfirmButtons() {
    bool enough = static_cast<int>(_selected.size()) >= _minSelectionsRequired;
    for (auto& confirm : _confirmButtons)
        if (auto* button = confirm.TryGet()) {
            button->SetInteractable(enough);
            // UIButton overrides the engine's state transition to do nothing, so the new
            // interactable value shows through this call, which works out the state afresh and
            // plays its effects. It must follow SetInteractable.
            button->SetSelected(false);
        }
}

void RegisterButtonTypes(engine::TypeRegistry& registry) {
    RegisterEffectTypes(registry);
    registry.AddEnum<UIButtonState>();
    registry.Add<UIButton>("UIButton");
    registry.Add<UIButtonSelectorsGroup>("UIButtonSelectorsGroup");
    registry.Add<DotsWaveEffect, IEffect>("DotsWaveEffect");
    RegisterEffectExecutorTypes(registry);
    RegisterPressEffectTypes(registry);
}

}  // namespace ui::buttons
