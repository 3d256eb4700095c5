#pragma once
// The game scene's installer: binds, in this order, the scene's audio controller (the component
// found in the scene), the gameplay input (unless something was bound to it before) and the game
// language provider, each a single instance. The game-scene template places it on the scene's
// context; the game's services and the scenario actions resolve from that container.

#include "core/audio/audio_controller.hpp"
#include "engine/container/installer.hpp"
#include "engine/scene/component.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/framework/scene/game_services.hpp"

#include <memory>

namespace games {

// The game's audio through the scene's audio controller: keys are names of the common sounds
// ("Tap_8") or "Enumeration.Value" of any registered audio enumeration.
class ControllerGameAudio final : public IGameAudio {
public:
    explicit ControllerGameAudio(engine::Handle<core::audio::AudioController> controller)
        : _controller(std::move(controller)) {}
    std::shared_ptr<IAudioStream> PlayMusic(const std::string& key, float volume) override;
    void PlayEffect(const std::string& key) override;
    // Throws std::invalid_argument for a key no audio enumeration has.
    static engine::EnumKey ParseKey(const std::string& key);

private:
    engine::Handle<core::audio::AudioController> _controller;
};

class GameInstaller final : public engine::Component, public engine::Installer {
public:
    // The input the template made for the scene; unset: a new one.
    void SetGamePlayInput(std::shared_ptr<GamePlayInput> input) { _input = std::move(input); }
    void InstallBindings(engine::Container& container) override;

    // The services a game is constructed with, from a container this installer filled: audio,
    // input and language provider, over `base` for what the app brings.
    static GameServices ServicesFrom(engine::Container& container, GameServices base);

private:
    std::shared_ptr<GamePlayInput> _input;
};

}  // namespace games
