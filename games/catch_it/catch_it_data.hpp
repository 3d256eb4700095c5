#pragma once
// The catch-it game's authored data: its levels and difficulty rows, the environments with their
// field borders, basket template and basket layouts, and the character set; and the spawner that
// keeps one pooled instance of each environment kind.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/pools/pools.hpp"
#include "games/catch_it/catch_it_enums.hpp"
#include "games/framework/data/game_enums.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace games::catch_it {

class PlayableCharacterBehaviour;

// The parents of the baskets of one layout: position i holds basket i.
struct BasketPositionData {
    std::vector<engine::Handle<engine::SceneObject>> BasketPositions;
    static void Fields(engine::FieldTable<BasketPositionData>& t);
};

// One environment: its backdrop, the vertical bounds of the characters' field, its basket
// template and layouts (entry n - 1 is the layout for n baskets) and the character kind playing
// there.
class EnvironmentData final : public foundation::PoolableObject {
public:
    static void Fields(engine::FieldTable<EnvironmentData>& t);

    EnvironmentType Type() const noexcept { return _environmentType; }
    engine::Transform& TopBorderObject() const { return _topBorderObject->GetTransform(); }
    engine::Transform& BottomBorderObject() const { return _bottomBorderObject->GetTransform(); }
    engine::SceneObject& BasketPreset() const { return _basketPreset.Get(); }
    const std::vector<BasketPositionData>& BasketContainers() const noexcept { return _basketContainers; }
    catch_it::CharacterType CharacterType() const noexcept { return _characterType; }
    // The large pictures that its renderers make only while they show (`shownPicture`), named
    // again so that the game reads them ahead and holds them while the environment is in use.
    const std::vector<engine::LazyAssetRef<engine::Sprite>>& Pictures() const noexcept { return _pictures; }

    EnvironmentType _environmentType = EnvironmentType::Default;
    engine::Handle<engine::SceneObject> _topBorderObject;
    engine::Handle<engine::SceneObject> _bottomBorderObject;
    engine::Handle<engine::SceneObject> _basketPreset;
    std::vector<BasketPositionData> _basketContainers;
    catch_it::CharacterType _characterType = catch_it::CharacterType::None;
    std::vector<engine::LazyAssetRef<engine::Sprite>> _pictures;
};

struct LevelData {
    std::string LevelId;
    catch_it::EnvironmentType EnvironmentType = catch_it::EnvironmentType::Default;
    // The environment template of the level.
    engine::Handle<catch_it::EnvironmentData> EnvironmentData;
    static void Fields(engine::FieldTable<LevelData>& t);
};

struct LevelDifficultyData {
    games::DifficultyType DifficultyType = games::DifficultyType::Easy;
    int BasketAmount = 1;
    // Carried by the row; no rule reads it.
    int CharacterColorsAmount = 0;
    int _minimalStarsOnBasket = 1;
    int _maximumStartsOnBasket = 1;
    static void Fields(engine::FieldTable<LevelDifficultyData>& t);

    // A uniform draw from the least to the largest number of stars, both included.
    int GetBasketStarsAmount() const;
};

struct LevelsDataStorage {
    std::vector<catch_it::LevelData> LevelsData;
    std::vector<LevelDifficultyData> LevelDifficultyDatas;
    static void Fields(engine::FieldTable<LevelsDataStorage>& t);

    // The first level of that id; throws std::invalid_argument without one.
    const catch_it::LevelData& GetLevelData(const std::string& levelId) const;
    // The first row of that difficulty; throws std::invalid_argument without one.
    const LevelDifficultyData& GetLevelDifficultyData(games::DifficultyType difficulty) const;
};

struct PlayableCharacterData {
    // The character template (its object carries a PlayableCharacterBehaviour).
    engine::Handle<engine::SceneObject> _characterAnimatedObject;
    CharacterType _characterType = CharacterType::None;
    static void Fields(engine::FieldTable<PlayableCharacterData>& t);
};

struct CharactersDataHolder {
    std::vector<PlayableCharacterData> _playableCharacters;
    int MaxCharactersOnScreen = 10;
    // Characters made for each basket, in the basket's colour.
    int CorrectCharacterOnScreenPerColor = 2;
    // Seconds between two character arrivals.
    float DelayBetweenSpawn = 0.3f;
    static void Fields(engine::FieldTable<CharactersDataHolder>& t);
};

// Carried by the game data; no rule reads it.
struct GameFieldDataHolder {
    int Rows = 0;
    float CenterRadius = 0;
    static void Fields(engine::FieldTable<GameFieldDataHolder>& t);
};

struct CatchItGameDataHolder {
    GameFieldDataHolder GameFieldData;
    CharactersDataHolder CharactersData;
    static void Fields(engine::FieldTable<CatchItGameDataHolder>& t);
};

// One pooled instance of each environment kind; the first template met for a kind is the one every
// later level of that kind shows.
class EnvironmentSpawner final {
public:
    // Throws std::invalid_argument for a missing template.
    EnvironmentData& CreateEnvironment(EnvironmentData* environmentTemplate);
    // Back to its kind's pool; nothing for a missing environment or a kind without a pool.
    void ReleaseEnvironment(EnvironmentData* environment);

private:
    std::map<EnvironmentType, std::unique_ptr<foundation::ObjectPool<EnvironmentData>>> _pool;
};

}  // namespace games::catch_it
