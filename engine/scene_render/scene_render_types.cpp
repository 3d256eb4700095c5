/*
 * Adds the component types and enumerations of scene rendering to the registry it is given, one
 * call per type. The function keeps no state of its own, and a type without a line here is not
 * added by it.
 */
#include "engine/scene_render/scene_render_types.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene_render/drawing_cache.hpp"
#include "engine/scene_render/particle_renderer.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/shape_renderer.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/scene_render/sorting_group.hpp"
#include "engine/scene_render/sprite_mask.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"

namespace engine {

void RegisterSceneRenderTypes(TypeRegistry& registry) {
    registry.Add<SceneCamera>();
    registry.Add<SpriteRenderer>();
    registry.Add<TextRenderer>();
    registry.Add<SkeletonRenderer>();
    registry.Add<ParticleRenderer>();
    registry.Add<ShapeRenderer>();
    registry.Add<SpriteMask>();
    registry.Add<SortingGroup>();
    registry.Add<DrawingCache>();
    // Enumerations go through AddEnum instead of Add. ShapeKind, for example, is the type of the
    // field that ShapeRenderer lists as "kind".
    registry.AddEnum<SpriteDrawMode>();
    registry.AddEnum<FillMethod>();
    registry.AddEnum<FillOrigin>();
    registry.AddEnum<MaterialKind>();
    registry.AddEnum<HoleSpace>();
    registry.AddEnum<MaskInteraction>();
    registry.AddEnum<LineJoin>();
    registry.AddEnum<ShapeKind>();
    registry.AddEnum<HorizontalAlignment>();
    registry.AddEnum<VerticalAlignment>();
    registry.AddEnum<TextDirection>();
}

}  // namespace engine
