/*
 * Runs one program to its end and blocks the caller meanwhile. The child's output goes to files in
 * the work folder, which are read back after it has exited; unlike with pipes, a child that writes
 * a lot cannot stall on a full buffer.
 */
#include "tools/content/child_process.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "tools/content/atomic_file.hpp"

extern char** environ;

namespace content_baker {

ProgramResult RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& workFolder) {
    if (arguments.empty()) throw std::logic_error("RunProgram needs a program");
    auto outputFile = workFolder / "stdout.txt";
    auto errorFile = workFolder / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added. The change of folder comes after the opens,
    // so a relative work folder still names the same files here and in ReadFile below.
    posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // The spawn call returns its error number instead of setting errno, so the message is made
    // from that value.
    int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        throw std::runtime_error(fmt::format("cannot run {}: {}", arguments[0], std::strerror(started)));
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error(fmt::format("lost {}: {}", arguments[0], std::strerror(errno)));
    }
    ProgramResult result;
    // A child killed by a signal gets the shell's convention: signal 9 gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.output = ReadFile(outputFile);
    result.errors = ReadFile(errorFile);
    return result;
}

}  // namespace content_baker
