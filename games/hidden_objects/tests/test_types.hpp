#pragma once
// What the field's and the panel's tests share: a view of a fixed size, standing for the picture
// and text views, and the types their copies need, registered once a program.

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "games/hidden_objects/item_views.hpp"
#include "games/hidden_objects/items_panel.hpp"

namespace games::hidden_objects::testing {

class BoxItemView final : public BaseGameItemView {
public:
    static void Fields(engine::FieldTable<BoxItemView>& t) {
        t.Inherit<BaseGameItemView>();
        t.Add("size", &BoxItemView::size);
    }
    glm::vec3 Size() const override { return {size, 0}; }
    void SetColor(glm::vec4 c) override { color = c; }
    glm::vec2 size{1, 1};
    glm::vec4 color{1, 1, 1, 1};
};

inline void RegisterTestTypesOnce() {
    static const bool done = [] {
        // The playthrough's content registers the engine's and the game's types first.
        auto& registry = engine::TypeRegistry::Global();
        if (registry.Find("SpriteRenderer") == nullptr) engine::RegisterSceneRenderTypes(registry);
        if (registry.Find("BoxCollider2D") == nullptr) engine::RegisterPhysicsTypes(registry);
        if (registry.Find("BaseGameItemView") == nullptr) registry.Add<BaseGameItemView>("BaseGameItemView");
        registry.Add<BoxItemView, BaseGameItemView>("HiddenObjectsBoxItemView");
        if (registry.Find("HiddenObjectsItemView") == nullptr) registry.Add<ItemView>("HiddenObjectsItemView");
        return true;
    }();
    (void)done;
}

}  // namespace games::hidden_objects::testing
