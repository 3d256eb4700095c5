/*
 * Builds the gallery's scene from the template's parts and names the clip for a sound key. Build
 * gives ClipSource to the scene's content before constructing the game, and ClipSource pairs the
 * pack with ClipName, which picks a name by the key's enum type and then by its value's range.
 */
#include "games/reading_gallery/reading_gallery_scene.hpp"

#include "core/common/text_case.hpp"
#include "games/elements/fun/scene_props.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::reading_gallery {

namespace {
constexpr int LatinLetters = 26;
// The ranges follow the enum's order: a member added between these two is named as a voice line.
constexpr int FirstVoiceLine = static_cast<int>(ReadingGalleryAudioEnum::Lets_piece_it_together);
constexpr int LastVoiceLine = static_cast<int>(ReadingGalleryAudioEnum::Whoa_looks_like_cactus_mixed_things_up);
constexpr int LastEffect = static_cast<int>(ReadingGalleryAudioEnum::Background_Music_30);
}  // namespace

std::string ReadingGalleryScene::ClipName(engine::EnumKey key, bool localized) {
    // An unset key or a zero value gives an empty name.
    if (!key.IsSet() || key.Value() == 0) return {};
    if (key.Is<LetterAudioEnum>()) {
        const auto place = static_cast<int>(key.Value());
        if (place < 1 || place > LatinLetters) return {};
        // Places count from 1, so 3 gives 'a' + 3 - 1, which is "Letter_c_sound".
        return fmt::format("Letter_{}_sound", static_cast<char>('a' + place - 1));
    }
    // The props' sounds.
    if (key.Is<fun::FunPropsAudioEnum>()) return core::ToLower(key.Name());
    if (!key.Is<ReadingGalleryAudioEnum>()) return {};
    const auto value = static_cast<int>(key.Value());
    if (value >= FirstVoiceLine && value <= LastVoiceLine) return key.Name();
    // Matched by itself ahead of the effects' range, so it keeps its bare name.
    if (value == static_cast<int>(ReadingGalleryAudioEnum::Great_job_detective_the_pictures_perfect_again))
        return key.Name();
    if (value > LastVoiceLine && value <= LastEffect) return localized ? key.Name() : "ReadingGallery_" + key.Name();
    // The voiced words.
    return "Word_" + core::ToLower(key.Name());
}

GamePackClips::Source ReadingGalleryScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

ReadingGalleryGame& ReadingGalleryScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameSceneContent content(scene, templateParts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<ReadingGalleryGame>());
}

}  // namespace games::reading_gallery
