#pragma once
// Faults found in content sources. Every fault names the file and line it comes from, so that an
// author can jump to it; the bake collects all of them before failing.

#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace content_baker {

// A place in a source file. Line 0 means the file as a whole.
struct SourcePlace {
    std::filesystem::path file;
    int line = 0;

    std::string Text() const;
};

// Thrown by a step that cannot go on; the message already starts with the place.
class ContentError : public std::runtime_error {
public:
    ContentError(const SourcePlace& place, const std::string& message);
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

// Collects faults from any thread. Lines read "file:line: message".
class Diagnostics final {
public:
    void Error(const SourcePlace& place, const std::string& message);
    void Error(const std::string& message);
    bool Empty() const;
    std::vector<std::string> Lines() const;
    // Throws a ContentError holding every line, one a line, when there is any.
    void ThrowIfAny() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

}  // namespace content_baker
