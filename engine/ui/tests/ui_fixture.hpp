#pragma once
// A scene with rendering, physics and the event system over an offscreen window on a stepped
// clock, and helpers to build UI in a few lines.

#include "engine/core/clock.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/testing/picture_checks.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/picture_source.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/window/window.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine::testing {

Ref<Sprite> FlatSprite(glm::u8vec4 color, glm::ivec2 pixels = {100, 100});
// A square picture with a `border`-pixel frame of one colour around a centre of another, sliced
// at the frame.
Ref<Sprite> FramedSprite(glm::u8vec4 frame, glm::u8vec4 centre, int size, int border);

class UiTest : public ::testing::Test {
public:
    static constexpr glm::ivec2 ScreenSize{640, 360};

    void SetUp() override;
    void TearDown() override;

    SceneObject& Create(const std::string& name, SceneObject* parent = nullptr) {
        return scene->CreateObject(name, parent);
    }
    // A camera over the screen with world (0, 0) at the bottom left (6.4 by 3.6 units).
    SceneCamera& AddCamera(glm::vec4 clear = {0, 0, 0, 1});
    Canvas& AddCanvas(CanvasMode mode = CanvasMode::Overlay, SceneCamera* camera = nullptr);
    // A rectangle under `parent` at `position` (from the parent's centre) of `size`.
    RectTransform& AddRect(SceneObject& object, glm::vec2 position, glm::vec2 size);
    UiImage& AddImage(const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size,
                      glm::vec4 color);
    UiText& AddText(const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size,
                    const std::string& text, float fontSize = 28);

    Image Frame();
    void Step(int frames = 1);
    static std::filesystem::path Save(const Image& image, const std::string& name) {
        return SaveTestPicture(image, name);
    }
    static Window& SharedWindow();
    static Ref<FontLibrary> Fonts();

    std::unique_ptr<Runtime> runtime;
    Ref<SteppedClock> clock;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<EventSystem> events;
    Scene* scene = nullptr;
};

}  // namespace engine::testing
