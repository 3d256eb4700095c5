/*
 * Reads the shape records through tables of required fields and finds them by one linear scan in
 * asset order, so an earlier entry hides a later one of the same shape. The other lookups go
 * through that scan.
 */
#include "games/underwater_treasures/underwater_figures_data.hpp"

namespace games::underwater_treasures {

void FigureData::Fields(engine::FieldTable<FigureData>& t) {
    t.Add("figureType", &FigureData::Type).Required();
    t.Add("figureAudioKey", &FigureData::FigureAudioKey).Required();
    t.Add("outsideSprite", &FigureData::OutsideSprite).Required();
    t.Add("insideSprite", &FigureData::InsideSprite).Required();
    t.Add("color", &FigureData::Color).Required();
}

void UnderwaterFiguresData::Fields(engine::FieldTable<UnderwaterFiguresData>& t) {
    t.Add("figuresData", &UnderwaterFiguresData::FiguresData).Required();
}

const FigureData* UnderwaterFiguresData::GetFigureData(FigureType type) const {
    for (const auto& figure : FiguresData)
        if (figure.Type == type) return &figure;
    return nullptr;
}

FiguresAudioEnum UnderwaterFiguresData::GetFigureAudioKey(FigureType type) const {
    const auto* figure = GetFigureData(type);
    return figure ? figure->FigureAudioKey : FiguresAudioEnum::None;
}

// Walks the enumeration's table rather than the asset, so a shape newly added to the enum is
// reported until the asset has an entry for it, and duplicate entries change nothing.
std::vector<FigureType> UnderwaterFiguresData::MissingFigures() const {
    std::vector<FigureType> missing;
    for (const auto& member : engine::TableOfEnum<FigureType>().Members()) {
        auto type = static_cast<FigureType>(member.value);
        if (!GetFigureData(type)) missing.push_back(type);
    }
    return missing;
}

}  // namespace games::underwater_treasures
