#pragma once
// What the scene props share: their skeleton, the effects sound and its keys. Each prop is a
// tappable fun item with a small state machine of skeleton animations, tweens and sounds; animations
// play on track 0.

#include "engine/data/enum_table.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/tween/sequence.hpp"
#include "games/elements/fun/fun_items.hpp"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace games::fun {

// The props' common effects (content/props/sounds.yaml, named by the key in lower case), for
// games that place props and have no such sounds of their own.
PELLO_ENUM(FunPropsAudioEnum, int32_t, None = 0, Plop = 1, Creak = 2, Contact_1 = 3)

// What the props share: their skeleton, and the effects sound. Each prop's sounds are keys of the
// game that places it, authored on the prop; an unset key plays nothing.
class ScenePropBase : public BaseFunItem {
public:
    static void Fields(engine::FieldTable<ScenePropBase>& t);
    engine::SkeletonAnimation* Skeleton() const { return _skeletonAnimation.TryGet(); }
    void SetSkeleton(engine::SkeletonAnimation& skeleton) { _skeletonAnimation = &skeleton; }
    // The name of the animation on track 0, empty when there is none.
    std::string CurrentAnimation() const;

protected:
    // Sets the animation on track 0; without `mix` it cuts in at once.
    engine::Ref<engine::TrackEntry> Play(const std::string& name, bool loop, bool mix = true) const;
    engine::Ref<services::audio::IAudioStream> Sound(const engine::EnumKey& key) const;
    // Kills a running tween or sequence and forgets it.
    static void Kill(engine::Ref<engine::Tween>& tween);

    engine::Handle<engine::SkeletonAnimation> _skeletonAnimation;
};

}  // namespace games::fun
