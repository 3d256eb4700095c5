/*
 * Builds a level's space out of prefabs and pooled items, with UniverseBehaviour in charge of the
 * rest. It is given the screen's corners once through Initialize, then shows a space with
 * CreateUniverse and takes it down with ClearUniverse. The element colour passed to CreateUniverse
 * is of the same kind that GalaxyBehaviour takes to choose planet skins from PlanetSkinsStorage.
 * Point stars and comets are poolable, each kind with a pool of its own. Galaxies are shown again
 * in later levels, so whatever a showing changes on a planet has to be undone by the clear.
 */
#pragma once
// The space numbers backdrop, made anew for each level: a background picture, a field of small
// point stars spread evenly over the screen, one galaxy (planets, cross stars, the stars of a
// zodiac figure) coloured after an element colour, and comets that cross the screen from top to
// bottom every few seconds.

#include "engine/animator/animator.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/collections/random_list.hpp"
#include "foundation/pools/pools.hpp"
#include "games/framework/data/game_enums.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace games::learning_numbers {

// Each colour starts as opaque white, all four components 1. The defaulted comparison covers all
// five colours and is exact, so skins that differ by a rounding error count as different.
struct PlanetSkin {
    glm::vec4 BodyColor{1}, ShadowColor{1}, OutlineColor{1}, DarkSpotsColor{1}, LightSpotsColor{1};
    static void Fields(engine::FieldTable<PlanetSkin>& t);
    bool operator==(const PlanetSkin&) const = default;
};

// One colour's choice of skins. Color stays None until the data names one.
struct PlanetSkinsSetByColor {
    ElementColor Color = ElementColor::None;
    std::vector<PlanetSkin> Skins;
    static void Fields(engine::FieldTable<PlanetSkinsSetByColor>& t);
};

struct PlanetSkinsStorage {
    // SetOf hands out a reference and not a copy, so do not change the stored sets while a caller
    // still holds one.
    std::vector<PlanetSkinsSetByColor> PlanetSkinsSetByColors;
    static void Fields(engine::FieldTable<PlanetSkinsStorage>& t);
    // Throws std::invalid_argument naming the colour when it has no set.
    const PlanetSkinsSetByColor& SetOf(ElementColor color) const;
};

class CrossStarBehaviour final : public engine::Component {
public:
    static void Fields(engine::FieldTable<CrossStarBehaviour>& t);
    // Bounds of the random look, kept as min and max pairs. The playthrough test expects the
    // twinkle's animator speed to lie between 0.7 and 1, so a wider speed range here or in the
    // data breaks it.
    float minSize = 0.2f, maxSize = 0.4f, minAngle = -45, maxAngle = 45, minAnimatorSpeed = 0.7f, maxAnimatorSpeed = 1;

    void RandomizeRotationAndGlow();
    void RandomizeSize();

private:
    engine::Handle<engine::Animator> _animator;  // the twinkle; a star without one stands still
};

class PlanetBehaviour final : public engine::Component {
public:
    static constexpr int FrontOrder = 100;
    static constexpr int BackOrder = -100;

    static void Fields(engine::FieldTable<PlanetBehaviour>& t);
    float minOrbitRotation = -35, maxOrbitRotation = 35;
    bool showSatellite = true;
    // Distance of the satellite from the planet's centre in the planet's local space. Once
    // EnableSatellite has run, the satellite's local position has this length: 1.8 with the
    // default.
    float satelliteOrbitRadius = 1.8f;
    float minXPosModificator = -0.6f, maxXPosModificator = 0.6f;
    float minSatelliteRadius = 0.8f, maxSatelliteRadius = 1.2f;
    float minSatelliteSpeed = 0.8f, maxSatelliteSpeed = 1.4f;
    float minSatelliteSizeModificator = 0.5f, maxSatelliteSizeModificator = 1.2f;
    // Bounds and step of the planet sizes. With these defaults the span of 0.4 holds eight steps
    // of 0.05, and the playthrough test expects eight sizes, not the nine that counting both ends
    // would give.
    float minPlanetSize = 0.6f, maxPlanetSize = 1, planetSizeStep = 0.05f;

    void Initialize();
    void SetPlanetSkin(const PlanetSkin& skin);
    void RandomizePlanet();
    void EnableOrbit();
    void EnableSatellite();
    void MoveSatellite(glm::vec2 start, glm::vec2 end);
    // After a clear the playthrough test expects the satellite and the orbit to be inactive, the
    // orbit's local rotation to be the identity and the planet's scale to be 1. New state that a
    // showing changes needs undoing as well.
    void Reset();

    const std::vector<float>& AvailablePlanetsSizes() const noexcept { return _availablePlanetsSizes; }
    // This accessor and Orbit dereference their handles directly, so the prefab has to have both
    // wired up.
    engine::SpriteRenderer& Satellite() const { return *_satellite; }
    engine::SceneObject& Orbit() const { return *_orbit; }

protected:
    void OnDestroyed() override;

private:
    engine::Handle<engine::SpriteRenderer> _body, _shadow, _outline;
    std::vector<engine::Handle<engine::SpriteRenderer>> _darkSpots, _lightSpots;
    engine::Handle<engine::SceneObject> _orbit;
    engine::Handle<engine::SpriteRenderer> _satellite;
    std::vector<float> _availablePlanetsSizes;
    engine::Ref<engine::Tween> _satelliteMoveSequence;
    float _rotateAngle = 0;
    glm::vec3 _satelliteScale{1};
};

class GalaxyBehaviour final : public engine::Component {
public:
    static void Fields(engine::FieldTable<GalaxyBehaviour>& t);

    void Initialize();
    // Throws std::invalid_argument when the storage has no skins of the colour.
    void RandomizeGalaxy(ElementColor color);
    void Reset();
    const std::vector<engine::Handle<PlanetBehaviour>>& Planets() const noexcept { return _planets; }

private:
    engine::AssetRef<PlanetSkinsStorage> _planetSkinsStorage;
    engine::Handle<engine::SceneObject> _zodiacHolder, _crossStarsHolder, _planetsHolder;
    // Stars of the zodiac figure and the other cross stars share one component type but are kept
    // in separate lists.
    std::vector<engine::Handle<CrossStarBehaviour>> _zodiacalStars, _crossStars;
    std::vector<engine::Handle<PlanetBehaviour>> _planets;
};

class PointStarBehaviour final : public engine::Component, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<PointStarBehaviour>& t);
    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override {}
    void ResetPoolItem() override;
    // Replaces the whole tint, alpha included, so a fainter star needs its alpha set in the colour
    // that is passed in.
    void SetStarColor(glm::vec4 color) { _star->style.tint = color; }
    engine::SpriteRenderer& Star() const { return *_star; }

private:
    engine::Handle<engine::SpriteRenderer> _star;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

// Describes one pool, and serves both the point stars and the comets. Capacity stays 0 unless the
// data sets it.
struct SpacePoolTask {
    engine::Handle<engine::SceneObject> Prefab;
    int Capacity = 0;
    static void Fields(engine::FieldTable<SpacePoolTask>& t);
};

class PointStarsFactory final : public engine::Component {
public:
    static constexpr float MinAlpha = 0.25f;
    static constexpr float MaxScaleFactor = 3;

    static void Fields(engine::FieldTable<PointStarsFactory>& t);
    void Initialize();
    // Empty, with an error logged, when the pool's item is no point star.
    engine::Handle<PointStarBehaviour> GetItem();
    void ReturnAllStars();
    size_t StarsOut() const;

private:
    SpacePoolTask _poolTask;
    std::vector<glm::vec4> _availableColors;
    // Null after construction: the pool needs the prefab and capacity of _poolTask, which come
    // from the data.
    std::unique_ptr<foundation::PoolFactory> _poolFactory;
};

class CometBehaviour final : public engine::Component, public foundation::IPoolable {
public:
    static constexpr float MinDirection = 0.00001f;

    static void Fields(engine::FieldTable<CometBehaviour>& t);
    float minSpeed = 3, maxSpeed = 6;

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override;
    void ResetPoolItem() override;
    void FlyFromTo(glm::vec2 start, glm::vec2 end);

protected:
    void OnDestroyed() override;

private:
    std::vector<int> _animationStates;
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    engine::Handle<engine::Animator> _animator;  // the colour variants; optional
    std::string _colorAnimationKey;
    glm::vec2 _originalSize{1};
    // Optional because the list has nothing to draw from until _animationStates is filled from the
    // data.
    std::optional<foundation::RandomList<int>> _randomAnimationStates;
    // glm takes w first, so this is the identity, no rotation at all.
    glm::quat _startRotation{1, 0, 0, 0};
    engine::Ref<engine::Tween> _moveSequence;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

class UniverseBehaviour final : public engine::Component {
public:
    static void Fields(engine::FieldTable<UniverseBehaviour>& t);
    float minCometCreationDelay = 5, maxCometCreationDelay = 10;
    float verticalOffset = 2;
    float cometTrajectoryDiff = 5;

    // `bottomLeft` and `topRight`: the screen's corners in the world.
    void Initialize(glm::vec2 bottomLeft, glm::vec2 topRight);
    // The playthrough test clears the old space before it calls this again, and expects the new
    // galaxy to be a different one from the last.
    void CreateUniverse(ElementColor color);
    void ClearUniverse();

    glm::ivec2 GridSize() const noexcept { return _gridSize; }
    // Gives null when the handle holds no living galaxy, so callers have to check the result.
    GalaxyBehaviour* ShownGalaxy() const { return _galaxyBehaviour.TryGet(); }
    const PointStarsFactory& PointStars() const { return *_pointStarsFactory; }

protected:
    void OnDestroyed() override;

private:
    void AddPointStars();
    // The generation comes by value: a routine keeps the number it was started with, even if
    // _cometGeneration changes during one of its waits.
    engine::Task<> CometsRoutine(int generation);

    std::vector<engine::Handle<engine::SceneObject>> _availableGalaxies;
    engine::Handle<PointStarsFactory> _pointStarsFactory;
    SpacePoolTask _cometTask;
    engine::Handle<engine::SpriteRenderer> _backGround;
    std::vector<engine::AssetRef<engine::Sprite>> _availableBackgrounds;

    std::unique_ptr<foundation::PoolFactory> _cometsFactory;
    std::optional<foundation::RandomList<size_t>> _randomBackgrounds;
    std::optional<foundation::RandomList<size_t>> _randomIndexes;
    std::vector<engine::Handle<GalaxyBehaviour>> _usedGalaxies;
    glm::vec2 _bottomLeftPoint{0}, _topRightPoint{0};
    glm::vec2 _cellSize{1};
    // Cells across and up the screen. The last column and row get no star, so a grid of 10 by 8
    // has 9 * 7 = 63 stars out.
    glm::ivec2 _gridSize{0};
    engine::Handle<GalaxyBehaviour> _galaxyBehaviour;
    int _cometGeneration = 0;
};

}  // namespace games::learning_numbers
