// pello-soak: long plays of the app offscreen on the stepped clock, looking for errors, hangs,
// leaks and data that a kill or a damaged file loses. One run a command; exits non-zero at the
// first failure, saying what went wrong.

#include "engine/window/window.hpp"
#include "tools/soak/soak.hpp"

#include <fmt/format.h>

#include <iostream>
#include <sstream>

namespace {

// Reads flags and a command by hand, runs the matching soak function and turns the outcome into an
// exit status: 0 when it passed, 1 when the run failed, 2 when the command line was wrong. The
// type of the exception chooses between the last two: std::invalid_argument prints this text and
// gives 2, another standard exception gives 1. For kills the program also starts itself again with
// --child, and such a process goes to PlayUntilKilled instead of a command.
constexpr const char* Usage =
    "usage: pello-soak [--data DIR] [--seed N] [--max-resident MIB] [--games NAME,...] COMMAND\n"
    "  monkey MINUTES   random play in the menu and every game, with pauses, resizes and the network\n"
    "                   coming and going, then a level of each game won\n"
    "  rounds N         N rounds of the menu and every game in turn: live counts and memory must not\n"
    "                   grow\n"
    "  kills N          the app killed at N random moments: every start keeps every level won and\n"
    "                   every creation saved\n"
    "  damage           each file of the data folder cut short, filled with rubbish, nested deep,\n"
    "                   unreadable, a folder or oversized, in turn\n"
    "The data folder (default: a new one under the system's temporary folder) is kept. A run whose\n"
    "resident memory passes --max-resident (default 4096 MiB) stops with an error. --games plays only\n"
    "the games named (as `pello-drive --games` lists them), so that a long run can be shared out over\n"
    "several processes.";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    soak::SoakSettings settings;
    std::vector<std::string> command;
    bool child = false;
    try {
        for (size_t i = 0; i < arguments.size(); ++i) {
            const auto& argument = arguments[i];
            bool hasValue = i + 1 < arguments.size();
            if (argument == "--child") {
                // Passed by KilledRuns to the processes it starts, and left out of the usage text.
                child = true;
            } else if (argument == "--data" && hasValue) {
                settings.dataFolder = arguments[++i];
            } else if (argument == "--content" && hasValue) {
                settings.contentFolder = arguments[++i];
            } else if (argument == "--seed" && hasValue) {
                settings.seed = std::stoull(arguments[++i]);
            } else if (argument == "--games" && hasValue) {
                // Splits at commas and drops empty names, so "a,,b" gives a and b.
                std::stringstream names(arguments[++i]);
                for (std::string name; std::getline(names, name, ',');)
                    if (!name.empty()) settings.games.push_back(name);
            } else if (argument == "--max-resident" && hasValue) {
                settings.residentCeilingMiB = std::stod(arguments[++i]);
            } else if (argument == "--help" || argument == "-h") {
                std::cout << Usage << '\n';
                return 0;
            } else {
                // Other words gather in order, so flags may stand between them: "rounds --seed 7
                // 20" leaves rounds and 20.
                command.push_back(argument);
            }
        }
    } catch (const std::exception&) {
        std::cerr << "pello-soak: --seed and --max-resident expect a number\n" << Usage << '\n';
        return 2;
    }
    engine::Window::KeepDriverLoaded();
    // The process id keeps runs side by side in separate folders. A child has another id, so
    // KilledRuns hands it the folder with --data; otherwise it would not find the levels of the
    // start before.
    if (settings.dataFolder.empty())
        settings.dataFolder = std::filesystem::temp_directory_path() / fmt::format("pello-soak-{}", ::getpid());
    // Does not return: the child plays until it is killed, or ends itself with status 1.
    if (child) soak::PlayUntilKilled(settings);

    // The verb is at 0, so a command's number is at 1. A missing number and a word that is no
    // number both throw std::invalid_argument, which ends in the usage text.
    auto number = [&](size_t at) {
        if (command.size() <= at) throw std::invalid_argument("a number is missing");
        return std::stod(command[at]);
    };
    try {
        if (command.empty()) throw std::invalid_argument("no command");
        std::cout << "data folder: " << settings.dataFolder.string() << '\n';
        const std::string& verb = command[0];
        if (verb == "monkey") {
            // Minutes may be a fraction: 0.5 gives 30 seconds, shared equally among the areas
            // played.
            soak::MonkeyPlay(settings, number(1), std::cout);
        } else if (verb == "rounds") {
            auto report = soak::MenuRounds(settings, static_cast<int>(number(1)), std::cout);
            // Printed before it is judged, so that a failed run shows its figures too.
            std::cout << fmt::format(
                "{} rounds: {} objects, {} tasks, {:.1f} MiB of heap and {:.1f} MiB resident gained (target under 5 "
                "MiB{})\n",
                report.rounds, report.objectsGained, report.tasksGained, report.heapMiBGained, report.residentMiBGained,
                report.residentCounts ? "" : "; resident memory not judged under the address sanitizer");
            // Objects and tasks must come out at exactly 0, so a drop fails as well. Heap gained
            // may be 4.9 MiB but not 5, and resident memory is held to the same limit only where
            // it counts.
            if (report.objectsGained != 0 || report.tasksGained != 0 || report.heapMiBGained >= 5 ||
                (report.residentCounts && report.residentMiBGained >= 5))
                return 1;
        } else if (verb == "kills") {
            // On Linux this path leads to the running program itself, so the children are the same
            // build. N kills take N + 1 starts, the last one only checking what was kept.
            auto report = soak::KilledRuns("/proc/self/exe", settings, static_cast<int>(number(1)), std::cout);
            std::cout << fmt::format(
                "{} kills: {} during the start-up, {} in play; {} levels reported won, each kept; {} creations "
                "reported saved, each kept\n",
                report.kills, report.duringStartUp, report.inPlay, report.levelsWon, report.creationsSaved);
        } else if (verb == "damage") {
            // Without a name of one damage, each kind is applied to each file.
            soak::DamagedFiles(settings, std::cout);
        } else {
            throw std::invalid_argument("unknown command " + verb);
        }
        std::cout << "passed\n";
        return 0;
    } catch (const std::invalid_argument& error) {
        // This handler has to stand before the one for std::exception, which would otherwise take
        // these errors too and give 1 without the usage text.
        std::cerr << "pello-soak: " << error.what() << '\n' << Usage << '\n';
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "pello-soak: " << error.what() << '\n';
        return 1;
    }
}
