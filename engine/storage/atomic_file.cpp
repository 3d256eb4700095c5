#include "engine/storage/atomic_file.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

[[noreturn]] void Fail(std::string_view action, const std::filesystem::path& path, int error) {
    throw StorageError(fmt::format("cannot {} {}: {}", action, path.string(), std::strerror(error)));
}

// Closes the descriptor on every path out.
class Descriptor final {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }
    // Closes now, reporting the error that close may carry for buffered writes.
    int Close() {
        int result = ::close(_fd);
        _fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int _fd;
};

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail("write", path, errno);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryPath(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    temporary += TemporarySuffix;
    return temporary;
}

void AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes, mode_t mode) {
    Replace(target, bytes, mode, SyncToDisk);
    // The rename is in place; syncing the folder makes it survive a power cut as well.
    SyncToDisk(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
}

void AtomicFile::Replace(const std::filesystem::path& target, std::string_view bytes, mode_t mode,
                         const std::function<void(const std::filesystem::path&)>& sync) {
    std::filesystem::path temporary = TemporaryPath(target);
    int opened = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (opened < 0) {
        // Something stands in the temporary file's place (a folder, a file that may not be
        // written): a name of this write's own serves instead, and what stands there is left.
        const int error = errno;
        std::string unique = temporary.string() + "-XXXXXX";
        opened = ::mkostemp(unique.data(), O_CLOEXEC);
        if (opened < 0) Fail("create", temporary, error);
        temporary = unique;
    }
    try {
        Descriptor fd(opened);
        // O_CREAT leaves the mode of a stray temporary file as it was.
        if (::fchmod(fd.Get(), mode) != 0) Fail("set the mode of", temporary, errno);
        WriteAll(fd.Get(), bytes, temporary);
        if (int error = fd.Close()) Fail("close", temporary, error);
        sync(temporary);
        if (::rename(temporary.c_str(), target.c_str()) != 0) Fail("replace", target, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& target, size_t maxBytes) {
    // Not blocking: opening a pipe would wait for a writer that never comes.
    Descriptor fd(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail("open", target, errno);
    }
    struct stat info{};
    if (::fstat(fd.Get(), &info) != 0) Fail("examine", target, errno);
    if (!S_ISREG(info.st_mode))
        throw StorageError(fmt::format("cannot read {}: it is not a regular file", target.string()));
    if (static_cast<uint64_t>(info.st_size) > maxBytes)
        throw StorageError(fmt::format("cannot read {}: it holds {} bytes, more than the {} a data file may",
                                       target.string(), info.st_size, maxBytes));
    std::string bytes;
    char buffer[16384];
    for (;;) {
        ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            Fail("read", target, errno);
        }
        if (count == 0) break;
        // A file that grows while it is read is held to the same bound.
        if (bytes.size() + static_cast<size_t>(count) > maxBytes)
            throw StorageError(
                fmt::format("cannot read {}: it grows past the {} bytes a data file may", target.string(), maxBytes));
        bytes.append(buffer, static_cast<size_t>(count));
    }
    return bytes;
}

void AtomicFile::SyncToDisk(const std::filesystem::path& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) return;
        Fail("open to sync", path, errno);
    }
    if (::fsync(fd.Get()) != 0) Fail("sync", path, errno);
}

}  // namespace engine
