#pragma once
// The hide-and-seek game's authored data: which animals and how many hiding objects of each kind
// a level has, per location and difficulty; how each animal looks and is named; and where a
// hiding object sits in its slot. The animals' draw bag lives on the loaded asset, so that what it
// dealt carries over from level to level while the asset stays loaded.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/data/game_enums.hpp"
#include "games/hide_and_seek/hide_and_seek_enums.hpp"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace games::hide_and_seek {

// The local position and scale of the object placed in a slot; z is 0 for both.
struct PlacementData {
    glm::vec2 Scale{1};
    glm::vec2 LocalPosition{0};
    static void Fields(engine::FieldTable<PlacementData>& t);
};

// How many objects of one kind a level asks for.
struct ObjectsCountEntry {
    HidingObjectType Type = HidingObjectType::None;
    int Count = 0;
    static void Fields(engine::FieldTable<ObjectsCountEntry>& t);
};

struct LevelsConfig {
    struct LevelData {
        games::DifficultyType DifficultyType = games::DifficultyType::Easy;
        // In the order the animals are made, stand in the intro and are hidden.
        std::vector<AnimalType> Animals;
        // In the order the kinds are filled.
        std::vector<ObjectsCountEntry> ObjectsCount;
        static void Fields(engine::FieldTable<LevelData>& t);
    };
    struct LevelsDataHolder {
        hide_and_seek::Location Location = hide_and_seek::Location::None;
        std::optional<std::vector<LevelData>> LevelsData;
        static void Fields(engine::FieldTable<LevelsDataHolder>& t);
    };

    std::vector<LevelsDataHolder> Data;
    static void Fields(engine::FieldTable<LevelsConfig>& t);

    // The first holder of the location, then its first level data of the difficulty. Throws
    // std::invalid_argument when either is missing.
    const LevelData& GetLevelData(games::DifficultyType difficulty, hide_and_seek::Location location) const;
};

struct AnimalData {
    AnimalType Type = AnimalType::None;
    std::string LocalizedKey;  // the text key of the shown name
    engine::AssetRef<engine::SkeletonData> Asset;
    engine::AssetRef<engine::Sprite> Icon;
    static void Fields(engine::FieldTable<AnimalData>& t);
};

class AnimalsConfig {
public:
    std::vector<AnimalData> Data;
    static void Fields(engine::FieldTable<AnimalsConfig>& t);

    // For Random the next animal the bag deals (none when there are no animals); otherwise the
    // first entry of the type. Throws std::runtime_error for an explicit type without data.
    const AnimalData* GetData(AnimalType type) const;
    // The bag of every entry (by index into Data), made on first use and kept with the asset.
    foundation::RandomList<size_t>& RandomData() const;

    // The animals of a level, in the order of its list: the named types are reserved first, so
    // that a Random entry never deals one of them; each Random entry is dealt from the bag until it
    // gives an animal the level has not got. Throws std::invalid_argument when the list names a
    // type twice or needs more different animals than the data holds, instead of drawing for ever.
    std::vector<const AnimalData*> DealLevelAnimals(const std::vector<AnimalType>& types) const;

private:
    mutable std::optional<foundation::RandomList<size_t>> _randomData;
};

}  // namespace games::hide_and_seek
