#pragma once
// The picture set for objects and animals, from its package folder (icons.json and package.json).
// Each icon is the inner body of an SVG on a square view box; aliases name another icon, possibly
// flipped or turned.

#include <filesystem>
#include <map>
#include <string>

namespace content_baker {

class IconSet final {
public:
    // Reads icons.json; throws when it cannot.
    explicit IconSet(const std::filesystem::path& folder);

    // The package version from package.json, cheap: it decides cache keys without reading the set.
    static std::string Version(const std::filesystem::path& folder);

    bool Has(const std::string& name) const;
    // A whole SVG document for the icon. Throws std::out_of_range for an unknown name.
    std::string Svg(const std::string& name) const;
    // The icon as an SVG element to nest in a drawing: a square of `size` drawing units with its
    // top left at (x, y), mirrored left to right when `flip` is set. Throws as Svg does.
    std::string Nested(const std::string& name, double x, double y, double size, bool flip) const;
    size_t Size() const { return _icons.size(); }

private:
    struct Resolved {
        std::string inner;  // the body, under the transform of its aliases
        double width = 0;
        double height = 0;
    };
    Resolved Resolve(const std::string& name) const;

    struct Icon {
        std::string body;
        double width = 0;
        double height = 0;
    };
    struct Alias {
        std::string parent;
        bool flipX = false;
        bool flipY = false;
        int quarterTurns = 0;
    };

    std::map<std::string, Icon> _icons;
    std::map<std::string, Alias> _aliases;
};

}  // namespace content_baker
