/*
 * Reads the game's levels and difficulties from content and turns one level into the pieces a
 * round deals out. The Fields functions bind content keys to members, the lookups return pointers
 * into the loaded records, and GarbageSelection does the choosing. Choose must run before Next;
 * Next deals pieces and counts them, and Left takes them off the count again. Those counts decide
 * what Next deals, so each piece dealt needs its Left when it goes.
 */
#include "games/sort_garbage/sort_garbage_data.hpp"

#include "engine/core/log.hpp"
#include "foundation/collections/pello_random.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::sort_garbage {

void MaterialData::Fields(engine::FieldTable<MaterialData>& t) {
    t.Add("name", &MaterialData::Name);
    t.Add("sprite", &MaterialData::Sprite).Required();
}

void PrizeData::Fields(engine::FieldTable<PrizeData>& t) {
    t.Add("name", &PrizeData::Name);
    t.Add("sprite", &PrizeData::Sprite).Required();
}

void MaterialsDataStorage::Fields(engine::FieldTable<MaterialsDataStorage>& t) {
    t.Add("materialType", &MaterialsDataStorage::Type).Required();
    // The picture list may be absent here; DrawPicture refuses an empty one, and only when a box
    // needs that material.
    t.Add("materialsData", &MaterialsDataStorage::MaterialsData);
}

void MaterialsGiftsDataStorage::Fields(engine::FieldTable<MaterialsGiftsDataStorage>& t) {
    t.Add("materialType", &MaterialsGiftsDataStorage::Type).Required();
    t.Add("materialsData", &MaterialsGiftsDataStorage::MaterialsData);
}

void LevelData::Fields(engine::FieldTable<LevelData>& t) {
    t.Add("levelId", &LevelData::LevelId).Required();
    t.Add("correctMaterialType", &LevelData::CorrectMaterialType).Required();
    t.Add("materialsDataStorages", &LevelData::MaterialsDataStorages).Required();
    t.Add("materialsGiftsDataStorages", &LevelData::MaterialsGiftsDataStorages).Required();
}

// Empty references are skipped and the first match wins. The pointer does not own the storage; the
// level's reference keeps it alive.
const MaterialsGiftsDataStorage* LevelData::GiftsOf(MaterialType type) const {
    for (const auto& gifts : MaterialsGiftsDataStorages)
        if (gifts && gifts->Type == type) return gifts.Shared().get();
    return nullptr;
}

void LevelsDataStorage::Fields(engine::FieldTable<LevelsDataStorage>& t) {
    t.Add("levelsData", &LevelsDataStorage::LevelsData).Required();
}

// The pointer leads into LevelsData itself, so it holds only while that vector is left unchanged.
const LevelData* LevelsDataStorage::GetLevelData(const std::string& levelId) const {
    for (const auto& level : LevelsData)
        if (level.LevelId == levelId) return &level;
    return nullptr;
}

void DifficultyData::Fields(engine::FieldTable<DifficultyData>& t) {
    t.Add("difficultyType", &DifficultyData::Difficulty).Required();
    t.Add("boxesAmount", &DifficultyData::BoxesAmount).Required();
    t.Add("itemsOnScreenAmount", &DifficultyData::ItemsOnScreenAmount).Required();
    t.Add("correctItemsAmount", &DifficultyData::CorrectItemsAmount).Required();
    t.Add("itemToCollectAmount", &DifficultyData::ItemToCollectAmount).Required();
}

void DifficultyDataStorage::Fields(engine::FieldTable<DifficultyDataStorage>& t) {
    t.Add("difficultyData", &DifficultyDataStorage::DifficultiesData).Required();
}

const DifficultyData* DifficultyDataStorage::GetDifficultyData(DifficultyType difficulty) const {
    for (const auto& data : DifficultiesData)
        if (data.Difficulty == difficulty) return &data;
    engine::Log::Error("Difficulty data for {} not found in DifficultyDataStorage. Please check the configuration.",
                       engine::EnumName(difficulty));
    return nullptr;
}

namespace {

// One picture of the storage, dealt from a fresh shuffle; throws for a storage without pictures.
MaterialData DrawPicture(const MaterialsDataStorage& storage) {
    if (storage.MaterialsData.empty())
        throw std::invalid_argument(
            fmt::format("No materials configured for type {}.", engine::EnumName(storage.Type)));
    foundation::RandomList<MaterialData> pictures(storage.MaterialsData);
    MaterialData picture = pictures.Get();
    if (!picture.Sprite)
        throw std::invalid_argument(fmt::format("No materials found for type {}.", engine::EnumName(storage.Type)));
    return picture;
}

}  // namespace

void GarbageSelection::Choose(const LevelData& level, int boxesAmount) {
    Clear();
    std::vector<std::string> used;
    // Looks at _correct as it stands at the call, so each box added below rules its material out
    // for the next one and no two boxes share a material.
    auto isBoxType = [this](MaterialType type) {
        return std::ranges::any_of(_correct, [type](const BoxMaterial& box) { return box.Type == type; });
    };
    const MaterialsDataStorage* own = nullptr;
    for (const auto& storage : level.MaterialsDataStorages)
        if (storage && storage->Type == level.CorrectMaterialType) {
            own = storage.Shared().get();
            break;
        }
    if (!own)
        throw std::invalid_argument(
            fmt::format("No materials configured for type {}.", engine::EnumName(level.CorrectMaterialType)));
    _correct.push_back({own->Type, DrawPicture(*own)});
    used.push_back(_correct.back().Data.Picture());
    // With Paper, Glass and Plastic listed, Glass as the level's own material and three boxes
    // asked for, the boxes become Glass, Paper, Plastic. An amount below one still gives the first
    // box.
    while (static_cast<int>(_correct.size()) < boxesAmount) {
        const MaterialsDataStorage* next = nullptr;
        for (const auto& storage : level.MaterialsDataStorages)
            if (storage && !isBoxType(storage->Type)) {
                next = storage.Shared().get();
                break;
            }
        if (!next) throw std::invalid_argument("There is not enough materials for BoxesAmount boxes.");
        _correct.push_back({next->Type, DrawPicture(*next)});
        used.push_back(_correct.back().Data.Picture());
    }
    // The boxes' own materials take part here too: a paper picture that no box shows becomes a
    // non-matching piece even beside a paper box, since a match goes by picture and not by
    // material.
    for (const auto& storage : level.MaterialsDataStorages) {
        if (!storage) continue;
        std::vector<MaterialData> others;
        for (const auto& picture : storage->MaterialsData)
            if (picture.Sprite && std::ranges::find(used, picture.Picture()) == used.end()) others.push_back(picture);
        // There is one entry per material: a later storage of the same type replaces the earlier
        // entry's pictures and does not add to them.
        auto same = std::ranges::find_if(_wrong, [&](const WrongPictures& w) { return w.Type == storage->Type; });
        WrongPictures entry{storage->Type, foundation::RandomList<MaterialData>(others), others.size()};
        if (same != _wrong.end())
            *same = std::move(entry);
        else
            _wrong.push_back(std::move(entry));
    }
    // NextWrong draws from whichever entry it lands on without looking at Count, so entries
    // without pictures must go.
    std::erase_if(_wrong, [](const WrongPictures& w) { return w.Count == 0; });
    if (_wrong.empty())
        throw std::invalid_argument(fmt::format("Level {} has no garbage pictures that match no box.", level.LevelId));
}

// A cap of 0 would keep Next from ever dealing a matching piece.
void GarbageSelection::SetCorrectItemsCap(int cap) {
    if (cap < 1) throw std::invalid_argument(fmt::format("At least one matching piece must be in play, not {}.", cap));
    _cap = cap;
}

GarbagePick GarbageSelection::Next() {
    if (_correct.empty()) throw std::logic_error("The garbage selection has chosen no boxes yet");
    // Range leaves out its upper end, as the index draws rely on, so 70 to 99 pass, 30 in 100.
    // With a cap of 2, no matching piece in play gives a matching one, 1 matching and 0 others
    // gives an other, and 1 and 3 leave it to the roll. At 2 matching the roll no longer matters,
    // as both ways end in NextWrong.
    if (_correctInPlay > 0 && (_wrongInPlay == 0 || foundation::PelloRandom::Range(0, 100) > 69)) return NextWrong();
    if (_correctInPlay < _cap) {
        const auto& box =
            _correct[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(_correct.size())))];
        ++_correctInPlay;
        return {box.Type, box.Data, true};
    }
    return NextWrong();
}

GarbagePick GarbageSelection::NextWrong() {
    // The material is drawn first and then the picture, so a material with 2 leftover pictures
    // comes up as often as one with 10.
    auto& entry = _wrong[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(_wrong.size())))];
    ++_wrongInPlay;
    return {entry.Type, entry.Pictures.Get(), false};
}

// A picture that no box shows, even an unknown one, is taken off the other count. The floor at
// zero keeps the counts valid for a piece that leaves after Clear.
void GarbageSelection::Left(const std::string& picture) {
    if (IsBoxPicture(picture))
        _correctInPlay = std::max(0, _correctInPlay - 1);
    else
        _wrongInPlay = std::max(0, _wrongInPlay - 1);
}

bool GarbageSelection::IsBoxPicture(const std::string& picture) const {
    return !picture.empty() &&
           std::ranges::any_of(_correct, [&picture](const BoxMaterial& box) { return box.Data.Picture() == picture; });
}

// The cap is kept, so it can be set before or after Choose, which calls this.
void GarbageSelection::Clear() {
    _correct.clear();
    _wrong.clear();
    _correctInPlay = 0;
    _wrongInPlay = 0;
}

}  // namespace games::sort_garbage
