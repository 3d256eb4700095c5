/*
 * Turns a YAML table of pictures into a flat list of recipes, with each entry followed by its
 * variants. ReadPictureTable hands every entry to ReadEntry, which passes each field to a small
 * reader and then checks the fields against each other. Readers report a fault to the diagnostics
 * and return false instead of throwing, so one run can report many faults. An entry with a fault
 * of its own is dropped along with its variants, while a fault in one variant's colours drops just
 * that variant.
 */
#include "tools/content/picture_recipe.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

#include "tools/content/yaml_table.hpp"

namespace content_baker {
namespace {

constexpr const char* IconPrefix = "noto:";
constexpr int MaxPixels = 8192;

// Appends the pairs in written order and goes on after a bad one to report the rest. On false,
// `result` may already hold the good pairs, so the caller has to discard it.
bool ReadColourMap(const std::filesystem::path& file, const YAML::Node& node, ColourMap& result,
                   Diagnostics& diagnostics) {
    if (!node.IsMap()) {
        diagnostics.Error(PlaceOf(file, node), "a colour map is written { \"#from\": \"#to\" }");
        return false;
    }
    bool good = true;
    std::set<std::string> seen;
    for (const auto& pair : node) {
        auto from = NormaliseColour(pair.first.Scalar());
        auto to = pair.second.IsScalar() ? NormaliseColour(pair.second.Scalar()) : std::string();
        if (from.empty() || to.empty()) {
            diagnostics.Error(PlaceOf(file, pair.first), "colours are written #rgb or #rrggbb");
            good = false;
            continue;
        }
        // Both colours are normalised by now, so `#ABC` and `#aabbcc` count as the same colour
        // replaced twice.
        if (!seen.insert(from).second) {
            diagnostics.Error(PlaceOf(file, pair.first), "colour " + from + " is replaced twice");
            good = false;
            continue;
        }
        result.emplace_back(from, to);
    }
    return good;
}

// `out` must have room for `count` numbers. It can be partly overwritten on failure: for [1, x]
// the first number is stored before the second one throws.
bool ReadNumbers(const std::filesystem::path& file, const YAML::Node& node, size_t count, double* out,
                 Diagnostics& diagnostics, const char* field) {
    if (!node.IsSequence() || node.size() != count) {
        diagnostics.Error(PlaceOf(file, node), std::string(field) + " needs " + std::to_string(count) + " numbers");
        return false;
    }
    try {
        for (size_t i = 0; i < count; ++i) out[i] = node[i].as<double>();
    } catch (const YAML::Exception&) {
        diagnostics.Error(PlaceOf(file, node), std::string(field) + " needs " + std::to_string(count) + " numbers");
        return false;
    }
    return true;
}

bool ReadPixels(const std::filesystem::path& file, const YAML::Node& node, int& out, Diagnostics& diagnostics) {
    try {
        out = node.as<int>();
    } catch (const YAML::Exception&) {
        // Text that is no whole number becomes zero, so the range check below reports it with the
        // same message as a size out of range. That message spells the limit out and has to change
        // along with MaxPixels.
        out = 0;
    }
    if (out <= 0 || out > MaxPixels) {
        diagnostics.Error(PlaceOf(file, node), "a size is a whole number of pixels from 1 to 8192");
        return false;
    }
    return true;
}

// Fills where the picture comes from; false when the source is missing or malformed.
bool ResolveSource(const std::filesystem::path& table, const YAML::Node& node, PictureRecipe& spec,
                   Diagnostics& diagnostics) {
    // There are two forms. `noto:dog` sets `icon` to "dog" and leaves `file` empty, which later
    // code uses to tell icons from drawings. `tibo.svg#head` is split at the hash into the file
    // `tibo.svg` and the element `head`; without a hash the whole text is the path and `element`
    // stays empty.
    spec.source = node.Scalar();
    if (spec.source.rfind(IconPrefix, 0) == 0) {
        spec.icon = spec.source.substr(std::string(IconPrefix).size());
        if (spec.icon.empty()) {
            diagnostics.Error(PlaceOf(table, node), "noto: needs an icon name, as in noto:dog");
            return false;
        }
        return true;
    }
    auto hash = spec.source.find('#');
    auto relative = spec.source.substr(0, hash);
    if (hash != std::string::npos) spec.element = spec.source.substr(hash + 1);
    // Paths are relative to the folder of the table, not to the working directory.
    spec.file = table.parent_path() / relative;
    if (spec.file.extension() != ".svg" || !std::filesystem::is_regular_file(spec.file)) {
        diagnostics.Error(PlaceOf(table, node), "missing picture source " + relative);
        return false;
    }
    // A PNG of the same name beside the drawing takes its place, but only for a whole drawing,
    // because a PNG has no elements to pick from. The .svg must exist even then, as it is checked
    // first.
    if (spec.element.empty()) {
        auto painted = std::filesystem::path(spec.file).replace_extension(".png");
        if (std::filesystem::is_regular_file(painted)) spec.file = painted;
    }
    return true;
}

// The icons drawn over a drawing; false when a placement is malformed.
bool ReadIcons(const std::filesystem::path& file, const YAML::Node& node, std::vector<PlacedIcon>& out,
               Diagnostics& diagnostics) {
    if (!node.IsSequence()) {
        diagnostics.Error(PlaceOf(file, node), "icons are a list of { icon: noto:name, at: [x, y], size: s }");
        return false;
    }
    bool good = true;
    for (const auto& entry : node) {
        PlacedIcon placed;
        bool hasIcon = false, hasAt = false, hasSize = false;
        if (!entry.IsMap()) {
            diagnostics.Error(PlaceOf(file, entry), "an icon is { icon: noto:name, at: [x, y], size: s }");
            good = false;
            continue;
        }
        for (const auto& field : entry) {
            const auto& name = field.first.Scalar();
            const auto& value = field.second;
            if (name == "icon") {
                const auto& text = value.Scalar();
                // The size test turns down a bare `noto:` with no name after it.
                hasIcon = text.rfind(IconPrefix, 0) == 0 && text.size() > std::string(IconPrefix).size();
                if (hasIcon) placed.icon = text.substr(std::string(IconPrefix).size());
            } else if (name == "at") {
                double at[2] = {0, 0};
                hasAt = ReadNumbers(file, value, 2, at, diagnostics, "at");
                placed.x = at[0];
                placed.y = at[1];
            } else if (name == "size") {
                try {
                    placed.size = value.as<double>();
                    // Zero, negative and unreadable sizes all leave `hasSize` false and are
                    // reported once, by the check after the loop.
                    hasSize = placed.size > 0;
                } catch (const YAML::Exception&) {
                    hasSize = false;
                }
            } else if (name == "flip") {
                try {
                    placed.flip = value.as<bool>();
                } catch (const YAML::Exception&) {
                    diagnostics.Error(PlaceOf(file, value), "flip is true or false");
                    good = false;
                }
            } else {
                diagnostics.Error(PlaceOf(file, field.first), "unknown field '" + name + "' of an icon");
                good = false;
            }
        }
        if (!hasIcon || !hasAt || !hasSize) {
            diagnostics.Error(PlaceOf(file, entry), "an icon needs icon (noto:name), at [x, y] and a positive size");
            good = false;
            continue;
        }
        out.push_back(std::move(placed));
    }
    return good;
}

// Fills `spec` from one entry and adds its variants to `variants`. False means that the entry must
// not be used; `spec` may then be half filled.
bool ReadEntry(const std::filesystem::path& file, const YAML::Node& key, const YAML::Node& body, PictureRecipe& spec,
               std::vector<PictureRecipe>& variants, Diagnostics& diagnostics) {
    spec.place = PlaceOf(file, key);
    spec.name = key.Scalar();
    if (body.IsNull() && spec.name.rfind(IconPrefix, 0) == 0) {
        diagnostics.Error(spec.place, "an icon picture still needs a height or width");
        return false;
    }
    if (!body.IsMap()) {
        diagnostics.Error(spec.place, "a picture is a map of fields (source, height, pivot, ...)");
        return false;
    }
    bool good = true;
    bool hasSource = false;
    // Variants are copies of the finished entry, so their node is kept until all other fields are
    // read. Otherwise a `variants` field written above `height` would copy a recipe without its
    // size.
    std::optional<YAML::Node> variantsNode;
    for (const auto& field : body) {
        const auto& name = field.first.Scalar();
        const auto& value = field.second;
        if (name == "source") {
            hasSource = true;
            // `&=` still calls the reader when `good` is already false, so later fields are
            // checked and reported too.
            good &= ResolveSource(file, value, spec, diagnostics);
        } else if (name == "height") {
            good &= ReadPixels(file, value, spec.height, diagnostics);
        } else if (name == "width") {
            good &= ReadPixels(file, value, spec.width, diagnostics);
        } else if (name == "pivot") {
            good &= ReadNumbers(file, value, 2, spec.pivot.data(), diagnostics, "pivot");
        } else if (name == "borders") {
            good &= ReadNumbers(file, value, 4, spec.borders.data(), diagnostics, "borders");
        } else if (name == "outline") {
            try {
                spec.outline = value.as<bool>();
            } catch (const YAML::Exception&) {
                diagnostics.Error(PlaceOf(file, value), "outline is true or false");
                good = false;
            }
        } else if (name == "regions") {
            try {
                spec.regions = value.as<bool>();
            } catch (const YAML::Exception&) {
                diagnostics.Error(PlaceOf(file, value), "regions is true or false");
                good = false;
            }
        } else if (name == "mirrorsRightToLeft") {
            try {
                spec.mirrorsRightToLeft = value.as<bool>();
            } catch (const YAML::Exception&) {
                diagnostics.Error(PlaceOf(file, value), "mirrorsRightToLeft is true or false");
                good = false;
            }
        } else if (name == "recolour") {
            good &= ReadColourMap(file, value, spec.recolour, diagnostics);
        } else if (name == "variants") {
            variantsNode.emplace(value);
        } else if (name == "icons") {
            good &= ReadIcons(file, value, spec.icons, diagnostics);
        } else {
            diagnostics.Error(PlaceOf(file, field.first), "unknown field '" + name + "' of a picture");
            good = false;
        }
    }
    // An entry named after an icon may leave the source out: `noto:dog` with just a height takes
    // its own name as the source.
    if (!hasSource && spec.name.rfind(IconPrefix, 0) == 0) {
        YAML::Node implicit(spec.name);
        good &= ResolveSource(file, implicit, spec, diagnostics);
    } else if (!hasSource) {
        diagnostics.Error(spec.place, "picture '" + spec.name + "' has no source");
        good = false;
    }
    // The two sides are equal when both sizes are stated or neither is. With `height: 512` alone,
    // false is compared with true and the entry passes. The test waits for `good` because an
    // unreadable size is left at zero and would be reported a second time as a missing one.
    if ((spec.width > 0) == (spec.height > 0) && good) {
        diagnostics.Error(spec.place, "state exactly one of height and width in pixels");
        good = false;
    }
    if (!std::all_of(spec.borders.begin(), spec.borders.end(), [](double v) { return v >= 0; })) {
        diagnostics.Error(spec.place, "borders are not negative");
        good = false;
    }
    // Icons are added to SVG text, so icon sources, whose `file` is empty, are turned down, and so
    // is a drawing that ResolveSource swapped for its painted PNG.
    if (good && !spec.icons.empty() && (spec.file.empty() || spec.file.extension() != ".svg")) {
        diagnostics.Error(spec.place, "icons are drawn over a drawing of ours (an .svg source)");
        good = false;
    }
    if (!good) return false;
    if (variantsNode) {
        if (!variantsNode->IsMap()) {
            diagnostics.Error(PlaceOf(file, *variantsNode), "variants map a picture name to a colour map");
            return false;
        }
        for (const auto& variant : *variantsNode) {
            // The copy keeps the source, size, pivot, borders, flags and icons; a variant changes
            // just the name, the place and the colours.
            PictureRecipe copy = spec;
            copy.name = variant.first.Scalar();
            copy.place = PlaceOf(file, variant.first);
            copy.recolour.clear();
            ColourMap extra;
            // The fault is already reported, so this variant alone is left out and the entry and
            // its other variants stay.
            if (!ReadColourMap(file, variant.second, extra, diagnostics)) continue;
            // A variant's colours apply after the entry's own recolouring.
            copy.recolour = spec.recolour;
            // Keeps one pair for each replaced colour. If the entry maps `#35c7b8` to `#ff8fc2`
            // and the variant maps `#35c7b8` to `#00ff00`, the existing pair now leads to
            // `#00ff00`; a colour the entry does not mention is appended. Comparing plain text
            // works because both maps are normalised.
            for (const auto& [from, to] : extra) {
                auto existing = std::find_if(copy.recolour.begin(), copy.recolour.end(),
                                             [&](const auto& pair) { return pair.first == from; });
                if (existing != copy.recolour.end()) {
                    existing->second = to;
                } else {
                    copy.recolour.emplace_back(from, to);
                }
            }
            variants.push_back(std::move(copy));
        }
    }
    return true;
}

}  // namespace

// Colour maps are compared as text, so every spelling has to end in one form. Lengths other than
// four and seven are refused, which rules out colours with an alpha part.
std::string NormaliseColour(const std::string& text) {
    if (text.size() != 4 && text.size() != 7) return {};
    if (text[0] != '#') return {};
    std::string hex;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
        hex += c;
        // In the short form each digit stands for a pair, so it is added twice: `#ABC` gives
        // `#aabbcc`.
        if (text.size() == 4) hex += c;
    }
    return "#" + hex;
}

std::vector<PictureRecipe> ReadPictureTable(const std::filesystem::path& file, const std::string& group,
                                            Diagnostics& diagnostics) {
    std::vector<PictureRecipe> result;
    auto root = ReadYamlMap(file, "a picture table maps picture names to their fields", diagnostics);
    if (!root) return result;
    for (const auto& entry : *root) {
        PictureRecipe spec;
        spec.group = group;
        std::vector<PictureRecipe> variants;
        if (!ReadEntry(file, entry.first, entry.second, spec, variants, diagnostics)) continue;
        // The entry goes in before its variants, so the result follows the order of the table.
        result.push_back(std::move(spec));
        for (auto& variant : variants) {
            variant.group = group;
            result.push_back(std::move(variant));
        }
    }
    return result;
}

}  // namespace content_baker
