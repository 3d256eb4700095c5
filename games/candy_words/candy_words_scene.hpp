#pragma once
// The candy words game's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/candy_words/candy_words_game.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"

namespace games::candy_words {

class CandyWordsScene final {
public:
    static constexpr const char* SceneKey = "candy_words";

    static CandyWordsGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects are the "CandyWords_" sounds of their names; the voice lines are the
    // "CandyWords_" lines of their names, but for the shared "Tap_here".
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::candy_words
