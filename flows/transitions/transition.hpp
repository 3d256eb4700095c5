#pragma once
// The transitions the app shows, by id. Which one is shown, and where it comes from, is the scene
// system's ITransition, which the app's record implements.

#include "services/scenes/scene_system.hpp"

namespace flows::transitions {

using ::services::scenes::ITransition;

struct TransitionIds {
    static constexpr const char* Default = "default";
    static constexpr const char* Introduction = "introduction";
    static constexpr const char* GamesIn = "games_in";
    static constexpr const char* GamesOut = "games_out";
    static constexpr const char* CrossLevel = "cross_level";
};

}  // namespace flows::transitions
