#pragma once
// The app's on/off button: the engine button on the same object reports taps, and a set of state
// effects on the object and its active children shows the state. A tap never changes the state;
// the owner decides and calls SetState. The effects are collected once, at the first state change.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"

#include <vector>

namespace engine {
class Button;
class TypeRegistry;
class UiImage;
}  // namespace engine

namespace ui::tools {

class IButtonStateEffect {
public:
    virtual ~IButtonStateEffect() = default;
    // Once, when the owning button collects the effect.
    virtual void Initialize() = 0;
    // `speed` is the length of the transition in seconds (0 or less: at once); `force` applies
    // the state even when the effect believes it shows it already.
    virtual void SetState(bool state, float speed, bool force) = 0;
};

class StateButton : public engine::Component {
public:
    static void Fields(engine::FieldTable<StateButton>& t);

    // Turning the state on makes the button non-interactable.
    bool lockOnSelect = true;
    engine::Handle<engine::Button> button;  // the button on the same object when left empty

    engine::Event<> OnClicked;

    // Off makes the button interactable; on locks it when lockOnSelect says so.
    void SetState(bool state, float speed, bool force);
    // Interactable exactly when the state is on, whatever lockOnSelect says.
    void SetStateAndInteraction(bool state, float speed, bool force);
    void SetInteractable(bool interactable);

    // Throws std::logic_error "Object with <name> does not have Button component Button" when the
    // object has none.
    engine::Button& Button();

protected:
    virtual void ButtonClicked();
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void CollectEffects();
    void ApplyEffects(bool state, float speed, bool force);

    std::vector<IButtonStateEffect*> _stateEffects;
    std::vector<engine::Handle<engine::Component>> _effectOwners;
    bool _isInitialized = false;
};

class IconStateButton : public StateButton {
public:
    engine::Handle<engine::UiImage> icon;
    engine::UiImage* Icon() const { return icon.TryGet(); }
};

// Makes the state button authorable in scenes and templates.
void RegisterStateButtonTypes(engine::TypeRegistry& registry);

}  // namespace ui::tools
