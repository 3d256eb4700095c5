/*
 * Adds the tracing types to a registry under fixed names, with one guard for the whole set and
 * another for the path types, which may have been registered already.
 */
#include "games/tracing/engine/module.hpp"

#include "games/elements/paths/bezier_path.hpp"
#include "games/elements/paths/linear_paths.hpp"
#include "games/tracing/engine/idle_scaling.hpp"
#include "games/tracing/engine/shape_systems.hpp"
#include "games/tracing/engine/stroke_glyphs.hpp"

namespace games::tracing {

void RegisterTracingEngineTypes(engine::TypeRegistry& registry) {
    // Several games register the engine; its types are added once.
    if (registry.Find("PointerBehaviour")) return;
    // LinearPath stands for all eight path types: if it is found, the whole block is skipped, so
    // they have to be registered together.
    if (!registry.Find("LinearPath")) {
        registry.Add<paths::LinearPath>("LinearPath");
        registry.Add<paths::SingleTapPath, paths::LinearPath>("SingleTapPath");
        registry.Add<paths::LinearMultiPointsPath>("LinearMultiPointsPath");
        registry.Add<paths::BezierPath>("BezierPath");
        registry.Add<paths::tools::Path>("ToolsPath");
        registry.Add<paths::PathCreator>("PathCreator");
        registry.Add<paths::ShapePath>("ShapePath");
        registry.Add<paths::PathData>("PathData");
    }
    // The guard at the top looks up this very name; changing one without the other would let a
    // second call register everything again.
    registry.Add<PointerBehaviour>("PointerBehaviour");
    registry.Add<ShapeMask>("ShapeMask");
    registry.Add<ShapeView>("ShapeView");
    registry.Add<ShapeViewWithPointsPath, ShapeView>("ShapeViewWithPointsPath");
    registry.Add<IdleScaling>("IdleScaling");
    registry.Add<LocalizedAudioKey>("LocalizedAudioKey");
    registry.Add<LocalizedAudioKeyDescriptor>("LocalizedAudioKeyDescriptor");
    registry.Add<GlyphLook>("GlyphLook");
}

}  // namespace games::tracing
