#pragma once
// The talking buddy's scene: its call screen over what the game-scene template built, and the
// way its sounds are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/talking_buddy/talking_buddy_game.hpp"

namespace games::talking_buddy {

class TalkingBuddyScene final {
public:
    static constexpr const char* SceneKey = "talking_buddy";

    static TalkingBuddyGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects and music are the "TalkingBuddy_" sounds of their names; the voice lines are their
    // own names, in the game's language; the numbers that count the shopping are the vocabulary's
    // ("Word_number_2").
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static GamePackClips::Ahead ClipsAhead(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::talking_buddy
