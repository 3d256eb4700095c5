#include "games/reading_train/reading_train_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::reading_train {
namespace {

constexpr std::string_view EffectPrefix = "ReadingTrain_";

template <class E>
std::string VoiceName(engine::EnumKey key) {
    return key.As<E>() == E::None ? std::string() : fmt::format("ReadingTrain_{}_{}", engine::TableOfEnum<E>().TypeName(), key.Name());
}

}  // namespace

std::string ReadingTrainScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<ReadingTrainWord>()) return VoiceName<ReadingTrainWord>(key);
    if (key.Is<WordPart>()) return VoiceName<WordPart>(key);
    if (key.Is<Sentence>()) return VoiceName<Sentence>(key);
    if (!key.Is<ReadingTrainAudioEnum>()) return {};
    if (!localized) return fmt::format("{}{}", EffectPrefix, key.Name());
    return key.Name();
}

GamePackClips::Source ReadingTrainScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

ReadingTrainGame& ReadingTrainScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameScene parts = templateParts;
    // The first-launch tutorials dim the stations under the effects module's overlay.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<ReadingTrainGame>());
}

}  // namespace games::reading_train
