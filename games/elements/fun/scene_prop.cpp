/*
 * Gives the props their common access to skeleton, sound and tweens: it reads or replaces the
 * animation on track 0, passes a sound key on to the fun item's effect player, and ends a tween
 * held by a prop.
 */
#include "games/elements/fun/scene_prop.hpp"

#include "engine/core/log.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/collections/pello_random.hpp"
#include "games/elements/fun/scene_prop_tools.hpp"
#include "games/elements/fun/spawn_zone.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace games::fun {

void ScenePropBase::Fields(engine::FieldTable<ScenePropBase>& t) {
    t.Inherit<BaseFunItem>();
    t.Add("skeletonAnimation", &ScenePropBase::_skeletonAnimation);
}

std::string ScenePropBase::CurrentAnimation() const {
    auto* skeleton = Skeleton();
    // A skeleton without data counts as playing nothing, so State is not asked.
    if (skeleton == nullptr || !skeleton->HasData()) return {};
    auto* current = skeleton->State().Current(0);
    return current != nullptr ? current->AnimationName() : std::string();
}

engine::Ref<engine::TrackEntry> ScenePropBase::Play(const std::string& name, bool loop, bool mix) const {
    // Needs a skeleton to be set: unlike CurrentAnimation, this does not test the handle.
    auto entry = _skeletonAnimation->State().SetAnimation(0, name, loop);
    if (!mix) entry->mixDuration = 0;
    return entry;
}

engine::Ref<services::audio::IAudioStream> ScenePropBase::Sound(const engine::EnumKey& key) const {
    return PlayEffect(key);
}

// Accepts an empty reference and clears the caller's own, so a second call does nothing.
void ScenePropBase::Kill(engine::Ref<engine::Tween>& tween) {
    if (tween) tween->Kill(false);
    tween = nullptr;
}

}  // namespace games::fun
