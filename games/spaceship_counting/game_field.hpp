#pragma once
// The spaceship counting field: the level's launch platforms laid out for its count, the magnet
// that pulls a dragged ship onto a platform it comes near, the placement of a released ship on the
// nearest free platform (or, when every platform is taken, at a free hovering space), the tap that
// sends a hovering extra ship away; and the conveyor that rolls each new ship in and out of view.

#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "games/spaceship_counting/spaceship.hpp"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace games::spaceship_counting {

// The platform places of one layout; it serves the level whose count is its number of places.
struct PlaceHoldersContainer {
    std::vector<engine::Handle<engine::SceneObject>> placeHolders;
    static void Fields(engine::FieldTable<PlaceHoldersContainer>& t);
};

class GameField final : public engine::Component {
public:
    static constexpr float MagnetSqrDistanceToPlatform = 2.0f;
    static constexpr float DemagnetiseSqrDistanceToPlatform = 2.2f;
    static constexpr float FlyAwayPause = 1;

    static void Fields(engine::FieldTable<GameField>& t);

    // Throws std::out_of_range "There is no placeholders container with count N".
    void Initialize(int platformsCount);
    void RegisterSpaceship(Spaceship& ship);
    engine::Task<> ManualConnectShipToPlatformAsync();
    std::vector<SpaceshipPlatform*> GetFreePlatforms() const;
    // Throws std::invalid_argument for no platforms.
    SpaceshipPlatform& GetNearestPlatform(const std::vector<SpaceshipPlatform*>& platforms) const;
    SpaceshipPlatform* FindPlatformToConnect() const;
    float DetermineSqrMagnitude(glm::vec3 point) const;
    bool TryGetFreePlatformPosition(glm::vec3& position) const;
    void Clear();

    const std::vector<engine::Handle<Spaceship>>& SpaceshipList() const noexcept { return _spaceshipList; }
    int SpaceshipsCount() const noexcept { return static_cast<int>(_spaceshipList.size()); }
    Spaceship* CurrentSpaceship() const { return _currentSpaceship.TryGet(); }
    const std::vector<engine::Handle<SpaceshipPlatform>>& Platforms() const noexcept { return _platforms; }

    engine::Event<>& OnShipConnectedToPlatform() noexcept { return _onShipConnectedToPlatform; }
    engine::Event<Spaceship*>& OnSpaceshipPlaced() noexcept { return _onSpaceshipPlaced; }
    engine::Event<Spaceship*>& OnFreeShipTap() noexcept { return _onFreeShipTap; }

protected:
    void OnDestroyed() override;

private:
    void SpaceshipDragHandler();
    void OnSpaceshipDragReleased();
    void OnFreeSpaceshipClicked(Spaceship* ship);
    engine::Task<> ProcessSpaceshipDragReleaseAsync();
    engine::Task<> ProcessFreeSpaceshipClickAsync(engine::Handle<Spaceship> ship);
    engine::Task<> ConnectToNearestPlatformAsync();
    engine::Task<> ConnectToFreePlaceAsync();
    void Detach(Spaceship& ship);
    void AddCurrent();

    engine::Handle<SpaceshipPlatform> _platformTemplate;
    std::vector<engine::Handle<engine::SceneObject>> _flyOutPoints;
    std::vector<PlaceHoldersContainer> _placeHoldersContainers;
    std::vector<engine::Handle<engine::SceneObject>> _freeSpacesPlaceholders;
    engine::Handle<engine::SceneObject> _shipsContainer;

    std::vector<engine::Handle<SpaceshipPlatform>> _platforms;
    std::vector<engine::Handle<Spaceship>> _spaceshipList;
    std::map<SpaceshipPlatform*, engine::Handle<Spaceship>> _takenPlatforms;
    std::map<engine::SceneObject*, engine::Handle<Spaceship>> _takenFreeSpace;
    engine::Handle<SpaceshipPlatform> _magnetisedPlatform;
    engine::Handle<Spaceship> _currentSpaceship;
    engine::ListenerId _dragListener = 0;
    engine::ListenerId _releaseListener = 0;
    engine::Event<> _onShipConnectedToPlatform;
    engine::Event<Spaceship*> _onSpaceshipPlaced;
    engine::Event<Spaceship*> _onFreeShipTap;
};

// Rolls a ship along the belt from out of sight to where it waits, and back.
class Conveyor final : public engine::Component {
public:
    static constexpr float RollSeconds = 1.2f;

    static void Fields(engine::FieldTable<Conveyor>& t);

    engine::Task<> ShowSpaceshipAsync(engine::Handle<Spaceship> ship);
    engine::Task<> HideSpaceshipAsync(engine::Handle<Spaceship> ship);
    glm::vec3 ShipShowPosition() const { return _shipShowPosition->GetTransform().Position(); }

private:
    engine::Task<> ProcessAnimationAsync(glm::vec3 to);
    void PrepareSpaceshipForAnimation(Spaceship& ship);

    engine::Handle<engine::SceneObject> _shipPlaceholder;
    engine::Handle<engine::SceneObject> _shipShowPosition;
    engine::Handle<engine::SceneObject> _shipHiddenPosition;
};

class ConveyorSystem final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ConveyorSystem>& t);

    void Initialize(std::shared_ptr<SpaceshipBuilder> builder, engine::Handle<engine::SceneObject> shipsParent);
    engine::Task<engine::Handle<Spaceship>> CreateSpaceshipAsync();
    engine::Task<> TakeSpaceshipOffAsync();
    bool IsFree() const { return !_spaceship.IsAlive(); }
    bool IsWorking() const noexcept { return _isWorking; }
    glm::vec3 StartPosition() const { return _conveyor->ShipShowPosition(); }
    Spaceship* WaitingShip() const { return _spaceship.TryGet(); }
    void Clear();

protected:
    void OnDestroyed() override;

private:
    void DragStartedHandler();

    engine::Handle<Conveyor> _conveyor;
    std::shared_ptr<SpaceshipBuilder> _spaceshipBuilder;
    engine::Handle<engine::SceneObject> _shipsParent;
    engine::Handle<Spaceship> _spaceship;
    engine::ListenerId _dragListener = 0;
    bool _isWorking = false;
};

}  // namespace games::spaceship_counting
