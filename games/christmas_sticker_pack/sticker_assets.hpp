#pragma once
// Each reward's pictures: the plain one, on the board and for a sticker pulled out of the bar, and
// the outlined one, in the bar and in the present. One record per reward id the reward settings can
// hand out, the starting stickers' included.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "games/christmas_sticker_pack/christmas_sticker_pack_enums.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace games::christmas_sticker_pack {

struct StickerMappingData {
    std::string Id;
    engine::AssetRef<engine::Sprite> Sprite;
    engine::AssetRef<engine::Sprite> SpriteWithOutline;
    static void Fields(engine::FieldTable<StickerMappingData>& t);
};

struct StickerMappingStorage {
    std::vector<StickerMappingData> MappingDatas;
    static void Fields(engine::FieldTable<StickerMappingStorage>& t);

    // The first record of the id; throws std::invalid_argument naming the id when there is none.
    const StickerMappingData& GetData(std::string_view id) const;
    // The picture a sticker of `type` shows for the reward: outlined in the bar, else plain.
    const engine::AssetRef<engine::Sprite>& PictureFor(StickerType type, std::string_view id) const;
};

}  // namespace games::christmas_sticker_pack
