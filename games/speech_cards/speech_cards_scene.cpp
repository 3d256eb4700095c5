/*
 * Connects the game to its scene and content pack: Build finds the authored game object, hands it
 * a lookup for word timings and a clip source, and returns the constructed game. The clip source
 * names sounds through ClipName, which relies on IsVoice to tell voice lines from effects.
 */
#include "games/speech_cards/speech_cards_scene.hpp"

#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::speech_cards {

namespace {
constexpr std::string_view EffectPrefix = "SpeechCards_";
}  // namespace

bool SpeechCardsScene::IsVoice(SpeechCardsAudioEnum key) {
    using enum SpeechCardsAudioEnum;
    // Depends on the order of the enum: a member added between the two bounds becomes a voice
    // line, one outside them an effect unless it is named here.
    const auto value = static_cast<int32_t>(key);
    return key == Wow_you_are_doing_a_greate_job || key == You_are_champ_great_job || key == Has ||
           (value >= static_cast<int32_t>(The_siren_is_on_the_car) &&
            value <= static_cast<int32_t>(Tap_picture_to_color_it_in));
}

std::string SpeechCardsScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet() || key.Value() == 0 || !key.Is<SpeechCardsAudioEnum>()) return {};
    const bool voice = IsVoice(static_cast<SpeechCardsAudioEnum>(key.Value()));
    // A key asked for as the wrong kind gets an empty name: Has gives "Has" when localized and
    // nothing otherwise.
    if (voice != localized) return {};
    // The shared vocabulary voices this word already.
    if (key.Value() == static_cast<int64_t>(SpeechCardsAudioEnum::Dog)) return "Word_dog";
    return voice ? key.Name() : fmt::format("{}{}", EffectPrefix, key.Name());
}

GamePackClips::Source SpeechCardsScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

SpeechCardsGame& SpeechCardsScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameSceneContent content(scene, templateParts, SceneKey);
    auto& game = content.Find<SpeechCardsGame>();
    auto pack = content.Pack();
    engine::Handle<SpeechCardsGame> handle(&game);
    // The language is read at each call, so a later change of it is followed; English stands in
    // once the game is gone.
    game.Sentence().SetTimings([pack, handle](const std::string& voice) -> std::optional<VoiceOverTimingData> {
        if (!pack) return std::nullopt;
        return GamePackClips::Timings(*pack, voice,
                                      handle ? handle->VoiceLanguage() : services::localization::Language::English);
    });
    content.Audio(&ClipSource);
    return content.Construct(game);
}

}  // namespace games::speech_cards
