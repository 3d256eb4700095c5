/*
 * Loads YAML tables with yaml-cpp and turns its positions and exceptions into places and
 * diagnostics.
 */
#include "tools/content/yaml_table.hpp"

namespace content_baker {

SourcePlace PlaceOf(const std::filesystem::path& file, const YAML::Node& node) {
    // yaml-cpp counts lines from 0, editors from 1.
    return SourcePlace{file, node.Mark().line + 1};
}

std::optional<YAML::Node> ReadYamlMap(const std::filesystem::path& file, const std::string& what,
                                      Diagnostics& diagnostics) {
    YAML::Node root;
    try {
        root = YAML::LoadFile(file.string());
    } catch (const YAML::Exception& error) {
        diagnostics.Error(SourcePlace{file, error.mark.line + 1}, error.msg);
        return std::nullopt;
    }
    // Has to come before the map check, which would report an empty file as a fault.
    if (root.IsNull()) return std::nullopt;
    if (!root.IsMap()) {
        diagnostics.Error(PlaceOf(file, root), what);
        return std::nullopt;
    }
    return root;
}

}  // namespace content_baker
