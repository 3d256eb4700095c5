#pragma once
// A drawn test scene with the fun elements' controller, the common touch controller bound in the
// scene's container, and a recording effect to watch launches with.

#include "engine/container/container.hpp"
#include "engine/physics/collider.hpp"
#include "engine/tasks/waits.hpp"
#include "games/elements/drag/drag_touch_controller.hpp"
#include "games/elements/fun/fun_element.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/framework/hints/hints.hpp"

#include <string>
#include <vector>

namespace games::fun::testing {

// Waits `seconds` (bound to both tokens), then raises Completed; writes what happens to a log.
class RecordingEffect final : public BaseFunEffect {
public:
    RecordingEffect(std::string name, float seconds, std::vector<std::string>& log)
        : _name(std::move(name)), _seconds(seconds), _log(&log) {}
    static void Fields(engine::FieldTable<RecordingEffect>& t) { t.Inherit<BaseFunEffect>(); }

    engine::Task<> PlayAsync() override { return Play(Self<RecordingEffect>()); }
    void Stop() override {
        _log->push_back(_name + " stop");
        BaseFunEffect::Stop();
    }
    void Dispose() override {
        _log->push_back(_name + " dispose");
        BaseFunEffect::Dispose();
    }
    void Initialize() override { _log->push_back(_name + " init"); }

private:
    static engine::Task<> Wait(float seconds) { co_await engine::Delay(seconds); }
    static engine::Task<> Play(std::shared_ptr<RecordingEffect> self) {
        co_await self->BaseFunEffect::PlayAsync();
        self->_log->push_back(self->_name + " start");
        try {
            co_await self->BoundToBoth(Wait(self->_seconds));
        } catch (const engine::TaskCancelledError&) {
            self->_log->push_back(self->_name + " cancelled");
            throw;
        }
        self->_log->push_back(self->_name + " end");
        self->Completed.Raise();
    }

    std::string _name;
    float _seconds;
    std::vector<std::string>* _log;
};

// Steps the gameplay input once a frame, as the game mediator does.
class InputStepper final : public engine::Component {
public:
    std::shared_ptr<GamePlayInput> input;

protected:
    void Update(const engine::FrameTime&) override { input->Update(); }
};

class FunSceneTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        EnterGame();
        input = std::make_shared<GamePlayInput>(camera, GamePlayInput::DefaultClickDelay, false);
        input->SetTouchSource({&SharedWindow().Touches(), [] { return ScreenSize; }});
        Create("InputStepper").AddComponent<InputStepper>().input = input;
        container = engine::New<engine::Container>("scene");
        container->Bind<std::shared_ptr<IGamePlayInput>>().FromInstance(std::shared_ptr<IGamePlayInput>(input));
        hints = engine::New<GameHints>(engine::New<engine::TaskScope>(), "fun", nullptr, nullptr, std::nullopt);
        hints->SetRulesEnabled(true);
        touches = engine::New<drag::DragTouchController>(engine::Handle<GameHints>(hints.Raw()), input);
        touches->SetEnabled(true);
        auto& holder = Create("FunElements");
        controller = &holder.AddComponent<FunElementsController>();
        controller->Construct(engine::Handle<engine::Container>(container.Raw()));
    }
    void TearDown() override {
        touches->Dispose();
        touches = nullptr;
        hints = nullptr;
        container = nullptr;
        DrawnSceneTest::TearDown();
        input = nullptr;
    }

    // An object with a box collider of `size` at `position`.
    engine::SceneObject& Prop(const std::string& name, glm::vec2 position, glm::vec2 size = {1, 1}) {
        auto& object = Create(name);
        object.GetTransform().SetLocalPosition({position, 0});
        object.AddComponent<engine::BoxCollider2D>().SetSize(size);
        return object;
    }
    std::shared_ptr<RecordingEffect> Effect(const std::string& name, float seconds) {
        return std::make_shared<RecordingEffect>(name, seconds, log);
    }
    // A fun element on `object` with the given launches, created (and so registered) at once.
    FunElement& Element(engine::SceneObject& object, std::vector<FunElementSettings> launches) {
        auto element = engine::New<FunElement>();
        element->LaunchSettings() = std::move(launches);
        FunElement* raw = element.Raw();
        object.AttachComponent(std::move(element), true);
        return *raw;
    }
    static FunEffectSetting StepOf(std::shared_ptr<BaseFunEffect> effect, bool wait, bool collidersOn) {
        return {std::move(effect), wait, collidersOn};
    }

    std::shared_ptr<GamePlayInput> input;
    // What the framework's touch controller tells, as a game's hints hear it.
    engine::Ref<GameHints> hints;
    // The games' common touch controller, as a game holds it.
    engine::Ref<drag::DragTouchController> touches;
    engine::Ref<engine::Container> container;
    FunElementsController* controller = nullptr;
    std::vector<std::string> log;
};

}  // namespace games::fun::testing
