#include "games/hidden_objects/hidden_objects_scene.hpp"

#include "core/common/text_case.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

#include <array>

namespace games::hidden_objects {

namespace {

constexpr std::string_view EffectPrefix = "HiddenObjects_";
// The vocabulary's letter lines in the order of LetterAudioEnum: the Latin alphabet, then the
// Spanish eñe.
constexpr std::array<std::string_view, 27> LetterLines{"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                                       "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                                       "s", "t", "u", "v", "w", "x", "y", "z", "enye"};

}  // namespace

std::string HiddenObjectsScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet() || (key.Is<HiddenObjectsAudioEnum>() && key.Value() == 0)) return {};
    if (key.Is<HiddenObjectsAudioEnum>()) return localized ? key.Name() : fmt::format("{}{}", EffectPrefix, key.Name());
    if (key.Is<HiddenObjectsWordsAudioEnum>())
        return key.Value() == 0 ? std::string() : fmt::format("{}{}", EffectPrefix, core::ToLower(key.Name()));
    if (key.Is<NumbersAudioEnum>()) return key.Value() < 0 ? std::string() : fmt::format("Word_number_{}", key.Value());
    if (key.Is<LetterAudioEnum>()) {
        auto place = static_cast<size_t>(key.Value());
        if (place < 1 || place > LetterLines.size()) return {};
        return fmt::format("Letter_{}_name", LetterLines[place - 1]);
    }
    return key.Name();
}

GamePackClips::Source HiddenObjectsScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

HiddenObjectsGameController& HiddenObjectsScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameScene parts = templateParts;
    // The tap tutorial dims the scene under the effects module's overlay, which the template has
    // when the app registered it.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    // The game sounds its own tap on each item it takes.
    content.Audio(&ClipSource, false);
    return content.Construct(content.Find<HiddenObjectsGameController>());
}

}  // namespace games::hidden_objects
