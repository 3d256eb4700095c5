#pragma once

#include "engine/data/enum_table.hpp"

namespace games::mascot {

// How a skeleton meets the masks of its scene: drawn anywhere, only inside or only outside a
// mask, or being a mask itself.
PELLO_ENUM(SpineMaskInteraction, int32_t, None, VisibleInsideMask, VisibleOutsideMask, IsMask)

}  // namespace games::mascot
