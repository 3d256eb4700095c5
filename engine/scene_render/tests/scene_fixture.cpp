/*
 * Builds a fresh runtime, scene manager and render system for each test over one shared offscreen
 * window. SetUp makes them in order of dependence and TearDown drops them in reverse. Frame steps
 * the runtime, which draws, and then reads the pixels back.
 */
#include "scene_fixture.hpp"

#include <fmt/format.h>

#include <cstdlib>

namespace engine::testing {

Ref<Sprite> FlatSprite(glm::u8vec4 color, glm::ivec2 pixels, SpriteBorder border) {
    glm::vec4 c = glm::vec4(color) / 255.0f;
    // Colour is scaled by alpha while alpha keeps its value: {255, 0, 0, 128} becomes {128, 0, 0,
    // 128}.
    glm::u8vec4 premultiplied(glm::round(glm::vec4(glm::vec3(c) * c.a, c.a) * 255.0f));
    auto texture = Texture::FromImage(Image(pixels.x, pixels.y, premultiplied));
    return New<Sprite>(texture, PixelRect{0, 0, pixels.x, pixels.y}, glm::vec2(0.5f), PixelsPerUnit, border);
}

Window& SceneTest::SharedWindow() {
    // One window for the whole program, never closed: closing the last one unloads the system's
    // graphics driver, whose own allocations would then show as leaks.
    static Window* const window = [] {
        WindowOptions options;
        options.size = ScreenSize;
        options.offscreen = true;
        return Window::Create(options).Detach();
    }();
    return *window;
}

void SceneTest::SetUp() {
    Window& window = SharedWindow();
    if (window.Size() != ScreenSize) window.SetSize(ScreenSize);
    window.MakeCurrent();
    clock = New<SteppedClock>();
    runtime = std::make_unique<Runtime>(clock);
    scenes = std::make_unique<SceneManager>(*runtime);
    render = std::make_unique<RenderSystem>(*runtime, window);
    render->SetPresents(false);
    render->SetPictures(&pictures);
    scene = &scenes->CreateScene("test");
}

void SceneTest::TearDown() {
    pictures.pictures.clear();
    render.reset();
    scenes.reset();
    runtime.reset();
    // Comes last, so that what the systems above queued as they went is released within this test.
    ReleaseQueue::Drain();
}

SceneCamera& SceneTest::AddCamera(glm::vec4 clear) {
    auto& object = Create("Camera");
    object.GetTransform().SetLocalPosition({1.6f, 1.2f, -10});
    auto& camera = object.AddComponent<SceneCamera>();
    // Half the visible height: 240 pixels show 2.4 units, 100 a unit, so world (0.5, 0.5) lands on
    // pixel (50, 50).
    camera.SetOrthographicSize(1.2f);
    camera.clearColor = clear;
    return camera;
}

Image SceneTest::Frame() {
    runtime->Step(1.0f / 60);
    return render->GetRenderer().ReadScreen(SharedWindow().Size());
}

}  // namespace engine::testing
