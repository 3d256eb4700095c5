#pragma once
// A fault in authored data: unknown type or field, missing required field, wrong value, broken
// reference. The message starts with the place: "file:line: " when lines are known, otherwise the
// file and the path inside the document as a JSON pointer ("settings.json: /levels/2/speed: ").

#include "engine/data/data_value.hpp"

#include <stdexcept>
#include <string>

namespace engine {

class DataError : public std::runtime_error {
public:
    DataError(const SourcePlace& place, std::string path, const std::string& problem);

    const std::string& File() const noexcept { return _file; }
    int Line() const noexcept { return _line; }
    // JSON pointer inside the document ("" for the whole document).
    const std::string& Path() const noexcept { return _path; }
    // The message without the place.
    const std::string& Problem() const noexcept { return _problem; }

private:
    std::string _file;
    int _line;
    std::string _path;
    std::string _problem;
};

}  // namespace engine
