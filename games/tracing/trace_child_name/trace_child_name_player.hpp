#pragma once
// The name tracing game's player: a child who knows the letters, tracing each stroke of each letter
// with a wobbling finger.

#include "games/tracing/common/tracing_finger.hpp"
#include "games/tracing/trace_child_name/trace_child_name_game.hpp"

namespace games::tracing {

using TraceChildNamePlayer = TracingLevelPlayer<TraceChildNameGame>;

}  // namespace games::tracing
