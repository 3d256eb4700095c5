#include "engine/storage/log_file.hpp"

#include "engine/storage/atomic_file.hpp"
#include "engine/storage/storage_reports.hpp"

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A new log is the owner's alone, as every data file is; one there already keeps its mode.
void Open(std::ofstream& out, const fs::path& path, std::ios::openmode mode) {
    if (int made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, AtomicFile::DefaultMode); made >= 0)
        ::close(made);
    errno = 0;
    out.open(path, std::ios::binary | mode);
}

}  // namespace

LogFile::LogFile(fs::path path, size_t maxBytes) : _path(std::move(path)), _maxBytes(maxBytes) {
    std::error_code error;
    auto status = fs::status(_path, error);
    std::string reason;
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        reason = "it is not a regular file";
    } else {
        auto size = fs::exists(status) ? fs::file_size(_path, error) : 0;
        if (!error && size >= _maxBytes) {
            BeginAfresh();
        } else {
            Open(_out, _path, std::ios::app);
            _bytes = error ? 0 : static_cast<size_t>(size);
        }
        if (!_out.is_open()) reason = errno != 0 ? std::strerror(errno) : "it cannot be opened";
    }
    if (!reason.empty())
        StorageReports::Report(
            fmt::format("cannot write the log to {}: {}; it is left as it is, and no log is kept in the data folder",
                        _path.string(), reason));
}

void LogFile::Write(std::string_view line) {
    if (!_out.is_open()) return;
    _out << line << '\n' << std::flush;
    _bytes += line.size() + 1;
    if (_bytes >= _maxBytes) BeginAfresh();
}

void LogFile::BeginAfresh() {
    _out.close();
    // Nothing is reported from here: the caller is in the middle of writing a log line. Should the
    // earlier lines have nowhere to go, they are dropped rather than grow the file.
    std::error_code error;
    fs::rename(_path, OldPath(_path), error);
    Open(_out, _path, std::ios::trunc);
    _bytes = 0;
}

fs::path LogFile::OldPath(const fs::path& path) { return fs::path(path) += ".old"; }

}  // namespace engine
