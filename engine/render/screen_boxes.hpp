#pragma once
// The boxes of the window's surface that a frame drawn in part is drawn within: a few that never
// overlap, so that what moves in corners apart (ghosts drifting over a still house, a hint blinking
// beside Tibo) is drawn again in a box of its own each, rather than within one box round them all,
// which held most of the screen. Each pixel lies in one box at most, so that a frame drawn box by box
// blends it once, as the whole frame would.

#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// x, y, width, height from the bottom left; boxes of no pixels are left out.
class ScreenBoxes final {
public:
    // Beyond this many, the two whose joining adds the fewest pixels are joined.
    static constexpr size_t MostBoxes = 8;
    // What a box costs beside its pixels: the frame's draw calls over it are given once more, each
    // taking in its state again. Two boxes whose joint box adds no more pixels than this are joined.
    static constexpr int64_t PixelsABoxCosts = 64 * 64;

    ScreenBoxes() = default;
    explicit ScreenBoxes(std::span<const glm::ivec4> boxes) { Add(boxes); }

    void Add(const glm::ivec4& box);
    void Add(std::span<const glm::ivec4> boxes) {
        for (const glm::ivec4& box : boxes) Add(box);
    }

    // The boxes, none overlapping another, and none two that would be cheaper joined.
    const std::vector<glm::ivec4>& Boxes();
    bool Empty() const noexcept { return _boxes.empty(); }
    // The pixels the boxes hold together.
    int64_t Pixels();
    // The box round them all; one of no pixels when there are none.
    glm::ivec4 Bounds() const;

private:
    std::vector<glm::ivec4> _boxes;
    bool _settled = true;  // no two overlap or would be cheaper joined
};

}  // namespace engine
