/*
 * Names the game's sounds as the content pack knows them and assembles the game's scene on the
 * shared template. Build hands both clip functions to the scene content, and both look names up
 * through ClipName, so a sound read ahead and the same sound played come from one naming rule.
 */
#include "games/talking_buddy/talking_buddy_scene.hpp"

#include "games/framework/scene/game_scene_content.hpp"
#include "games/talking_buddy/talking_buddy_actions.hpp"

#include <string>

namespace games::talking_buddy {

std::string TalkingBuddyScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    // The shopping is counted with the vocabulary's numbers.
    if (localized && key.Table()->TypeName() == "NumbersAudioEnum" && key.Value() >= 0)
        return "Word_number_" + std::to_string(key.Value());
    // Number keys belong to another enum, so they have to be handled before this check, which
    // gives an empty name for them.
    if (!key.Is<TalkingBuddyAudioEnum>()) return {};
    if (static_cast<TalkingBuddyAudioEnum>(key.Value()) == TalkingBuddyAudioEnum::None) return {};
    return localized ? key.Name() : "TalkingBuddy_" + key.Name();
}

GamePackClips::Source TalkingBuddyScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

GamePackClips::Ahead TalkingBuddyScene::ClipsAhead(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::AheadFromPack(std::move(pack), &ClipName);
}

TalkingBuddyGame& TalkingBuddyScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameSceneContent content(scene, templateParts, SceneKey);
    content.Audio(&ClipSource, false, &ClipsAhead);
    return content.Construct(content.Find<TalkingBuddyGame>());
}

}  // namespace games::talking_buddy
