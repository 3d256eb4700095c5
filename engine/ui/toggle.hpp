#pragma once
// An on/off control; in a ToggleGroup, turning one on turns the others off.

#include "engine/core/event.hpp"
#include "engine/ui/selectable.hpp"

#include <vector>

namespace engine {

template <class T>
class FieldTable;

class ToggleGroup;

class Toggle final : public Selectable, public PointerClickHandler {
public:
    static void Fields(FieldTable<Toggle>& t);

    // Shown while on (its object is activated and deactivated).
    Handle<Graphic> graphic;
    Event<bool> ValueChanged;

    bool IsOn() const noexcept { return _isOn; }
    void SetIsOn(bool on, bool notify = true);
    ToggleGroup* Group() const noexcept { return _group.TryGet(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Handle<ToggleGroup> _authoredGroup;
    void ShowGraphic();
    bool _isOn = false;
    Handle<ToggleGroup> _group;
};

class ToggleGroup final : public Component {
public:
    static void Fields(FieldTable<ToggleGroup>& t);

    // Whether a tap may turn the last toggle that is on off.
    bool allowSwitchOff = false;

    const std::vector<Handle<Toggle>>& Toggles() const noexcept { return _toggles; }
    bool AnyOnBesides(const Toggle& toggle) const;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void TurnedOn(Toggle& toggle, bool notify);
    std::vector<Handle<Toggle>> _toggles;
};

}  // namespace engine
