#include "games/christmas_sticker_pack/christmas_sticker_pack_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::christmas_sticker_pack {

namespace {

constexpr std::string_view EffectPrefix = "ChristmasStickerPack_";

}  // namespace

std::string ChristmasStickerPackScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<ChristmasStickerPackAudioEnum>() && !localized) return fmt::format("{}{}", EffectPrefix, key.Name());
    return key.Name();
}

GamePackClips::Source ChristmasStickerPackScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

ChristmasStickerPackGame& ChristmasStickerPackScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameScene parts = templateParts;
    // The tutorial plays under the effects module's overlay, which the template has when the app
    // registered it.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    // The game sounds its own taps on the stickers it takes.
    content.Audio(&ClipSource, false);
    return content.Construct(content.Find<ChristmasStickerPackGame>());
}

}  // namespace games::christmas_sticker_pack
