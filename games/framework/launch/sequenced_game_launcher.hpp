#pragma once
// Plays a game's levels in order, remembers how far the child got (per game type and source), and
// at the end of the sequence plays on (reshuffled or not) or leaves the game.

#include "foundation/storage/player_prefs_property.hpp"
#include "games/framework/launch/base_game_launcher.hpp"

namespace games {

struct SequenceFlags {
    bool Endless = false;
    bool NeedShuffle = false;
    bool ContinueFromFirstLevel = false;
    bool SaveProgressAfterComplete = false;
    bool NeedShuffleLevelsOnStart = false;
};

class SequencedGameLauncher : public BaseGameLauncher {
public:
    SequencedGameLauncher(GameLauncherServices services, SequenceFlags flags);

    engine::Task<> LaunchGameAsync(std::shared_ptr<const ILauncherModel> launcherModel) override;
    void RelaunchRequested(int levelIndex);
    // The level after the current one, -1 after the last.
    virtual int GetNextSequenceLevelIndex() const;
    bool IsRelaunch() const noexcept { return _isRelaunch; }
    // The stored id of the last level ended, empty when none.
    std::string StoredLevelId() const { return _levelIdInProgress ? _levelIdInProgress->Value() : std::string(); }

    static std::string ProgressKey(GameType type, GameSource source);

protected:
    void InitializeLauncherModel(std::shared_ptr<const ILauncherModel> launcherModel) override;
    void OnLevelInterrupted(InterruptionReason reason) override;
    void LevelEnded() override;
    void StartNextLevel() override;

    virtual LevelRef InitializeLaunchLevelData(const std::shared_ptr<const ILauncherModel>& launcherModel);
    virtual void LevelsSequenceCompleted();
    virtual bool CheckAllLevelsPassed() const;
    virtual int GetHighestPlayedLevelIndex() const;

    const SequenceFlags& Flags() const noexcept { return _flags; }

private:
    SequenceFlags _flags;
    bool _isRelaunch = false;
    std::optional<foundation::PlayerPrefsString> _levelIdInProgress;
};

// Plays one level made of the current child's name, again and again.
class TraceChildNameGameLauncher final : public SequencedGameLauncher {
public:
    TraceChildNameGameLauncher(GameLauncherServices services, std::shared_ptr<IChildNameProvider> profiles);

protected:
    void InitializeLauncherModel(std::shared_ptr<const ILauncherModel> launcherModel) override;
    void StartLevel(int levelIndex) override;

private:
    std::shared_ptr<IChildNameProvider> _profiles;
    std::string _childName;
};

}  // namespace games
