#include "tools/soak/soak.hpp"

#include "app/application.hpp"
#include "core/progress/progress_system.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/file_writer.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_targets.hpp"
#include "engine/window/window.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "games/framework/analytics/game_analytics_keys.hpp"
#include "games/framework/launch/built_games.hpp"
#include "integrations/analytics/statistic.hpp"
#include "tools/driver/script.hpp"
#include "tools/driver/session.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <fcntl.h>
#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
#define PELLO_SOAK_ADDRESS_SANITIZER 1
#include <sanitizer/allocator_interface.h>
#endif
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stop_token>
#include <thread>
#include <utility>

extern char** environ;

namespace soak {

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Watches the process's resident memory from a thread of its own while a run lasts, and ends the
// process with an error once it passes the ceiling: a leak found this way fails the run in
// seconds, instead of taking the machine's memory for as long as the run would have lasted.
class ResidentCeiling {
public:
    explicit ResidentCeiling(double ceilingMiB)
        : _watch([ceilingMiB](std::stop_token stop) {
              std::mutex mutex;
              std::condition_variable_any wake;
              std::unique_lock lock(mutex);
              while (
                  !wake.wait_for(lock, stop, std::chrono::milliseconds(500), [&] { return stop.stop_requested(); })) {
                  double resident = ResidentMiB();
                  if (resident <= ceilingMiB) continue;
                  std::cerr << fmt::format(
                                   "pello-soak: the process holds {:.0f} MiB, past its ceiling of {:.0f} MiB; "
                                   "stopped (a leak, or a loop that keeps making objects)",
                                   resident, ceilingMiB)
                            << std::endl;
                  std::_Exit(1);
              }
          }) {}

private:
    std::jthread _watch;
};

constexpr glm::ivec2 Sizes[] = {{1280, 720}, {1024, 768}, {1680, 720}};
constexpr std::string_view ParentsArea = "parents";

// The app and a driver session over it, as the driver runs them; the events it prints are dropped.
class Run {
public:
    explicit Run(const SoakSettings& settings)
        : _ceiling(settings.residentCeilingMiB),
          _app(Options(settings), app::Environment{.offscreen = true,
                                                   .steppedClock = true,
                                                   .seed = settings.seed,
                                                   .contentFolder = settings.contentFolder}),
          _session(_app, _dropped) {}

    app::Application& App() { return _app; }
    driver::Session& Session() { return _session; }

    // Steps until game selection stands in landscape, through the questionnaire if the app shows
    // it (the menu's scene stands under it). The parent gives a name, so that the name-tracing
    // game has one to trace.
    void ReachMenu() {
        try {
            _session.Onboard(std::string(driver::Session::OnboardingName));
        } catch (const std::exception& error) {
            throw SoakFailure(fmt::format("game selection did not open: {}", error.what()));
        }
    }

    void BackToMenu() {
        // A launch or a leave that a random tap began runs to its end first. A lesson a tap
        // opened stays over every scene until its own close button closes it.
        _session.Wait(3);
        _session.CloseLessons();
        if (driver::Session::InGame()) _session.Leave();
        if (!_session.WaitForMenu(30)) throw SoakFailure("the app did not come back to the menu");
    }

private:
    static app::AppOptions Options(const SoakSettings& settings) {
        app::AppOptions options;
        options.dataFolder = settings.dataFolder;
        return options;
    }

    ResidentCeiling _ceiling;
    app::Application _app;
    std::ostream _dropped{nullptr};
    driver::Session _session;
};

// The games a run plays: those the settings name, else every built game.
std::vector<std::string> GameTypes(const SoakSettings& settings) {
    std::vector<std::string> types;
    for (const auto& game : games::BuiltGames::All()) {
        std::string name = engine::EnumName(game.Type);
        if (settings.games.empty() || std::ranges::find(settings.games, name) != settings.games.end())
            types.push_back(std::move(name));
    }
    if (types.size() < std::max<size_t>(settings.games.size(), 1))
        throw SoakFailure(settings.games.empty() ? "no game is built" : "a game the run names is not built");
    return types;
}

bool Touchable(std::string_view name) {
    auto targets = engine::FindTouchTargets(engine::EventSystem::Current());
    return std::ranges::any_of(targets, [&](const engine::TouchTarget& target) {
        return target.path == name || target.path.ends_with("/" + std::string(name));
    });
}

// The answer of a question popup that goes on with what was asked.
constexpr std::string_view Confirm = "YesButton";

}  // namespace

void BackToGameSelection(driver::Session& session) {
    constexpr int Attempts = 30;
    auto standing = [] { return driver::Session::InGameSelection() && Touchable("ParentZone"); };
    // Whether the last way out tapped asked first (a child's form with a change asks whether to
    // discard it): its question stands over it, and the parent, who means to leave, confirms. A
    // question found shown was asked by something else, and is cancelled, what it asks undone.
    bool asked = false;
    // What was tapped, for the failure to tell where the way out went round.
    std::vector<std::string> tapped;
    for (int attempt = 0; attempt < Attempts && !session.FramesUntil(standing, 1); ++attempt) {
        session.CloseLessons();
        if (std::exchange(asked, false) && Touchable(Confirm)) {
            tapped.emplace_back(Confirm);
            session.TapTarget(tapped.back());
            session.Wait(1);
            continue;
        }
        std::vector<engine::TouchTarget> ways;
        for (auto& target : engine::FindTouchTargets(engine::EventSystem::Current())) {
            std::string_view name = target.path;
            if (auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
            if (name.find("Close") != std::string_view::npos || name.find("Back") != std::string_view::npos ||
                name == "Cancel" || name == "SkipButton")
                ways.push_back(std::move(target));
        }
        std::ranges::sort(ways, [](const auto& a, const auto& b) { return a.point.y > b.point.y; });
        if (ways.empty()) {
            session.Wait(1);
            continue;
        }
        const std::string& way = tapped.emplace_back(ways[static_cast<size_t>(attempt) % ways.size()].path);
        bool questionShown = Touchable(Confirm);
        session.TapTarget(way);
        session.Wait(1);
        asked = !questionShown && !Touchable(way) && Touchable(Confirm);
    }
    if (!standing()) {
        auto last = tapped.end() - std::min<std::ptrdiff_t>(std::ssize(tapped), 4);
        throw SoakFailure(
            fmt::format("game selection was not reached again by the close and back buttons{}{}",
                        last == tapped.end() ? "" : "; the last taps: ", fmt::join(last, tapped.end(), ", ")));
    }
}

namespace {

// The parents' area, opened as a parent opens it: game selection's lock, then the gate answered
// with the year of someone thirty years old.
void OpenParentsArea(driver::Session& session) {
    BackToGameSelection(session);
    std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(foundation::AppInfo::Clock().LocalNow())};
    std::string script = "tap ParentZone\nwait 1\n";
    for (char digit : std::to_string(static_cast<int>(today.year()) - 30))
        script += fmt::format("tap Digit{}\n", digit);
    script += "until profiles_manager_screen\nwait 1\n";
    try {
        session.Run(driver::ParseScript(script, "parents"), "parents");
    } catch (const std::exception& error) {
        throw SoakFailure(fmt::format("the parents' area did not open: {}", error.what()));
    }
}

void ExpectNoErrors(const std::string& where) {
    if (int errors = engine::Log::ErrorCount(); errors > 0)
        throw SoakFailure(fmt::format("{} error(s) were logged {} (see the app's log)", errors, where));
}

#ifdef PELLO_SOAK_ADDRESS_SANITIZER
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif

// What the app has taken from the heap and not given back. The address sanitizer keeps a heap
// of its own, which the C library's figures do not see.
double HeapMiB() {
#ifdef PELLO_SOAK_ADDRESS_SANITIZER
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1 << 20);
#else
    auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
#endif
}

// Levels ended of each game, as the app has stored them (won or left, from any source).
WonLevels StoredLevels() {
    WonLevels stored;
    core::progress::ProgressSystem progress;
    for (const auto& [key, count] : progress.GetProgresses())
        if (key.Type() == core::progress::ProgressType::LevelEnded) stored[key.Key()] += count;
    return stored;
}

// Prints "won GAME" for each level the app reports won, once the level is stored.
class WinReporter final : public integrations::IAnalyticService {
public:
    WinReporter() : _printed(std::make_shared<WonLevels>(StoredLevels())) {}

    void SendEvent(const std::string& eventName, const integrations::EventData& data) override {
        if (eventName != games::GameAnalyticsKeys::LevelEndedKey || !data.is_object()) return;
        auto completed = data.find(games::GameAnalyticsKeys::LevelCompletedKey);
        auto game = data.find(games::GameAnalyticsKeys::GameNameKey);
        if (completed == data.end() || !completed->is_boolean() || !completed->get<bool>() || game == data.end())
            return;
        // The event goes out as the level ends, before the launcher stores it: a kill in between
        // would lose a level that was never kept. It is printed on the next frame, once stored and
        // written to its file, as many times as the stored levels grew: a game that reports a part
        // of its level completed (flash cards' first scene) stores the level only at its end.
        foundation::NextFrameCall::Add([printed = _printed, name = game->get<std::string>()] {
            engine::FileWriter::Shared().Flush();
            int stored = StoredLevels()[name];
            for (int& count = (*printed)[name]; count < stored; ++count) std::cout << "won " << name << std::endl;
        });
    }
    std::string TypeName() const override { return "SoakWinReporter"; }

private:
    std::shared_ptr<WonLevels> _printed;
};

}  // namespace

void MonkeyPlay(const SoakSettings& settings, double minutes, std::ostream& log) {
    engine::Log::ResetCounts();
    Run run(settings);
    run.ReachMenu();
    auto& session = run.Session();
    auto& random = engine::Random::Shared();
    // The menu, the parents' area, then each game.
    std::vector<std::string> areas{""};
    if (settings.parentsArea) areas.emplace_back(ParentsArea);
    for (const auto& type : GameTypes(settings)) areas.push_back(type);
    double share = minutes * 60 / static_cast<double>(areas.size());
    for (const auto& area : areas) {
        const bool parents = area == ParentsArea;
        const bool game = !area.empty() && !parents;
        std::string where = area.empty() ? "in the menu" : parents ? "in the parents' area" : "in " + area;
        log << "monkey " << where << " for " << share << " s\n";
        run.BackToMenu();
        if (game) session.Open(area);
        if (parents) OpenParentsArea(session);
        for (double played = 0; played < share;) {
            // Hours of play between two Untils: the driver's record of events sent meanwhile goes.
            session.ForgetEvents();
            int pick = random.Range(0, 10);
            if (pick < 6) {
                session.Monkey(20);
                played += 20;
            } else if (pick == 6) {
                session.Run(driver::ParseScript("pause\nwait 2\nresume\n", "soak"), "soak");
                played += 2;
            } else if (pick == 7) {
                run.App().GetWindow().SetSize(Sizes[random.Range(0, 3)]);
                session.Wait(1);
                played += 1;
            } else {
                session.Run(driver::ParseScript("offline\nmonkey 5\nonline\n", "soak"), "soak");
                played += 5;
            }
            ExpectNoErrors(where);
            // The monkey may have left the game or the parents' area, or opened a game from the menu.
            if (game && !driver::Session::InGame()) {
                run.BackToMenu();
                session.Open(area);
            }
            if (parents && (driver::Session::InGame() || driver::Session::InGameSelection())) {
                run.BackToMenu();
                OpenParentsArea(session);
            }
        }
        if (parents) BackToGameSelection(session);
    }
    run.App().GetWindow().SetSize(Sizes[0]);
    for (const auto& type : GameTypes(settings)) {
        run.BackToMenu();
        session.Open(type);
        session.Play(1);
        ExpectNoErrors("winning " + type + " after the monkey");
    }
    run.BackToMenu();
}

RoundsReport MenuRounds(const SoakSettings& settings, int rounds, std::ostream& log) {
    Run run(settings);
    run.ReachMenu();
    auto& session = run.Session();
    auto types = GameTypes(settings);
    auto round = [&](const std::string& type) {
        session.Open(type);
        session.Wait(2);
        run.BackToMenu();
        session.Wait(2);
        // No Until waits for them: kept, the driver's record of the events sent would be counted
        // as the app's growth.
        session.ForgetEvents();
    };
    // A game's first visit fills the pack's caches.
    for (const auto& type : types) round(type);
    auto before = session.SettledStats();
    size_t clipsBefore = run.App().Content().CachedClipCount();
    // Pages the allocator holds free are given back before each reading, so that only what the
    // process uses is counted.
    auto residentInUse = [] {
        if (!UnderAddressSanitizer) malloc_trim(0);
        return ResidentMiB();
    };
    double residentBefore = residentInUse();
    double heapBefore = HeapMiB();
    RoundsReport report;
    for (; report.rounds < rounds; ++report.rounds) {
        for (const auto& type : types) round(type);
        if ((report.rounds + 1) % 10 == 0 || types.size() > 1) {
            log << fmt::format("round {}: {:.1f} MiB resident, {:.1f} MiB of heap in use, {:.1f} MiB of textures\n",
                               report.rounds + 1, residentInUse(), HeapMiB(), run.App().Stats().textureMiB);
        }
    }
    auto after = session.SettledStats();
    // Each sound read once stays cached: it is no leak.
    auto clipsRead = static_cast<int64_t>(run.App().Content().CachedClipCount() - clipsBefore);
    report.objectsGained = after.objects - clipsRead - before.objects;
    report.tasksGained = static_cast<int64_t>(after.tasks) - static_cast<int64_t>(before.tasks);
    report.residentMiBGained = residentInUse() - residentBefore;
    report.heapMiBGained = HeapMiB() - heapBefore;
    report.residentCounts = !UnderAddressSanitizer;
    return report;
}

void PlayUntilKilled(const SoakSettings& settings) {
    try {
        Run run(settings);
        run.ReachMenu();
        for (const auto& [game, count] : StoredLevels()) std::cout << "kept " << game << ' ' << count << '\n';
        std::cout << "ready" << std::endl;
        auto reporter = std::make_shared<WinReporter>();
        integrations::Statistic::AddAnalyticService(reporter);
        auto types = GameTypes(settings);
        auto& random = engine::Random::Shared();
        while (true) {
            run.Session().ForgetEvents();
            run.BackToMenu();
            run.Session().Open(types[static_cast<size_t>(random.Range(0, static_cast<int>(types.size())))]);
            run.Session().Play(2);
        }
    } catch (const std::exception& error) {
        std::cerr << "pello-soak: " << error.what() << std::endl;
    }
    std::_Exit(1);
}

KillsReport KilledRuns(const fs::path& program, const SoakSettings& settings, int kills, std::ostream& log) {
    using Seconds = std::chrono::duration<double>;
    constexpr Seconds Hung{600};
    KillsReport report;
    WonLevels reported;
    engine::Random random(settings.seed);
    // The app's pace as the last starts showed it: the time a start took to reach the menu, and
    // the time a level takes, from the menu or the last level won to the next won.
    Seconds startUp{2};
    Seconds level{2};
    for (int run = 0; run <= kills; ++run) {
        bool last = run == kills;
        std::vector<std::string> arguments{program.string(), "--child",
                                           "--data",         settings.dataFolder.string(),
                                           "--seed",         std::to_string(settings.seed + static_cast<uint64_t>(run)),
                                           "--max-resident", fmt::format("{}", settings.residentCeilingMiB)};
        if (!settings.contentFolder.empty()) arguments.insert(arguments.end(), {"--content", settings.contentFolder});
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) throw SoakFailure("cannot make a pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        if (failed != 0) {
            close(pipeEnds[0]);
            throw SoakFailure("cannot start " + program.string());
        }

        // Where this start is killed: during its start-up, or in play once the menu stands and as
        // many levels are won; at a random share of the time that step has lately taken.
        bool duringStartUp = !last && run % 4 == 3;
        int winsBeforeKill = run % 3;
        double share = random.Value();
        auto started = Clock::now();
        auto progressed = started;
        auto heard = started;
        std::optional<Clock::time_point> killAt;
        if (duringStartUp) killAt = started + std::chrono::duration_cast<Clock::duration>(share * startUp);
        std::string pending;
        WonLevels kept;
        int won = 0;
        bool ready = false;
        bool ended = false;
        auto readLines = [&](int timeoutMs) {
            pollfd watched{pipeEnds[0], POLLIN, 0};
            if (poll(&watched, 1, timeoutMs) <= 0) return;
            char buffer[4096];
            ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
            if (got <= 0) {
                ended = true;
                return;
            }
            auto now = Clock::now();
            heard = now;
            pending.append(buffer, static_cast<size_t>(got));
            for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                std::istringstream line(pending.substr(0, end));
                std::string word, game;
                int count = 0;
                line >> word >> game >> count;
                if (word == "kept") kept[game] = count;
                if (word == "won") {
                    ++reported[game];
                    ++report.levelsWon;
                    ++won;
                    level = now - progressed;
                    progressed = now;
                }
                if (word == "ready") {
                    ready = true;
                    startUp = now - started;
                    progressed = now;
                    for (const auto& [name, wonOf] : reported)
                        if (kept[name] < wonOf)
                            throw SoakFailure(fmt::format("start {}: {} keeps {} levels ended of {} reported won",
                                                          run + 1, name, kept[name], wonOf));
                }
                if ((word == "ready" || word == "won") && !duringStartUp && !last && won == winsBeforeKill)
                    killAt = now + std::chrono::duration_cast<Clock::duration>(share * level);
            }
        };
        try {
            while (!ended && (last ? !ready : !(killAt && Clock::now() >= *killAt))) {
                readLines(20);
                if (Clock::now() - heard > Hung)
                    throw SoakFailure(
                        fmt::format("start {} said nothing for {:.0f} s: it hangs", run + 1, Hung.count()));
            }
        } catch (...) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            close(pipeEnds[0]);
            throw;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        if (ended && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
            throw SoakFailure(fmt::format("start {} ended by itself before it was killed", run + 1));
        if (last && !ready) throw SoakFailure("the last start did not reach the menu");
        if (!last) {
            ++report.kills;
            ++(ready ? report.inPlay : report.duringStartUp);
        }
        log << fmt::format("start {}: {}; {} level(s) reported won so far\n", run + 1,
                           !ready ? "killed during the start-up"
                           : last ? "kept every level won"
                                  : fmt::format("kept every level won, killed after {} more won", won),
                           report.levelsWon);
    }
    if (kills > 0 && report.levelsWon == 0)
        throw SoakFailure(fmt::format("no level was reported won in {} starts: the kills proved nothing", kills));
    return report;
}

namespace {

// The ways a data file is damaged, by name.
struct Damage {
    const char* name;
    // Whether the file was left unread rather than found damaged: the preferences' database then
    // refuses the start, naming it, and stays as it was.
    bool unread;
    std::function<void(const fs::path&, const std::string&)> apply;
};

void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const std::vector<Damage>& Damages() {
    static const std::vector<Damage> damages = {
        {"CutShort", false,
         [](const fs::path& path, const std::string& bytes) { Write(path, bytes.substr(0, bytes.size() / 2)); }},
        {"FilledWithRubbish", false,
         [](const fs::path& path, const std::string& bytes) {
             std::string rubbish(std::max<size_t>(bytes.size(), 64), '\0');
             for (auto& c : rubbish) c = static_cast<char>(engine::Random::Shared().Range(0, 256));
             Write(path, rubbish);
         }},
        {"Nested100000Deep", false,
         [](const fs::path& path, const std::string&) {
             Write(path, std::string(100000, '[') + std::string(100000, ']'));
         }},
        // A superuser reads it anyway; anyone else finds it unreadable.
        {"Unreadable", true, [](const fs::path& path, const std::string&) { fs::permissions(path, fs::perms::none); }},
        {"AFolderInItsPlace", true,
         [](const fs::path& path, const std::string&) {
             fs::remove(path);
             fs::create_directories(path / "inner");
         }},
        {"GrownPastWhatADataFileMayHold", true,
         [](const fs::path& path, const std::string&) { fs::resize_file(path, engine::AtomicFile::MaxReadBytes + 1); }},
    };
    return damages;
}

}  // namespace

std::vector<std::string> DamageNames() {
    std::vector<std::string> names;
    for (const auto& damage : Damages()) names.emplace_back(damage.name);
    return names;
}

void DamagedFiles(const SoakSettings& settings, std::ostream& log, std::string_view only) {
    std::vector<const Damage*> damages;
    for (const auto& damage : Damages())
        if (only.empty() || only == damage.name) damages.push_back(&damage);
    if (damages.empty()) throw SoakFailure(fmt::format("no damage is called {}", only));
    WonLevels stored;
    {
        Run run(settings);
        run.ReachMenu();
        for (const auto& type : GameTypes(settings)) {
            run.BackToMenu();
            run.Session().Open(type);
            run.Session().Play(1);
        }
        run.BackToMenu();
        stored = StoredLevels();
    }
    if (stored.empty()) throw SoakFailure("no level was stored to check");

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(settings.dataFolder))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), settings.dataFolder));
    fs::path copy = settings.dataFolder.string() + "-damaged";
    for (const auto& file : files) {
        std::string bytes;
        {
            std::ifstream in(settings.dataFolder / file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        for (const auto* each : damages) {
            const auto& [name, unread, apply] = *each;
            std::error_code ignored;
            fs::permissions(copy / file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                            ignored);
            fs::remove_all(copy);
            fs::copy(settings.dataFolder, copy, fs::copy_options::recursive);
            apply(copy / file, bytes);
            std::string damage = fmt::format("{} {}", file.string(), name);
            SoakSettings damaged = settings;
            damaged.dataFolder = copy;
            try {
                Run run(damaged);
                run.ReachMenu();
                auto left = StoredLevels();
                // A file that holds a game's progress may lose that game's levels; no other may.
                for (const auto& [game, count] : stored)
                    if (bytes.find(game) == std::string::npos && left[game] != count)
                        throw SoakFailure(
                            fmt::format("{} kept {} of the {} levels of {}", damage, left[game], count, game));
            } catch (const SoakFailure&) {
                throw;
            } catch (const std::exception& error) {
                // A preferences file the app cannot use is left in place and a file beside it
                // serves; where not even that opens, the start stops and says which file is in
                // the way.
                bool preferences = file.filename().string().starts_with(engine::PreferenceStore::FileName);
                std::string text = error.what();
                if (!(unread && preferences && text.find(file.filename().string()) != std::string::npos &&
                      fs::exists(fs::symlink_status(copy / file))))
                    throw SoakFailure(fmt::format("with {}: {}", damage, text));
                log << "refused to start with " << damage << ": " << text << '\n';
                continue;
            }
            log << "started with " << damage << '\n';
        }
    }
    fs::remove_all(copy);
}

}  // namespace soak
