/*
 * Reads the media stream's level as a fraction through a chain: the controller asks a scene
 * plugin, the plugin asks its platform reader, and the reader divides two static counters. The
 * plugin is found or created on first use.
 */
#include "integrations/store_review/system_volume.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"

#include <atomic>

namespace integrations {

namespace {

struct MediaStream {
    std::atomic<int> level{15};
    std::atomic<int> maximum{15};
};

MediaStream& Stream() {
    static MediaStream stream;
    return stream;
}

}  // namespace

float SystemVolumeForAndroid::GetSystemVolume() {
    int maximum = Stream().maximum.load();
    if (maximum <= 0) return 0;
    return static_cast<float>(Stream().level.load()) / static_cast<float>(maximum);
}

void SystemVolumeForAndroid::SetMediaStream(int level, int maximum) {
    Stream().level = level;
    Stream().maximum = maximum;
}

void SystemVolumeForAndroid::Reset() { SetMediaStream(15, 15); }

SystemVolumePlugin& SystemVolumePlugin::Instance() {
    auto& scenes = engine::SceneManager::Current();
    // Looking before creating keeps it to a single plugin, also when a scene brings its own.
    for (const auto& scene : scenes.Scenes())
        if (auto* found = scene->FindObjectOfType<SystemVolumePlugin>(true)) return *found;
    if (auto* found = scenes.PersistentScene().FindObjectOfType<SystemVolumePlugin>(true)) return *found;
    auto& object = scenes.ActiveScene().CreateObject(std::string(ObjectName));
    scenes.DontDestroyOnLoad(object);
    auto& plugin = object.AddComponent<SystemVolumePlugin>();
    plugin._platform = std::make_unique<SystemVolumeForAndroid>();
    return plugin;
}

float SystemVolumePlugin::GetSystemVolume() {
    // A plugin that came with a scene was not set up by Instance and has no reader yet.
    if (!_platform) _platform = std::make_unique<SystemVolumeForAndroid>();
    return _platform->GetSystemVolume();
}

float SystemVolumeController::Volume() const {
    // The handle reads as empty once the plugin is destroyed, and the next call then finds or
    // makes another.
    if (!_plugin) _plugin = engine::Handle<SystemVolumePlugin>(&SystemVolumePlugin::Instance());
    float volume = _plugin->GetSystemVolume();
    // 1 of 20 is 0.05 and reads as 0, while 1 of 15 is about 0.067 and passes unchanged.
    return volume <= SilenceThreshold ? 0.0f : volume;
}

}  // namespace integrations
