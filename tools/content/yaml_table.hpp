#pragma once
// Reading the YAML tables of the content sources with their places, so that every fault names
// the file and line it comes from.

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tools/content/diagnostics.hpp"

namespace content_baker {

// The place of a node in `file`.
SourcePlace PlaceOf(const std::filesystem::path& file, const YAML::Node& node);

// Reads `file`, whose top is a map (`what` describes it for the message otherwise). Nothing for an
// empty file, or for a fault, which goes to `diagnostics` at its line.
std::optional<YAML::Node> ReadYamlMap(const std::filesystem::path& file, const std::string& what,
                                      Diagnostics& diagnostics);

}  // namespace content_baker
