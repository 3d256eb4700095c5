#pragma once
// Fades a UI subtree and decides whether it takes touches: alpha multiplies every colour below,
// `interactable` off disables every selectable below, `blocksRaycasts` off lets touches pass
// through to what lies behind. An `ignoreParentGroups` group stops the groups above it counting.

#include "engine/scene_render/draw_context.hpp"

namespace engine {

template <class T>
class FieldTable;

class SceneObject;

class CanvasGroup final : public Component, public DrawScope {
public:
    static void Fields(FieldTable<CanvasGroup>& t);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    bool EnterScope(DrawContext& context) override;

    // Whether the groups around an object let it be used, and let touches reach it.
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);
};

}  // namespace engine
