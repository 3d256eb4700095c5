/*
 * Mutes the active audio controllers of all loaded scenes on Initialize and unmutes them on
 * Dispose, sparing the template's own. `_muted` is the sole record of what was silenced, and it
 * holds handles, so Dispose can tell which controllers are still alive.
 */
#include "flows/transitions/audio_mute_handler.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/sound/audio_source.hpp"

#include <algorithm>

namespace flows::transitions {
namespace {

void SetMute(core::audio::AudioController& controller, bool mute) {
    for (const auto& [group, streams] : controller.AudioGroupsFactories()) {
        // A group may have no streams yet.
        if (!streams) continue;
        for (const auto& source : streams->Pool().AllObjects())
            if (auto* live = source.TryGet()) live->SetMute(mute);
    }
}

// Whether `object` sits at or below `ancestor`.
bool IsBelow(const engine::SceneObject& object, const engine::SceneObject& ancestor) {
    for (const engine::SceneObject* at = &object; at != nullptr; at = at->Parent())
        if (at == &ancestor) return true;
    return false;
}

}  // namespace

void AudioMuteHandler::Construct(engine::Handle<core::audio::AudioController> ownController) {
    _ownController = std::move(ownController);
}

void AudioMuteHandler::Initialize() {
    _muted.clear();
    auto* own = _ownController.TryGet();
    auto& scenes = engine::SceneManager::Current();
    std::vector<core::audio::AudioController*> found;
    // Inactive objects are searched as well and sorted out in the next loop.
    for (const auto& scene : scenes.LoadedScenes())
        for (auto* controller : scene->FindObjectsOfType<core::audio::AudioController>(true))
            if (std::ranges::find(found, controller) == found.end()) found.push_back(controller);
    for (auto* controller : found) {
        if (controller == nullptr || controller == own) continue;
        // Controllers below the template's own are part of it and stay audible.
        if (own != nullptr && IsBelow(controller->Owner(), own->Owner())) continue;
        // A controller that is off is not listed either, so Dispose leaves its sources as they
        // are.
        if (!controller->Enabled() || !controller->Owner().ActiveInHierarchy()) continue;
        _muted.emplace_back(controller);
        SetMute(*controller, true);
    }
}

void AudioMuteHandler::Dispose() {
    for (auto& controller : _muted)
        if (auto* live = controller.TryGet()) SetMute(*live, false);
    _muted.clear();
}

void AudioMuteHandlerInstaller::Validate(engine::SceneObject& root) {
    BridgeInstaller::Validate(root);
    // A controller that was set and is alive is kept.
    if (!_mainAudioController.IsAlive())
        if (auto* found = root.GetComponentInChildren<core::audio::AudioController>(true)) _mainAudioController = found;
}

void AudioMuteHandlerInstaller::InstallBindings() {
    // Created together with the container: nothing here asks for the handler, so a lazy binding
    // could leave the scenes unmuted.
    RootContainer().Bind<AudioMuteHandler>().AsSingle().NonLazy().WithArguments(_mainAudioController);
}

}  // namespace flows::transitions
