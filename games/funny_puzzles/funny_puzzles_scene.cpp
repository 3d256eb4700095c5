#include "games/funny_puzzles/funny_puzzles_scene.hpp"

#include "core/scene_tools/scene_content.hpp"
#include "games/elements/effects/module.hpp"
#include "services/localization/language.hpp"

#include <fmt/format.h>

namespace games::funny_puzzles {

namespace {

constexpr std::string_view EffectPrefix = "FunnyPuzzles_";

}  // namespace

GamePackClips::Source FunnyPuzzlesScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), [](engine::EnumKey key, bool localized) -> std::string {
        if (!key.IsSet() || !key.Is<FunnyPuzzlesAudioEnum>()) return {};
        return localized ? key.Name() : fmt::format("{}{}", EffectPrefix, key.Name());
    });
}

FunnyPuzzlesGame& FunnyPuzzlesScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameScene parts = templateParts;
    // The tutorial plays under the effects module's overlay, which the template has when the app
    // registered it.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    auto fader =
        engine::Handle<effects::TutorialFader>(dynamic_cast<effects::TutorialFader*>(parts.TutorialFader.TryGet()));
    FunnyPuzzlesGame* game = nullptr;
    for (auto* root : core::scene_tools::SceneContent::Load(scene, SceneKey))
        if (auto* found = root->GetComponent<FunnyPuzzlesGame>()) game = found;
    if (!game) throw std::logic_error("The jigsaw scene has no FunnyPuzzlesGame");

    engine::Handle<core::audio::AudioController> audio = parts.Audio;
    if (!audio) {
        auto& object = scene.CreateObject("AudioController");
        audio = &object.AddComponent<core::audio::AudioController>();
        // The game sounds its own tap on each piece it takes.
        audio->SetTapSoundEnable(false);
    }
    if (core::scene_tools::SceneContent::IsInstalled()) {
        engine::Ref<engine::ContentPack> pack(&core::scene_tools::SceneContent::Pack());
        audio->clipSource = ClipSource(pack);
    }
    game->SetSceneParts(audio, fader, parts.Camera);
    game->Construct(parts.Services);
    return *game;
}

}  // namespace games::funny_puzzles
