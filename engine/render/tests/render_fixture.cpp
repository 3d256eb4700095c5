#include "render_fixture.hpp"

#include <fmt/format.h>

#include <cstdlib>

namespace engine::testing {

void RenderTest::SetUpTestSuite() {
    // One window for the whole program, never closed: closing the last one unloads the system's
    // graphics driver, whose own allocations would then show as leaks. Detached so that no
    // destructor at exit queues it for release.
    static Window* const window = [] {
        WindowOptions options;
        options.size = ScreenSize;
        options.offscreen = true;
        return Window::Create(options).Detach();
    }();
    _window = Ref<Window>(window);
    _window->MakeCurrent();
    _renderer = New<Renderer>();
}

void RenderTest::TearDownTestSuite() {
    _renderer.Reset();
    _window.Reset();
    ReleaseQueue::Drain();
}

Image RenderTest::Render(const std::function<void(Renderer&)>& scene) {
    _renderer->BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0, 0, 0, 1));
    scene(*_renderer);
    _renderer->End();
    return _renderer->ReadScreen(ScreenSize);
}

Mesh RenderTest::Quad(glm::vec2 sizePixels, glm::u8vec4 color) {
    Mesh mesh;
    glm::vec2 half = sizePixels / 200.0f;
    mesh.AddQuad(
        {Vertex{{-half.x, -half.y, 0}, {0, 0}, color, {0, 0}}, Vertex{{half.x, -half.y, 0}, {1, 0}, color, {1, 0}},
         Vertex{{half.x, half.y, 0}, {1, 1}, color, {1, 1}}, Vertex{{-half.x, half.y, 0}, {0, 1}, color, {0, 1}}});
    return mesh;
}

std::filesystem::path RenderTest::Save(const Image& image, const std::string& name) {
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
