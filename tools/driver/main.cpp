// pello-drive: the real app offscreen on a stepped clock, played by a script.

#include "app/app_options.hpp"
#include "app/application.hpp"
#include "engine/core/log.hpp"
#include "engine/window/window.hpp"
#include "tools/driver/contact_sheet.hpp"
#include "tools/driver/script.hpp"
#include "tools/driver/session.hpp"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

constexpr const char* Usage =
    "usage: pello-drive [the app's options] [--seed N] [--sheet FILE.png] SCRIPT (- for standard input)\n"
    "       (--sheet: every shot the script takes also goes on one contact sheet, written at its end)\n"
    "       pello-drive --games (the GameType of each built game, one a line)";

// Reads to the end of the input before returning, so a script piped in through - starts once the
// pipe closes, not line by line. A file that cannot be opened throws, which main turns into a
// message and status 1.
std::string ReadScript(const std::string& path) {
    if (path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::ifstream file(path);
    if (!file) throw std::runtime_error(fmt::format("cannot read the script {}", path));
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

// The exit status tells a caller what went wrong: 2 for a mistake in the command line, 1 for a
// script that cannot be read, parsed or run to its end or a run that logged errors, and 0
// otherwise, help and the list of games included.
int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && arguments[0] == "--games") {
        for (const auto& name : driver::BuiltGameNames()) std::cout << name << '\n';
        return 0;
    }
    // --seed is the driver's own; the rest are the app's.
    uint64_t seed = 0;
    // An option of the driver's own is cut out together with its value before ParseOptions gets
    // the list: `--seed 7 --sheet a.png walk.txt` reaches it as `walk.txt`. The search stops at
    // the first match, so a second --seed stays in the list.
    for (size_t i = 0; i < arguments.size(); ++i)
        if (arguments[i] == "--seed") {
            if (i + 1 >= arguments.size()) {
                std::cerr << "pello-drive: --seed expects a number\n";
                return 2;
            }
            try {
                // stoull throws when the text does not begin as a number and also when the number
                // is too large; the handler below catches both.
                seed = std::stoull(arguments[i + 1]);
            } catch (const std::exception&) {
                std::cerr << "pello-drive: --seed expects a number, got '" << arguments[i + 1] << "'\n";
                return 2;
            }
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                            arguments.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            break;
        }
    std::string sheetFile;
    for (size_t i = 0; i < arguments.size(); ++i)
        if (arguments[i] == "--sheet") {
            if (i + 1 >= arguments.size() || !arguments[i + 1].ends_with(".png")) {
                std::cerr << "pello-drive: --sheet expects a file name ending in .png\n";
                return 2;
            }
            sheetFile = arguments[i + 1];
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                            arguments.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            break;
        }
    auto parsed = app::ParseOptions(arguments, "pello-drive", true);
    if (!parsed.help.empty()) {
        std::cout << Usage << "\n\n" << parsed.help;
        return 0;
    }
    if (!parsed.Ok()) {
        std::cerr << parsed.error << '\n';
        return 2;
    }
    if (parsed.rest.size() != 1) {
        std::cerr << Usage << '\n';
        return 2;
    }
    try {
        const std::string& name = parsed.rest.front();
        // The whole script is parsed before the application is built, so a mistyped last line ends
        // the run before any step is played.
        auto script = driver::ParseScript(ReadScript(name), name == "-" ? "stdin" : name);
        // Reset before the application starts, so that errors logged during its start count
        // against the run as well.
        engine::Log::ResetCounts();
        engine::Window::KeepDriverLoaded();
        app::Application application(parsed.options,
                                     app::Environment{.offscreen = true, .steppedClock = true, .seed = seed});
        driver::Session session(application, std::cout);
        driver::ContactSheet sheet;
        if (!sheetFile.empty()) session.shotTaken = [&](const engine::Image& shot) { sheet.Add(shot); };
        // A run that fails part way still leaves the sheet of the shots it took, to see why.
        struct SheetWriter {
            const std::string& file;
            const driver::ContactSheet& sheet;
            // Declared after the sheet, the writer is destroyed before it, so the reference still
            // holds when an exception from Run unwinds this block.
            ~SheetWriter() {
                if (file.empty()) return;
                // An exception leaving a destructor would end the program, so a failed save is
                // reported here.
                try {
                    sheet.Save(file);
                } catch (const std::exception& error) {
                    std::cerr << "pello-drive: " << error.what() << '\n';
                }
            }
        } writer{sheetFile, sheet};
        session.Run(script, name == "-" ? "stdin" : name);
        // A script that reached its end still fails when something was logged as an error on the
        // way.
        if (int errors = engine::Log::ErrorCount(); errors > 0) {
            std::cerr << "pello-drive: " << errors << " error(s) were logged\n";
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "pello-drive: " << error.what() << '\n';
        return 1;
    }
}
