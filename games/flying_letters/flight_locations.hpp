#pragma once
// The locations a flight flies through: each as authored (its scene, obstacles and fly-up button), and
// the one loaded. A location's scene is loaded under a holder of its own below the flight's root when
// a level is flown there; one location is held at a time, and its pictures go with it.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/task.hpp"
#include "games/flying_letters/flight_pieces.hpp"
#include "games/flying_letters/interactables.hpp"

#include <string>
#include <vector>

namespace games::flying_letters {

struct LocationSettings {
    LocationType Type = LocationType::None;
    // The scene of the location, loaded when a level is flown there; one location is held at a time.
    std::string Scene;
    std::vector<engine::Handle<SpineObstacle>> Obstacles;
    engine::AssetRef<engine::Sprite> FlyButtonSprite;
    static void Fields(engine::FieldTable<LocationSettings>& t);
};

class FlightLocations final {
public:
    // Once, when the flight sets up: the authored locations, the root the holders go under, and the
    // top of the camera's view.
    void Setup(const std::vector<LocationSettings>& settings, engine::SceneObject& root, float cameraTopPos);

    const LocationSettings& SettingsOf(LocationType locationType) const;
    // The location of the type: the one held, or its scene loaded in place of it, placed for the
    // camera at `camera`.
    Location& Use(const LocationSettings& settings, glm::vec3 camera);
    // Between levels, under the cover: when the next level flies elsewhere, the location flown last
    // goes with its own pictures, and the next one's are read and made, so that the next flight
    // starts without reading them and two locations' pictures are never held together.
    engine::Task<> ReadyAsync(LocationType locationType);
    // Reads the location's scene ahead and has its pictures decoded, for the first flight.
    void Prefetch(LocationType locationType) const;

    Location* Current() const { return _current.TryGet(); }

private:
    // Loads the location's scene under the flight's root, the last one gone first.
    Location& Load(const LocationSettings& settings, glm::vec3 camera);
    // The location loaded goes; its pictures stay with the pack until let go.
    void Drop();

    const std::vector<LocationSettings>* _settings = nullptr;
    engine::Handle<engine::SceneObject> _root;
    float _cameraTopPos = 0;
    // The location loaded, under a holder of its own, and its type and scene.
    engine::Handle<engine::SceneObject> _holder;
    engine::Handle<Location> _current;
    LocationType _loaded = LocationType::None;
    std::string _loadedScene;
};

}  // namespace games::flying_letters
