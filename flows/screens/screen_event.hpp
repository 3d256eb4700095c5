#pragma once
// The events of a flow screen that its stateful effects answer.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace flows::screens {

PELLO_ENUM(ScreenEvent, int32_t, None = 0, Shown = 1, Closed = 2, Completed = 3, Revoked = 4)

}  // namespace flows::screens
