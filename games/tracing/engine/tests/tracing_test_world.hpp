#pragma once
// The world of the tracing engine's tests: the game-test world with a drawing context for the
// reveal textures, and a camera that shows 100 screen pixels a world unit, (0, 0) at the centre of
// a 1024 x 768 screen, so that touches can be given in world units.

#include "engine/physics/collider.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/window/window.hpp"
#include "games/framework/testing/game_test_world.hpp"
#include "games/tracing/engine/shape_systems.hpp"
#include "games/tracing/engine/stroke_glyphs.hpp"

#include <gtest/gtest.h>

namespace games::tracing::testing {

// A mask with one horizontal bar and its stroke from left to right, saved for the glyph loader.
inline StrokeGlyph BarGlyph(const std::filesystem::path& folder, int strokes = 1) {
    StrokeGlyph glyph;
    glyph.Set = "test";
    glyph.Character = "-";
    glyph.Size = {200, 280};
    glyph.Pen = 28;
    engine::Image mask(200, 280);
    mask.Fill({20, 126, 160, 28}, glm::u8vec4(255));
    // A soft edge: a third opaque.
    mask.Fill({20, 125, 160, 1}, glm::u8vec4(85, 85, 85, 85));
    glyph.MaskFile = folder / "bar.png";
    mask.SavePng(glyph.MaskFile);
    for (int i = 0; i < strokes; ++i) glyph.Strokes.push_back({{30, 140}, {170, 140}});
    return glyph;
}

class TracingTestWorld : public ::testing::Test, public games::testing::GameTestWorld {
protected:
    static constexpr glm::ivec2 Screen{1024, 768};

    static void SetUpTestSuite() {
        engine::Window::KeepDriverLoaded();
        engine::WindowOptions options;
        options.offscreen = true;
        options.size = {64, 64};
        window = engine::Window::Create(options);
        window->MakeCurrent();
    }

    static void TearDownTestSuite() { window = {}; }

    void SetUp() override {
        Start(::testing::UnitTest::GetInstance()->current_test_info()->name());
        scene = &scenes->LoadScene("Tracing");
        auto& camera = scene->CreateObject("Camera");
        camera.GetTransform().SetLocalPosition({0, 0, -10});
        camera.AddComponent<engine::SceneCamera>().SetOrthographicSize(3.84f);
        // A game scene: the game-wide token is live.
        scene->CreateObject("Game").AddComponent<Game>();
    }
    void TearDown() override {
        input.reset();
        Stop();
    }

    static glm::vec2 Pixels(glm::vec2 world) { return world * 100.0f + glm::vec2(Screen) / 2.0f; }
    void Down(glm::vec2 world) {
        input->GetMouseButtonDown(Pixels(world));
        runtime->Step(1.0f / 60);
    }
    void Hold(glm::vec2 world) {
        input->GetMouseButton(Pixels(world));
        runtime->Step(1.0f / 60);
    }
    void Up(glm::vec2 world) {
        input->GetMouseButtonUp(Pixels(world));
        runtime->Step(1.0f / 60);
    }

    void RunFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) runtime->Step(1.0f / 60);
    }

    // A pointer the finger can hold: a disc of `radius` with a PointerBehaviour.
    PointerBehaviour& MakePointer(const std::string& name, float radius = 0.4f) {
        auto& object = scene->CreateObject(name);
        object.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
        return object.AddComponent<PointerBehaviour>();
    }

    engine::Scene* scene = nullptr;
    std::shared_ptr<AutoTestGamePlayInput> input = std::make_shared<AutoTestGamePlayInput>([] { return Screen; });
    static inline engine::Ref<engine::Window> window;
};

}  // namespace games::tracing::testing
