#pragma once
// Clips everything below it to its rectangle, drawing and touches alike. Masks nest: the inner
// one clips to the overlap of both. Rectangles are taken axis-aligned in world space.

#include "engine/scene_render/draw_context.hpp"

#include <optional>
#include <vector>

namespace engine {

template <class T>
class FieldTable;

class RectMask final : public Component, public DrawScope {
public:
    static void Fields(FieldTable<RectMask>& t);

    // The world rectangle (min x, min y, max x, max y) it and the masks above it leave visible.
    glm::vec4 ClipRect() const;
    // Whether a world point is visible through every mask above `object` (and on it).
    static bool Reveals(const SceneObject& object, glm::vec2 world);
    // The rectangles of the masks over `object` (and on it), nearest first, for Reveals: found
    // once and asked for many points.
    static std::vector<glm::vec4> RectsOver(const SceneObject& object);
    static bool Reveals(const std::vector<glm::vec4>& rects, glm::vec2 world);

    bool EnterScope(DrawContext& context) override;

private:
    glm::vec4 OwnRect() const;
};

}  // namespace engine
