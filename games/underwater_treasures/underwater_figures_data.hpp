#pragma once
// The art and the spoken names of the seven shapes, as one data asset: each shape's outline (whose
// traced outline is the tap area and the body), its filling, its colour and its name.

#include "core/audio/audio_enums.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "games/underwater_treasures/underwater_enums.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace games::underwater_treasures {

using core::audio::FiguresAudioEnum;

struct FigureData {
    FigureType Type = FigureType::Star;
    FiguresAudioEnum FigureAudioKey = FiguresAudioEnum::None;
    engine::AssetRef<engine::Sprite> OutsideSprite;
    engine::AssetRef<engine::Sprite> InsideSprite;
    glm::vec4 Color{1};
    static void Fields(engine::FieldTable<FigureData>& t);
};

struct UnderwaterFiguresData {
    std::vector<FigureData> FiguresData;
    static void Fields(engine::FieldTable<UnderwaterFiguresData>& t);

    // The first entry of the shape; null when the asset has none.
    const FigureData* GetFigureData(FigureType type) const;
    // The first entry's spoken name; None when the asset has no entry of the shape.
    FiguresAudioEnum GetFigureAudioKey(FigureType type) const;
    // The shapes of the enumeration the asset lacks, in their order.
    std::vector<FigureType> MissingFigures() const;
};

}  // namespace games::underwater_treasures
