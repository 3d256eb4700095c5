#pragma once
// Frames of a rig's animations for authors: each clip (or several clips layered on tracks,
// written "Idle+Head_Happy+Head_Talk") drawn at evenly spaced times, one row a clip.

#include <functional>
#include <string>
#include <vector>

#include "tools/content/contact_sheet.hpp"
#include "tools/content/icon_set.hpp"
#include "tools/content/rig.hpp"

namespace content_baker {

struct RigSheetSettings {
    std::vector<std::string> clips;  // empty: every animation of the rig, one a row
    int frames = 5;
    int cell = 160;
    std::vector<std::string> skins;  // added over the default attachments, in order
    std::vector<std::string> shown;  // "SLOT=ATTACHMENT": items put in slots for every frame
};

// Throws when a clip names an animation the rig lacks.
Image MakeRigSheet(const BakedRig& rig, const RigSheetSettings& settings, const std::function<const IconSet&()>& icons);

}  // namespace content_baker
