#pragma once
// The word tracing game's player: a child who knows the letters, tracing each stroke of each letter
// with a wobbling finger.

#include "games/tracing/common/tracing_finger.hpp"
#include "games/tracing/trace_word/trace_word_game.hpp"

namespace games::tracing {

using TraceWordPlayer = TracingLevelPlayer<TraceWordGame>;

}  // namespace games::tracing
