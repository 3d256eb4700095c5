// pello-config-checks [--known FILE] SETTINGS.json [OVERRIDES.json]
//
// Runs the consistency checks of the settings over a settings file (the baked pack's settings.json,
// whose records stand under "settings", or a plain object of records), and then over a file of
// overrides when one is given, as the app's development source would hold them. Prints each failed
// check and exits 1 when a check fails that the file of known failures does not name, when one it
// names passes, or when a file cannot be read; 0 otherwise. The views that the settings name are not
// built here: that needs the app's content, so the debug console's run checks them.

#include "app/settings_keys/settings_key_table.hpp"
#include "screens/config_checks/config_checks.hpp"
#include "services/remote_configs/default_configs_source.hpp"

#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

namespace {

using services::remote_configs::DefaultConfigsSource;

std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The records of a settings file: those under "settings" of a baked pack's file, or the whole object.
std::shared_ptr<DefaultConfigsSource> SourceOf(const std::string& path, std::string_view name) {
    auto json = nlohmann::ordered_json::parse(ReadWhole(path), nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::runtime_error(path + " is no JSON object");
    if (json.contains("settings") && json["settings"].is_object()) json = json["settings"];
    return std::make_shared<DefaultConfigsSource>(DefaultConfigsSource::ParseObject(json.dump()), name);
}

std::set<std::string> KnownFailures(const std::string& path) {
    std::set<std::string> known;
    std::istringstream lines(ReadWhole(path));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') known.insert(line);
    return known;
}

int Run(int argc, char** argv) {
    std::vector<std::string> files;
    std::set<std::string> known;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--known" && i + 1 < argc)
            known = KnownFailures(argv[++i]);
        else
            files.push_back(argument);
    }
    if (files.empty() || files.size() > 2) {
        std::cerr << "usage: pello-config-checks [--known FILE] SETTINGS.json [OVERRIDES.json]\n";
        return 2;
    }
    std::vector<screens::config_checks::NamedSource> sources{{"[Configs][Default]", SourceOf(files[0], "Default")}};
    if (files.size() == 2) sources.push_back({"[Configs][Development]", SourceOf(files[1], "Development")});

    screens::config_checks::ConfigsTestsInvoker invoker(std::move(sources), app::AppSettingsKeyTable());
    invoker.Run();
    int unexpected = 0;
    int expected = 0;
    std::set<std::string> fired;
    for (const auto& failure : invoker.Report().Failures()) {
        bool isKnown = known.contains(failure.check);
        fired.insert(failure.check);
        ++(isKnown ? expected : unexpected);
        std::cout << fmt::format("{} {} {}: {}\n", isKnown ? "known:" : "FAILED:", failure.source, failure.check,
                                 failure.message);
    }
    for (const auto& check : known)
        if (!fired.contains(check)) {
            ++unexpected;
            std::cout << fmt::format("FAILED: {} passes but is listed as a known failure\n", check);
        }
    std::cout << "views: not built here; the debug console's run builds them from the content\n";
    std::cout << fmt::format("config checks: {} unexpected, {} known\n", unexpected, expected);
    return unexpected == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "pello-config-checks: " << error.what() << "\n";
        return 1;
    }
}
