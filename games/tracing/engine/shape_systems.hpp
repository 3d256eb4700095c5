#pragma once
// Shape systems run the tracing of one shape (SingleShapeSystem) or of a row of shapes, traced one
// after another (MultipleShapeSystem): they make the shape views, walk through their strokes in
// order, move the player's pointer along the current stroke as the finger drags it, paint what was
// traced, decide when a stroke and a shape are done, and play the help hand.
//
// A stroke is done once its progress passes four fifths; the touch controller is then reset, so
// the child lifts the finger and starts the next stroke at its own start.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/tracing/engine/pointer_behaviour.hpp"
#include "games/tracing/engine/shape_view.hpp"
#include "games/tracing/engine/tracing_touch_controller.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace games::tracing {

// Makes one shape view under a parent: a copy of an authored template, or a view built in code
// (a glyph of the stroke file).
class ShapeTemplate {
public:
    virtual ~ShapeTemplate() = default;
    virtual ShapeView& Instantiate(engine::SceneObject& parent) const = 0;
};

// A shape authored as a scene object, copied with its fields.
class SceneShapeTemplate final : public ShapeTemplate {
public:
    explicit SceneShapeTemplate(engine::Handle<ShapeView> shape) : _shape(std::move(shape)) {}
    ShapeView& Instantiate(engine::SceneObject& parent) const override;

private:
    engine::Handle<ShapeView> _shape;
};

// One shape of a row: what to make, where under the holder, and how large.
struct PositionedShapeData {
    PositionedShapeData() = default;
    PositionedShapeData(std::shared_ptr<const ShapeTemplate> shapeView, glm::vec2 offset, float sizeModificator,
                        bool upperCase, bool descender)
        : ShapeView(std::move(shapeView)),
          Offset(offset),
          SizeModificator(sizeModificator),
          UpperCase(upperCase),
          Descender(descender) {}
    std::shared_ptr<const ShapeTemplate> ShapeView;
    glm::vec2 Offset{0};
    float SizeModificator = 1;
    bool UpperCase = false;
    bool Descender = false;
};

class ShapeSystemBase : public engine::Component {
public:
    static void Fields(engine::FieldTable<ShapeSystemBase>& t);

    // Called once by the game, after it has made its touch controller.
    virtual void Initialize(engine::Ref<TracingTouchController> touchController, engine::Handle<GameHints> hints);
    // Pointers hidden at the origin, the shape reset, the first stroke, the controller reset.
    virtual void Complete();
    virtual void FillShape(glm::vec2 point);
    virtual void CompletePath();
    virtual void SetPath();

    // The help hand along the current stroke, from the player's pointer; hidden after.
    engine::Task<> ShowHelpAsync(int laps, float time);
    engine::Task<> HideHelpAsync();
    // The help hand from where it stands to the stroke's end, `laps` times in `time` seconds at the
    // least; `onComplete` runs at the end unless the game was left.
    engine::Task<> PlayHelpAsync(int laps, float time, std::function<void()> onComplete = {});
    // Moves `pointer` along the current stroke toward `target` at `speed` progress a second,
    // calling `onMove` at every step; the stroke's own progress stays.
    engine::Task<> MovePointerAsync(glm::vec2 target, engine::Handle<PointerBehaviour> pointer, float speed,
                                    std::function<void(glm::vec2)> onMove = {}, engine::CancellationToken token = {});

    paths::Path* CurrentPath() const;
    const paths::PathData* CurrentPathData() const;
    ShapeView* CurrentShape() const { return _currentShape.TryGet(); }
    int CurrentPathIndex() const noexcept { return _currentPathIndex; }
    // Strokes traced since the last shapes were completed (the end of a level), a demonstration's
    // among them, and the strokes of the shapes made: for players and tests.
    int TracedStrokes() const noexcept { return _tracedStrokes; }
    virtual int StrokesToTrace() const;
    bool IsDragStarted() const noexcept { return _isDragStarted; }
    PointerBehaviour* PlayerPointer() const { return _playerPointer.TryGet(); }
    PointerBehaviour* HelpHand() const { return _helpHand.TryGet(); }
    TracingTouchController* TouchController() const { return _touchController.Raw(); }

    engine::Event<>& SwipeStarted() { return _swipeStarted; }
    engine::Event<>& SwipeInterrupted() { return _swipeInterrupted; }
    engine::Event<>& PointerReleased() { return _pointerReleased; }
    engine::Event<glm::vec2>& SwipeReactionRequested() { return _swipeReactionRequested; }

    engine::Handle<PointerBehaviour> _helpHand;
    engine::Handle<PointerBehaviour> _playerPointer;
    engine::Handle<engine::SceneObject> ShapeHolder;
    float PointerSpeed = 1;

protected:
    void OnDestroyed() override;
    virtual void OnShapeCompleted() = 0;
    ShapeView& GetShape(const ShapeTemplate& shape);

    engine::Handle<ShapeView> _currentShape;
    int _currentPathIndex = 0;
    int _tracedStrokes = 0;
    engine::Ref<TracingTouchController> _touchController;
    engine::Handle<GameHints> _hints;
    engine::Ref<engine::Tween> _animationSequence;
    bool _isDragStarted = false;

private:
    void OnPointerDragged(glm::vec2 position, float distance);
    void OnPointerClicked();
    void OnPointerReleased();
    void OnDragInterrupted(glm::vec2 position);
    void Unsubscribe();
    void MoveToPathStart(PointerBehaviour* pointer);

    engine::Event<> _swipeStarted;
    engine::Event<> _swipeInterrupted;
    engine::Event<> _pointerReleased;
    engine::Event<glm::vec2> _swipeReactionRequested;
};

class SingleShapeSystem : public ShapeSystemBase {
public:
    static void Fields(engine::FieldTable<SingleShapeSystem>& t) { t.Inherit<ShapeSystemBase>(); }

    // The shape made under the holder with its strokes sampled and `fill` to reveal; its first
    // stroke is current.
    virtual void CreateShape(const ShapeTemplate& shape, engine::Ref<engine::Sprite> fill);

    engine::Event<>& ShapeCompleted() { return _shapeCompleted; }

protected:
    void OnShapeCompleted() override { _shapeCompleted(); }

private:
    engine::Event<> _shapeCompleted;
};

class MultipleShapeSystem : public ShapeSystemBase {
public:
    static void Fields(engine::FieldTable<MultipleShapeSystem>& t) { t.Inherit<ShapeSystemBase>(); }

    // Every shape made (inactive, placed and scaled), then the first one active.
    virtual void CreateShapes(const std::vector<PositionedShapeData>& shapes, engine::Ref<engine::Sprite> fill);
    virtual void SetActiveShape(int index);
    // The shapes are destroyed, then the base completion.
    void Complete() override;

    const std::vector<engine::Handle<ShapeView>>& Shapes() const noexcept { return _shapes; }
    int CurrentShapeIndex() const noexcept { return _currentShapeIndex; }
    // Every shape's strokes.
    int StrokesToTrace() const override;

    engine::Event<int>& ShapeCompleted() { return _shapeCompleted; }
    engine::Event<>& ShapesCompleted() { return _shapesCompleted; }

protected:
    // The next shape, or ShapesCompleted after the last.
    void OnShapeCompleted() override;
    // For derived systems that celebrate a finished shape.
    void OnShapeCompleted(int index) { _shapeCompleted(index); }
    ShapeView& GetShape(const ShapeTemplate& shape, glm::vec2 offset, float sizeModificator,
                        engine::Ref<engine::Sprite> fill);

    std::vector<engine::Handle<ShapeView>> _shapes;
    int _currentShapeIndex = 0;

private:
    engine::Event<int> _shapeCompleted;
    engine::Event<> _shapesCompleted;
};

}  // namespace games::tracing
