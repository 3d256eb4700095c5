#pragma once
// The backing colours of the block puzzle's tiles: each animal allows a set of colour families,
// and within one task no family is given to two tiles.

#include "engine/data/enum_table.hpp"
#include "engine/data/field_table.hpp"

#include <glm/glm.hpp>

#include <set>
#include <string>
#include <vector>

namespace games::tetris_party {

// A set of colour families, one bit each.
PELLO_ENUM(FlaggedColor, int32_t, None = 0, Skyblue = 1, Blue = 2, Yellow = 4, LightGreen = 8, Green = 16, Orange = 32,
           Purple = 64, Pink = 128, EveryColor = 255)

// The families of a set by name, joined with ", " ("EveryColor" for all eight).
std::string FlaggedColorNames(int32_t flags);

struct ColorData {
    int32_t FlaggedColor = 0;
    glm::vec4 Color{1};
    static void Fields(engine::FieldTable<ColorData>& t);
};

struct ColorDataStorage {
    std::vector<ColorData> Colors;
    static void Fields(engine::FieldTable<ColorDataStorage>& t);
};

class TileColorFactory final {
public:
    explicit TileColorFactory(ColorDataStorage colors) : _colors(std::move(colors)) {}

    static bool IsPowerOfTwo(uint32_t x) noexcept { return x != 0 && (x & (x - 1)) == 0; }
    // A colour of a family within `flag` not in `usedColors`, chosen at random, whose family is
    // then added to `usedColors`. Throws std::invalid_argument "No available colors for flag {0}"
    // when every allowed family is used, and "Color with flag {0} not found in ColorDataStorage"
    // when the storage has no colour of the family chosen.
    glm::vec4 GetColor(int32_t flag, std::set<int32_t>& usedColors) const;

private:
    ColorDataStorage _colors;
};

}  // namespace games::tetris_party
