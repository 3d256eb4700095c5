#pragma once
// The reading gallery's scene over what the game-scene template built, and the way its sounds are
// found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/reading_gallery/reading_gallery_game.hpp"

namespace games::reading_gallery {

class ReadingGalleryScene final {
public:
    static constexpr const char* SceneKey = "reading_gallery";

    static ReadingGalleryGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects and music are the "ReadingGallery_" sounds of their names and the voice lines their
    // own names; the voiced words are the vocabulary's ("Word_cat"), the letters' sounds too
    // ("Letter_c_sound").
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::reading_gallery
