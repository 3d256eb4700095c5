#pragma once
// Turns a sprite and how it is drawn into a mesh in units around its pivot.

#include "engine/data/enum_table.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/sprite.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <optional>

namespace engine {

template <class T>
class FieldTable;

// Simple: the rectangle stretched to the size. Sliced: corners kept, edges and centre stretched.
// Tiled: corners kept, edges and centre repeated. Filled: part of the rectangle, by fill method and
// amount.
PELLO_ENUM(SpriteDrawMode, int, Simple, Sliced, Tiled, Filled)

PELLO_ENUM(FillMethod, int, Horizontal, Vertical, Radial360)

// Where filling starts. Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: any.
PELLO_ENUM(FillOrigin, int, Left, Right, Bottom, Top)

struct SpriteStyle {
    SpriteDrawMode mode = SpriteDrawMode::Simple;
    // The drawn size in units; the sprite's own when empty.
    std::optional<glm::vec2> size;
    glm::vec4 tint{1};  // straight alpha
    bool flipX = false;
    bool flipY = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;  // 0..1
    bool fillClockwise = true;
    // Columns a simple sprite is cut into, so that a vertex wave can bend it.
    int columns = 1;

    static void Fields(FieldTable<SpriteStyle>& t);
};

// Most tiles a tiled sprite may have; more means a size or border mistake.
inline constexpr int MaxSpriteTiles = 16384;

// Appends the sprite's triangles to `mesh`. Throws std::invalid_argument for a tiled sprite that
// would need more than MaxSpriteTiles tiles. With a `clearMargin` of zero or more, a simple sprite
// in one column, or one filled across or up, whose visible strips are known covers only those
// strips' rows and the rows that many pixels of its rectangle beyond them, in each strip and those
// that near: what its texture's filtering reads of its pixels there, where the rest of the
// rectangle would be drawn clear.
void BuildSpriteMesh(const Sprite& sprite, const SpriteStyle& style, Mesh& mesh, int clearMargin = -1);

}  // namespace engine
