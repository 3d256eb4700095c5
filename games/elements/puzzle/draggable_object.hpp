#pragma once
// The drag-and-return behaviour of puzzle pieces for draggable scene objects that are not pieces.

#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"

#include <functional>
#include <string>

namespace games::puzzle {

class DraggableObject : public engine::Component {
public:
    virtual bool Interactive() const = 0;
    virtual void SetInteractive(bool interactive) = 0;
    virtual void Initialize() = 0;
    virtual void ResetObject() = 0;
    virtual void SetSortingOrder(int order) = 0;
    virtual void SetSortingLayer(int layer) = 0;
    virtual void ChangeOrder(int valueToChange) = 0;

    // Shows or hides the object at once, then calls `onComplete`.
    virtual void SetVisibility(bool visibilityState, float duration, std::function<void()> onComplete = {},
                               bool deactivateOnEnd = false);
    virtual void SaveDefaultData();
    // At a constant `movingSpeed` (world units a second), untouchable on the way.
    virtual void ReturnToStartPosition(std::function<void()> onComplete, float movingSpeed);

    void SetAttachment(engine::Transform& objectToAttach, bool resetLocalPosition);
    // Ignored while scaling unless forced; see the puzzle pieces.
    void ShakeScale(float duration, float value, std::function<void()> onComplete = {}, bool blockInteractive = false,
                    bool forcePlay = false);
    // Ignored while scaling.
    void PunchScale(float value, float duration, std::function<void()> onComplete = {}, int vibrato = 10);

    glm::vec3 StartPosition{0};
    glm::vec3 StartLocalScale{1};
    bool IsScaling = false;

protected:
    void OnCreated() override { Initialize(); }

private:
    void KillScaleTween();

    engine::Ref<engine::Tween> _scaleTween;
    engine::Ref<engine::Tween> _moveTween;
};

}  // namespace games::puzzle
