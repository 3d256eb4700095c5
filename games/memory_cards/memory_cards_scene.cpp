#include "games/memory_cards/memory_cards_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::memory_cards {

namespace {

constexpr std::string_view EffectPrefix = "MemoryCards_";

}  // namespace

std::string MemoryCardsScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<MemoryCardsAudioEnum>() && !localized) return fmt::format("{}{}", EffectPrefix, key.Name());
    if (key.Is<NumbersAudioEnum>()) return fmt::format("Word_number_{}", key.Value());
    if (key.Is<LetterAudioEnum>() || key.Is<LettersAlternative>()) {
        int place = static_cast<int>(key.Value());
        if (place < 1 || place > 26) return {};
        return fmt::format("Letter_{}_sound", static_cast<char>('a' + place - 1));
    }
    return key.Name();
}

GamePackClips::Source MemoryCardsScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

MemoryCardsGame& MemoryCardsScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameScene parts = templateParts;
    // The tutorial plays under the effects module's overlay, which the template has when the app
    // registered it.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    // The game sounds its own tap on each card it takes.
    content.Audio(&ClipSource, false);
    return content.Construct(content.Find<MemoryCardsGame>());
}

}  // namespace games::memory_cards
