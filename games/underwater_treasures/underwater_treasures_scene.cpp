/*
 * Builds the underwater pairs scene from its authored content and maps sound keys to names in the
 * content pack. ClipSource hands ClipName to the pack as the naming rule, and Build passes
 * ClipSource on as the game's audio.
 */
#include "games/underwater_treasures/underwater_treasures_scene.hpp"

#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::underwater_treasures {

namespace {

constexpr std::string_view EffectPrefix = "UnderwaterTreasures_";

}  // namespace

std::string UnderwaterTreasuresScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    // A localized key of this enum gets no prefix and falls through to its bare name at the end.
    if (key.Is<UnderwaterTreasuresAudioEnum>() && !localized) return fmt::format("{}{}", EffectPrefix, key.Name());
    if (key.Is<core::audio::FiguresAudioEnum>()) {
        auto figure = key.As<core::audio::FiguresAudioEnum>();
        if (figure == core::audio::FiguresAudioEnum::None) return {};
        // The vocabulary calls the long round shape an oval.
        if (figure == core::audio::FiguresAudioEnum::Ellipse) return "Word_oval";
        std::string name = key.Name();
        // The cast to unsigned char keeps std::tolower defined for negative char values. A name
        // such as Circle ends up as Word_circle.
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return "Word_" + name;
    }
    return key.Name();
}

GamePackClips::Source UnderwaterTreasuresScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

UnderwaterTreasuresGame& UnderwaterTreasuresScene::Build(engine::Scene& scene, const GameScene& parts) {
    GameSceneContent content(scene, parts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<UnderwaterTreasuresGame>());
}

}  // namespace games::underwater_treasures
