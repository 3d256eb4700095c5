/*
 * Readies the game's scene for play and finds its sounds in the content pack. Build completes a
 * copy of the template's parts, hands camera, touch source and audio to the scene's objects, and
 * constructs the game last, when these are in place. ClipSource gives the pack ClipName as its
 * rule for turning a sound key into a clip's name.
 */
#include "games/farm_adventures/farm_adventures_scene.hpp"

#include "core/audio/audio_enums.hpp"
#include "engine/scene/scene.hpp"
#include "games/elements/cards/touch_swipe_detector.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace games::farm_adventures {

// An unset key, the colour None and a key of another enumeration give an empty name. The effect
// Tap_9 becomes "FarmAdventures_Tap_9", while a localized key keeps its bare name.
std::string FarmAdventuresScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<core::audio::ColorsAudioEnum>()) {
        if (key.As<core::audio::ColorsAudioEnum>() == core::audio::ColorsAudioEnum::None) return {};
        std::string word = key.Name();
        // The lambda takes unsigned char because std::tolower is undefined for negative char
        // values.
        std::ranges::transform(word, word.begin(), [](unsigned char c) { return std::tolower(c); });
        return "Word_" + word;
    }
    if (!key.Is<FarmAdventuresAudioEnum>()) return {};
    return localized ? key.Name() : fmt::format("FarmAdventures_{}", key.Name());
}

GamePackClips::Source FarmAdventuresScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

FarmAdventuresGame& FarmAdventuresScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameScene parts = templateParts;
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    auto& game = content.Find<FarmAdventuresGame>();
    // The barn's swipes are read from the touches the game's input reads, seen through its camera.
    for (auto* swipes : scene.FindObjectsOfType<cards::TouchSwipeDetector>(true)) {
        swipes->_camera = parts.Camera;
        if (parts.Input) swipes->SetTouchSource(parts.Input->GetTouchSource());
    }
    // A barn that already has an audio controller keeps it.
    for (auto* barn : scene.FindObjectsOfType<BarnGamePart>(true))
        if (!barn->_audioController) barn->_audioController = parts.Audio;
    // The colour's name over the rabbits is written in the game's world.
    content.PutCanvasesBeforeGameCamera();
    content.Audio(&ClipSource);
    return content.Construct(game);
}

}  // namespace games::farm_adventures
