#pragma once
// The harvest game's authored data and the lookups the other parts share: the levels (which field
// and which crops each may ask for), the crops (picture, name, meal, basket fill and what they grow
// on), the meals, and the walking speeds. The records that name the scene's templates (a crop's
// basket fill and place, a meal's view) are authored with the scene; the rest are data assets.
// Every lookup fails with a message instead of handing back nothing.

#include "engine/scene/scene_object.hpp"
#include "games/harvest/harvest_enums.hpp"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldTable;
}

namespace games::harvest {

// The number of right crops a level asks for, which is also the basket's portions and the stars
// of the progress bar.
inline constexpr int ItemToCollectCount = 7;

struct LevelData {
    std::string LevelId;
    EnvironmentType Environment = EnvironmentType::None;
    // The crops the level may ask for; one is drawn at each start.
    ItemType AvailableItems = ItemType::None;
    static void Fields(engine::FieldTable<LevelData>& t);
};

struct LevelsDataStorage {
    std::vector<LevelData> LevelsData;
    static void Fields(engine::FieldTable<LevelsDataStorage>& t);
    // The first record whose id equals `levelId` exactly. Throws std::length_error for an empty
    // table and std::out_of_range for an unknown id.
    const LevelData& GetLevelData(const std::string& levelId) const;
};

struct ItemData {
    ItemType Type = ItemType::None;
    MealType Meal = MealType::None;
    FruitAndVegetableAudioEnum AudioType = FruitAndVegetableAudioEnum::None;
    // The crop's picture, on the field and on the progress bar.
    std::string Sprite;
    // The basket's fill for this crop: each child is one portion, shown as a crop lands.
    engine::Handle<engine::SceneObject> BasketView;
    // What the crop grows on or in; none where it stands alone.
    engine::Handle<engine::SceneObject> PlaceTemplate;
    // Degrees: the turn of the crop's picture on the progress bar.
    glm::vec3 ProgressBarImageRotation{0};
    static void Fields(engine::FieldTable<ItemData>& t);
};

struct ItemStorage {
    std::vector<ItemData> ItemsData;
    static void Fields(engine::FieldTable<ItemStorage>& t);
    // The first record of the type; throws std::out_of_range naming it otherwise.
    const ItemData& GetItemData(ItemType type) const;
};

struct MealData {
    MealType Meal = MealType::None;
    // The meal's view among the scene's templates.
    engine::Handle<engine::SceneObject> View;
    static void Fields(engine::FieldTable<MealData>& t);
};

struct MealStorage {
    std::vector<MealData> Meals;
    static void Fields(engine::FieldTable<MealStorage>& t);
    // The first record of the type. Throws std::length_error for an empty table and
    // std::out_of_range naming the type otherwise.
    const MealData& GetMealData(MealType type) const;
};

struct SpeedFactorData {
    SpeedType Speed = SpeedType::None;
    float SpeedFactor = 1;
    static void Fields(engine::FieldTable<SpeedFactorData>& t);
};

struct SpeedStorage {
    std::vector<SpeedFactorData> SpeedFactors;
    // World units a second along the walk.
    float DefaultSpeed = 1;
    static void Fields(engine::FieldTable<SpeedStorage>& t);
    // The first record of the type. Throws std::length_error for an empty table and
    // std::out_of_range naming the type otherwise.
    const SpeedFactorData& GetSpeedFactor(SpeedType type) const;
};

// The walking speed of a type, stepped by the child's right taps between Slow and Fast; SuperFast
// is reached only by setting it, at the end of the harvest.
class SpeedController final {
public:
    explicit SpeedController(const SpeedStorage& storage);
    float Speed() const noexcept { return _speed; }
    SpeedType Type() const noexcept { return _type; }
    // Sets the type as it is, without the clamp.
    void ChangeSpeed(SpeedType type);
    // Steps the type, clamped to Slow ... Fast.
    void ChangeSpeed(int step);
    void Reset() { ChangeSpeed(SpeedType::Slow); }
    // Clamps the type to Slow ... Fast; the speed follows at the next change.
    void LimitSpeedType();

private:
    void UpdateSpeed();

    const SpeedStorage* _storage;
    SpeedType _type = SpeedType::Slow;
    float _speed = 0;
};

// The level's id in the analytics: the field, then the crop asked for ("Garden_Apple").
std::string HarvestLevelId(EnvironmentType environment, ItemType item);

// The basket's portion shown for the crop collected after `collectedBefore` others: the portions
// appear from the last child down to the first. -1 when the fill has no such child.
int BasketPortionIndex(int collectedBefore, int requiredCount, int portionsCount);

// Whether the meal comes out at the juice door (true) or the plate door; throws
// std::out_of_range naming "mealType" for a type that is no meal.
bool ServedAsJuice(MealType mealType);

// The glass's skin of a juice; throws std::invalid_argument for a meal that is no juice.
std::string JuiceSkin(MealType mealType);

}  // namespace games::harvest
