// pello: the app in a window, on the real clock.

#include "app/app_options.hpp"
#include "app/application.hpp"

#include <cstdio>
#include <exception>

// Turns the command line into options, runs the application and returns its exit code. Help goes
// to stdout with 0, an option error to stderr with 2, and a standard exception from construction
// or Run to stderr with 1.
int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto parsed = app::ParseOptions(arguments, "pello");
    if (!parsed.help.empty()) {
        std::fputs(parsed.help.c_str(), stdout);
        return 0;
    }
    if (!parsed.Ok()) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }
    try {
        app::Application application(parsed.options, app::Environment{});
        return application.Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pello: %s\n", error.what());
        return 1;
    }
}
