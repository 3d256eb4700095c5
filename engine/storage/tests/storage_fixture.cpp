#include "storage_fixture.hpp"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#include <csignal>

namespace engine::testing {
namespace {

constexpr const char* FileSystemSize = "size=512k";
constexpr const char* FillerName = "filler";

// A private mount namespace keeps the test's file system invisible to the rest of the machine and
// lets it vanish with the process. Possible only while the process has a single thread.
bool PrivateMounts() {
    static const bool available = [] {
        if (::geteuid() != 0) return false;
        if (::unshare(CLONE_NEWNS) != 0) return false;
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return available;
}

}  // namespace

void ScratchFolder::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    _folder = std::filesystem::temp_directory_path() /
              fmt::format("storage-{}-{}-{}", ::getpid(), info->test_suite_name(), info->name());
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    _previousSink = Log::SetSink([this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error || level == LogLevel::Exception) _errors.emplace_back(text);
    });
}

void ScratchFolder::TearDown() {
    Log::SetSink(std::move(_previousSink));
    std::filesystem::remove_all(_folder);
}

void FullDiskTest::SetUp() {
    ScratchFolder::SetUp();
    if (PrivateMounts()) _mounted = ::mount("scratch", Folder().c_str(), "tmpfs", 0, FileSystemSize) == 0;
}

void FullDiskTest::TearDown() {
    Relieve();
    if (_mounted) ::umount2(Folder().c_str(), MNT_DETACH);
    ScratchFolder::TearDown();
}

void FullDiskTest::Exhaust() {
    if (_mounted) {
        int fd = ::open((Folder() / FillerName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        std::vector<char> block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
        return;
    }
    // No mount: forbid every file from growing past the largest one there now.
    uintmax_t largest = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        if (entry.is_regular_file()) largest = std::max(largest, entry.file_size());
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{static_cast<rlim_t>(largest), RLIM_INFINITY};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    _limited = true;
}

void FullDiskTest::Relieve() {
    if (_mounted) std::filesystem::remove(Folder() / FillerName);
    if (_limited) {
        rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        _limited = false;
    }
}

}  // namespace engine::testing
