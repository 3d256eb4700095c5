#pragma once
// The games' transition: the view covers the screen and shows the mascot with the game's line,
// sounds and music are lowered while it is up, and it stays up at least a minimum time even when
// loading is quicker.

#include "flows/transitions/audio_fader_service.hpp"
#include "flows/transitions/bridge_transition_host.hpp"

#include <optional>

namespace flows::transitions {

class IGameTransitionScreenView : public virtual ITransitionView {
public:
    // The game's line, or none to hide the description.
    virtual void Initialize(std::optional<GameSetting> gameSetting) = 0;
};

class GameTransitionScreenController final : public TransitionController {
public:
    using ConstructBase = TransitionController;
    // Throws std::invalid_argument "audioFaderService", std::out_of_range "minimumAnimationTime".
    void Construct(engine::Ref<IGameTransitionScreenView> view, engine::Ref<IAudioFaderService> audioFaderService,
                   float minimumAnimationTime);
    engine::Task<> ShowAsync() override;
    engine::Task<> WaitAsync() override;
    engine::Task<> HideAsync() override;

    // The setting's line for the transition's game, when the view data has games.
    std::optional<GameSetting> FindGameSetting() const;

private:
    engine::Ref<IGameTransitionScreenView> _view;
    engine::Ref<IAudioFaderService> _audioFaderService;
    float _minimalAnimationTime = 2;
    double _startLoadingTime = 0;
};

class GameTransitionScreenControllerInstaller final : public BridgeInstaller {
public:
    std::optional<ComponentInterfaceReference<IGameTransitionScreenView>> _gameTransitionView;
    // Seconds.
    float _minimumAnimationTime = 2;

protected:
    void InstallBindings() override;
};

}  // namespace flows::transitions
