#pragma once
// Screens drawn on an offscreen window and played by taps through the engine's event system:
// canvases, pill buttons in the kit's look, and pictures of what the child would see.

#include "core/common/testing/core_test.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/text/font_library.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/testing/ui_builder.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui/core/testing/offscreen_window.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace ui::testing {

inline glm::vec4 Hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

class TapTest : public ::core::testing::CoreTest {
public:
    static constexpr glm::ivec2 Landscape{640, 360};
    static constexpr glm::ivec2 Portrait{360, 640};

    static engine::Window& SharedWindow() { return OffscreenWindow(); }

protected:
    void SetUp() override {
        CoreTest::SetUp();
        auto& window = SharedWindow();
        window.SetSize(Landscape);
        window.MakeCurrent();
        window.PollEvents();
        runtime = std::make_unique<engine::Runtime>(engine::New<engine::SteppedClock>());
        scenes = std::make_unique<engine::SceneManager>(*runtime);
        tweens = std::make_unique<engine::TweenSystem>(*runtime);
        render = std::make_unique<engine::RenderSystem>(*runtime, window);
        render->SetPresents(false);
        events = std::make_unique<engine::EventSystem>(*runtime, &window);
        scenes->CreateScene("menu");
        fonts = engine::New<engine::FontLibrary>();
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        rounded = engine::testing::RoundedSprite();
    }
    void TearDown() override {
        events.reset();
        render.reset();
        tweens.reset();
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
        CoreTest::TearDown();
    }

    engine::SceneObject& Create(const std::string& name, engine::SceneObject* parent) {
        return scenes->ActiveScene().CreateObject(name, parent);
    }
    engine::UiText& Label(engine::SceneObject& parent, const std::string& text, float size, glm::vec4 color,
                          glm::vec2 position = {0, 0}, glm::vec2 box = {0, 0}) {
        return engine::testing::AddLabel(scenes->ActiveScene(), parent, fonts, "Andika", text, size, color, position,
                                         box);
    }
    // An overlay canvas over the whole window.
    engine::SceneObject& CanvasRoot(const std::string& name, int order = 0) {
        auto& root = Create(name, nullptr);
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.sort.order = order;
        canvas.Fit(SharedWindow().Size());
        return root;
    }
    // A pill button with a darker shade below it, as the kit draws them; the button tints its
    // image by state: its own colour at rest, darker while pressed.
    engine::Button& PillButton(engine::SceneObject& parent, const std::string& text, glm::vec4 color, glm::vec4 shade,
                               glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 ink = Hex(0x2E2A5A)) {
        auto& base = Create(text + "Shade", &parent);
        engine::testing::PlaceRect(base, anchor, anchor, position + glm::vec2(0, -5), size);
        engine::testing::AddShape(base, shade, rounded).raycastTarget = false;
        auto& object = Create(text + "Button", &parent);
        engine::testing::PlaceRect(object, anchor, anchor, position, size);
        auto& image = engine::testing::AddShape(object, color, rounded);
        auto& button = object.AddComponent<engine::Button>();
        button.targetGraphic = &image;
        button.colors.normal = button.colors.highlighted = button.colors.selected = color;
        button.colors.pressed = {glm::vec3(color) * 0.88f, 1};
        image.color = color;  // the button showed its first state with the default colours
        Label(object, text, 28, ink);
        return button;
    }
    // Screen pixels from the top left, as in a picture.
    void TapAt(glm::vec2 pixels) { Tap({pixels.x, SharedWindow().Size().y - pixels.y}); }
    // Screen pixels from the bottom left, as the event system takes them.
    void Tap(glm::vec2 position) {
        events->Tap(position);
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Step(1.0f / 60);
    }
    engine::Image Shot(const std::string& name) {
        Step();
        auto image = render->GetRenderer().ReadScreen(SharedWindow().Size());
        const char* folder = std::getenv("PELLO_PICTURES");
        image.SavePng(std::filesystem::path(folder ? folder : ::testing::TempDir()) / (name + ".png"));
        return image;
    }

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::SceneManager> scenes;
    std::unique_ptr<engine::TweenSystem> tweens;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<engine::EventSystem> events;
    engine::Ref<engine::FontLibrary> fonts;
    engine::Ref<engine::Sprite> rounded;
};

}  // namespace ui::testing
