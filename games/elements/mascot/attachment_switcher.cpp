/*
 * Keeps one on/off state and writes it to the listed skeleton slots. OnStarted, when asked to
 * switch on, and SetEnable both lead to SetSlot, which applies the stored state and can be called
 * again whenever the slots were reset.
 */
#include "games/elements/mascot/attachment_switcher.hpp"

#include "engine/skeleton/skeleton_animation.hpp"
#include "foundation/log/dev_log.hpp"

namespace games::mascot {

void AttachmentSwitcher::AttachmentData::Fields(engine::FieldTable<AttachmentData>& t) {
    t.Add("slot", &AttachmentData::Slot).Required();
    t.Add("attachment", &AttachmentData::Attachment);
    t.Add("initialAttachment", &AttachmentData::InitialAttachment);
}

void AttachmentSwitcher::Fields(engine::FieldTable<AttachmentSwitcher>& t) {
    t.Add("switchOnStart", &AttachmentSwitcher::_switchOnStart);
    t.Add("attachmentsData", &AttachmentSwitcher::_attachmentsData);
}

void AttachmentSwitcher::OnStarted() {
    if (auto* skeleton = GetComponent<engine::SkeletonAnimation>()) _skeletonRenderer = skeleton;
    if (_switchOnStart) SetEnable(true);
}

void AttachmentSwitcher::SetEnable(bool enable) {
    _enable = enable;
    SetSlot();
}

void AttachmentSwitcher::SetSlot() {
    // SetSlot may be called before OnStarted, so the skeleton is looked up here too. Without one
    // no slot changes, but _enable stays stored for the next call.
    if (!_skeletonRenderer) {
        auto* skeleton = GetComponent<engine::SkeletonAnimation>();
        if (!skeleton) return;
        _skeletonRenderer = skeleton;
    }
    auto& skeleton = _skeletonRenderer->GetSkeleton();
    for (const auto& data : _attachmentsData) {
        // The try sits inside the loop so that one failing entry does not keep the later ones from
        // switching.
        try {
            if (!skeleton.FindSlot(data.Slot)) throw std::invalid_argument("no slot '" + data.Slot + "'");
            skeleton.SetAttachment(data.Slot, _enable ? data.Attachment : data.InitialAttachment);
        } catch (const std::exception& error) {
            foundation::DevLog::LogError("Utils", std::string("attachment switch: ") + error.what());
        }
    }
}

}  // namespace games::mascot
