#include "games/abc_slots/abc_slots_scene.hpp"

#include "games/abc_slots/abc_slots_enums.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::abc_slots {

namespace {
constexpr std::string_view EffectPrefix = "AbcSlots_";
constexpr int LatinLetters = 26;
}  // namespace

std::string AbcSlotsScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet() || key.Value() == 0) return {};
    if (key.Is<AbcSlotsAudioEnum>()) {
        if (key.Value() == static_cast<int64_t>(AbcSlotsAudioEnum::Background_Music_3))
            return localized ? std::string() : fmt::format("{}{}", EffectPrefix, key.Name());
        return localized ? key.Name() : std::string();
    }
    if (key.Is<LetterAudioEnum>()) {
        const auto place = static_cast<int>(key.Value());
        if (place < 1 || place > LatinLetters) return {};
        return fmt::format("Letter_{}_name", static_cast<char>('a' + place - 1));
    }
    return {};
}

GamePackClips::Source AbcSlotsScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

AbcSlotsGame& AbcSlotsScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameScene parts = templateParts;
    // The intro tutorial dims the scene under the effects module's overlay, which the template has
    // when the app registered it.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    // The game sounds its own steps on the letters it takes.
    content.Audio(&ClipSource, false);
    return content.Construct(content.Find<AbcSlotsGame>());
}

}  // namespace games::abc_slots
