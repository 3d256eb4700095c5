#pragma once
// The spell the word game's scene: its authored board over what the game-scene template built,
// and the way its sounds are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/spell_the_word/spell_the_word_game.hpp"

namespace games::spell_the_word {

class SpellTheWordScene final {
public:
    static constexpr const char* SceneKey = "spell_the_word";

    static SpellTheWordGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects and music are the "SpellTheWord_" sounds of their names; the words are the lines
    // "Word_<word>" and the letters the letters' sounds ("Letter_c_sound"), in the game's language.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::spell_the_word
