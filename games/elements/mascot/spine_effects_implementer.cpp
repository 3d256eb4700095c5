/*
 * Turns a mask interaction into stencil values and into settings on the skeleton's renderer.
 * Creation finds the renderer, then applies the start interaction; later changes end in the same
 * ApplyStencil. Without a renderer the interaction is still remembered, but nothing is applied.
 */
#include "games/elements/mascot/spine_effects_implementer.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"

namespace games::mascot {
namespace {

// A skeleton that is a mask writes the stencil's second bit (reference 2), which is the renderer's
// mask channel 1.
constexpr int MaskChannel = 1;

}  // namespace

void SpineEffectsImplementer::Fields(engine::FieldTable<SpineEffectsImplementer>& t) {
    t.Add("startMaskInteraction", &SpineEffectsImplementer::_startMaskInteraction);
}

void SpineEffectsImplementer::OnCreated() {
    // Has to come before ApplyStencil, which returns at once without a renderer.
    SetSlot();
    _maskInteraction = _startMaskInteraction;
    ApplyStencil();
}

void SpineEffectsImplementer::SetSlot() {
    if (_initialized) return;
    // Set before the lookup, so a missing renderer is logged once and a renderer added later is
    // not picked up.
    _initialized = true;
    auto* renderer = GetComponent<engine::SkeletonRenderer>();
    if (!renderer) {
        engine::Log::Error("Game: '{}' has no skeleton renderer for its mask effects", Owner().Name());
        return;
    }
    _skeletonRenderer = renderer;
}

void SpineEffectsImplementer::SetMaskInteraction(SpineMaskInteraction interaction) {
    _maskInteraction = interaction;
    ApplyStencil();
}

int SpineEffectsImplementer::GetStencilCompValue(SpineMaskInteraction interaction) {
    return GetStencilValues(interaction).Comp;
}

// With reference 1, a pixel where a mask wrote 2 passes the inside test (1 <= 2) and fails the
// outside one (1 > 2); on an untouched 0 it is the other way round.
StencilValues SpineEffectsImplementer::GetStencilValues(SpineMaskInteraction interaction) {
    switch (interaction) {
        case SpineMaskInteraction::VisibleInsideMask:
            return {1, 4, 0};
        case SpineMaskInteraction::VisibleOutsideMask:
            return {1, 5, 0};
        case SpineMaskInteraction::IsMask:
            return {2, 8, 2};
        case SpineMaskInteraction::None:
            break;
    }
    return {1, 8, 0};
}

void SpineEffectsImplementer::ApplyStencil() {
    if (!_skeletonRenderer) return;
    auto& renderer = *_skeletonRenderer;
    _applied = GetStencilValues(_maskInteraction);
    // Written at each change, so a skeleton that stops being a mask goes back to -1 and no longer
    // writes one.
    renderer.writesMask = _maskInteraction == SpineMaskInteraction::IsMask ? MaskChannel : -1;
    switch (_maskInteraction) {
        case SpineMaskInteraction::VisibleInsideMask:
            renderer.SetMaskInteraction(engine::MaskInteraction::VisibleInside);
            break;
        case SpineMaskInteraction::VisibleOutsideMask:
            renderer.SetMaskInteraction(engine::MaskInteraction::VisibleOutside);
            break;
        case SpineMaskInteraction::None:
        // A mask is itself drawn without regard to other masks.
        case SpineMaskInteraction::IsMask:
            renderer.SetMaskInteraction(engine::MaskInteraction::None);
            break;
    }
}

}  // namespace games::mascot
