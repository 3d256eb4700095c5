#pragma once
// Puts a shadow picture into a slot of its object's skeleton, and shows or hides it. A skin change
// empties the slot; SetSlot puts the shadow back.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/skeleton/skeleton.hpp"
#include "games/elements/mascot/skeleton_slot_setter.hpp"

#include <string>

namespace games::mascot {

class ShadowAttachmen final : public engine::Component, public ISkeletonSlotSetter {
public:
    // The attachment's name in the slot.
    static constexpr const char* AttachmentName = "shadow attachment";

    static void Fields(engine::FieldTable<ShadowAttachmen>& t);

    void SetSlot() override;
    bool IsVisible() const noexcept { return _isVisible; }
    // Sets the slot's alpha to 1 or 0; nothing when the value is the one last applied.
    void SetIsVisible(bool visible);
    // Null when the skeleton has no slot of that name.
    engine::Slot* ShadowSlot();

    std::string Slot;
    std::string Picture;  // the content's picture key
    glm::vec2 Size{1};    // skeleton units
    bool _visibleOnStart = true;

protected:
    void OnStarted() override;

private:
    bool _isVisible = false;
};

}  // namespace games::mascot
