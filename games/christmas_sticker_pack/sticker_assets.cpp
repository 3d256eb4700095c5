/*
 * Looks up a reward's picture by its id, choosing the outlined or the plain one by where the
 * sticker is shown.
 */
#include "games/christmas_sticker_pack/sticker_assets.hpp"

#include <stdexcept>

namespace games::christmas_sticker_pack {

void StickerMappingData::Fields(engine::FieldTable<StickerMappingData>& t) {
    t.Add("id", &StickerMappingData::Id).Required();
    t.Add("sprite", &StickerMappingData::Sprite).Required();
    t.Add("spriteWithOutline", &StickerMappingData::SpriteWithOutline).Required();
}

void StickerMappingStorage::Fields(engine::FieldTable<StickerMappingStorage>& t) {
    t.Add("mappingDatas", &StickerMappingStorage::MappingDatas).Required();
}

// The result refers into MappingDatas, so changing that vector can leave it dangling.
const StickerMappingData& StickerMappingStorage::GetData(std::string_view id) const {
    for (const auto& data : MappingDatas)
        if (data.Id == id) return data;
    throw std::invalid_argument("Sticker's sprite " + std::string(id) + " does not exist");
}

const engine::AssetRef<engine::Sprite>& StickerMappingStorage::PictureFor(StickerType type, std::string_view id) const {
    // The record is looked up before the type is considered, so an unknown id throws for either
    // type.
    const auto& data = GetData(id);
    return type == StickerType::Bar ? data.SpriteWithOutline : data.Sprite;
}

}  // namespace games::christmas_sticker_pack
