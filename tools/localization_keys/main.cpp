// pello-keys: lists the localization keys the baked pack's settings, content and code use, and
// beside each language the app offers, the keys it has no text for and the texts no key reaches.
// Exits with 1 when a language lacks a key, 2 when the search fails.

#include "cmake/build_tree.hpp"
#include "tools/localization_keys/key_report.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app("Lists the localization keys in use and the texts each offered language lacks");
    std::filesystem::path pack;
    bool unreached = false;
    app.add_option("--pack", pack, "the baked content pack (default: the build's)");
    app.add_flag("--unreached", unreached, "also list every text no key reaches");
    CLI11_PARSE(app, argc, argv);
    try {
        if (pack.empty()) pack = pello::build_tree::Root() / "content";
        auto report = localization_keys::ReportOnPack(pack);
        std::cout << report.Text(unreached);
        return report.AnyMissing() ? 1 : 0;
    } catch (const std::exception& error) {
        std::cerr << "pello-keys: " << error.what() << "\n";
        return 2;
    }
}
