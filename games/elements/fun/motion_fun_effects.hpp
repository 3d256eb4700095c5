#pragma once
// Fun effects that move, turn, scale, shake, fade, show or re-parent parts of a scene. Each plays a
// tween or sequence of the tween library and waits for it bound as it says; Stop (base stop, then a
// kill where it stands) ends the wait. Positions are world ones unless a field says local; times in
// seconds, angles in degrees.

#include "engine/scene/scene_object.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween.hpp"
#include "games/elements/fun/tween_fun_effect.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace games::fun {

// Moves an item to a point; with `rotateTowardsPath` it turns, smoothly, to face back along its travel.
class BaseMoveToPointFunEffect : public PoseKeepingFunEffect {
public:
    BaseMoveToPointFunEffect() : PoseKeepingFunEffect(KeptPose::Position) {}
    static void Fields(engine::FieldTable<BaseMoveToPointFunEffect>& t);
    engine::Task<> PlayAsync() override;
    virtual glm::vec3 PointToMove() const { return glm::vec3(0); }

    engine::Handle<engine::SceneObject> ItemToMove;
    float Duration = 1;
    bool RotateTowardsPath = false;

private:
    engine::SceneObject& PosedObject() const override { return *ItemToMove; }
    static engine::Task<> Play(std::shared_ptr<BaseMoveToPointFunEffect> self);
};

class MoveToPointFunEffect final : public BaseMoveToPointFunEffect {
public:
    static void Fields(engine::FieldTable<MoveToPointFunEffect>& t);
    glm::vec3 PointToMove() const override { return Point; }
    glm::vec3 Point{0};
};

// Moves to where a transform is when the play starts; a target moving later is not followed.
class MoveToTransformFunEffect final : public BaseMoveToPointFunEffect {
public:
    static void Fields(engine::FieldTable<MoveToTransformFunEffect>& t);
    glm::vec3 PointToMove() const override { return Target->GetTransform().Position(); }
    engine::Handle<engine::SceneObject> Target;
};

// Moves by `distance` along `direction` in x and y, ease in-out sine.
class MoveToDirectionFunEffect final : public TweenFunEffect {
public:
    static void Fields(engine::FieldTable<MoveToDirectionFunEffect>& t);
    engine::Task<> PlayAsync() override;

    engine::Handle<engine::SceneObject> ItemToMove;
    glm::vec2 Direction{1, 0};
    float Distance = 1;
    float Time = 1;
    bool IsLocalMove = false;

private:
    static engine::Task<> Play(std::shared_ptr<MoveToDirectionFunEffect> self);
};

// Swings x to and fro by `amplitude` for ever; a waiting launch waits until it is stopped.
class MoveSideToSideFunEffect final : public PoseKeepingFunEffect {
public:
    MoveSideToSideFunEffect() : PoseKeepingFunEffect(KeptPose::Position) {}
    static void Fields(engine::FieldTable<MoveSideToSideFunEffect>& t);
    engine::Task<> PlayAsync() override;

    engine::Handle<engine::SceneObject> ItemToMove;
    float Amplitude = 1;
    float Duration = 0.5f;

private:
    engine::SceneObject& PosedObject() const override { return *ItemToMove; }
    static engine::Task<> Play(std::shared_ptr<MoveSideToSideFunEffect> self);
};

// Turns to (0, 0, angle), then loops as set (a loop count of -1 is endless).
class RotateFunEffect final : public PoseKeepingFunEffect {
public:
    RotateFunEffect() : PoseKeepingFunEffect(KeptPose::LocalEulerAngles) {}
    static void Fields(engine::FieldTable<RotateFunEffect>& t);
    engine::Task<> PlayAsync() override;

    engine::Handle<engine::SceneObject> ItemToRotate;
    float RotationAngle = 360;
    float Duration = 1;
    engine::RotateMode Mode = engine::RotateMode::Beyond360;
    engine::LoopType LoopKind = engine::LoopType::Restart;
    int LoopNumber = 1;
    engine::Ease EaseKind = engine::Ease::Linear;

private:
    engine::SceneObject& PosedObject() const override { return *ItemToRotate; }
    static engine::Task<> Play(std::shared_ptr<RotateFunEffect> self);
};

// Scales the local scale; only with `loopEnabled` do the ease and loops apply.
class ScaleFunEffect final : public PoseKeepingFunEffect {
public:
    ScaleFunEffect() : PoseKeepingFunEffect(KeptPose::LocalScale) {}
    static void Fields(engine::FieldTable<ScaleFunEffect>& t);
    engine::Task<> PlayAsync() override;

    engine::Handle<engine::SceneObject> ItemToScale;
    glm::vec3 ScaleSize{1};
    float Duration = 1;
    engine::Ease EaseKind = engine::Ease::Linear;
    bool LoopEnabled = false;
    int LoopNumber = 1;
    engine::LoopType LoopKind = engine::LoopType::Restart;

private:
    engine::SceneObject& PosedObject() const override { return *ItemToScale; }
    static engine::Task<> Play(std::shared_ptr<ScaleFunEffect> self);
};

// Shakes the position; raises Completed at its end. Reset puts the local position at the origin.
class ShakeFunEffect final : public TweenFunEffect {
public:
    static void Fields(engine::FieldTable<ShakeFunEffect>& t);
    engine::Task<> PlayAsync() override;
    void Reset() override;

    engine::Handle<engine::SceneObject> Target;
    float Duration = 0.5f;
    float Strength = 0.1f;
    int Vibrato = 10;
    float Randomness = 90;

private:
    static engine::Task<> Play(std::shared_ptr<ShakeFunEffect> self);
};

// Sets a sprite's alpha to the start value, then fades it to the end value.
class FadeFunEffect final : public BaseFunEffect {
public:
    static void Fields(engine::FieldTable<FadeFunEffect>& t);
    engine::Task<> PlayAsync() override;

    engine::Handle<engine::SpriteRenderer> SpriteRenderer;
    float StartAlpha = 0;
    float EndAlpha = 1;
    float Duration = 1;
    engine::Ease EaseKind = engine::Ease::OutQuad;

private:
    static engine::Task<> Play(std::shared_ptr<FadeFunEffect> self);
    engine::Ref<engine::Tweener> _tween;
};

// Fades one sprite out and another in, side by side.
class SpriteAppearAnimationFunEffect final : public TweenFunEffect {
public:
    static void Fields(engine::FieldTable<SpriteAppearAnimationFunEffect>& t);
    engine::Task<> PlayAsync() override;
    // The first sprite opaque white, the second transparent black.
    void Reset() override;

    engine::Handle<engine::SpriteRenderer> SpriteRendererToFadeIn;
    engine::Handle<engine::SpriteRenderer> SpriteRendererToFadeOut;
    float FadeDuration = 0.5f;

private:
    static engine::Task<> Play(std::shared_ptr<SpriteAppearAnimationFunEffect> self);
};

struct SceneObjectAnimationData {
    engine::Handle<engine::SceneObject> SceneObject;
    bool IsActiveOnStart = false;
    bool SetActive = true;
    float DelayDuration = 0;
    static void Fields(engine::FieldTable<SceneObjectAnimationData>& t);
};

// Switches objects on or off one after another, each followed by its delay; raises Completed at the end.
class SceneObjectAppearAnimationFunEffect final : public TweenFunEffect {
public:
    static void Fields(engine::FieldTable<SceneObjectAppearAnimationFunEffect>& t);
    engine::Task<> PlayAsync() override;
    void Reset() override;

    std::vector<SceneObjectAnimationData> SceneObjectAnimations;

private:
    static engine::Task<> Play(std::shared_ptr<SceneObjectAppearAnimationFunEffect> self);
};

// Waits, in scaled game time.
class DelayFunEffect final : public BaseFunEffect {
public:
    static void Fields(engine::FieldTable<DelayFunEffect>& t);
    engine::Task<> PlayAsync() override;
    float Delay = 1;

private:
    static engine::Task<> Play(std::shared_ptr<DelayFunEffect> self);
};

// Moves an object under another parent, keeping its world pose or its local one; ends at once.
class RebaseSceneObjectToAnotherParentFunEffect final : public BaseFunEffect {
public:
    static void Fields(engine::FieldTable<RebaseSceneObjectToAnotherParentFunEffect>& t);
    engine::Task<> PlayAsync() override;

    engine::Handle<engine::SceneObject> ObjectToRebase;
    engine::Handle<engine::SceneObject> NewParent;
    bool SaveObjectPosition = true;
};

}  // namespace games::fun
