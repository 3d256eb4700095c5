#include "games/memory_cards/memory_cards_scene.hpp"

#include "core/scene_tools/scene_content.hpp"
#include "games/elements/effects/module.hpp"
#include "services/localization/language.hpp"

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
    auto fader =
        engine::Handle<effects::TutorialFader>(dynamic_cast<effects::TutorialFader*>(parts.TutorialFader.TryGet()));
    MemoryCardsGame* game = nullptr;
    for (auto* root : core::scene_tools::SceneContent::Load(scene, SceneKey))
        if (auto* found = root->GetComponent<MemoryCardsGame>()) game = found;
    if (!game) throw std::logic_error("The memory cards scene has no MemoryCardsGame");

    engine::Handle<core::audio::AudioController> audio = parts.Audio;
    if (!audio) {
        auto& object = scene.CreateObject("AudioController");
        audio = &object.AddComponent<core::audio::AudioController>();
        // The game sounds its own tap on each card it takes.
        audio->SetTapSoundEnable(false);
    }
    if (core::scene_tools::SceneContent::IsInstalled()) {
        engine::Ref<engine::ContentPack> pack(&core::scene_tools::SceneContent::Pack());
        audio->clipSource = ClipSource(pack);
        engine::Handle<MemoryCardsGame> shown(game);
        game->SetTextSource([pack, shown](const std::string& key) {
            std::string language = GamePackClips::VoiceLanguageCode(VoiceLanguage(shown->GameLanguage()));
            return pack->HasText(key, language) ? pack->Text(key, language) : key;
        });
    }
    engine::Handle<engine::SceneObject> hand;
    if (parts.Hand) hand = &parts.Hand->Owner();
    game->SetSceneParts(audio, fader, hand, parts.Camera);
    game->Construct(parts.Services);
    return *game;
}

}  // namespace games::memory_cards
