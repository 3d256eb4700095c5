/*
 * Turns audio keys into clip names of the content pack and constructs the game's controller from
 * the scene's content, with ClipName passed on as the naming rule for its sounds.
 */
#include "games/color_fish/color_fish_scene.hpp"

#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::color_fish {

namespace {
constexpr std::string_view EffectPrefix = "ColorFish_";
}  // namespace

std::string ColorFishScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<ColorFishAudioEnum>() && !localized) return fmt::format("{}{}", EffectPrefix, key.Name());
    if (key.Is<core::audio::ColorsAudioEnum>()) {
        using core::audio::ColorsAudioEnum;
        // Light blue needs an underscore and violet goes by purple, so these two are spelled out.
        // Other colours take their enum name in lower case: Blue gives "Word_blue".
        switch (key.As<ColorsAudioEnum>()) {
            case ColorsAudioEnum::None:
                return {};
            case ColorsAudioEnum::LightBlue:
                return "Word_light_blue";
            case ColorsAudioEnum::Violet:
                return "Word_purple";
            default:
                break;
        }
        std::string name = key.Name();
        // The cast matters because std::tolower is undefined for negative char values.
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return "Word_" + name;
    }
    return key.Name();
}

GamePackClips::Source ColorFishScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

ColorFishGameController& ColorFishScene::Build(engine::Scene& scene, const GameScene& parts) {
    GameSceneContent content(scene, parts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<ColorFishGameController>());
}

}  // namespace games::color_fish
