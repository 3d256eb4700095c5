#pragma once
// The memory cards game's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds and captions are found in the content pack.

#include "core/audio/audio_controller.hpp"
#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/memory_cards/memory_cards_game.hpp"

namespace games::memory_cards {

class MemoryCardsScene final {
public:
    static constexpr const char* SceneKey = "memory_cards";

    // Adds the game's objects to a scene the template built (and the tutorial overlay, when the
    // template has none), gives the game the template's parts and constructs it.
    static MemoryCardsGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // The clips of the game's keys: effects are the "MemoryCards_" sounds of their names, voice
    // lines their own names; the cards' words are vocabulary lines, the numbers "Word_number_N",
    // the English letters "Letter_x_sound".
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    // The name of the pack's sound or voice line that says the key; empty when it has none.
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::memory_cards
