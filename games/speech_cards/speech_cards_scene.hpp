#pragma once
// The sentence cards game's scene: its authored objects over what the game-scene template built,
// the sentences' word times from the voice bake, and the way its sounds are found in the pack.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/speech_cards/speech_cards_game.hpp"

namespace games::speech_cards {

class SpeechCardsScene final {
public:
    static constexpr const char* SceneKey = "speech_cards";

    static SpeechCardsGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects and music are the "SpeechCards_" sounds of their names; the sentences, words and
    // the game's own lines are voice lines of the members' names, in the game's language.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
    static bool IsVoice(SpeechCardsAudioEnum key);
};

}  // namespace games::speech_cards
