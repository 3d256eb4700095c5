/*
 * Adds the slot list to the fields inherited from the base control and gives each listed slot the
 * same colour.
 */
#include "games/elements/mascot/spine_tibo_control.hpp"

namespace games::mascot {

void SpineTiboControl::Fields(engine::FieldTable<SpineTiboControl>& t) {
    t.Inherit<BaseSpineObjectControl>();
    t.Add("colorizeSlots", &SpineTiboControl::_colorizeSlots);
}

void SpineTiboControl::SetSlotsColor(glm::vec4 color) {
    for (const auto& slot : _colorizeSlots) SetSlotColor(slot, color);
}

}  // namespace games::mascot
