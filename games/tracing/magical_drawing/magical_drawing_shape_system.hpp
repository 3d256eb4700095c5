#pragma once
// The magical drawing game's tracing: one shape at a time. The shape grows in and pulses, the
// player's pointer spins in onto its first stroke, and the child drags it along the outline; a tap
// anywhere on the shape sends the pointer gliding along the stroke to the tapped place, painting as
// it goes. Its hints: the tutorial draws every stroke but the last, the marker dots pulse along the
// outline, and the pointer pulses.

#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "games/tracing/engine/shape_systems.hpp"

namespace games::tracing {

class MagicalDrawingSingleShapeSystem final : public SingleShapeSystem {
public:
    static constexpr float ShapeShowTime = 0.8f;
    static constexpr float ShapePulseScale = 1.2f;
    static constexpr float ShapePulseTime = 0.4f;
    static constexpr int ShapePulses = 2;
    static constexpr float PointerHideTime = 0.3f;
    static constexpr float CursorPulseTime = 0.5f;
    static constexpr int CursorPulses = 4;
    // A tap past this share of the stroke completes it.
    static constexpr float GlideCompletes = 0.9f;

    static void Fields(engine::FieldTable<MagicalDrawingSingleShapeSystem>& t);

    void Initialize(engine::Ref<TracingTouchController> touchController, engine::Handle<GameHints> hints) override;
    // The base completion, then the view back at its own size, hidden and no longer current.
    void Complete() override;

    // The shape grows in and pulses, then the pointer spins in.
    engine::Task<> StartShapeSequenceAsync();
    // The pointer shrinks away, then the shape.
    engine::Task<> EndShapeCoroutineAsync();
    // Every stroke but the last is drawn for the child while the hand runs along it.
    engine::Task<> ShowTutorialAsync();
    engine::Task<> ShowPointHelpAsync();
    engine::Task<> HidePointHelpAsync();
    engine::Task<> ShowCursorHelpAsync();
    engine::Task<> HideCursorHelpAsync();

    bool IsGliding() const noexcept { return _gliding; }
    engine::Event<>& TapReactionRequested() { return _tapReactionRequested; }

    float _pointerShowTime = 0.6f;
    int _pointerStartRotations = 1;

protected:
    void OnDestroyed() override;

private:
    void OnShapeClicked(glm::vec2 position);
    engine::Task<> MovePlayerPointerAsync(glm::vec2 point);
    // The pointer along the current stroke to `target`, painting, and standing on it at the end.
    engine::Task<> PaintToAsync(glm::vec2 target);

    engine::Ref<engine::Sequence> _cursorSequence;
    engine::Ref<engine::Tween> _shapeSequence;
    bool _gliding = false;
    engine::Event<> _tapReactionRequested;
};

}  // namespace games::tracing
