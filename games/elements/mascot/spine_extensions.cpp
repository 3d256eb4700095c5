/*
 * Finds the helper components that sit beside a skeleton and remembers them in static maps, one
 * map per helper type. Most calls go through FindOrAdd, which tries the map, then the object, and
 * at last adds the component. The maps outlive the skeletons, so entries stay until they are
 * overwritten or Reset clears them.
 */
#include "games/elements/mascot/spine_extensions.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/elements/mascot/mix_animation_data_container.hpp"
#include "games/elements/mascot/shadow_attachmen.hpp"
#include "games/elements/mascot/spine_controller_override.hpp"
#include "games/elements/mascot/spine_effects_implementer.hpp"

#include <map>

namespace games::mascot {
namespace {

// Keyed by the skeleton component's address; a cached handle that died (its object was destroyed,
// and the address may since hold another skeleton) counts as a miss.
template <class T>
using Cache = std::map<const engine::SkeletonAnimation*, engine::Handle<T>>;

template <class T>
Cache<T>& CacheOf() {
    // Each T gets its own map, made at first use.
    static Cache<T> cache;
    return cache;
}

template <class T>
T* Cached(engine::SkeletonAnimation& skeleton) {
    auto& cache = CacheOf<T>();
    auto found = cache.find(&skeleton);
    if (found != cache.end() && found->second) return &found->second.Get();
    return nullptr;
}

template <class T>
T& FindOrAdd(engine::SkeletonAnimation& skeleton) {
    if (auto* cached = Cached<T>(skeleton)) return *cached;
    auto* component = skeleton.Owner().GetComponent<T>();
    if (!component) component = &skeleton.Owner().AddComponent<T>();
    // Assigning through the index also replaces a dead handle left under the same address.
    CacheOf<T>()[&skeleton] = engine::Handle<T>(component);
    return *component;
}

}  // namespace

std::string SpineExtensions::GetCurrentMixAnimation(engine::SkeletonAnimation& skeleton,
                                                    const std::string& defaultValue) {
    // Even this read adds the container when the object has none. An empty stored name counts as
    // no animation and gives the default.
    const auto& current = FindOrAdd<MixAnimationDataContainer>(skeleton).CurrentAnimation;
    return current.empty() ? defaultValue : current;
}

void SpineExtensions::SetCurrentMixAnimation(engine::SkeletonAnimation& skeleton, const std::string& name) {
    FindOrAdd<MixAnimationDataContainer>(skeleton).CurrentAnimation = name;
}

SpineControllerOverride& SpineExtensions::GetSpineControllerOverride(engine::SkeletonAnimation& skeleton) {
    return FindOrAdd<SpineControllerOverride>(skeleton);
}

void SpineExtensions::SetMaskInteraction(engine::SkeletonAnimation& skeleton, SpineMaskInteraction interaction) {
    FindOrAdd<SpineEffectsImplementer>(skeleton).SetMaskInteraction(interaction);
}

void SpineExtensions::SetShadowVisibility(engine::SkeletonAnimation& skeleton, bool visible) {
    // FindOrAdd is not used here because it would add a shadow to an object that has none.
    auto* shadow = Cached<ShadowAttachmen>(skeleton);
    if (!shadow) shadow = skeleton.Owner().GetComponent<ShadowAttachmen>();
    if (!shadow) {
        engine::Log::Warning("skeleton animation '{}' don't have attached ShadowAttachment", skeleton.Owner().Name());
        return;
    }
    CacheOf<ShadowAttachmen>()[&skeleton] = engine::Handle<ShadowAttachmen>(shadow);
    shadow->SetIsVisible(visible);
}

void SpineExtensions::Reset() {
    // Clearing one map leaves the others alone, so a newly cached helper type needs its own line
    // here.
    CacheOf<MixAnimationDataContainer>().clear();
    CacheOf<SpineControllerOverride>().clear();
    CacheOf<SpineEffectsImplementer>().clear();
    CacheOf<ShadowAttachmen>().clear();
}

}  // namespace games::mascot
