/*
 * Picks a random unused colour family for a tile and looks up its colour. The caller owns the set
 * of used families, which carries the no-repeat rule from one call to the next.
 */
#include "games/tetris_party/tile_color_factory.hpp"

#include "foundation/collections/pello_random.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::tetris_party {

namespace {

constexpr int32_t SingleColors[] = {1, 2, 4, 8, 16, 32, 64, 128};

}  // namespace

std::string FlaggedColorNames(int32_t flags) {
    // The full set is matched exactly before the bits are walked; 3 gives "Skyblue, Blue".
    if (flags == static_cast<int32_t>(FlaggedColor::EveryColor)) return "EveryColor";
    if (flags == 0) return "None";
    std::string names;
    for (int32_t single : SingleColors)
        if ((flags & single) != 0) names += (names.empty() ? "" : ", ") + engine::EnumName(FlaggedColor(single));
    return names;
}

void ColorData::Fields(engine::FieldTable<ColorData>& t) {
    t.Add("flaggedColor", &ColorData::FlaggedColor).Required();
    t.Add("color", &ColorData::Color).Required();
}

void ColorDataStorage::Fields(engine::FieldTable<ColorDataStorage>& t) {
    t.Add("colors", &ColorDataStorage::Colors).Required();
}

glm::vec4 TileColorFactory::GetColor(int32_t flag, std::set<int32_t>& usedColors) const {
    std::vector<int32_t> candidates;
    // With flag 6 and family 2 already used, only 4 remains. Flag 0 leaves no candidate and
    // throws.
    for (int32_t single : SingleColors)
        if ((single & ~flag) == 0 && IsPowerOfTwo(static_cast<uint32_t>(single)) && !usedColors.contains(single))
            candidates.push_back(single);
    if (candidates.empty())
        throw std::invalid_argument(fmt::format("No available colors for flag {}", FlaggedColorNames(flag)));
    int32_t chosen =
        candidates[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(candidates.size())))];
    for (const auto& data : _colors.Colors)
        if ((chosen & ~data.FlaggedColor) == 0) {
            // Marked only once a colour is found, so a throw leaves the set unchanged.
            usedColors.insert(chosen);
            return data.Color;
        }
    throw std::invalid_argument(
        fmt::format("Color with flag {} not found in ColorDataStorage", FlaggedColorNames(chosen)));
}

}  // namespace games::tetris_party
