// pello-bench: how fast the app starts, loads a game and draws its frames, and how much memory it
// takes. Every run is a process of its own on a fresh data folder that a first launch prepared;
// the report lists each figure with its target. Exits non-zero when a run fails or nothing was
// measured: a missed target is reported, not failed.

#include "tools/bench/figures.hpp"
#include "tools/bench/phases.hpp"

#include <fmt/format.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

// POSIX leaves this declaration to the program. Spawn passes it on, so each run sees the same
// environment as the benchmark.
extern char** environ;

namespace {

// The options --run, --run-game, --data and --spawned are accepted but not listed: Spawn passes
// them to the runs it starts.
constexpr const char* Usage =
    "usage: pello-bench [--size WxH] [--levels N] [--game TYPE]... [--slow-frames N [--slow-frames-by gl|main]] "
    "[--trace-memory] [--gl-frames N] [--strips DIR] [--keep]\n"
    "  --size WxH    window size (default 1280x720)\n"
    "  --levels N    levels won in each drawing mode of a game (default 2)\n"
    "  --game TYPE   measure only this game (repeatable; default every built game)\n"
    "  --slow-frames N  list the menu's and each game's N slowest frames with GL, with what they drew,\n"
    "                   the textures they sent and the main thread's processor time in them, in the\n"
    "                   start-up's log and the game's drawn run's (GAME-drawn.log, with --keep)\n"
    "  --slow-frames-by main  list the frames that took the main thread longest instead (gl, the\n"
    "                   default, lists those longest with GL)\n"
    "  --trace-memory  write a line for each frame timed, and for each of the start-up's frames\n"
    "                   before the menu, to its run's log (with --keep): the textures' memory,\n"
    "                   their CPU copies', the heap in use, the resident size and the peak so far\n"
    "  --gl-frames N  draw only N frames with GL in the menu and in each game, which plays no level with\n"
    "                   GL: for profiling which code runs (tools/code-order), not for timing\n"
    "  --strips DIR  after measuring the menu and each game at rest, save a strip of what the screen\n"
    "                   showed every quarter of a second for two seconds more, as DIR/NAME-rest.png\n"
    "  --keep        keep the data folder and the runs' logs\n";

// Filled from the command line both in the process a user starts and in the runs that process
// spawns; `run` tells the two apart, being empty in the first.
struct Options {
    bench::RunSettings settings;
    std::vector<std::string> games;
    bool keep = false;
    // Set in a run the benchmark started: which one.
    std::string run;
    std::string runGame;
};

// Text left over after the number ("12x"), zero, negative numbers and values too large for an int
// all end in the same exception, as stoi's own errors are swallowed here.
int ParseNumber(const std::string& text, const std::string& option) {
    try {
        size_t used = 0;
        int value = std::stoi(text, &used);
        if (used == text.size() && value > 0) return value;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument(fmt::format("{} expects a positive number, got '{}'", option, text));
}

Options ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--keep") {
            options.keep = true;
            continue;
        }
        if (option == "--trace-memory") {
            options.settings.traceMemory = true;
            continue;
        }
        // The two flags without a value are handled above, so whatever gets here needs a following
        // argument. An unknown option in last place also ends here, hence the double wording.
        if (i + 1 >= arguments.size())
            throw std::invalid_argument(fmt::format("unknown option or missing value: {}", option));
        const std::string& value = arguments[++i];
        if (option == "--size") {
            // Splits at the first x: "1280x720" gives 1280 and 720, while in "1280x720x2" the
            // second part is "720x2", which ParseNumber refuses.
            auto x = value.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--size expects WxH, got '" + value + "'");
            options.settings.width = ParseNumber(value.substr(0, x), option);
            options.settings.height = ParseNumber(value.substr(x + 1), option);
        } else if (option == "--levels") {
            options.settings.levels = ParseNumber(value, option);
        } else if (option == "--slow-frames") {
            options.settings.slowFrames = ParseNumber(value, option);
        } else if (option == "--slow-frames-by") {
            if (value != "gl" && value != "main")
                throw std::invalid_argument("--slow-frames-by expects gl or main, got '" + value + "'");
            options.settings.slowFramesByMainThread = value == "main";
        } else if (option == "--gl-frames") {
            options.settings.glFrames = ParseNumber(value, option);
        } else if (option == "--strips") {
            // Made absolute at once, so the path handed on to a spawned run no longer depends on a
            // working directory.
            options.settings.stripsFolder = std::filesystem::absolute(value);
        } else if (option == "--game") {
            options.games.push_back(value);
        } else if (option == "--run") {
            options.run = value;
        } else if (option == "--run-game") {
            options.runGame = value;
        } else if (option == "--data") {
            options.settings.dataFolder = value;
        } else if (option == "--spawned") {
            // The parent's steady clock reading in nanoseconds. On Linux that clock is shared by
            // all processes, so the child can subtract this from its own reading to get the time
            // since it was spawned.
            options.settings.spawned =
                std::chrono::steady_clock::time_point(std::chrono::nanoseconds(std::stoll(value)));
        } else {
            throw std::invalid_argument("unknown option: " + option);
        }
    }
    return options;
}

// The child's side of Spawn: figures go to standard output, which is the parent's pipe, and errors
// to standard error, which is the run's log. An exception becomes exit code 1, which the parent
// reads as a failed run.
int RunInThisProcess(const Options& options) {
    try {
        if (options.run == "prepare")
            bench::PrepareDataFolder(options.settings, std::cout);
        else if (options.run == "floor")
            bench::MeasureFloor(options.settings, std::cout);
        else if (options.run == "startup")
            bench::MeasureStartUp(options.settings, std::cout);
        else if (options.run == "game")
            bench::MeasureGameWork(options.settings, options.runGame, std::cout);
        else if (options.run == "game-drawn")
            bench::MeasureGameDrawn(options.settings, options.runGame, std::cout);
        else
            throw std::invalid_argument("no run named " + options.run);
        std::cout.flush();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "pello-bench: " << error.what() << '\n';
        return 1;
    }
}

struct RunResult {
    bool ok = false;
    std::string output;
};

// Starts this program again for one run; its log goes to `log`.
RunResult Spawn(const Options& options, const std::string& run, const std::string& game,
                const std::filesystem::path& log) {
    // The child reads these back through ParseOptions, so an option added there that a run depends
    // on must be added here too. --keep is left out because only RunAll uses it.
    std::vector<std::string> arguments{"pello-bench",
                                       "--run",
                                       run,
                                       "--data",
                                       options.settings.dataFolder.string(),
                                       "--size",
                                       fmt::format("{}x{}", options.settings.width, options.settings.height),
                                       "--levels",
                                       std::to_string(options.settings.levels)};
    if (!game.empty()) arguments.insert(arguments.end(), {"--run-game", game});
    // Passed only when set: ParseNumber refuses 0, so "--slow-frames 0" would make the child stop
    // with a usage error. The same holds for --gl-frames below.
    if (options.settings.slowFrames > 0)
        arguments.insert(arguments.end(), {"--slow-frames", std::to_string(options.settings.slowFrames)});
    if (options.settings.slowFramesByMainThread) arguments.insert(arguments.end(), {"--slow-frames-by", "main"});
    if (options.settings.traceMemory) arguments.emplace_back("--trace-memory");
    if (!options.settings.stripsFolder.empty())
        arguments.insert(arguments.end(), {"--strips", options.settings.stripsFolder.string()});
    if (options.settings.glFrames > 0)
        arguments.insert(arguments.end(), {"--gl-frames", std::to_string(options.settings.glFrames)});
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("cannot make a pipe");
    // These actions are carried out in the child, in the order added, before the program starts:
    // standard output becomes the pipe's write end, the read end is closed, and standard error
    // goes to a log emptied first.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    // Read just before the spawn, so that the child's times since process start include the cost
    // of starting the process itself.
    auto spawned = std::chrono::steady_clock::now();
    arguments.insert(
        arguments.end(),
        {"--spawned",
         std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(spawned.time_since_epoch()).count())});
    // The pointers lead into the strings of `arguments`, so nothing may be added to that vector
    // from here until the spawn: growing it could move the strings. The list must end with a null
    // pointer.
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // /proc/self/exe names the running program itself, so neither the working directory nor the
    // search path matters. posix_spawn returns the error number directly, 0 meaning success.
    int failed = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its own write end: while any copy is open, the read loop below gets
    // no end of file and would wait forever.
    close(pipeEnds[1]);
    RunResult result;
    if (failed != 0) {
        close(pipeEnds[0]);
        return result;
    }
    char buffer[4096];
    // Reads until the child's end closes, and only then waits for the child. Waiting first could
    // hang: a child that fills the pipe blocks until somebody reads it.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has not exited in this sense, so a crash counts as a failure just
    // like a non-zero exit code.
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

std::string Tail(const std::filesystem::path& file, size_t lines) {
    std::ifstream in(file);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);) all.push_back(line);
    std::string tail;
    // With 40 lines in the file and 15 wanted, this starts at index 25. The comparison comes first
    // because the sizes are unsigned and a shorter file would wrap around; such a file is returned
    // whole.
    for (size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) tail += all[i] + '\n';
    return tail;
}

// Takes its own copy of the options because it fills in the data folder and, when none were named,
// the games.
int RunAll(Options options) {
    // mkdtemp replaces the X's in this string with a unique ending and creates the folder, so
    // afterwards the string holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "pello-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder");
    std::filesystem::path folder = pattern;
    // The data sits one level down, so that the logs, written straight into `folder`, stay out of
    // what the app reads.
    options.settings.dataFolder = folder / "data";
    std::filesystem::create_directories(options.settings.dataFolder);

    std::vector<bench::Figure> figures;
    std::vector<std::string> failedRuns;
    // The run's output, or nothing when it failed. A measuring run that ended well but printed no
    // figure has failed too: its figures would be missing from the report unnoticed.
    auto run = [&](const std::string& name, const std::string& game, bool measures) -> std::optional<std::string> {
        // Names the run in messages and its log file. A game has two runs, so the drawn one gets a
        // suffix: for a game "cards" the logs are cards.log and cards-drawn.log, and neither
        // overwrites the other.
        std::string label = game.empty() ? name : name == "game-drawn" ? game + "-drawn" : game;
        std::cerr << "pello-bench: " << label << "...\n";
        auto log = folder / fmt::format("{}.log", label);
        auto result = Spawn(options, name, game, log);
        // The first launch is called with `measures` false, since it prints the list of games
        // rather than figures.
        if (result.ok && measures && bench::ParseFigures(result.output).empty()) {
            result.ok = false;
            std::cerr << "pello-bench: the " << label << " run measured nothing\n";
        }
        if (!result.ok) {
            failedRuns.push_back(label);
            std::cerr << "pello-bench: the " << label << " run failed; its log ends:\n" << Tail(log, 15);
            return std::nullopt;
        }
        // The move is spelled out because a member of a local is not moved by a plain return.
        return std::move(result.output);
    };

    // Every other run starts from the folder the first launch leaves: without it, they would
    // measure a first launch again, so nothing more is run.
    if (auto prepared = run("prepare", "", false)) {
        // Games named with --game are taken as given. Otherwise the first launch's output supplies
        // them: "game\tcards" loses its five leading characters and leaves "cards".
        if (options.games.empty()) {
            std::istringstream lines(*prepared);
            for (std::string line; std::getline(lines, line);)
                if (line.starts_with("game\t")) options.games.push_back(line.substr(5));
        }
        // A failed run adds no figures and does not stop the others; its label is already in
        // `failedRuns` for the report.
        auto measure = [&](const std::string& name, const std::string& game) {
            if (auto output = run(name, game, true)) {
                auto measured = bench::ParseFigures(*output);
                figures.insert(figures.end(), measured.begin(), measured.end());
            }
        };
        // The runs follow one another, as Spawn returns only once its child has ended, so they do
        // not compete for the processor or the shared data folder.
        measure("floor", "");
        measure("startup", "");
        for (const auto& game : options.games) {
            measure("game", game);
            measure("game-drawn", game);
        }
    }

    // Printed even when the first launch failed: the report then names that run and says that
    // nothing was measured.
    std::cout << fmt::format("{}x{}, {} level(s) per drawing mode\n", options.settings.width, options.settings.height,
                             options.settings.levels)
              << bench::FormatReport(figures, failedRuns);
    if (options.keep)
        std::cout << "data and logs kept in " << folder.string() << '\n';
    else
        std::filesystem::remove_all(folder);
    return failedRuns.empty() && !figures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::cout << Usage;
        return 0;
    }
    Options options;
    // Wrong arguments exit with 2 and show the usage, which sets them apart from the 1 of a failed
    // benchmark. Bad numbers in the options Spawn passes end here as well.
    try {
        options = ParseOptions(arguments);
    } catch (const std::exception& error) {
        std::cerr << "pello-bench: " << error.what() << '\n' << Usage;
        return 2;
    }
    // Must come before RunAll: a spawned run that went on to it would start the whole benchmark
    // again, and its children likewise.
    if (!options.run.empty()) return RunInThisProcess(options);
    try {
        return RunAll(std::move(options));
    } catch (const std::exception& error) {
        std::cerr << "pello-bench: " << error.what() << '\n';
        return 1;
    }
}
