#pragma once
// The names of the pack's sounds that every game scene, and the menu's, plays by key (CommonSounds
// in game_scene_template.hpp): taps, successes, mistakes, wins and the whoosh. Each name once.

#include <string>
#include <vector>

namespace games {

const std::vector<std::string>& CommonSoundNames();

}  // namespace games
