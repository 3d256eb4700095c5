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

Image RenderTest::RenderWithStencil(const std::function<void(Renderer&)>& scene, glm::vec4 clear) {
    auto picture = RenderTexture::Create(ScreenSize, false, true);
    _renderer->Begin(*picture, Camera::ForTarget(ScreenSize), clear);
    scene(*_renderer);
    _renderer->End();
    return picture->ReadPixels();
}

Mesh RenderTest::Quad(glm::vec2 sizePixels, glm::u8vec4 color) {
    Mesh mesh;
    glm::vec2 half = sizePixels / 200.0f;
    mesh.AddQuad(
        {Vertex{{-half.x, -half.y, 0}, {0, 0}, color, {0, 0}}, Vertex{{half.x, -half.y, 0}, {1, 0}, color, {1, 0}},
         Vertex{{half.x, half.y, 0}, {1, 1}, color, {1, 1}}, Vertex{{-half.x, half.y, 0}, {0, 1}, color, {0, 1}}});
    return mesh;
}

}  // namespace engine::testing
