#pragma once
// A fault in authored data: unknown type or field, missing required field, wrong value, broken
// reference. The message starts with the place: "scene.yaml:12: " in YAML; in JSON the line and
// the JSON pointer ("settings.json:4: /levels/2/speed: "), or the pointer alone when no line is known.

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
