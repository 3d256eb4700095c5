/*
 * Places ships on a counting field and feeds them in on a conveyor. RegisterSpaceship makes a ship
 * current and listens to its drag; on release it docks on a platform while fewer ships are placed
 * than there are platforms, and otherwise flies to a hovering space, after which it joins the
 * placed list. Two maps record which platforms and spaces are taken. Initialize has to run first,
 * since it creates the platforms. The conveyor half holds one ship, rolls it into view and lets go
 * of it when its drag starts.
 */
#include "games/spaceship_counting/game_field.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::spaceship_counting {

namespace {

// Squared distances sort like real ones without a square root, but limits compared with them must
// be squared too: 2.0 means about 1.41 units.
float SqrDistance(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d);
}

// A step nobody awaits: its failure is logged and the ship concerned stays where it is.
engine::Task<> Logged(engine::Task<> step) {
    try {
        co_await step;
    } catch (const engine::TaskCancelledError&) {
        // Cancellation has to be caught ahead of the catch-all, or it would be logged as an error
        // and the task would end as if completed.
        throw;
    } catch (...) {
        foundation::DevLog::LogException(foundation::LogTags::Game(), std::current_exception());
    }
}

}  // namespace

void PlaceHoldersContainer::Fields(engine::FieldTable<PlaceHoldersContainer>& t) {
    t.Add("placeHolders", &PlaceHoldersContainer::placeHolders).Required();
}

void GameField::Fields(engine::FieldTable<GameField>& t) {
    t.Add("platformTemplate", &GameField::_platformTemplate).Required();
    t.Add("flyOutPoints", &GameField::_flyOutPoints).Required();
    t.Add("placeHoldersContainers", &GameField::_placeHoldersContainers).Required();
    t.Add("freeSpacesPlaceholders", &GameField::_freeSpacesPlaceholders).Required();
    t.Add("shipsContainer", &GameField::_shipsContainer).Required();
}

// Takes the first layout with exactly platformsCount places: for 5, layouts of 3, 5 and 5 places
// give the second. The placed list and both maps are emptied before the search, so they are empty
// even when the call throws.
void GameField::Initialize(int platformsCount) {
    _spaceshipList.clear();
    _takenFreeSpace.clear();
    _takenPlatforms.clear();
    const PlaceHoldersContainer* container = nullptr;
    for (const auto& candidate : _placeHoldersContainers)
        if (static_cast<int>(candidate.placeHolders.size()) == platformsCount) {
            container = &candidate;
            break;
        }
    if (!container)
        throw std::out_of_range(fmt::format("There is no placeholders container with count {}", platformsCount));
    _platforms.clear();
    for (const auto& place : container->placeHolders) {
        auto& copy = engine::CloneSceneObject(_platformTemplate->Owner(), place.TryGet());
        // Drops any offset the copy brings from the template, so that it sits exactly on its
        // place.
        copy.GetTransform().SetLocalPosition(glm::vec3(0));
        copy.SetActive(true);
        _platforms.emplace_back(&copy.RequireComponent<SpaceshipPlatform>());
    }
}

// There is one current ship and one pair of listener ids. The previous ship must have been
// released or cleared first, or its ids are overwritten and can no longer be used to detach it.
void GameField::RegisterSpaceship(Spaceship& ship) {
    ship.Owner().SetParent(_shipsContainer.TryGet(), true);
    _currentSpaceship = &ship;
    _releaseListener = ship.OnDragReleased().Add(this, &GameField::OnSpaceshipDragReleased);
    // Zero means no drag listener, which Detach checks. With 5 platforms and 5 ships placed, the
    // sixth ship gets none, so the magnet never acts on a ship bound for a hovering space.
    _dragListener = 0;
    if (SpaceshipsCount() < static_cast<int>(_platforms.size()))
        _dragListener = ship.OnDrag().Add(this, &GameField::SpaceshipDragHandler);
}

// Without a current ship each point measures 0, so GetNearestPlatform then returns the first entry
// and FindPlatformToConnect accepts it as in range.
float GameField::DetermineSqrMagnitude(glm::vec3 point) const {
    auto* ship = _currentSpaceship.TryGet();
    return ship ? SqrDistance(ship->GetTransform().Position(), point) : 0;
}

// The result keeps the layout's order. A platform drops out when a ship sets off for it, not when
// the ship arrives.
std::vector<SpaceshipPlatform*> GameField::GetFreePlatforms() const {
    std::vector<SpaceshipPlatform*> free;
    for (const auto& platform : _platforms)
        if (platform && !_takenPlatforms.contains(platform.TryGet())) free.push_back(platform.TryGet());
    return free;
}

// The strict comparison keeps the earlier platform on a tie.
SpaceshipPlatform& GameField::GetNearestPlatform(const std::vector<SpaceshipPlatform*>& platforms) const {
    if (platforms.empty()) throw std::invalid_argument("There is no platform to find the nearest of");
    SpaceshipPlatform* nearest = platforms.front();
    for (auto* platform : platforms)
        if (DetermineSqrMagnitude(platform->GetTransform().Position()) <
            DetermineSqrMagnitude(nearest->GetTransform().Position()))
            nearest = platform;
    return *nearest;
}

SpaceshipPlatform* GameField::FindPlatformToConnect() const {
    auto free = GetFreePlatforms();
    if (free.empty()) return nullptr;
    auto& nearest = GetNearestPlatform(free);
    // The limit is inclusive: a ship 1 unit across and 1 unit up from the platform measures 1 + 1
    // = 2.0 and still connects.
    return DetermineSqrMagnitude(nearest.GetTransform().Position()) <= MagnetSqrDistanceToPlatform ? &nearest : nullptr;
}

// Gives the first free platform in layout order, not the nearest. The position is overwritten with
// zero even when the result is false.
bool GameField::TryGetFreePlatformPosition(glm::vec3& position) const {
    auto free = GetFreePlatforms();
    position = free.empty() ? glm::vec3(0) : free.front()->GetTransform().Position();
    return !free.empty();
}

// Catching and letting go use different limits so that the lights don't flicker at the edge. At
// 2.1 a remembered platform is kept, but a new one is not caught; above 2.2 it is dropped.
void GameField::SpaceshipDragHandler() {
    auto* ship = _currentSpaceship.TryGet();
    if (!ship || ship->IsMagnetised()) return;
    if (auto* remembered = _magnetisedPlatform.TryGet()) {
        if (DetermineSqrMagnitude(remembered->GetTransform().Position()) > DemagnetiseSqrDistanceToPlatform) {
            remembered->StopLights();
            _magnetisedPlatform = {};
        }
        // While a platform is remembered no other is considered, even a nearer one. After a drop,
        // the search resumes with the next drag event.
        return;
    }
    if (auto* platform = FindPlatformToConnect()) {
        platform->PlayLights();
        _magnetisedPlatform = platform;
        ship->SetPlatformToMagnet(*platform);
    }
}

// The ids belong to the current ship, so no other ship may be passed.
void GameField::Detach(Spaceship& ship) {
    ship.OnDragReleased().Remove(_releaseListener);
    if (_dragListener) ship.OnDrag().Remove(_dragListener);
    _releaseListener = _dragListener = 0;
}

void GameField::OnSpaceshipDragReleased() {
    foundation::FrameTaskExtensions::Run(Logged(ProcessSpaceshipDragReleaseAsync()));
}

// The current ship is emptied before the event is raised, so a listener may register the next ship
// at once without having it wiped afterwards. The placed count already includes this ship.
void GameField::AddCurrent() {
    auto ship = _currentSpaceship;
    _spaceshipList.push_back(ship);
    _currentSpaceship = {};
    _onSpaceshipPlaced.Raise(ship.TryGet());
}

engine::Task<> GameField::ProcessSpaceshipDragReleaseAsync() {
    auto* ship = _currentSpaceship.TryGet();
    if (!ship) co_return;
    // Detached before the first wait, so that a second release cannot start another placement of
    // the same ship.
    Detach(*ship);
    // The count doesn't include this ship yet: with 5 platforms, counts 0 to 4 dock and count 5
    // goes to a hovering space.
    if (SpaceshipsCount() < static_cast<int>(_platforms.size()))
        co_await ConnectToNearestPlatformAsync();
    else
        co_await ConnectToFreePlaceAsync();
    // Clear may have emptied the current ship during the wait; then nothing is listed or
    // announced.
    if (_currentSpaceship) AddCurrent();
}

// The tutorial has moved the ship onto a free platform itself; it docks as a released one does.
engine::Task<> GameField::ManualConnectShipToPlatformAsync() { return ProcessSpaceshipDragReleaseAsync(); }

// A platform caught by the magnet wins. Otherwise the nearest free one is used with no distance
// limit, so a ship released far from all of them still docks.
engine::Task<> GameField::ConnectToNearestPlatformAsync() {
    engine::Handle<SpaceshipPlatform> platform = _magnetisedPlatform;
    if (!platform) platform = &GetNearestPlatform(GetFreePlatforms());
    engine::Handle<Spaceship> ship = _currentSpaceship;
    // Taken at once, so that no other ship is sent to it meanwhile.
    _takenPlatforms[platform.TryGet()] = ship;
    co_await ship->ConnectToPlatformAsync(platform);
    // Left set, this platform would be offered to the next released ship although it is taken.
    _magnetisedPlatform = {};
    platform->SetConnectedState();
    _onShipConnectedToPlatform.Raise();
}

engine::Task<> GameField::ConnectToFreePlaceAsync() {
    engine::Handle<engine::SceneObject> space;
    for (const auto& candidate : _freeSpacesPlaceholders)
        if (!_takenFreeSpace.contains(candidate.TryGet())) {
            space = candidate;
            break;
        }
    if (!space) throw std::logic_error("Every free space of the spaceship field is taken");
    engine::Handle<Spaceship> ship = _currentSpaceship;
    // Claimed before the flight, so that another ship released meanwhile picks a different space.
    _takenFreeSpace[space.TryGet()] = ship;
    ship->SetInteractable(false);
    const glm::vec3 at = space->GetTransform().Position();
    co_await ship->MoveToPointAsync(at);
    co_await engine::Until([ship] { return !ship || !ship->Mover().IsMoving(); });
    ship->SetInteractable(true);
    // Not awaited, so the release can go on to list the ship while it circles. Taps are listened
    // for only from here on, after the arrival.
    ship->MoveAroundPointAsync(at).Forget();
    ship->OnFlyIdleClicked().Add(this, &GameField::OnFreeSpaceshipClicked);
}

void GameField::OnFreeSpaceshipClicked(Spaceship* ship) {
    if (ship)
        foundation::FrameTaskExtensions::Run(Logged(ProcessFreeSpaceshipClickAsync(engine::Handle<Spaceship>(ship))));
}

engine::Task<> GameField::ProcessFreeSpaceshipClickAsync(engine::Handle<Spaceship> ship) {
    // Removed first, so that a second tap cannot start a second departure.
    ship->OnFlyIdleClicked().Remove(this, &GameField::OnFreeSpaceshipClicked);
    for (auto it = _takenFreeSpace.begin(); it != _takenFreeSpace.end(); ++it)
        if (it->second == ship) {
            _takenFreeSpace.erase(it);
            break;
        }
    // Done before the event, so its listeners see the lowered count: 6 placed ships with 5
    // platforms read as 5.
    std::erase(_spaceshipList, ship);
    _onFreeShipTap.Raise(ship.TryGet());
    // A copy is sorted, which leaves the loaded order alone. Exits at squared distances 9, 4 and
    // 16 from the ship come out as 4, 9, 16, and the draw below picks from the near end.
    std::vector<engine::Handle<engine::SceneObject>> exits = _flyOutPoints;
    const glm::vec3 from = ship->GetTransform().Position();
    std::sort(exits.begin(), exits.end(), [from](const auto& a, const auto& b) {
        return SqrDistance(a->GetTransform().Position(), from) < SqrDistance(b->GetTransform().Position(), from);
    });
    if (exits.empty()) throw std::logic_error("The spaceship field has no way out for an extra ship");
    const size_t choice = exits.size() < 2 ? 0 : static_cast<size_t>(foundation::PelloRandom::Range(0, 2));
    co_await ship->FlyAwayAsync(exits[choice]->GetTransform().Position());
    co_await engine::Until([ship] { return !ship || !ship->Mover().IsMoving(); });
    co_await engine::Delay(FlyAwayPause);
    // The ship has left the placed list, so Clear no longer reaches it and this task has to
    // destroy it.
    if (ship) ship->Owner().Destroy();
}

// Destroys the platform copies and the placed ships. A ship still being placed is only detached
// and forgotten.
void GameField::Clear() {
    for (const auto& platform : _platforms)
        if (platform) platform->Owner().Destroy();
    _platforms.clear();
    for (const auto& ship : _spaceshipList)
        if (ship) ship->Owner().Destroy();
    _spaceshipList.clear();
    if (auto* ship = _currentSpaceship.TryGet()) Detach(*ship);
    _currentSpaceship = {};
    _magnetisedPlatform = {};
}

void GameField::OnDestroyed() {
    // A ship that outlives the field would otherwise call a destroyed component when tapped.
    for (const auto& ship : _spaceshipList)
        if (ship) ship->OnFlyIdleClicked().Remove(this, &GameField::OnFreeSpaceshipClicked);
    _spaceshipList.clear();
}

// --- the conveyor ---

void Conveyor::Fields(engine::FieldTable<Conveyor>& t) {
    t.Add("shipPlaceholder", &Conveyor::_shipPlaceholder).Required();
    t.Add("shipShowPosition", &Conveyor::_shipShowPosition).Required();
    t.Add("shipHiddenPosition", &Conveyor::_shipHiddenPosition).Required();
}

void Conveyor::PrepareSpaceshipForAnimation(Spaceship& ship) {
    ship.Owner().SetParent(_shipPlaceholder.TryGet(), false);
    ship.Owner().SetActive(true);
    ship.GetTransform().SetLocalPosition(glm::vec3(0));
}

// Moves the placeholder, which carries the ship as its child. The easing starts fast and slows
// down: after 0.6 of the 1.2 seconds, 1 - 0.5^3 = 87.5% of the way is done.
engine::Task<> Conveyor::ProcessAnimationAsync(glm::vec3 to) {
    auto roll = engine::DoMove(_shipPlaceholder->GetTransform(), to, RollSeconds);
    roll->SetEase(engine::Ease::OutCubic);
    roll->SetTarget(Owner());
    co_await *roll;
}

engine::Task<> Conveyor::ShowSpaceshipAsync(engine::Handle<Spaceship> ship) {
    _shipPlaceholder->GetTransform().SetPosition(_shipHiddenPosition->GetTransform().Position());
    co_await engine::NextFrame();
    PrepareSpaceshipForAnimation(*ship);
    co_await ProcessAnimationAsync(_shipShowPosition->GetTransform().Position());
    // Moves the ship off the placeholder; otherwise the placeholder's next jump to the hidden
    // position would take the waiting ship along.
    ship->Owner().SetParent(_shipShowPosition.TryGet(), false);
    ship->GetTransform().SetLocalPosition(glm::vec3(0));
}

engine::Task<> Conveyor::HideSpaceshipAsync(engine::Handle<Spaceship> ship) {
    // The placeholder goes to where the ship waits before taking it over, so the ship does not
    // jump.
    _shipPlaceholder->GetTransform().SetPosition(_shipShowPosition->GetTransform().Position());
    co_await engine::NextFrame();
    PrepareSpaceshipForAnimation(*ship);
    co_await ProcessAnimationAsync(_shipHiddenPosition->GetTransform().Position());
}

void ConveyorSystem::Fields(engine::FieldTable<ConveyorSystem>& t) {
    t.Add("conveyor", &ConveyorSystem::_conveyor).Required();
}

void ConveyorSystem::Initialize(std::shared_ptr<SpaceshipBuilder> builder,
                                engine::Handle<engine::SceneObject> shipsParent) {
    _spaceshipBuilder = std::move(builder);
    _shipsParent = std::move(shipsParent);
}

// Needs Initialize first. The ship is remembered before the roll, so IsFree is false from the
// start, while IsWorking is true only during the roll. The ship can be dragged only once it has
// arrived.
engine::Task<engine::Handle<Spaceship>> ConveyorSystem::CreateSpaceshipAsync() {
    engine::Handle<Spaceship> ship(&_spaceshipBuilder->Create(*_shipsParent));
    _spaceship = ship;
    ship->SetInteractable(false);
    _isWorking = true;
    co_await _conveyor->ShowSpaceshipAsync(ship);
    _isWorking = false;
    ship->SetInteractable(true);
    _dragListener = ship->OnDragStarted().Add(this, &ConveyorSystem::DragStartedHandler);
    co_return ship;
}

// The first drag hands the ship over: the conveyor forgets it, IsFree turns true, and a later
// Clear leaves that ship alone.
void ConveyorSystem::DragStartedHandler() {
    if (auto* ship = _spaceship.TryGet()) ship->OnDragStarted().Remove(_dragListener);
    _dragListener = 0;
    _spaceship = {};
}

// Only hides the ship. It stays remembered, so IsFree remains false until the ship is destroyed,
// for instance by Clear.
engine::Task<> ConveyorSystem::TakeSpaceshipOffAsync() {
    engine::Handle<Spaceship> ship = _spaceship;
    if (!ship) co_return;
    ship->SetInteractable(false);
    co_await _conveyor->HideSpaceshipAsync(ship);
}

void ConveyorSystem::Clear() {
    if (auto* ship = _spaceship.TryGet()) {
        ship->OnDragStarted().Remove(_dragListener);
        ship->Owner().Destroy();
    }
    _dragListener = 0;
    _spaceship = {};
}

void ConveyorSystem::OnDestroyed() {
    if (auto* ship = _spaceship.TryGet()) ship->OnDragStarted().Remove(_dragListener);
    _spaceship = {};
}

}  // namespace games::spaceship_counting
