/*
 * Builds the message of a data fault from its place, path and problem, and keeps the parts for
 * callers.
 */
#include "engine/data/data_error.hpp"

namespace engine {
namespace {

std::string Compose(const SourcePlace& place, const std::string& path, const std::string& problem) {
    if (place.line > 0)
        return place.ToString() + ": " + (place.showsPath && !path.empty() ? path + ": " : "") + problem;
    std::string where = place.file ? *place.file + ": " : std::string();
    // With neither file nor path the message still gets a place: "/: problem".
    if (!path.empty() || where.empty()) where += (path.empty() ? "/" : path) + ": ";
    return where + problem;
}

}  // namespace

// The base is initialized first, so Compose reads `path` before it is moved from.
DataError::DataError(const SourcePlace& place, std::string path, const std::string& problem)
    : std::runtime_error(Compose(place, path, problem)),
      _file(place.file ? *place.file : std::string()),
      _line(place.line),
      _path(std::move(path)),
      _problem(problem) {}

}  // namespace engine
