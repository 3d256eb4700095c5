#pragma once
// The base of the picture-puzzle games: the level pictures by level id, a particle player for drag,
// placement and win effects, a help hint (HelpHint) that the game's own rules show after some
// seconds without a touch or after some mis-taps (each again and again), and two ways to end a
// level early, a change of difficulty and the next-level button.

#include "games/elements/effects/levels_assets_storage.hpp"
#include "games/elements/effects/particle_player.hpp"
#include "games/framework/game/game_base.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace games::puzzle {

class BasePuzzleGame : public Game {
public:
    // Seconds without an action before the hint shows.
    static constexpr float HelpIdleSeconds = 6;
    // The help, shown by the rules of InitializeHelpRules rather than by the hint settings.
    static constexpr HintId HelpHint{"puzzle_help"};

    static void Fields(engine::FieldTable<BasePuzzleGame>& t);

    // Without arguments, the hint is forced.
    void ShowHelp() { ShowHelp(true); }
    virtual void ShowHelp(bool forceCall) {}
    virtual void HideHelp() {}
    // Hides the hint and restarts the level at the new difficulty.
    void DifficultyChanged(DifficultyType difficulty);
    void NextButtonClicked();
    // True while the pieces take touches.
    bool IsBoardInteractive() const;

    // The level pictures and data, by level id; what it downloaded is released with the game.
    effects::LevelsAssetsStorage LevelsAssetsStorage;
    engine::Handle<effects::ParticlePlayer> ParticlePlayer;
    int _missTapsAmount = 4;

protected:
    void InitializeGamePlay() override;
    // Registers HelpHint and its rules; a game calls it first and registers its own hints after.
    void InitializeHelpers() override;
    // The rules that show HelpHint. The base form: after HelpIdleSeconds without a touch and after
    // `_missTapsAmount` mis-taps, each again every time.
    virtual void InitializeHelpRules();
    // What HelpHint runs while it shows. The base form shows the help (ShowHelp, forced) and ends.
    virtual engine::Task<> ShowHelpHintAsync();
    // What takes HelpHint away once it ends or is hidden. The base form does nothing: the help
    // ends by itself, and a game hides it (HideHelp) where its rules say.
    virtual engine::Task<> HideHelpHintAsync(bool force);
    void OnDestroyed() override;
    // The scene's touches on the game, off while a level's finish plays. The menu button stays
    // live, so that the child can always leave.
    void SetUiInput(bool enabled);
    // Once the last level's objects, destroyed in this frame, are freed at its end, lets its
    // pictures go: only the next level's picture is read and held.
    engine::Task<> ReleaseLevelPicturesAsync();
    // The level's prologue (nothing for the session's first): once the screen is covered, the last level goes
    // (PrepareNextLevelAsync, which lets its pictures go), then the new picture is decoded off the
    // main thread while the cover stays, and sent to the GPU in a frame of its own, so that the
    // frame that cuts it into pieces neither decodes nor uploads it.
    engine::Task<> ShowLevelTransitionAsync(std::string levelId);
    // What else a game readies under the transition's cover once the level's picture is there
    // (the jigsaw cuts it), so that the frames it takes are not shown. The base form does nothing.
    virtual engine::Task<> PrepareLevelUnderCoverAsync(std::string levelId);
    // The level's picture, read now unless it was before. Throws std::logic_error, naming `game`,
    // when the level has none.
    engine::Ref<engine::Texture> ReadLevelPicture(const std::string& levelId, std::string_view game);

private:
    engine::Task<> PrepareLevelPictureAsync(std::string levelId);
};

}  // namespace games::puzzle
