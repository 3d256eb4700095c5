#include "games/twisted_stories/twisted_stories_scene.hpp"

#include "core/scene_tools/scene_content.hpp"

#include <fmt/format.h>

namespace games::twisted_stories {

namespace {

constexpr std::string_view EffectPrefix = "TwistedStories_";

}  // namespace

GamePackClips::Source TwistedStoriesScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), [](engine::EnumKey key, bool localized) -> std::string {
        if (!key.IsSet() || !key.Is<TwistedStoriesAudioEnum>()) return {};
        return localized ? key.Name() : fmt::format("{}{}", EffectPrefix, key.Name());
    });
}

TwistedStoriesGame& TwistedStoriesScene::Build(engine::Scene& scene, const GameScene& parts) {
    TwistedStoriesGame* game = nullptr;
    for (auto* root : core::scene_tools::SceneContent::Load(scene, SceneKey))
        if (auto* found = root->GetComponent<TwistedStoriesGame>()) game = found;
    if (!game) throw std::logic_error("The rotating picture scene has no TwistedStoriesGame");

    engine::Handle<core::audio::AudioController> audio = parts.Audio;
    if (!audio) audio = &scene.CreateObject("AudioController").AddComponent<core::audio::AudioController>();
    if (core::scene_tools::SceneContent::IsInstalled())
        audio->clipSource = ClipSource(engine::Ref<engine::ContentPack>(&core::scene_tools::SceneContent::Pack()));
    game->SetSceneParts(audio);
    game->Construct(parts.Services);
    return *game;
}

}  // namespace games::twisted_stories
