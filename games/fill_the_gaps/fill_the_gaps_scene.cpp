#include "games/fill_the_gaps/fill_the_gaps_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

#include <cctype>

namespace games::fill_the_gaps {

namespace {

constexpr std::string_view EffectPrefix = "FillTheGaps_";

std::string WordOf(std::string_view name) {
    std::string word = "Word_";
    for (size_t i = 0; i < name.size(); ++i) {
        const auto letter = static_cast<unsigned char>(name[i]);
        if (std::isupper(letter) && i > 0) word += '_';
        word += static_cast<char>(std::tolower(letter));
    }
    return word;
}

}  // namespace

std::string FillTheGapsScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<PuzzleItemsEnum>()) return WordOf(key.Name());
    if (!key.Is<FillTheGapsAudioEnum>()) return {};
    return localized ? key.Name() : fmt::format("{}{}", EffectPrefix, key.Name());
}

GamePackClips::Source FillTheGapsScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

FillTheGapsGame& FillTheGapsScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameScene parts = templateParts;
    // The tutorial plays under the effects module's overlay, which the template has when the app
    // registered it.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    // The game sounds its own snap on each piece it places.
    content.Audio(&ClipSource, false);
    return content.Construct(content.Find<FillTheGapsGame>());
}

}  // namespace games::fill_the_gaps
