/*
 * Keeps a group of props inside the main camera's view by shifting it along x. The local position
 * read at creation is the fixed starting point, and each late update works the shift out afresh
 * from it, so shifts never add up and a view that widens again lets the group return. Without a
 * camera or a known screen size the group stays where it is.
 */
#include "games/hidden_objects/side_props.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/ui/event_system.hpp"

#include <cmath>

namespace games::hidden_objects {

float SlideIntoView(float left, float right, float viewLeft, float viewRight) {
    // Too wide to stand whole anywhere: moved in, it would only cover more of the field.
    if (right - left > viewRight - viewLeft) return 0;
    // A span from 4 to 6 in a view from -5 to 5 gives 5 - 6 = -1, a move to the left.
    if (right > viewRight) return viewRight - right;
    if (left < viewLeft) return viewLeft - left;
    return 0;
}

void SideProps::Fields(engine::FieldTable<SideProps>& t) {
    t.Add("extent", &SideProps::_extent);
    t.Add("margin", &SideProps::_margin);
}

void SideProps::OnCreated() { _authored = GetTransform().LocalPosition(); }

void SideProps::Fit() {
    auto* camera = engine::SceneCamera::Main();
    if (camera == nullptr) return;
    glm::ivec2 screen{0};
    if (engine::RenderSystem::Exists()) screen = engine::RenderSystem::Current().ScreenSize();
    if ((screen.x <= 0 || screen.y <= 0) && engine::EventSystem::Exists())
        screen = engine::EventSystem::Current().ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    const float halfWidth = camera->WorldUnitsPerPixel(screen) * static_cast<float>(screen.x) / 2;
    const float centre = camera->GetTransform().Position().x;
    // The group's place and size in the world as authored, under whatever its parent does (a
    // backdrop grows with the view).
    const engine::SceneObject* parent = Owner().Parent();
    const glm::vec3 at = parent ? parent->GetTransform().TransformPoint(_authored) : _authored;
    const float scale = parent ? std::abs(parent->GetTransform().LossyScale().x) : 1.0f;
    const float reach = scale * std::abs(GetTransform().LocalScale().x);
    const float slide = SlideIntoView(at.x + _extent.x * reach, at.x + _extent.y * reach, centre - halfWidth + _margin,
                                      centre + halfWidth - _margin);
    glm::vec3 place = _authored;
    // The slide is in world units, the local position in the parent's: a slide of -1 under a
    // parent scaled by 2 moves the place by -0.5.
    if (scale > 0) place.x += slide / scale;
    if (std::abs(GetTransform().LocalPosition().x - place.x) > 1e-4f) GetTransform().SetLocalPosition(place);
}

}  // namespace games::hidden_objects
