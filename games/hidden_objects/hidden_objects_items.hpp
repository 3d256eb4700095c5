#pragma once
// The hidden objects game's items: for each category the groups (holders) of letters, numbers or
// pictured objects that levels draw their targets and noise from, and the task rules on them: which
// items a level id asks for, which are left as noise, and which location a level is played in.
// Items are told apart by identity: two records with equal content are two items.

#include "engine/data/asset_ref.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "games/framework/data/game_enums.hpp"
#include "games/hidden_objects/hidden_objects_enums.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace games::hidden_objects {

class BaseGameItemData {
public:
    virtual ~BaseGameItemData() = default;
    static void Fields(engine::FieldTable<BaseGameItemData>& t);
    // The spoken name of the item.
    engine::EnumKey AudioKey;
    // The item's text: its character or number; empty for a picture.
    virtual std::string ObjectDataToString() const { return {}; }
};

class NumberGameItemData final : public BaseGameItemData {
public:
    static void Fields(engine::FieldTable<NumberGameItemData>& t);
    int Number() const noexcept { return _number; }
    std::string ObjectDataToString() const override { return std::to_string(_number); }

    int _number = 0;
};

class TextGameItemData final : public BaseGameItemData {
public:
    static void Fields(engine::FieldTable<TextGameItemData>& t);
    std::string Character;
    games::Language Language = games::Language::English;
    std::string ObjectDataToString() const override { return Character; }
};

class SpriteGameItemData final : public BaseGameItemData {
public:
    static void Fields(engine::FieldTable<SpriteGameItemData>& t);
    engine::AssetRef<engine::Sprite> Sprite;         // on the field
    engine::AssetRef<engine::Sprite> PreviewSprite;  // in the items panel
    HiddenObjectType HiddenObjectType = HiddenObjectType::None;
    // The preview when there is one, else the field picture.
    const engine::AssetRef<engine::Sprite>& SpriteOnProgressBar() const;
};

using GameItems = std::vector<std::shared_ptr<BaseGameItemData>>;

struct GameItemsDataHolder {
    std::string Id;  // a figure level's id selects its holder
    GameItems GameItems;
    HiddenObjectsAudioEnum HelperAudioKey = HiddenObjectsAudioEnum::None;  // the task's spoken instruction
    static void Fields(engine::FieldTable<GameItemsDataHolder>& t);
};

struct GameItemData {
    ItemCategory Type = ItemCategory::None;
    std::vector<GameItemsDataHolder> GameItemsHolder;
    static void Fields(engine::FieldTable<GameItemData>& t);

    // The letters of the language, holder by holder; items of other kinds are skipped.
    GameItems GetGameItemByLanguage(games::Language language) const;
    GameItems GetAllGameItems() const;
    // The items of the holder with the id. Throws std::out_of_range naming the id when none has it.
    const GameItems& GetTargetGameItems(std::string_view levelId) const;
    // The instruction of the holder with the id; None when no holder has it.
    HiddenObjectsAudioEnum GetHelperAudioKey(std::string_view levelId) const;
    const GameItemsDataHolder* FindHolder(std::string_view levelId) const;
};

struct GameItemsConfig {
    std::vector<GameItemData> GameItemsData;
    static void Fields(engine::FieldTable<GameItemsConfig>& t);

    // The first item data of the category, or null.
    const GameItemData* GetGameItemData(ItemCategory category) const;
    // The first item data with a holder of the id. Throws std::out_of_range naming the id when none.
    const GameItemData& GetGameItemData(std::string_view levelId) const;
    // The item data a level id asks for: "Letters" in the id takes the letters, else "Numbers" the
    // numbers, else the data holding the id (the figure levels).
    const GameItemData& GetTaskItemData(std::string_view levelId) const;
};

// A level's items: what the child looks for and what may be hidden beside it.
struct LevelItems {
    GameItems Targets;
    GameItems Noise;
};

// The targets and noise candidates of a level id in the task's item data. Letters run from the
// letter at length-4 of the id to its last character, in the language's letters; numbers between
// the id's first two numbers, read as one-based positions (a 0 reads as the first); figures are
// the holder of the id. The noise is every other item (for letters, of the language only), once
// each, in order. Throws std::invalid_argument for an id the rules cannot read and
// std::out_of_range for a letter or position the data lack.
LevelItems GetGameItems(const GameItemData& data, std::string_view levelId, games::Language language);

// The location a level of the category plays in, given the stored last location: the one after it
// in the list (wrapping), or the first when the stored one is not in the list. Throws
// std::invalid_argument for an empty list.
LocationId NextLocation(const std::vector<LocationId>& locations, LocationId lastPlayed);

}  // namespace games::hidden_objects
