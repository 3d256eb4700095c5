#pragma once
// Lets a skeleton meet the masks of its scene: drawn only inside or only outside them, or acting
// as a mask itself. The skeleton's renderer does the stencil work; this component holds the
// interaction and the stencil values it stands for.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "games/elements/mascot/spine_mask_interaction.hpp"

namespace engine {
class SkeletonRenderer;
}

namespace games::mascot {

// The stencil test of one interaction: reference, compare function and pass operation, in the
// graphics pipeline's codes (compare 4 less-equal, 5 greater, 8 always; pass 0 keep, 2 replace).
struct StencilValues {
    int Ref = 1;
    int Comp = 8;
    int Pass = 0;
    friend bool operator==(const StencilValues&, const StencilValues&) = default;
};

class SpineEffectsImplementer final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SpineEffectsImplementer>& t);

    SpineMaskInteraction MaskInteraction() const noexcept { return _maskInteraction; }
    void SetMaskInteraction(SpineMaskInteraction interaction);
    // Takes the skeleton's renderer, once; a missing renderer is logged and the effects do nothing.
    void SetSlot();
    bool IsInitialized() const noexcept { return _initialized; }

    static int GetStencilCompValue(SpineMaskInteraction interaction);
    static StencilValues GetStencilValues(SpineMaskInteraction interaction);
    // What was last applied to the renderer.
    const StencilValues& AppliedStencil() const noexcept { return _applied; }

    SpineMaskInteraction _startMaskInteraction = SpineMaskInteraction::None;

protected:
    void OnCreated() override;

private:
    void ApplyStencil();

    engine::Handle<engine::SkeletonRenderer> _skeletonRenderer;
    SpineMaskInteraction _maskInteraction = SpineMaskInteraction::None;
    StencilValues _applied;
    bool _initialized = false;
};

}  // namespace games::mascot
