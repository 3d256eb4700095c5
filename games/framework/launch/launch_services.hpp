#pragma once
// What launchers record as a game runs: played games and levels, condition counters, progress,
// and the split-test report of the hint settings.

#include "games/framework/data/game_enums.hpp"

#include <string>

namespace games {

class IGamesCounters {
public:
    virtual ~IGamesCounters() = default;
    virtual void AddPlayedGame() = 0;
    virtual void AddStartedLevel() = 0;
    virtual void AddCompletedLevel() = 0;
};

class IConditionsCounter {
public:
    virtual ~IConditionsCounter() = default;
    virtual void Increase(const std::string& key) = 0;
};

// The progress a game reports, by game id, kind and the name of the game source.
enum class GameProgressType { GamePlayedWithLevelComplete, LevelEnded, GameAttended };

class IGameProgress {
public:
    virtual ~IGameProgress() = default;
    virtual void RegisterProgress(const std::string& gameId, GameProgressType type, const std::string& source) = 0;
    // Marks the key's last change as now.
    virtual void SetTimestampNow(const std::string& gameId, GameProgressType type, const std::string& source) = 0;
};

class ISplitTestsAnalytics {
public:
    virtual ~ISplitTestsAnalytics() = default;
    virtual void SendSplitTestEvent(const std::string& settingsKey) = 0;
};

// The current child's name, for the game that traces it.
class IChildNameProvider {
public:
    virtual ~IChildNameProvider() = default;
    virtual std::string ChildName() const = 0;
    // Whether the name holds a letter the game can trace; a name game is offered only then. The
    // name-tracing game answers it.
    virtual bool IsNameTraceable() const = 0;
};

}  // namespace games
