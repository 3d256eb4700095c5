#pragma once
// A test fixture for game elements: one scene with physics, tweens, drawing and the event system
// over an offscreen window on a stepped 60 Hz clock. The camera shows world (0, 0) at the screen's
// centre, 100 pixels a unit, so a point's pixel place is easy to work out by hand.

#include "engine/core/clock.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/testing/picture_checks.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/window/window.hpp"
#include "games/framework/game/game_base.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace games::testing {

// A game doing nothing, so that the scene's objects have a game to belong to.
class IdleGame final : public Game {};

class DrawnSceneTest : public ::testing::Test {
public:
    static constexpr glm::ivec2 ScreenSize{640, 360};
    static constexpr float FrameSeconds = 1.0f / 60;

    void SetUp() override {
        engine::Window::KeepDriverLoaded();
        engine::Window& window = SharedWindow();
        if (window.Size() != ScreenSize) window.SetSize(ScreenSize);
        window.MakeCurrent();
        window.PollEvents();
        clock = engine::New<engine::SteppedClock>();
        runtime = std::make_unique<engine::Runtime>(clock);
        scenes = std::make_unique<engine::SceneManager>(*runtime);
        physics = std::make_unique<engine::PhysicsWorld>(*runtime);
        tweens = std::make_unique<engine::TweenSystem>(*runtime);
        render = std::make_unique<engine::RenderSystem>(*runtime, window);
        render->SetPresents(false);
        events = std::make_unique<engine::EventSystem>(*runtime, &window);
        scene = &scenes->CreateScene("test");
        auto& cameraObject = scene->CreateObject("Camera");
        cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::SceneCamera>();
        camera->SetOrthographicSize(ScreenSize.y / 200.0f);
        camera->clearColor = glm::vec4(1.0f, 0.976f, 0.925f, 1);
    }

    void TearDown() override {
        SharedWindow().Touches().CancelAll();
        SharedWindow().Touches().NextFrame();
        inGame.reset();
        game = nullptr;
        events.reset();
        render.reset();
        tweens.reset();
        physics.reset();
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
    }

    // Puts a game into the scene: from now on the scene's objects and what the test starts belong
    // to the game, until LeaveGame ends them all as leaving a game does.
    void EnterGame() {
        game = &Create("Game").AddComponent<IdleGame>();
        scene->SetTasks(engine::Ref<engine::TaskScope>(&game->Tasks()));
        inGame.reset();
        inGame.emplace(&game->Tasks());
    }
    void LeaveGame() {
        if (game) game->Tasks().End();
    }

    engine::SceneObject& Create(const std::string& name, engine::SceneObject* parent = nullptr) {
        return scene->CreateObject(name, parent);
    }
    engine::Canvas& AddOverlayCanvas() {
        auto& canvas = Create("Canvas").AddComponent<engine::Canvas>();
        canvas.Fit(ScreenSize);
        return canvas;
    }
    // A world point's pixel, from the bottom left.
    static glm::vec2 Pixel(glm::vec2 world) { return world * 100.0f + glm::vec2(ScreenSize) * 0.5f; }

    // Frames of the loop; the window's touch list starts a new input frame after each.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime->Step(FrameSeconds);
            SharedWindow().Touches().NextFrame();
        }
    }
    void Seconds(float seconds) { Step(static_cast<int>(seconds / FrameSeconds + 0.5f)); }
    // Touches through the window's touch list, at world points, as the window's events give them.
    static void Press(glm::vec2 world, engine::TouchId id = engine::MouseTouchId) {
        SharedWindow().Touches().Press(id, TopLeft(world));
    }
    static void MoveTo(glm::vec2 world, engine::TouchId id = engine::MouseTouchId) {
        SharedWindow().Touches().Move(id, TopLeft(world));
    }
    static void Release(glm::vec2 world, engine::TouchId id = engine::MouseTouchId) {
        SharedWindow().Touches().Release(id, TopLeft(world));
    }
    // Press, hold for `frames`, release.
    void Tap(glm::vec2 world, int frames = 2) {
        Press(world);
        Step(frames);
        Release(world);
        Step();
    }
    // A world point's window pixel, from the top left.
    static glm::vec2 TopLeft(glm::vec2 world) {
        glm::vec2 pixel = Pixel(world);
        return {pixel.x, float(ScreenSize.y) - pixel.y};
    }
    engine::Image Frame() {
        Step();
        render->Render();
        return render->GetRenderer().ReadScreen(ScreenSize);
    }
    static std::filesystem::path Save(const engine::Image& image, const std::string& name) {
        return engine::testing::SaveTestPicture(image, name);
    }
    static engine::Window& SharedWindow() {
        // One window for the whole program, never closed.
        static engine::Window* const window = [] {
            engine::WindowOptions options;
            options.size = ScreenSize;
            options.offscreen = true;
            return engine::Window::Create(options).Detach();
        }();
        return *window;
    }

    engine::Ref<engine::SteppedClock> clock;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::SceneManager> scenes;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::TweenSystem> tweens;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<engine::EventSystem> events;
    engine::Scene* scene = nullptr;
    engine::SceneCamera* camera = nullptr;
    IdleGame* game = nullptr;
    std::optional<engine::TaskScope::Enter> inGame;
};

}  // namespace games::testing
