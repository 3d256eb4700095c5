#pragma once
// The hide-and-seek game's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds and texts are found in the content pack.

#include "core/audio/audio_controller.hpp"
#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/hide_and_seek/hide_and_seek_game.hpp"

namespace games::hide_and_seek {

class HideAndSeekScene final {
public:
    static constexpr const char* SceneKey = "hide_and_seek";

    // Adds the game's objects to a scene the template built, gives the game the template's parts
    // and constructs it.
    static HideAndSeekGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // The clips of the game's keys: effects are the "HideAndSeek_" sounds of their names; the
    // animals' names are the vocabulary's words ("Word_cow" for Cow_1) and the other voice lines
    // their own names, in the game's language; what an animal says is its English line.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    // The pack's sound (unlocalized) or voice line (localized) that plays the key; empty for none.
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::hide_and_seek
