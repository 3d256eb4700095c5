/*
 * Loads an icon collection from JSON into two maps, pictures and aliases, and turns a name into
 * SVG text. The constructor fills both maps; the const methods read them and change nothing. Svg
 * and Nested both start from Resolve, which follows aliases to a picture and wraps its body in
 * their combined transform, then put an svg element around the result. Version needs no instance
 * and reads package.json alone.
 */
#include "tools/content/icon_set.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tools/content/atomic_file.hpp"

namespace content_baker {
namespace {

// A chain of eight aliases still resolves; the limit makes a ring of aliases end in the exception
// instead of looping forever.
constexpr int MaxAliasDepth = 8;

}  // namespace

IconSet::IconSet(const std::filesystem::path& folder) {
    auto file = folder / "icons.json";
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(ReadFile(file));
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("cannot read the icon set {}: {}", file.string(), error.what()));
    }
    // The set's own size is the default for icons that give none, and 16 when the set has none
    // either.
    double width = document.value("width", 16.0);
    double height = document.value("height", 16.0);
    for (const auto& [name, icon] : document.at("icons").items()) {
        _icons[name] =
            Icon{icon.at("body").get<std::string>(), icon.value("width", width), icon.value("height", height)};
    }
    if (document.contains("aliases")) {
        for (const auto& [name, alias] : document.at("aliases").items()) {
            _aliases[name] = Alias{alias.at("parent").get<std::string>(), alias.value("hFlip", false),
                                   alias.value("vFlip", false), alias.value("rotate", 0)};
        }
    }
}

std::string IconSet::Version(const std::filesystem::path& folder) {
    auto file = folder / "package.json";
    try {
        return nlohmann::json::parse(ReadFile(file)).at("version").get<std::string>();
    } catch (const std::exception& error) {
        throw std::runtime_error(
            fmt::format("cannot read the icon set's version from {}: {}", file.string(), error.what()));
    }
}

bool IconSet::Has(const std::string& name) const { return _icons.contains(name) || _aliases.contains(name); }

IconSet::Resolved IconSet::Resolve(const std::string& name) const {
    std::string current = name;
    bool flipX = false, flipY = false;
    int turns = 0;
    for (int depth = 0; depth <= MaxAliasDepth; ++depth) {
        if (auto icon = _icons.find(current); icon != _icons.end()) {
            const auto& [body, width, height] = icon->second;
            std::string transform;
            // Scaling by -1 mirrors about the origin, so the translation brings the picture back
            // into its box: at width 16, x = 3 lands on 13.
            if (flipX) transform += fmt::format("translate({} 0) scale(-1 1) ", width);
            if (flipY) transform += fmt::format("translate(0 {}) scale(1 -1) ", height);
            // SVG applies the rightmost transform first, so the body turns about its centre before
            // any flip. Five quarter turns count as one: 90 degrees.
            if (turns % 4 != 0) transform += fmt::format("rotate({} {} {})", 90 * (turns % 4), width / 2, height / 2);
            auto inner = transform.empty() ? body : fmt::format("<g transform=\"{}\">{}</g>", transform, body);
            return Resolved{inner, width, height};
        }
        auto alias = _aliases.find(current);
        if (alias == _aliases.end()) break;
        // Two flips on the same axis cancel out.
        flipX ^= alias->second.flipX;
        flipY ^= alias->second.flipY;
        turns += alias->second.quarterTurns;
        current = alias->second.parent;
    }
    throw std::out_of_range(fmt::format("the icon set has no picture '{}'", name));
}

std::string IconSet::Svg(const std::string& name) const {
    auto icon = Resolve(name);
    return fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\">{2}</svg>",
        icon.width, icon.height, icon.inner);
}

std::string IconSet::Nested(const std::string& name, double x, double y, double size, bool flip) const {
    auto icon = Resolve(name);
    // The mirror uses the icon's own width, not `size`, because the group lies inside the view
    // box.
    std::string inner =
        flip ? fmt::format("<g transform=\"translate({} 0) scale(-1 1)\">{}</g>", icon.width, icon.inner) : icon.inner;
    return fmt::format("<svg x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" viewBox=\"0 0 {} {}\">{}</svg>", x, y, size,
                       size, icon.width, icon.height, inner);
}

}  // namespace content_baker
