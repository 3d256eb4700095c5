#pragma once
// What the tracing games add around a shape system of the engine, whether it traces one shape or a
// row of them: the level's guide is the pointer; the dots of the current stroke pop up before it is
// traced and go as the finger passes; between strokes the guide hops to the next one while touches
// wait; the guide flies in and out; the demonstration traces the current stroke with the guide
// while the hand shows the way; and the pulsing-guide hint.

#include "engine/tasks/task_scope.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/tracing/common/tracing_players.hpp"
#include "games/tracing/engine/shape_systems.hpp"

#include <memory>

namespace games::tracing {

// What a tracing game asks of its shape system, whichever it is.
class GuidedShapes {
public:
    virtual ~GuidedShapes() = default;
    virtual ShapeSystemBase& TracedSystem() = 0;
    // The guide is hopping to the next stroke; touches wait for it.
    virtual bool IsChangingPath() const = 0;
    virtual engine::Task<> ShowTutorialAsync() = 0;
    virtual engine::Task<> ShowCursorHelpAsync() = 0;
    virtual engine::Task<> HideCursorHelpAsync() = 0;
};

template <class Base>
class GuidedShapeSystem : public Base, public GuidedShapes {
public:
    static constexpr float PulseCycle = 0.5f;
    static constexpr int CursorPulses = 4;
    static constexpr float DemonstrationSpeed = 0.45f;

    static void Fields(engine::FieldTable<GuidedShapeSystem>& t) {
        t.template Inherit<Base>();
        t.Add("wayVisualization", &GuidedShapeSystem::_wayVisualization).Required();
        t.Add("shapePool", &GuidedShapeSystem::_shapePool).Required();
    }

    void Initialize(engine::Ref<TracingTouchController> touchController, engine::Handle<PlayerSystem> playerSystem,
                    engine::Handle<TraceSymbolsParticlesSystem> particlesSystem, engine::Handle<GameHints> hints,
                    engine::EnumKey visualizePathAudioKey, bool isLoopAudio) {
        Base::Initialize(std::move(touchController), std::move(hints));
        _traceSymbolsParticlesSystem = std::move(particlesSystem);
        _playerSystem = std::move(playerSystem);
        _shapePool->Initialize();
        _wayVisualization->Initialize(&_shapePool->PoolController(), visualizePathAudioKey, isLoopAudio);
    }
    using Base::Initialize;

    // The dots of the new stroke, not yet shown.
    void SetPath() override {
        Base::SetPath();
        _wayVisualization->ResetVisualizePath();
        if (const auto* data = this->CurrentPathData())
            _wayVisualization->SetPath(engine::Handle<paths::Path>(&data->Path->Path()), 1);
    }
    void FillShape(glm::vec2 point) override {
        if (auto* path = this->CurrentPath()) _wayVisualization->HidePoint(path->GetPointDistance(point));
        Base::FillShape(point);
    }
    // On to the next stroke of the shape: its dots shown and the guide sent to its start.
    void CompletePath() override {
        Base::CompletePath();
        auto* shape = this->CurrentShape();
        if (shape && this->_currentPathIndex < static_cast<int>(shape->PathsData.size()) && this->CurrentPathData()) {
            _wayVisualization->VisualizePath();
            foundation::FrameTaskExtensions::Run(CompletePathAsync());
        }
    }
    // Touches wait while the guide travels to the current stroke's start.
    engine::Task<> CompletePathAsync() {
        auto touches = this->_touchController;
        if (touches) touches->SetEnabled(false);
        auto hops = _hops;
        ++*hops;
        struct Done {
            std::shared_ptr<int> hops;
            ~Done() { --*hops; }
        } done{hops};
        if (const auto* data = this->CurrentPathData())
            co_await _playerSystem->ChangePathAsync(engine::Handle<paths::ShapePath>(data->Path));
        if (touches) touches->SetEnabled(true);
    }
    bool IsChangingPath() const override { return *_hops > 0; }
    ShapeSystemBase& TracedSystem() override { return *this; }

    // The guide flies in to the current stroke, whose dots then pop up.
    engine::Task<> ShowPlayerAsync() {
        if (auto* path = this->CurrentPath()) co_await _playerSystem->PlayerInAnimationAsync(path);
        _wayVisualization->VisualizePath();
    }
    // The guide flies away from the end of the stroke traced last.
    engine::Task<> PlayerOutAsync() {
        paths::Path* path = this->CurrentPath();
        auto* shape = this->CurrentShape();
        if (!path && shape && !shape->PathsData.empty() && shape->PathsData.back().Path)
            path = &shape->PathsData.back().Path->Path();
        if (path) co_await _playerSystem->OutAnimationAsync(path);
    }

    // The guide traces the current stroke itself while the hand shows the way; the stroke is then done.
    engine::Task<> ShowTutorialAsync() override {
        foundation::FrameTaskExtensions::Run(this->PlayHelpAsync(1, 2));
        if (auto* path = this->CurrentPath()) {
            engine::Handle<GuidedShapeSystem> self(this);
            co_await this->MovePointerAsync(path->EndPoint(), this->_playerPointer, DemonstrationSpeed,
                                            [self](glm::vec2 point) {
                                                if (auto* system = self.TryGet()) system->FillShape(point);
                                            });
        }
        co_await this->HideHelpAsync();
        if (auto* path = this->CurrentPath()) {
            // The guide stands at the end: the demonstrated stroke is painted to its end and done.
            FillShape(path->EndPoint());
            path->SetPathCompleted();
            CompletePath();
        }
    }

    // The guide's view pulses a few times toward CursorPulseScale.
    engine::Task<> ShowCursorHelpAsync() override {
        auto* view = GuideView();
        if (!view) co_return;
        foundation::TweenExtensions::KillIfPlaying(_cursorAnimationSequence, false);
        auto sequence = engine::New<engine::Sequence>();
        sequence->Append(foundation::TweenExtensions::DoPulsation(
            view->GetTransform(), CursorPulseScale(glm::vec2(view->GetTransform().LocalScale())), PulseCycle,
            CursorPulses));
        sequence->SetTarget(this->Owner());
        _cursorAnimationSequence = sequence;
        co_await *sequence;
    }
    // Ends the pulsing with the guide's view at its own size.
    engine::Task<> HideCursorHelpAsync() override {
        foundation::TweenExtensions::KillIfPlaying(_cursorAnimationSequence, false);
        _cursorAnimationSequence = {};
        if (auto* view = GuideView()) view->GetTransform().SetLocalScale(glm::vec3(1));
        co_return;
    }

    WayVisualization& Dots() const { return *_wayVisualization; }

    engine::Handle<WayVisualization> _wayVisualization;
    engine::Handle<ShapePoolController> _shapePool;

protected:
    // Where the cursor hint pulses the guide's view to, from its present scale.
    virtual glm::vec2 CursorPulseScale(glm::vec2 present) const = 0;

    void OnDestroyed() override {
        Base::OnDestroyed();
        foundation::TweenExtensions::KillIfPlaying(_cursorAnimationSequence, false);
    }

    engine::SceneObject* GuideView() const {
        auto* pointer = this->PlayerPointer();
        if (!pointer) return nullptr;
        return pointer->View() ? pointer->View() : &pointer->Owner();
    }

    engine::Handle<TraceSymbolsParticlesSystem> _traceSymbolsParticlesSystem;
    engine::Handle<PlayerSystem> _playerSystem;
    engine::Ref<engine::Sequence> _cursorAnimationSequence;

private:
    // Hops under way; shared with the hops themselves, which may outlive the system.
    std::shared_ptr<int> _hops = std::make_shared<int>(0);
};

}  // namespace games::tracing
