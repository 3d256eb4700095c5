#include "games/underwater_treasures/underwater_treasures_scene.hpp"

#include "core/scene_tools/scene_content.hpp"
#include "services/localization/language.hpp"

#include <fmt/format.h>

namespace games::underwater_treasures {

namespace {

constexpr std::string_view EffectPrefix = "UnderwaterTreasures_";

std::string VoiceLanguageCode(services::localization::Language language) {
    try {
        std::string code = services::localization::LanguageExtensions::ToLocaleCode(language);
        return code.substr(0, code.find('-'));
    } catch (const std::invalid_argument&) {
        return "en";
    }
}

}  // namespace

std::string UnderwaterTreasuresScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<UnderwaterTreasuresAudioEnum>() && !localized) return fmt::format("{}{}", EffectPrefix, key.Name());
    if (key.Is<core::audio::FiguresAudioEnum>()) {
        auto figure = key.As<core::audio::FiguresAudioEnum>();
        if (figure == core::audio::FiguresAudioEnum::None) return {};
        // The vocabulary calls the long round shape an oval.
        if (figure == core::audio::FiguresAudioEnum::Ellipse) return "Word_oval";
        std::string name = key.Name();
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return "Word_" + name;
    }
    return key.Name();
}

std::function<engine::Ref<engine::AudioClip>(engine::EnumKey, bool, services::localization::Language)>
UnderwaterTreasuresScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return [pack](engine::EnumKey key, bool localized,
                  services::localization::Language language) -> engine::Ref<engine::AudioClip> {
        std::string name = ClipName(key, localized);
        if (name.empty()) return {};
        if (!localized) return pack->HasSound(name) ? pack->SoundClip(name) : engine::Ref<engine::AudioClip>();
        std::string code = VoiceLanguageCode(language);
        if (pack->HasVoice(name, code)) return pack->VoiceClip(name, code);
        return pack->HasVoice(name, "en") ? pack->VoiceClip(name, "en") : engine::Ref<engine::AudioClip>();
    };
}

UnderwaterTreasuresGame& UnderwaterTreasuresScene::Build(engine::Scene& scene, const GameScene& parts) {
    UnderwaterTreasuresGame* game = nullptr;
    for (auto* root : core::scene_tools::SceneContent::Load(scene, SceneKey))
        if (auto* found = root->GetComponent<UnderwaterTreasuresGame>()) game = found;
    if (!game) throw std::logic_error("The underwater pairs scene has no UnderwaterTreasuresGame");

    engine::Handle<core::audio::AudioController> audio = parts.Audio;
    if (!audio) {
        auto& object = scene.CreateObject("AudioController");
        audio = &object.AddComponent<core::audio::AudioController>();
    }
    if (core::scene_tools::SceneContent::IsInstalled()) {
        engine::Ref<engine::ContentPack> pack(&core::scene_tools::SceneContent::Pack());
        audio->clipSource = ClipSource(pack);
    }
    engine::Handle<engine::SceneObject> camera;
    if (parts.Camera) camera = &parts.Camera->Owner();
    game->SetSceneParts(audio, camera);
    game->Construct(parts.Services);
    return *game;
}

}  // namespace games::underwater_treasures
