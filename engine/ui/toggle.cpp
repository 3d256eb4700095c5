/*
 * Keeps a toggle's state, its graphic and its group in step. Taps, callers and the group itself
 * change the state through SetIsOn; turning a toggle on makes the group call SetIsOn(false) on the
 * others. Toggle and group hold handles to each other, and a toggle leaves its group when it is
 * destroyed.
 */
#include "engine/ui/toggle.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"

#include <algorithm>

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == _isOn) return;
    if (!on && _group && !_group->allowSwitchOff && !_group->AnyOnBesides(*this)) return;
    _isOn = on;
    ShowGraphic();
    // The state is already set here, so listeners of the toggles going off see this one on; its
    // own event comes after theirs.
    if (on && _group) _group->TurnedOn(*this, notify);
    if (notify) ValueChanged.Raise(_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.TryGet()) g->Owner().SetActive(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group.TryGet() == group) return;
    if (auto* old = _group.TryGet()) old->Unregister(*this);
    _group = Handle<ToggleGroup>(group);
    if (group) {
        group->Register(*this);
        // Joining while on turns the others off without events, so of several that are on, the
        // last to join stays on.
        if (_isOn) group->TurnedOn(*this, false);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnDestroyed() {
    if (auto* group = _group.TryGet()) group->Unregister(*this);
    Selectable::OnDestroyed();
}

bool ToggleGroup::AnyOnBesides(const Toggle& toggle) const {
    return std::any_of(_toggles.begin(), _toggles.end(),
                       [&](const Handle<Toggle>& t) { return t && t.TryGet() != &toggle && t->IsOn(); });
}

void ToggleGroup::Register(Toggle& toggle) { _toggles.push_back(Handle<Toggle>(&toggle)); }

void ToggleGroup::Unregister(Toggle& toggle) {
    // Handles whose toggle is gone are swept out as well.
    std::erase_if(_toggles, [&](const Handle<Toggle>& t) { return !t || t.TryGet() == &toggle; });
}

void ToggleGroup::TurnedOn(Toggle& toggle, bool notify) {
    // Lifted during the loop, so that SetIsOn can't refuse to turn one of the others off.
    bool allow = allowSwitchOff;
    allowSwitchOff = true;
    // A copy, because a listener may add or remove toggles, which would invalidate the loop's
    // iterators.
    auto toggles = _toggles;
    for (auto& t : toggles)
        if (t && t.TryGet() != &toggle) t->SetIsOn(false, notify);
    allowSwitchOff = allow;
}

void Toggle::OnCreated() {
    Selectable::OnCreated();
    if (_authoredGroup) SetGroup(_authoredGroup.TryGet());
    // The field table fills _isOn without SetIsOn, so the graphic has to catch up here.
    ShowGraphic();
}

void Toggle::Fields(FieldTable<Toggle>& t) {
    t.Inherit<Selectable>();
    t.Add("graphic", &Toggle::graphic);
    t.Add("isOn", &Toggle::_isOn);
    t.Add("group", &Toggle::_authoredGroup);
}

void ToggleGroup::Fields(FieldTable<ToggleGroup>& t) { t.Add("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

}  // namespace engine
