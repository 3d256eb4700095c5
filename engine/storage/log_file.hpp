#pragma once
// The data folder's log: lines appended as they come, flushed one by one. Once it holds `maxBytes`
// it is begun afresh and the lines before are kept beside it as `NAME.old` (replacing the last
// such), so that the folder never holds much more than twice that, however many years the app is
// used. A new log is made 0600, as every data file is. A log that cannot be written (a folder in
// its place, a file the app may not write) is left as it is, reported among the storage reports
// (and so in the engine's log, which goes on to its other outlets, and in the crash reports), and
// its lines are dropped. One writer at a time: the caller locks.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace engine {

class LogFile final {
public:
    static constexpr size_t MaxBytes = size_t{4} << 20;

    explicit LogFile(std::filesystem::path path, size_t maxBytes = MaxBytes);

    // Appends `line` and a newline.
    void Write(std::string_view line);
    bool IsOpen() const { return _out.is_open(); }

    static std::filesystem::path OldPath(const std::filesystem::path& path);

private:
    void BeginAfresh();

    std::filesystem::path _path;
    size_t _maxBytes;
    size_t _bytes = 0;
    std::ofstream _out;
};

}  // namespace engine
