#pragma once
// Runs a check in a child process as a user who owns none of the test's files, so that a file's
// mode bites even when the tests run as the superuser (who reads every file). The check returns an
// empty text when it holds, else what went wrong.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace engine::testing {

inline std::string AsOtherUser(const std::function<std::string()>& check) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "no pipe";
    pid_t child = ::fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        ::close(pipeEnds[0]);
        constexpr uid_t Nobody = 65534;
        if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) ::_exit(2);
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
    if (!WIFEXITED(status)) return "the check did not end by itself";
    if (WEXITSTATUS(status) == 2) return "cannot become another user";
    if (WEXITSTATUS(status) != 0 && failure.empty()) return "the check failed";
    return failure;
}

}  // namespace engine::testing
