#pragma once
// Long plays of the real app that look for what short tests miss: errors and hangs under random
// touches, pauses, resizes and a coming and going network; objects, tasks or memory that pile up
// over rounds of the menu and a game; and a data folder that a kill or a damaged file leaves
// behind. Each throws SoakFailure saying what went wrong; `pello-soak` runs them long, the tests
// briefly.

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace driver {
class Session;
}

namespace soak {

class SoakFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SoakSettings {
    // An empty folder, or one an earlier run left.
    std::filesystem::path dataFolder;
    uint64_t seed = 1;
    // The baked content pack; empty: the `content` folder beside the program.
    std::filesystem::path contentFolder;
    // A run whose process grows past this much resident memory stops at once with an error, rather
    // than starving the machine it shares with other work.
    double residentCeilingMiB = 4096;
    // The games played, by the names of their GameType; empty: every built game.
    std::vector<std::string> games;
    // Whether the monkey also plays in the parents' area, in the printables (opened from game
    // selection past the gate) and with development mode on (unlocked on the parents' settings,
    // its console opened over the menu). The last two need the app online: the run then starts a
    // local backend on loopback, which serves the worksheets this build bakes and takes a
    // development password of the run's own.
    bool parentsArea = true;
    bool printables = true;
    bool developmentMode = true;
};

// Back to game selection from wherever random touches took the menu (a gate, a popup, a screen of
// the parents' area), as a parent finds their way out: by the close and back buttons shown,
// nearest the top first, and by confirming the question a way out asks before it leaves. Throws
// SoakFailure when thirty tries do not get there.
void BackToGameSelection(driver::Session& session);

// Random touches in the menu, in the parents' area (opened past its gate, left by its close
// buttons), in the printables, with development mode on and in each game played, `minutes` of app
// time in all, between pauses, window sizes and the network going and coming back; no error may be
// logged. Afterwards development mode is off again and every game is still won by its player.
void MonkeyPlay(const SoakSettings& settings, double minutes, std::ostream& log);

struct RoundsReport {
    int rounds = 0;
    // After the first visit of every game, against the same moment in the menu.
    int64_t objectsGained = 0;
    int64_t tasksGained = 0;
    // The heap the app holds, and the whole process's resident memory, which also holds what the
    // GL driver keeps (software GL compiles and keeps its shaders as new states come up).
    double heapMiBGained = 0;
    double residentMiBGained = 0;
    // False under the address sanitizer, whose quarantine keeps freed memory resident for a while:
    // there only the heap tells a leak.
    bool residentCounts = true;
};
// Opens each game played from the menu in turn and leaves it: `rounds` rounds, each through the
// menu and every game.
RoundsReport MenuRounds(const SoakSettings& settings, int rounds, std::ostream& log);

// The levels each game had reported won ("level_ended" with "completed") before a kill.
using WonLevels = std::map<std::string, int>;

// One run of the app in this process as a child of KilledRuns: through the menu into games, one
// after another (every other one a game that leaves a creation behind), printing "won GAME" for
// each level the app reports won and "creation-saved GAME/WHAT PARTS DIGEST FILES STAMP" for each
// creation saved ("creation-gone GAME/WHAT" for one cleared), once written, until it is killed.
// First it prints "kept GAME COUNT" for the levels ended that the app has stored of each game and
// "creation-kept GAME/WHAT PARTS DIGEST FILES STAMP" for each creation the data folder keeps.
[[noreturn]] void PlayUntilKilled(const SoakSettings& settings);
struct KillsReport {
    int kills = 0;
    // Kills during a start, before the menu stood, and kills in the menu or a game once it had.
    int duringStartUp = 0;
    int inPlay = 0;
    // Levels reported won over every start, each of which the next start kept.
    int levelsWon = 0;
    // Creations (a ghost house's character, a toy on the tree, the sticker board, a colouring
    // page) reported saved over every start, each kept by the next start unless saved again.
    int creationsSaved = 0;
};
// Starts `program` (which runs PlayUntilKilled for "--child") `kills` times on one data folder and
// kills it at a random moment each time; every start must keep every level reported won before,
// and every creation reported saved whose files the kill left as reported (one saved again after
// its report is kept as that save made it).
// The moments follow the app's own pace, not the clock's, so that a slow machine kills as far into
// the play as a quick one: every fourth start is killed during its start-up, at a random share of
// the time the last start took to reach the menu; the others once the menu stands and zero, one or
// two levels are won, in turn, at a random share of the time a level has lately taken. A start that
// says nothing for ten minutes has hung, and a run in which no level was reported won has proven
// nothing: both fail.
KillsReport KilledRuns(const std::filesystem::path& program, const SoakSettings& settings, int kills,
                       std::ostream& log);

// Plays a level of each game, then, for every file of the data folder, starts the app on a copy
// with that file cut short, filled with rubbish, nested 100000 deep, unreadable, replaced by a
// folder and grown past what a data file may hold, in turn: it must reach the menu, and the levels
// stored in the other files must all be there. Only the preferences' database, left unread, may
// stop the start instead, with an error naming it, and stay in its place. `only` names one of
// DamageNames() to try that damage alone; empty, every damage is tried.
void DamagedFiles(const SoakSettings& settings, std::ostream& log, std::string_view only = {});
std::vector<std::string> DamageNames();

}  // namespace soak
