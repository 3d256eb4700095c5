/*
 * Gives each graphic the rectangle it is laid out and hit-tested by: creation adds one if the
 * object has none, because Rect requires the component and the default HitTest goes through Rect.
 */
#include "engine/ui/graphic.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

void Graphic::OnCreated() {
    if (!GetComponent<RectTransform>()) Owner().AddComponent<RectTransform>();
}

bool Graphic::HitTest(const glm::vec3& world) const { return Rect().ContainsWorld(world); }

}  // namespace engine

namespace engine {

RectTransform& Graphic::Rect() const { return Owner().RequireComponent<RectTransform>(); }

void Graphic::Fields(FieldTable<Graphic>& t) {
    t.Inherit<Drawable>();
    t.Add("color", &Graphic::color).AsColor();
    t.Add("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
