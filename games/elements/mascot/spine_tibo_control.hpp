#pragma once
// A skeleton control that tints a configured list of slots together.

#include "games/elements/mascot/base_spine_object_control.hpp"

namespace games::mascot {

class SpineTiboControl final : public BaseSpineObjectControl {
public:
    static void Fields(engine::FieldTable<SpineTiboControl>& t);

    // Each slot of the list, in order; an empty list changes nothing.
    void SetSlotsColor(glm::vec4 color);

    std::vector<std::string> _colorizeSlots;
};

}  // namespace games::mascot
