/*
 * Reads whole files into memory and replaces whole files through POSIX descriptors, which is what
 * makes fsync possible. WriteFileAtomically does the work for CopyFileAtomically too, so a copy
 * holds its whole source in memory. Failures are thrown as exceptions.
 */
#include "tools/content/atomic_file.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content_baker {
namespace {

std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
    static std::atomic<uint64_t> counter{0};
    return file.parent_path() / fmt::format(".{}.{}.{}.tmp", file.filename().string(), getpid(), ++counter);
}

}  // namespace

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("cannot read {}", file.string()));
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    auto temporary = TemporaryBeside(file);
    int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        throw std::runtime_error(fmt::format("cannot write {}: {}", temporary.string(), std::strerror(errno)));
    }
    size_t written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than it was offered, so the loop goes on from `written`.
        ssize_t step = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) {
            // Kept before close and remove, which may overwrite errno.
            int error = errno;
            close(descriptor);
            std::filesystem::remove(temporary);
            throw std::runtime_error(fmt::format("cannot write {}: {}", file.string(), std::strerror(error)));
        }
        written += static_cast<size_t>(step);
    }
    bool synced = fsync(descriptor) == 0;
    close(descriptor);
    if (!synced) {
        std::filesystem::remove(temporary);
        throw std::runtime_error(fmt::format("cannot sync {}", file.string()));
    }
    std::filesystem::rename(temporary, file);
}

void CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to) {
    WriteFileAtomically(to, ReadFile(from));
}

}  // namespace content_baker
