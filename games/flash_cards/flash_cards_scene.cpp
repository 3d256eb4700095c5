#include "games/flash_cards/flash_cards_scene.hpp"

#include "core/audio/audio_enums.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::flash_cards {
namespace {

constexpr std::string_view FlashCardsEffectPrefix = "FlashCards_";

}  // namespace

std::string FlashCardsScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<core::audio::FunItemsAudioEnum>()) {
        if (key.Value() < 0) return {};
        return fmt::format("{}{}", FlashCardsEffectPrefix, key.Name());
    }
    if (key.Is<FlashCardsAudioEnum>() && !localized) return fmt::format("{}{}", FlashCardsEffectPrefix, key.Name());
    if (key.Is<FlashCardsWordsAudioEnum>() && key.Value() == 0) return {};
    return key.Name();
}

GamePackClips::Source FlashCardsScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

FlashCardsGame& FlashCardsScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameScene parts = templateParts;
    // The tutorial dims the carousel under the effects module's overlay, which the template has
    // when the app registered it.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    // The game sounds its own taps on the cards and the items.
    content.Audio(&ClipSource, false);
    auto& game = content.Find<FlashCardsGame>();
    if (!parts.Camera) throw std::logic_error("The flash cards scene has no game camera");
    // The row is laid out and the cards are hit through the game camera, which the content cannot name.
    auto& carousel = game.CarouselPart();
    carousel._camera = parts.Camera;
    carousel._touchSwipeDetector->_camera = parts.Camera;
    return content.Construct(game);
}

}  // namespace games::flash_cards
