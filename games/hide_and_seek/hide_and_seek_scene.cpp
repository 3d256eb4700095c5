#include "games/hide_and_seek/hide_and_seek_scene.hpp"

#include "core/scene_tools/scene_content.hpp"
#include "engine/ui/canvas.hpp"
#include "services/localization/language.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace games::hide_and_seek {

namespace {

constexpr std::string_view EffectPrefix = "HideAndSeek_";
constexpr const char* AnimalVoicesLanguage = "en";

std::string VoiceLanguageCode(services::localization::Language language) {
    try {
        std::string code = services::localization::LanguageExtensions::ToLocaleCode(language);
        return code.substr(0, code.find('-'));
    } catch (const std::invalid_argument&) {
        return "en";
    }
}

bool IsAnimalName(HideAndSeekAudioEnum key) {
    return key >= HideAndSeekAudioEnum::Cat && key <= HideAndSeekAudioEnum::Sheep;
}

}  // namespace

std::string HideAndSeekScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<AnimalVoicesAudionEnum>()) return key.Name();
    if (!key.Is<HideAndSeekAudioEnum>()) return {};
    if (!localized) return fmt::format("{}{}", EffectPrefix, key.Name());
    if (IsAnimalName(static_cast<HideAndSeekAudioEnum>(key.Value()))) {
        std::string word = key.Name();
        word = word.substr(0, word.find('_'));
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
        return "Word_" + word;
    }
    return key.Name();
}

std::function<engine::Ref<engine::AudioClip>(engine::EnumKey, bool, services::localization::Language)>
HideAndSeekScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return [pack](engine::EnumKey key, bool localized,
                  services::localization::Language language) -> engine::Ref<engine::AudioClip> {
        std::string name = ClipName(key, localized);
        if (name.empty()) return {};
        if (key.Is<AnimalVoicesAudionEnum>())
            return pack->HasVoice(name, AnimalVoicesLanguage) ? pack->VoiceClip(name, AnimalVoicesLanguage)
                                                              : engine::Ref<engine::AudioClip>();
        if (!localized) return pack->HasSound(name) ? pack->SoundClip(name) : engine::Ref<engine::AudioClip>();
        std::string code = VoiceLanguageCode(language);
        if (pack->HasVoice(name, code)) return pack->VoiceClip(name, code);
        return pack->HasVoice(name, "en") ? pack->VoiceClip(name, "en") : engine::Ref<engine::AudioClip>();
    };
}

HideAndSeekGame& HideAndSeekScene::Build(engine::Scene& scene, const GameScene& parts) {
    HideAndSeekGame* game = nullptr;
    engine::Canvas* canvas = nullptr;
    for (auto* root : core::scene_tools::SceneContent::Load(scene, SceneKey)) {
        if (auto* found = root->GetComponent<HideAndSeekGame>()) game = found;
        if (auto* found = root->GetComponent<engine::Canvas>(); found && found->mode == engine::CanvasMode::Camera)
            canvas = found;
    }
    if (!game) throw std::logic_error("The hide-and-seek scene has no HideAndSeekGame");
    // The icon bar lies in front of the game's camera, so that icons, animals and the star share
    // one world.
    if (canvas) canvas->camera = parts.Camera;

    engine::Handle<core::audio::AudioController> audio = parts.Audio;
    if (!audio) audio = &scene.CreateObject("AudioController").AddComponent<core::audio::AudioController>();
    if (core::scene_tools::SceneContent::IsInstalled()) {
        engine::Ref<engine::ContentPack> pack(&core::scene_tools::SceneContent::Pack());
        audio->clipSource = ClipSource(pack);
        engine::Handle<HideAndSeekGame> shown(game);
        game->SetTextSource([pack, shown](const std::string& key) {
            std::string language = VoiceLanguageCode(
                static_cast<services::localization::Language>(static_cast<int32_t>(shown->GameLanguage())));
            if (pack->HasText(key, language)) return pack->Text(key, language);
            return pack->HasText(key, "en") ? pack->Text(key, "en") : key;
        });
    }
    game->SetSceneParts(audio, parts.Camera);
    game->Construct(parts.Services);
    return *game;
}

}  // namespace games::hide_and_seek
