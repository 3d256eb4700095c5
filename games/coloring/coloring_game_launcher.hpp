#pragma once
// Launches the colouring game: the base launch's steps, but no level is started, neither at the
// launch nor when a page ends. The child opens pages inside the game, and a finished page only
// records itself. A failure while the game loads or starts is logged; the launch still completes.

#include "games/framework/launch/base_game_launcher.hpp"

namespace games::coloring {

class ColoringGameLauncher final : public BaseGameLauncher {
public:
    explicit ColoringGameLauncher(GameLauncherServices services) : BaseGameLauncher(std::move(services)) {}

    engine::Task<> LaunchGameAsync(std::shared_ptr<const ILauncherModel> launcherModel) override;

protected:
    void LevelEnded() override {}

private:
    engine::Task<> LaunchSteps(std::shared_ptr<const ILauncherModel> launcherModel);
};

}  // namespace games::coloring
