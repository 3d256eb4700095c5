#pragma once
// The flash cards game's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds, voice lines and the pictures' sounds are found in the
// content pack.

#include "engine/content/content_pack.hpp"
#include "games/flash_cards/flash_cards_game.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"

#include <string>

namespace games::flash_cards {

class FlashCardsScene final {
public:
    static constexpr const char* SceneKey = "flash_cards";

    // Adds the game's objects to a scene the template built (and the tutorial overlay, when the
    // template has none), hands the carousel and its swipe detector the game camera, and constructs
    // the game with the template's parts.
    static FlashCardsGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // The clips of the game's keys: its effects and the pictures' sounds are the "FlashCards_"
    // sounds of their names, voice lines and the cards' names their own names.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    // The name of the pack's sound or voice line that says the key; empty when it has none.
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::flash_cards
