#pragma once
// The command line of the app (and of the driver, which takes the same options).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class Platform { Android, IOS };

struct AppOptions {
    std::optional<std::filesystem::path> dataFolder;  // default: the XDG data folder
    std::optional<std::string> backendUrl;            // none: offline
    int width = 1280;
    int height = 720;
    Platform platform = Platform::Android;
    std::optional<std::string> scene;  // a scene key to start in directly
    std::optional<std::string> link;
    std::optional<std::string> push;
    std::optional<std::string> quickAction;
};

// The outcome of reading a command line: options, or a one-line error for the user, or a help
// text that was asked for.
struct ParsedOptions {
    AppOptions options;
    std::string error;
    std::string help;
    std::vector<std::string> rest;  // positional arguments, for programs that take them
    bool Ok() const { return error.empty() && help.empty(); }
};

// `allowPositional` lets the driver take its script after the options.
ParsedOptions ParseOptions(const std::vector<std::string>& arguments, const std::string& program,
                           bool allowPositional = false);

}  // namespace app
