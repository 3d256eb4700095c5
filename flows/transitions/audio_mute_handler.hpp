#pragma once
// Silences every other audio controller of the loaded scenes for as long as a transition template
// exists, so that only the template's own audio is heard. Sources made by a muted controller after
// the muting are not muted; a muted controller destroyed before the restore is skipped.

#include "core/audio/audio_controller.hpp"
#include "engine/container/lifecycle.hpp"
#include "flows/bridge/bridge_installer.hpp"

#include <vector>

namespace flows::transitions {

class AudioMuteHandler final : public virtual engine::Object,
                               public engine::IInitializable,
                               public engine::IDisposable {
public:
    // `ownController` may be unset: then every active controller is muted.
    void Construct(engine::Handle<core::audio::AudioController> ownController);
    // Mutes the others.
    void Initialize() override;
    // Restores those it muted.
    void Dispose() override;
    const std::vector<engine::Handle<core::audio::AudioController>>& Muted() const noexcept { return _muted; }

private:
    engine::Handle<core::audio::AudioController> _ownController;
    std::vector<engine::Handle<core::audio::AudioController>> _muted;
};

class AudioMuteHandlerInstaller final : public BridgeInstaller {
public:
    engine::Handle<core::audio::AudioController> _mainAudioController;

    // Without a controller set, takes the first one on the root or below it.
    void Validate(engine::SceneObject& root) override;

protected:
    void InstallBindings() override;
};

}  // namespace flows::transitions
