#include "integrations/outbox/outbox.hpp"

#include "engine/core/log.hpp"
#include "engine/storage/storage_reports.hpp"
#include "foundation/storage/persistent_data.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

namespace integrations {

namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

namespace fs = std::filesystem;

// The first free NAME.damaged-N beside `path`.
fs::path SetAsideTarget(const fs::path& path) {
    for (int n = 1;; ++n) {
        fs::path target = path;
        target += fmt::format(".damaged-{}", n);
        std::error_code missing;
        if (!fs::exists(fs::symlink_status(target, missing))) return target;
    }
}

// Moves what stands in the way of an outbox file aside; returns the report of what happened.
std::string SetAside(const fs::path& path, std::string_view why) {
    fs::path target = SetAsideTarget(path);
    std::error_code error;
    fs::rename(path, target, error);
    if (error) return fmt::format("outbox: {} {} and cannot be set aside: {}", path.string(), why, error.message());
    return fmt::format("outbox: {} {}; set aside as {}", path.string(), why, target.filename().string());
}

// Appends `text` to the file, creating it for the owner alone; the system's reason on failure.
int AppendTo(const fs::path& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return errno;
    int error = 0;
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// Set while this thread reports an outbox failure: a report that reaches an outbox again (the crash
// reports keep storage reports in one) and fails there too is only logged, not reported anew.
thread_local bool reporting = false;

void Report(const std::vector<std::string>& reports) {
    for (const auto& text : reports) {
        if (reporting) {
            engine::Log::Error("{}", text);
            continue;
        }
        reporting = true;
        engine::StorageReports::Report(text);
        reporting = false;
    }
}

}  // namespace

Outbox::Outbox(std::string name, size_t capBytes) : _name(std::move(name)), _capBytes(capBytes) {}

std::filesystem::path Outbox::Path() const {
    return foundation::PersistentData::Folder() / FolderName / (_name + ".jsonl");
}

void Outbox::Append(const nlohmann::ordered_json& line) noexcept {
    std::vector<std::string> reports;
    try {
        auto text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        std::lock_guard lock(Lock());
        auto path = Path();
        auto folder = path.parent_path();
        std::error_code error;
        auto folderStatus = fs::symlink_status(folder, error);
        if (fs::exists(folderStatus) && !fs::is_directory(folderStatus))
            reports.push_back(SetAside(folder, "is not a folder"));
        if (fs::create_directories(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
        auto status = fs::symlink_status(path, error);
        if (fs::exists(status) && !fs::is_regular_file(status)) reports.push_back(SetAside(path, "is not a file"));
        auto size = fs::file_size(path, error);
        if (!error && size + text.size() > _capBytes) {
            fs::rename(path, folder / (_name + ".1.jsonl"), error);
            if (error)
                reports.push_back(fmt::format("outbox: {} cannot be moved to its older file: {}; it is written on",
                                              path.string(), error.message()));
        }
        int failure = AppendTo(path, text);
        if (failure == EACCES || failure == EPERM || failure == ELOOP) {
            // A file this process may not write: kept aside, and a fresh one written.
            reports.push_back(SetAside(path, fmt::format("cannot be written ({})", std::strerror(failure))));
            failure = AppendTo(path, text);
        }
        if (failure != 0)
            reports.push_back(fmt::format("outbox: a line for {} is lost: {}", path.string(), std::strerror(failure)));
    } catch (const std::exception& error) {
        reports.push_back(fmt::format("outbox: a line for {} is lost: {}", _name, error.what()));
    }
    // After the lock: the report may reach an outbox itself.
    try {
        Report(reports);
    } catch (const std::exception&) {
    }
}

}  // namespace integrations
