#pragma once
// A drawable UI element on an anchored rectangle: a colour and whether touches find it.

#include "engine/scene_render/draw_context.hpp"
#include "engine/ui/rect_transform.hpp"

#include <glm/vec4.hpp>

namespace engine {

template <class T>
class FieldTable;

class Graphic : public Drawable {
public:
    static void Fields(FieldTable<Graphic>& t);

    // Straight alpha; multiplied with what the graphic draws.
    glm::vec4 color{1};
    bool raycastTarget = true;

    RectTransform& Rect() const;
    // Whether a world point on this graphic's plane hits it. The rectangle by default; never a
    // point outside the rectangle (a search of many points asks only those inside it).
    virtual bool HitTest(const glm::vec3& world) const;

protected:
    void OnCreated() override;
};

}  // namespace engine
