#pragma once
// Runs a check in a child process as a user who owns none of the files under `root`, so that a
// file's mode bites whoever runs the tests. The superuser (who reads every file) becomes nobody.
// Any other user cannot become someone else, so for the check every file and folder under `root`
// gives its owner and group only what it gives others, and gets its own mode back afterwards, also
// where the check moved it within `root`. The check returns an empty text when it holds, else what
// went wrong.

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

namespace other_user_detail {

using Inode = std::pair<dev_t, ino_t>;

// Every file and folder under `path`, itself first, symbolic links left out (a mode change would
// reach what they point at).
inline void Collect(const std::filesystem::path& path, std::vector<std::filesystem::path>& found) {
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return;
    found.push_back(path);
    if (!S_ISDIR(info.st_mode)) return;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) Collect(entry.path(), found);
}

// Gives each file and folder under `root` its others' rights for owner and group too, and returns
// the modes it had, by inode.
inline std::map<Inode, mode_t> TakeOthersRights(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> paths;
    Collect(root, paths);
    std::map<Inode, mode_t> modes;
    // Deepest first, so that no folder is closed before what it holds is changed.
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
        struct stat info{};
        if (::lstat(path->c_str(), &info) != 0) continue;
        mode_t mode = info.st_mode & 07777;
        modes[{info.st_dev, info.st_ino}] = mode;
        mode_t others = mode & 07;
        ::chmod(path->c_str(), (mode & 07000) | others << 6 | others << 3 | others);
    }
    return modes;
}

// Gives back the modes, folders before what they hold, wherever the files now are under `path`.
inline void GiveBack(const std::filesystem::path& path, const std::map<Inode, mode_t>& modes) {
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return;
    if (auto mode = modes.find({info.st_dev, info.st_ino}); mode != modes.end()) ::chmod(path.c_str(), mode->second);
    if (!S_ISDIR(info.st_mode)) return;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) GiveBack(entry.path(), modes);
}

}  // namespace other_user_detail

inline std::string AsOtherUser(const std::filesystem::path& root, const std::function<std::string()>& check) {
    bool superuser = ::geteuid() == 0;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "no pipe";
    std::map<other_user_detail::Inode, mode_t> modes;
    if (!superuser) modes = other_user_detail::TakeOthersRights(root);
    pid_t child = ::fork();
    if (child < 0) {
        if (!superuser) other_user_detail::GiveBack(root, modes);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return "no fork";
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        constexpr uid_t Nobody = 65534;
        if (superuser && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) ::_exit(2);
        std::string failure;
        try {
            failure = check();
        } catch (const std::exception& error) {
            failure = std::string("threw: ") + error.what();
        }
        if (!failure.empty() && ::write(pipeEnds[1], failure.data(), failure.size()) < 0) ::_exit(3);
        ::_exit(failure.empty() ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string failure;
    char buffer[512];
    for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        failure.append(buffer, static_cast<size_t>(count));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!superuser) other_user_detail::GiveBack(root, modes);
    if (!WIFEXITED(status)) return "the check did not end by itself";
    if (WEXITSTATUS(status) == 2) return "cannot become another user";
    if (WEXITSTATUS(status) != 0 && failure.empty()) return "the check failed";
    return failure;
}

}  // namespace engine::testing
