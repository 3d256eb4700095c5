/*
 * Reads the command line into AppOptions and stops at the first fault with one line of text. CLI11
 * collects raw strings first; size, platform, data folder, backend and push are then checked in
 * turn and copied over. Options set before a fault stay in the result, so a caller has to ask Ok()
 * before using them.
 */
#include "app/app_options.hpp"

#include "integrations/notifications/push_messaging.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <string_view>

namespace app {
namespace {

// Leaves width and height untouched unless both numbers pass.
bool ParseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        // stoi stops at the first character it can't read, so the counts show leftovers:
        // "1280x720" uses 4 and 3 characters and passes, while "800x600px" uses 3 of the 5 after
        // the x and is refused.
        size_t usedWidth = 0, usedHeight = 0;
        int w = std::stoi(text.substr(0, x), &usedWidth);
        int h = std::stoi(text.substr(x + 1), &usedHeight);
        if (usedWidth != x || usedHeight != text.size() - x - 1 || w < 64 || h < 64 || w > 16384 || h > 16384)
            return false;
        width = w;
        height = h;
        return true;
    } catch (const std::exception&) {
        // stoi throws for text without a number and for one too large for int.
        return false;
    }
}

// An http or https URL with a host and no blank or control character: anything else fails only
// later, at the first request.
bool IsHttpUrl(const std::string& text) {
    std::string_view rest = text;
    if (rest.starts_with("http://"))
        rest.remove_prefix(7);
    else if (rest.starts_with("https://"))
        rest.remove_prefix(8);
    else
        return false;
    auto host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || host.starts_with(':') || host.ends_with(':')) return false;
    // The unsigned parameter keeps bytes above 0x7f from turning negative and counting as control
    // characters.
    return std::none_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& arguments, const std::string& program,
                           bool allowPositional) {
    ParsedOptions parsed;
    AppOptions& o = parsed.options;
    CLI::App cli("Pello, a learning app for young children", program);
    std::string data, backend, size, platform = "Android", scene, link, push, quickAction;
    auto* dataOption = cli.add_option("--data", data, "folder for the app's data (default: the XDG data folder)");
    cli.add_option("--backend", backend, "URL of the backend; without it the app is offline");
    cli.add_option("--size", size, "window size in pixels, WIDTHxHEIGHT (default 1280x720)");
    cli.add_option("--platform", platform, "Android or iOS (default Android)");
    cli.add_option("--scene", scene, "start directly in this scene");
    cli.add_option("--link", link, "open the app through this link");
    cli.add_option("--push", push, "open the app through this push notification (JSON)");
    cli.add_option("--quick-action", quickAction, "open the app through this home-screen quick action");
    if (allowPositional) cli.add_option("arguments", parsed.rest, "further arguments");

    // CLI11 takes the arguments of this overload from the back of the vector, so they are given in
    // reverse.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // Caught ahead of ParseError, its base class; in the other order a request for help would
        // be reported as an error.
        parsed.help = cli.help();
        return parsed;
    } catch (const CLI::ParseError& error) {
        parsed.error = fmt::format("{}: {}", program, error.what());
        return parsed;
    }

    if (!size.empty() && !ParseSize(size, o.width, o.height)) {
        parsed.error = fmt::format("{}: --size expects WIDTHxHEIGHT between 64 and 16384, got '{}'", program, size);
        return parsed;
    }
    if (platform == "Android")
        o.platform = Platform::Android;
    else if (platform == "iOS")
        o.platform = Platform::IOS;
    else {
        parsed.error = fmt::format("{}: --platform expects Android or iOS, got '{}'", program, platform);
        return parsed;
    }
    // Counted rather than tested for empty text, which would make `--data ""` look like an option
    // not given.
    if (dataOption->count() > 0) {
        // An empty folder would quietly be the default one, another child's data.
        if (data.empty()) {
            parsed.error = fmt::format("{}: --data expects a folder, got an empty name", program);
            return parsed;
        }
        o.dataFolder = data;
    }
    if (!backend.empty()) {
        if (!IsHttpUrl(backend)) {
            parsed.error = fmt::format("{}: --backend expects an http or https URL, got '{}'", program, backend);
            return parsed;
        }
        o.backendUrl = backend;
    }
    if (!scene.empty()) o.scene = scene;
    if (!link.empty()) o.link = link;
    if (!push.empty()) {
        // Parsed only to find faults early; the text itself is kept, and AppStartup parses it
        // again.
        try {
            (void)integrations::PushMessage::FromJson(push);
        } catch (const std::invalid_argument&) {
            parsed.error = fmt::format(
                "{}: --push expects a JSON object {{\"id\", \"data\": {{...}}, \"opened\"}}, got '{}'", program, push);
            return parsed;
        }
        o.push = push;
    }
    if (!quickAction.empty()) o.quickAction = quickAction;
    return parsed;
}

}  // namespace app
