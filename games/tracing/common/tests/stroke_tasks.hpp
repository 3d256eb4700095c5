#pragma once
// The tasks of a tracing game's level, for its playthrough with wrong moves: the strokes of the
// shapes the level made, each traced once a pass, and the strokes traced (a demonstration's too).

#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/tracing/engine/shape_systems.hpp"

#include <functional>

namespace games::tracing::testing {

inline games::testing::GameUnderTest WithStrokeTasks(games::testing::GameUnderTest game,
                                                     std::function<ShapeSystemBase&(Game&)> system, int passes = 1) {
    game.TasksGiven = [system, passes](Game& running) { return passes * system(running).StrokesToTrace(); };
    game.TasksDone = [system](Game& running) { return system(running).TracedStrokes(); };
    return game;
}

}  // namespace games::tracing::testing
