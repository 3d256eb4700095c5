/*
 * Holds the authored game items and turns a level id into the items to find and the noise around
 * them. GetTaskItemData picks the category's data from the id, and GetGameItems then reads the id
 * by that category's rule: a span of letters, a span of numbers, or a holder with exactly that id.
 * Whatever is left of the category's items becomes noise. Spans follow the authored order of
 * holders and items, so reordering the data changes levels. An id that cannot be resolved to a
 * task throws, while the lookups that return a pointer give null.
 */
#include "games/hidden_objects/hidden_objects_items.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <unordered_set>

namespace games::hidden_objects {

void BaseGameItemData::Fields(engine::FieldTable<BaseGameItemData>& t) {
    t.Add("audioKey", &BaseGameItemData::AudioKey);
}

void NumberGameItemData::Fields(engine::FieldTable<NumberGameItemData>& t) {
    t.Inherit<BaseGameItemData>();
    t.Add("number", &NumberGameItemData::_number).Required();
}

void TextGameItemData::Fields(engine::FieldTable<TextGameItemData>& t) {
    t.Inherit<BaseGameItemData>();
    t.Add("character", &TextGameItemData::Character).Required();
    t.Add("language", &TextGameItemData::Language);
}

void SpriteGameItemData::Fields(engine::FieldTable<SpriteGameItemData>& t) {
    t.Inherit<BaseGameItemData>();
    t.Add("sprite", &SpriteGameItemData::Sprite).Required();
    t.Add("previewSprite", &SpriteGameItemData::PreviewSprite);
    t.Add("hiddenObjectType", &SpriteGameItemData::HiddenObjectType).Required();
}

// The preview is optional in the data; without one the field's own sprite is shown.
const engine::AssetRef<engine::Sprite>& SpriteGameItemData::SpriteOnProgressBar() const {
    return PreviewSprite ? PreviewSprite : Sprite;
}

void GameItemsDataHolder::Fields(engine::FieldTable<GameItemsDataHolder>& t) {
    t.Add("id", &GameItemsDataHolder::Id).Required();
    t.Add("gameItems", &GameItemsDataHolder::GameItems);
    t.Add("helperAudioKey", &GameItemsDataHolder::HelperAudioKey);
}

void GameItemData::Fields(engine::FieldTable<GameItemData>& t) {
    t.Add("type", &GameItemData::Type).Required();
    t.Add("gameItemsHolder", &GameItemData::GameItemsHolder);
}

namespace {

// Builds the exception for the callers to throw.
std::out_of_range NoHolder(std::string_view levelId) {
    return std::out_of_range("There are no GameItemsHolder with id " + std::string(levelId));
}

}  // namespace

// Keeps the authored order, on which LetterTargets relies for its span. Items that are not text
// are skipped.
GameItems GameItemData::GetGameItemByLanguage(games::Language language) const {
    GameItems items;
    for (const auto& holder : GameItemsHolder)
        for (const auto& item : holder.GameItems)
            if (const auto* text = dynamic_cast<const TextGameItemData*>(item.get());
                text && text->Language == language)
                items.push_back(item);
    return items;
}

// Joins the holders in order without removing duplicates; NumberTargets counts its positions in
// this list.
GameItems GameItemData::GetAllGameItems() const {
    GameItems items;
    for (const auto& holder : GameItemsHolder)
        items.insert(items.end(), holder.GameItems.begin(), holder.GameItems.end());
    return items;
}

// The first holder with the id wins. The pointer leads into GameItemsHolder, so it holds while
// that vector is unchanged.
const GameItemsDataHolder* GameItemData::FindHolder(std::string_view levelId) const {
    auto found = std::ranges::find(GameItemsHolder, levelId, &GameItemsDataHolder::Id);
    return found == GameItemsHolder.end() ? nullptr : &*found;
}

const GameItems& GameItemData::GetTargetGameItems(std::string_view levelId) const {
    if (const auto* holder = FindHolder(levelId)) return holder->GameItems;
    throw NoHolder(levelId);
}

// Unlike GetTargetGameItems, a missing holder is no error here: letter and number tasks are chosen
// by the words in their id and need no holder of that name.
HiddenObjectsAudioEnum GameItemData::GetHelperAudioKey(std::string_view levelId) const {
    const auto* holder = FindHolder(levelId);
    return holder ? holder->HelperAudioKey : HiddenObjectsAudioEnum::None;
}

void GameItemsConfig::Fields(engine::FieldTable<GameItemsConfig>& t) {
    t.Add("gameItemsData", &GameItemsConfig::GameItemsData);
}

const GameItemData* GameItemsConfig::GetGameItemData(ItemCategory category) const {
    auto found = std::ranges::find(GameItemsData, category, &GameItemData::Type);
    return found == GameItemsData.end() ? nullptr : &*found;
}

const GameItemData& GameItemsConfig::GetGameItemData(std::string_view levelId) const {
    for (const auto& data : GameItemsData)
        if (data.FindHolder(levelId)) return data;
    throw NoHolder(levelId);
}

// The words are matched with case, and "Letters" is tried first, so an id with both words is a
// letter task. Other ids must name a holder in some category, or the lookup throws.
const GameItemData& GameItemsConfig::GetTaskItemData(std::string_view levelId) const {
    auto byCategory = [&](ItemCategory category) -> const GameItemData& {
        if (const auto* data = GetGameItemData(category)) return *data;
        throw std::out_of_range("The items have no data of the category " + engine::EnumName(category));
    };
    if (levelId.find("Letters") != std::string_view::npos) return byCategory(ItemCategory::Letters);
    if (levelId.find("Numbers") != std::string_view::npos) return byCategory(ItemCategory::Numbers);
    return GetGameItemData(levelId);
}

namespace {

// Reads each run of digits as one number: "1-10" gives 1 and 10. A minus sign merely separates, so
// no value comes out negative.
std::vector<int> NumbersIn(std::string_view text) {
    std::vector<int> numbers;
    for (size_t i = 0; i < text.size();) {
        // isdigit is undefined for negative values, which a plain char can have for bytes beyond
        // ASCII.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        int value = 0;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            value = value * 10 + (text[i] - '0');
        numbers.push_back(value);
    }
    return numbers;
}

GameItems LetterTargets(const GameItems& letters, std::string_view levelId) {
    if (levelId.size() < 4)
        throw std::invalid_argument("The letter level id " + std::string(levelId) + " names no letters");
    // The span's ends are the fourth character from the end and the last one: an id ending in
    // "A..D" gives A and D.
    auto first = std::string(1, levelId[levelId.size() - 4]), last = std::string(1, levelId.back());
    auto isLetter = [](const std::string& character) {
        return [&character](const auto& item) { return item->ObjectDataToString() == character; };
    };
    auto from = std::ranges::find_if(letters, isLetter(first));
    // The search starts at the first letter, so a span that runs backwards finds no end and
    // throws. A missing first letter leaves an empty range and ends in the same throw. Equal ends
    // give a single target.
    auto to = std::find_if(from, letters.end(), isLetter(last));
    if (to == letters.end())
        throw std::out_of_range("The letters of the level " + std::string(levelId) + " run from " + first + " to " +
                                last + ", which the language's letters lack");
    return GameItems(from, to + 1);
}

GameItems NumberTargets(const GameItems& all, std::string_view levelId) {
    auto numbers = NumbersIn(levelId);
    // Numbers after the second are ignored.
    if (numbers.size() < 2)
        throw std::invalid_argument("The number level id " + std::string(levelId) + " holds no two numbers");
    GameItems targets;
    // Zero has no one-based position; it would become index -1. This branch matches values
    // instead, and gives an empty list when none fit.
    if (numbers[0] == 0) {
        // Positions are one-based; an id from 0 takes the number items of the values it names.
        for (const auto& item : all)
            if (const auto* number = dynamic_cast<const NumberGameItemData*>(item.get());
                number && number->Number() >= numbers[0] && number->Number() <= numbers[1])
                targets.push_back(item);
        return targets;
    }
    // An id with 3 and 5 takes indices 2 to 4, three items. firstIndex cannot be negative, as zero
    // was handled above, so the check below needs to cover just the order and the upper end.
    const auto firstIndex = numbers[0] - 1, lastIndex = numbers[1] - 1;
    if (lastIndex < firstIndex || lastIndex >= static_cast<int>(all.size()))
        throw std::out_of_range("The number level " + std::string(levelId) + " asks for positions the numbers lack");
    return GameItems(all.begin() + firstIndex, all.begin() + lastIndex + 1);
}

}  // namespace

LevelItems GetGameItems(const GameItemData& data, std::string_view levelId, games::Language language) {
    // Letters are narrowed to the language before the split, so the noise holds no letters of
    // another language either.
    const auto all = data.Type == ItemCategory::Letters ? data.GetGameItemByLanguage(language) : data.GetAllGameItems();
    LevelItems items;
    switch (data.Type) {
        case ItemCategory::Letters:
            items.Targets = LetterTargets(all, levelId);
            break;
        case ItemCategory::Numbers:
            items.Targets = NumberTargets(all, levelId);
            break;
        case ItemCategory::Figures:
            items.Targets = data.GetTargetGameItems(levelId);
            break;
        case ItemCategory::None:
            throw std::invalid_argument("Items of no category give no task for " + std::string(levelId));
    }
    // Items are told apart by address, not by content. Seeding the set with the targets keeps them
    // out of the noise, and insert reports true just for an item's first appearance: targets a, b
    // out of a, b, c, c leave the noise c.
    std::unordered_set<const BaseGameItemData*> taken;
    for (const auto& target : items.Targets) taken.insert(target.get());
    for (const auto& item : all)
        if (taken.insert(item.get()).second) items.Noise.push_back(item);
    return items;
}

// Cycles through the locations: of A, B, C, A is followed by B and C by A, and a single location
// follows itself. A last location that is None or not in this category's list starts from the
// front.
LocationId NextLocation(const std::vector<LocationId>& locations, LocationId lastPlayed) {
    if (locations.empty()) throw std::invalid_argument("A category without locations cannot be played");
    if (lastPlayed == LocationId::None) return locations.front();
    auto found = std::ranges::find(locations, lastPlayed);
    if (found == locations.end()) return locations.front();
    return ++found == locations.end() ? locations.front() : *found;
}

}  // namespace games::hidden_objects
