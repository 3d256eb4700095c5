// pello-backend [--port N] [--data DIR] [--state DIR]: the local stand-in for the app's backend, on
// 127.0.0.1. Prints its address on the first line and serves until it is interrupted. The legal
// texts it serves are the ones shipped in the content pack beside it, unless the data folder has
// its own. The accounts, push tokens and feedback are kept in the state folder: by default
// $XDG_DATA_HOME/pello-backend (when that is an absolute path), else $HOME/.local/share/pello-backend.
// The password that switches development mode on is read from the file given by
// --development-password-file, else from $PELLO_DEVELOPMENT_PASSWORD; with neither, none is accepted.

#include "tools/backend/backend_server.hpp"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path DefaultState() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && std::filesystem::path(data).is_absolute())
        return std::filesystem::path(data) / "pello-backend";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "pello-backend";
    throw std::runtime_error("no state folder: neither XDG_DATA_HOME nor HOME is set, and no --state was given");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("The app's local backend stand-in, on 127.0.0.1");
    int port = 0;
    std::string data;
    app.add_option("--port", port, "port to listen on (0: a free one)")->check(CLI::Range(0, 65535));
    app.add_option("--data", data, "folder with localization.json, remote_settings.json and content/")
        ->check(CLI::ExistingDirectory);
    std::string state;
    app.add_option("--state", state, "folder for the accounts, push tokens and feedback (made when missing)");
    std::string passwordFile;
    app.add_option("--development-password-file", passwordFile,
                   "file whose first line is the password that unlocks development mode")
        ->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // the server's threads inherit the mask

    try {
        backend::BackendServer server;
        std::error_code error;
        auto shipped = std::filesystem::canonical("/proc/self/exe", error).parent_path() / "content" / "resources" /
                       "Policies" / "Texts";
        if (!error && std::filesystem::is_directory(shipped)) server.LoadLegalTexts(shipped);
        if (!data.empty()) server.LoadFolder(data);
        if (!passwordFile.empty()) {
            std::ifstream file(passwordFile);
            std::string password;
            std::getline(file, password);
            server.SetDevelopmentPassword(password);
        } else if (const char* password = std::getenv("PELLO_DEVELOPMENT_PASSWORD"); password && *password) {
            server.SetDevelopmentPassword(password);
        }
        server.KeepAccountsIn(state.empty() ? DefaultState() : std::filesystem::path(state));
        server.Start(port);
        std::printf("%s\n", server.Url().c_str());
        std::fflush(stdout);
        int received = 0;
        sigwait(&signals, &received);
        server.Stop();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pello-backend: %s\n", error.what());
        return 1;
    }
    return 0;
}
