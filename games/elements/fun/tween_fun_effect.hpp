#pragma once
// The shared part of the fun effects that play one tween or sequence of their own, and of those
// that also put an object back, at Reset, where Initialize found it.

#include "engine/scene/scene_object.hpp"
#include "engine/tween/tween.hpp"
#include "games/elements/fun/fun_effect.hpp"

#include <glm/glm.hpp>

namespace games::fun {

class TweenFunEffect : public BaseFunEffect {
public:
    // Base stop, then the running tween is killed where it stands.
    void Stop() override;

protected:
    // Keeps `tween` as the effect's own and waits for it, bound to the own token and, with
    // `withGame`, to the game-wide one too.
    engine::Task<> AwaitOwnTween(engine::Ref<engine::Tween> tween, bool withGame = true);
    void KillTween();
    // Turns `target` to face its travel at each update of `tween` (z = heading + `offset`, degrees)
    // once a step moves it more than 0.1 units; `smoothing` > 0 catches up at that rate per second
    // instead of at once.
    static void TurnTowardsTravel(engine::Tween& tween, engine::Handle<engine::SceneObject> target, float offset,
                                  float smoothing = 0);

    engine::Ref<engine::Tween> _tween;
};

// Which part of the pose Initialize records and Reset gives back.
enum class KeptPose { Position, LocalEulerAngles, LocalScale };

class PoseKeepingFunEffect : public TweenFunEffect {
public:
    void Initialize() override;
    void Reset() override;

protected:
    explicit PoseKeepingFunEffect(KeptPose kept) : _kept(kept) {}
    virtual engine::SceneObject& PosedObject() const = 0;

private:
    KeptPose _kept;
    glm::vec3 _start{0};
};

}  // namespace games::fun
