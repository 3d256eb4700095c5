#pragma once
// Switches a few slots of its object's skeleton between two attachments each; the state survives
// skin changes, which call SetSlot again.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "games/elements/mascot/skeleton_slot_setter.hpp"

#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
}

namespace games::mascot {

class AttachmentSwitcher final : public engine::Component, public ISkeletonSlotSetter {
public:
    struct AttachmentData {
        std::string Slot;
        std::string Attachment;         // shown when switched on
        std::string InitialAttachment;  // shown when switched off
        static void Fields(engine::FieldTable<AttachmentData>& t);
    };

    static void Fields(engine::FieldTable<AttachmentSwitcher>& t);

    void SetEnable(bool enable);
    bool Enable() const noexcept { return _enable; }
    // An entry that fails (a slot or attachment the skeleton lacks) is logged and skipped.
    void SetSlot() override;

    bool _switchOnStart = true;
    std::vector<AttachmentData> _attachmentsData;

protected:
    void OnStarted() override;

private:
    engine::Handle<engine::SkeletonAnimation> _skeletonRenderer;
    bool _enable = false;
};

}  // namespace games::mascot
