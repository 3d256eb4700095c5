/*
 * Connects the engine button's taps, its interactable flag and the state effects. A tap travels
 * from the engine button's Clicked through ButtonClicked to OnClicked. State travels the other
 * way: the two state setters collect the effects, set the interactable flag, then hand state,
 * speed and force to each effect still alive.
 */
#include "ui/tools/state_button.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "ui/tools/button_state_effects.hpp"

#include <stdexcept>

namespace ui::tools {

void StateButton::Fields(engine::FieldTable<StateButton>& t) {
    t.Add("lockOnSelect", &StateButton::lockOnSelect);
    t.Add("button", &StateButton::button);
}

engine::Button& StateButton::Button() {
    // The handle doubles as a cache: when it yields nothing, the lookup below refills it for later
    // calls.
    if (auto* found = button.TryGet()) return *found;
    auto* found = Owner().GetComponent<engine::Button>();
    if (found == nullptr)
        throw std::logic_error("Object with " + Owner().Name() + " does not have Button component Button");
    button = found;
    return *found;
}

void StateButton::OnCreated() {
    Component::OnCreated();
    // Calling the virtual ButtonClicked lets a subclass change what a tap does; `this` is the key
    // that OnDestroyed removes by.
    Button().Clicked.Add(this, [this] { ButtonClicked(); });
}

void StateButton::OnDestroyed() {
    // Button() would throw here if the component were already gone.
    if (auto* found = button.TryGet()) found->Clicked.RemoveAll(this);
    Component::OnDestroyed();
}

void StateButton::ButtonClicked() {
    if (OnClicked.Count() > 0) OnClicked.Raise();
}

void StateButton::CollectEffects() {
    if (_isInitialized || !HasOwner()) return;
    _isInitialized = true;
    for (auto* component : Owner().GetComponentsInChildren<engine::Component>()) {
        auto* effect = dynamic_cast<IButtonStateEffect*>(component);
        if (effect == nullptr) continue;
        _stateEffects.push_back(effect);
        // Kept at the same index as the raw pointer, so that ApplyEffects can skip an effect whose
        // component has died.
        _effectOwners.emplace_back(component);
    }
    for (auto* effect : _stateEffects) effect->Initialize();
}

void StateButton::ApplyEffects(bool state, float speed, bool force) {
    for (size_t i = 0; i < _stateEffects.size(); ++i)
        if (_effectOwners[i].IsAlive()) _stateEffects[i]->SetState(state, speed, force);
}

void StateButton::SetState(bool state, float speed, bool force) {
    CollectEffects();
    // Unlocks even when lockOnSelect is false; turning on without lockOnSelect leaves the flag
    // untouched.
    if (!state)
        Button().SetInteractable(true);
    else if (lockOnSelect)
        Button().SetInteractable(false);
    ApplyEffects(state, speed, force);
}

void StateButton::SetStateAndInteraction(bool state, float speed, bool force) {
    CollectEffects();
    Button().SetInteractable(state);
    ApplyEffects(state, speed, force);
}

void StateButton::SetInteractable(bool interactable) { Button().SetInteractable(interactable); }

void RegisterStateButtonTypes(engine::TypeRegistry& registry) {
    registry.Add<StateButton>("StateButton");
    registry.Add<ButtonStateSetActiveEffect>("ButtonStateSetActiveEffect");
}

}  // namespace ui::tools
