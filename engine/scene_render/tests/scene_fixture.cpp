#include "scene_fixture.hpp"

#include <fmt/format.h>

#include <cstdlib>

namespace engine::testing {

Ref<Sprite> FlatSprite(glm::u8vec4 color, glm::ivec2 pixels, SpriteBorder border) {
    glm::vec4 c = glm::vec4(color) / 255.0f;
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
    ReleaseQueue::Drain();
}

SceneCamera& SceneTest::AddCamera(glm::vec4 clear) {
    auto& object = Create("Camera");
    object.GetTransform().SetLocalPosition({1.6f, 1.2f, -10});
    auto& camera = object.AddComponent<SceneCamera>();
    camera.SetOrthographicSize(1.2f);
    camera.clearColor = clear;
    return camera;
}

Image SceneTest::Frame() {
    runtime->Step(1.0f / 60);
    return render->GetRenderer().ReadScreen(SharedWindow().Size());
}

std::filesystem::path SceneTest::Save(const Image& image, const std::string& name) {
    const char* folder = std::getenv("PELLO_PICTURES");
    std::filesystem::path path = std::filesystem::path(folder ? folder : ::testing::TempDir()) / (name + ".png");
    image.SavePng(path);
    return path;
}

::testing::AssertionResult PixelNear(const Image& image, int x, int y, glm::u8vec4 expected, int tolerance) {
    glm::u8vec4 actual = image.At(x, y);
    for (int c = 0; c < 4; ++c)
        if (std::abs(int(actual[c]) - int(expected[c])) > tolerance)
            return ::testing::AssertionFailure()
                   << fmt::format("pixel ({}, {}) is ({}, {}, {}, {}), expected ({}, {}, {}, {})", x, y, actual.r,
                                  actual.g, actual.b, actual.a, expected.r, expected.g, expected.b, expected.a);
    return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
