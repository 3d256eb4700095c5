#pragma once
// Which launcher kind starts a game, and with which sequence settings.

#include "engine/core/object.hpp"
#include "games/framework/data/game_data.hpp"

#include <string>
#include <vector>

namespace games {

PELLO_ENUM(LauncherKind, int32_t, Sequenced = 0, TraceChildName = 1, Coloring = 2)

// One game's launch settings, matched by game type or by game id.
struct AdditionalGameTypeData {
    bool MatchByGameType = false;
    GameType Type = GameType::None;
    std::string GameId;
    bool NeedShuffleLevels = false;
    bool NeedShuffleLevelsOnStart = false;
    bool SaveProgressAfterCompletion = false;
    std::vector<Language> SupportedLanguages;

    // The type's name when matching by type, else the game id.
    std::string Id() const { return MatchByGameType ? engine::EnumName(Type) : GameId; }
};

struct LauncherData {
    LauncherKind GameLauncher = LauncherKind::Sequenced;
    std::vector<AdditionalGameTypeData> AdditionalGameTypeDatas;
};

struct GameLauncherData {
    LauncherKind LauncherType;
    AdditionalGameTypeData AdditionalGameTypeData;
};

// A data asset, read under its key by the launcher factory.
class GamesLauncherData final : public engine::Object {
public:
    explicit GamesLauncherData(std::vector<LauncherData> launcherDatas) : _launcherDatas(std::move(launcherDatas)) {}

    // The first launcher listing the game's id or its type's name; throws when none does.
    GameLauncherData GetGameLauncherData(const IGameData& gameData) const;

private:
    std::vector<LauncherData> _launcherDatas;
};

}  // namespace games
