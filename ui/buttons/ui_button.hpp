#pragma once
// The app's button with a selection: the engine button whose look comes only from four lists of
// effects, one per state. A tap can flip the selection, code can set it, and a selection can lock
// the button (make it non-interactable) while it holds. Not being interactable wins over every
// other state, so a locked button shows its disabled effects.

#include "engine/core/event.hpp"
#include "engine/ui/button.hpp"
#include "ui/buttons/effects.hpp"

#include <vector>

namespace ui::buttons {

PELLO_ENUM(UIButtonState, uint8_t, Normal, Pressed, Selected, Disabled)

class UIButton : public engine::Button {
public:
    static void Fields(engine::FieldTable<UIButton>& t);

    UIButtonState CurrentState() const noexcept { return _currentState; }
    bool IsSelected() const noexcept { return _isSelected; }

    // Selects or deselects from code; the next tap does not flip it again.
    void SetSelected(bool isSelected);
    // Appends the effect, wrapped with its kind, to the list of the state.
    void AddEffect(std::shared_ptr<IEffect> baseEffect, UIButtonState uiButtonState, EffectType effectType);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

    bool _toggleSelectionOnPress = true;
    bool _lockOnSelect = false;
    std::vector<EffectDecorator> _normalStateEffects;
    std::vector<EffectDecorator> _pressedStateEffects;
    std::vector<EffectDecorator> _selectedStateEffects;
    std::vector<EffectDecorator> _disabledStateEffects;

protected:
    // The engine's tints and sprites never show: the effect lists are the look.
    void DoStateTransition(engine::SelectionState) override {}
    void OnDestroyed() override;

private:
    void ApplyLockIfNeeded();
    UIButtonState DetermineUIButtonState() const;
    void DoStateTransitionAndDetermineUIButtonState();
    void ExecuteEffectsForState(UIButtonState state);
    std::vector<EffectDecorator>* EffectsOf(UIButtonState state);

    UIButtonState _currentState = UIButtonState::Normal;
    bool _isPointerDown = false;
    bool _isSelected = false;
    bool _isUnderControl = false;
    UIButtonState _stateBeforePointerDown = UIButtonState::Normal;
    bool _lockedBySelect = false;
    bool _interactableBeforeLock = true;
};

// Single or multiple choice over a set of UIButtons, with optional limits; the confirm buttons
// are interactable only while enough choices are made. Every change it makes to a selector's
// selection is made from code, so a selector never flips itself.
class UIButtonSelectorsGroup : public engine::Component {
public:
    static void Fields(engine::FieldTable<UIButtonSelectorsGroup>& t);

    std::vector<engine::Handle<UIButton>> _selectors;
    std::vector<engine::Handle<UIButton>> _confirmButtons;
    bool _allowMultiSelect = false;
    int _minSelectionsRequired = 1;
    int _maxSelectionsAvailable = 0;  // 0 or less: no limit; single choice ignores it
    bool _resetOnEnable = false;

    // Raised after a tap changed the choices, with the group's own list (copy it to keep it).
    engine::Event<const std::vector<engine::Handle<UIButton>>&> SelectionChanged;
    // The chosen buttons, in the order they were chosen.
    const std::vector<engine::Handle<UIButton>>& Selected() const noexcept { return _selected; }

    // Listens to the button's taps; its current selection is not read.
    void AddSelector(UIButton& button);
    // Stops listening to every selector and forgets them and the choices; raises nothing.
    void ClearAllSelectors();
    // Deselects every selector from code and forgets the choices; raises nothing.
    void ResetSelections();

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::ListenerId Listen(UIButton& button);
    void OnSelectorClicked(engine::Handle<UIButton> button);
    void UpdateConfirmButtons();
    bool IsChosen(const UIButton& button) const;

    std::vector<engine::ListenerId> _listeners;
    std::vector<engine::Handle<UIButton>> _selected;
};

void RegisterButtonTypes(engine::TypeRegistry& registry);

}  // namespace ui::buttons
