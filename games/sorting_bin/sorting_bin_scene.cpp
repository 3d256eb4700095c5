/*
 * Builds the game from its content and maps sound keys to clip names. ClipSource hands ClipName to
 * the pack's source, and Build gives that source to the content before the game is constructed. An
 * empty name stands for a key that has no clip here.
 */
#include "games/sorting_bin/sorting_bin_scene.hpp"

#include "core/common/text_case.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/fun/scene_props.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::sorting_bin {

namespace {
// A voice line missing from this list gets the prefixed name even when localized.
bool IsVoice(SortingBinAudioEnum key) {
    switch (key) {
        case SortingBinAudioEnum::intro_Sorting:
        case SortingBinAudioEnum::Helper_2_Sorting:
        case SortingBinAudioEnum::Helper_3_Sorting:
        case SortingBinAudioEnum::Sorting_between_levels_1:
        case SortingBinAudioEnum::Sorting_between_levels_2:
        case SortingBinAudioEnum::Sorting_between_levels_3:
        case SortingBinAudioEnum::Amazing_thanks_for_helping:
            return true;
        default:
            return false;
    }
}
}  // namespace

// The key's enum type picks the naming rule. For example, intro_Sorting gives "intro_Sorting" when
// localized and "SortingBin_intro_Sorting" when not.
std::string SortingBinScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<fun::FunPropsAudioEnum>()) return key.Value() == 0 ? std::string() : core::ToLower(key.Name());
    if (key.Is<core::audio::CommonTiboAudioEnum>()) return key.Name();
    if (!key.Is<SortingBinAudioEnum>()) return {};
    const auto value = static_cast<SortingBinAudioEnum>(key.Value());
    if (value == SortingBinAudioEnum::None) return {};
    if (localized && IsVoice(value)) return key.Name();
    return fmt::format("SortingBin_{}", key.Name());
}

GamePackClips::Source SortingBinScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

SortingBinGame& SortingBinScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameScene parts = templateParts;
    // Added to the local copy, so the caller's parts stay unchanged; a fader the template already
    // has is kept.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<SortingBinGame>());
}

}  // namespace games::sorting_bin
