#pragma once
// The letter slots scene: its authored objects from content over what the game-scene template
// built, and the way its sounds are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/abc_slots/abc_slots_game.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"

#include <string>

namespace games::abc_slots {

class AbcSlotsScene final {
public:
    static constexpr const char* SceneKey = "abc_slots";

    static AbcSlotsGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // The music is the "AbcSlots_" sound of its name; the lessons' and hints' lines are voice
    // lines of their own names; a letter is the vocabulary's name of the letter at that place of
    // the alphabet.
    static std::string ClipName(engine::EnumKey key, bool localized);
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
};

}  // namespace games::abc_slots
