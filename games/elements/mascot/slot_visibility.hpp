#pragma once
// Shows, hides or fades a few slots of its object's skeleton together. After a skin change it
// puts back its start alpha.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/sequence.hpp"
#include "games/elements/mascot/skeleton_slot_setter.hpp"

#include <string>
#include <vector>

namespace games::mascot {

class SlotVisibility final : public engine::Component, public ISkeletonSlotSetter {
public:
    static void Fields(engine::FieldTable<SlotVisibility>& t);

    bool IsVisible() const noexcept { return _isVisible; }
    void SetIsVisible(bool visible);
    void Fade(float alpha);
    // Every slot from its alpha to `alpha` over `duration` seconds, ending together.
    engine::Ref<engine::Sequence> Fade(float alpha, float duration);
    void SetSlot() override { Fade(_startValue); }
    // The slots found by name when the component started; names the skeleton lacks give none.
    const std::vector<std::string>& FoundSlots() const noexcept { return _slots; }

    std::vector<std::string> _slotNames;
    float _startValue = 1;

protected:
    void OnStarted() override;

private:
    std::vector<std::string> _slots;
    bool _isVisible = true;
};

}  // namespace games::mascot
