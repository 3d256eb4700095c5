#include "games/flying_letters/flight_locations.hpp"

#include "core/scene_tools/scene_content.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::flying_letters {

void LocationSettings::Fields(engine::FieldTable<LocationSettings>& t) {
    t.Add("locationType", &LocationSettings::Type).Required();
    t.Add("scene", &LocationSettings::Scene).Required();
    t.Add("obstacles", &LocationSettings::Obstacles).Required();
    t.Add("flyButtonSprite", &LocationSettings::FlyButtonSprite).Required();
}

namespace {

engine::ContentPack* LocationsPack() {
    return core::scene_tools::SceneContent::IsInstalled() ? &core::scene_tools::SceneContent::Pack() : nullptr;
}

// Lets a location's pictures go once its objects, destroyed in this frame, are freed at its end.
engine::Task<> ReleaseLocationPicturesLater(engine::Ref<engine::ContentPack> pack, std::string key) {
    co_await engine::NextFrame();
    pack->ReleaseScenePictures(key);
}

// The next location's pictures read and made, once the last one's objects are gone.
engine::Task<> ReadyPicturesAsync(engine::Ref<engine::ContentPack> pack, std::string next, std::string last) {
    // The location's objects are freed at the end of the frame that destroyed them.
    co_await engine::NextFrame();
    // Its own pictures go before any of the next one's is decoded; those both show stay.
    if (pack->HasScene(next))
        pack->PrefetchScene(next, last);
    else if (!last.empty())
        pack->ReleaseScenePictures(last);
    // Made in frames of their own, so that the flight's first frame neither waits for them nor
    // sends them to the GPU.
    if (pack->HasScene(next)) co_await pack->MakeScenePicturesAsync(next);
}

}  // namespace

void FlightLocations::Setup(const std::vector<LocationSettings>& settings, engine::SceneObject& root,
                            float cameraTopPos) {
    _settings = &settings;
    _root = &root;
    _cameraTopPos = cameraTopPos;
}

const LocationSettings& FlightLocations::SettingsOf(LocationType locationType) const {
    auto found = std::ranges::find(*_settings, locationType, &LocationSettings::Type);
    if (found == _settings->end())
        throw std::invalid_argument("The flying letters game has no location " + engine::EnumName(locationType));
    return *found;
}

Location& FlightLocations::Use(const LocationSettings& settings, glm::vec3 camera) {
    if (_loaded != settings.Type || !_current) return Load(settings, camera);
    return *_current;
}

Location& FlightLocations::Load(const LocationSettings& settings, glm::vec3 camera) {
    const std::string last = _loadedScene;
    Drop();
    // A location flown without being readied: the last one's pictures go after it.
    if (auto* pack = LocationsPack(); pack && !last.empty() && last != settings.Scene)
        foundation::FrameTaskExtensions::Run(
            ReleaseLocationPicturesLater(engine::Ref<engine::ContentPack>(pack), last));
    auto& scene = _root->GetScene();
    auto& holder = scene.CreateObject(engine::EnumName(settings.Type));
    holder.SetParent(_root.TryGet(), false);
    auto roots = core::scene_tools::SceneContent::Load(scene, settings.Scene, &holder);
    auto* location = roots.size() == 1 ? roots.front()->GetComponent<Location>() : nullptr;
    if (!location) {
        holder.DestroyImmediate();
        throw std::runtime_error("The scene " + settings.Scene + " is not one flying letters location");
    }
    location->Owner().SetActive(true);
    location->Initialize(camera.x, camera.y, _cameraTopPos, nullptr);
    _holder = &holder;
    _current = location;
    _loaded = settings.Type;
    _loadedScene = settings.Scene;
    return *location;
}

void FlightLocations::Drop() {
    if (auto* holder = _holder.TryGet()) holder->DestroyImmediate();
    _holder = {};
    _current = {};
    _loaded = LocationType::None;
    _loadedScene.clear();
}

void FlightLocations::Prefetch(LocationType locationType) const {
    const std::string& key = SettingsOf(locationType).Scene;
    if (auto* pack = LocationsPack(); pack && pack->HasScene(key)) pack->PrefetchScene(key);
}

engine::Task<> FlightLocations::ReadyAsync(LocationType locationType) {
    std::string next = SettingsOf(locationType).Scene;
    if (_loaded == locationType && _current) return engine::Task<>::Completed();
    std::string last = _loadedScene;
    Drop();
    auto* pack = LocationsPack();
    if (!pack) return engine::Task<>::Completed();
    return ReadyPicturesAsync(engine::Ref<engine::ContentPack>(pack), std::move(next), std::move(last));
}

}  // namespace games::flying_letters
