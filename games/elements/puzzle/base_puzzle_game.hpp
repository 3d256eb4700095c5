#pragma once
// The base of the picture-puzzle games: the level pictures by level id, a particle player for drag,
// placement and win effects, a hint shown after some seconds without an action or after some mis-taps
// (each trigger re-arms itself), and two ways to end a level early, a change of difficulty and the
// next-level button.

#include "games/elements/effects/levels_assets_storage.hpp"
#include "games/elements/effects/particle_player.hpp"
#include "games/framework/game_base.hpp"
#include "games/framework/help_controller.hpp"

#include <memory>

namespace games::puzzle {

class BasePuzzleGame : public Game {
public:
    // Seconds without an action before the hint shows.
    static constexpr float HelpIdleSeconds = 6;

    static void Fields(engine::FieldTable<BasePuzzleGame>& t);

    // Without arguments, the hint is forced.
    void ShowHelp() { ShowHelp(true); }
    virtual void ShowHelp(bool forceCall) {}
    virtual void HideHelp() {}
    // Hides the hint and restarts the level at the new difficulty.
    void DifficultyChanged(DifficultyType difficulty);
    void NextButtonClicked();

    // The level pictures and data, by level id; what it downloaded is released with the game.
    effects::LevelsAssetsStorage LevelsAssetsStorage;
    engine::Handle<effects::ParticlePlayer> ParticlePlayer;
    int _missTapsAmount = 4;

protected:
    void InitializeGamePlay() override;
    void OnDestroyed() override;
    virtual void InitializeHelpController();
    // Once the last level's objects, destroyed in this frame, are freed at its end, lets its
    // pictures go: only the next level's picture is read and held.
    engine::Task<> ReleaseLevelPicturesAsync();

private:
    std::shared_ptr<TimeHelpInvoker> _timeInvoker;
    std::shared_ptr<MisTapHelpInvoker> _misTapInvoker;
};

}  // namespace games::puzzle
