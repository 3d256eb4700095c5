#pragma once
// A window drawn offscreen and a renderer, shared by the drawing tests, with helpers that draw a
// scene and read its pixels back.

#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/testing/picture_checks.hpp"
#include "engine/window/window.hpp"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <functional>

namespace engine::testing {

inline constexpr glm::ivec2 ScreenSize{200, 100};
inline constexpr glm::u8vec4 Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255}, Black{0, 0, 0, 255},
    White{255, 255, 255, 255};

class RenderTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // What the renderer keeps from frame to frame (kept pictures, the surface's stand-in for masks)
    // goes as two frames without it would let it go, so that no test counts another's memory.
    void TearDown() override {
        _renderer->LetUnusedPicturesGo();
        _renderer->LetUnusedPicturesGo();
        ReleaseQueue::Drain();
    }

    static Renderer& Draw() { return *_renderer; }
    // Draws a scene over a black screen and returns its pixels.
    static Image Render(const std::function<void(Renderer&)>& scene);
    // The same over a picture of the screen's size that has a stencil of its own, as the window's
    // surface has not: every masked item is drawn and tested there.
    static Image RenderWithStencil(const std::function<void(Renderer&)>& scene,
                                   glm::vec4 clear = glm::vec4(0, 0, 0, 1));
    static Ref<Texture> SolidTexture(glm::ivec2 size, glm::u8vec4 color) {
        return Texture::FromImage(Image(size.x, size.y, color));
    }
    // A translation by a position in screen pixels (100 to a unit).
    static glm::mat4 AtPixels(float x, float y, float z = 0) {
        return glm::translate(glm::mat4(1), glm::vec3(x / 100, y / 100, z));
    }
    // A quad of `size` pixels centred on the origin, one colour.
    static Mesh Quad(glm::vec2 sizePixels, glm::u8vec4 color = White);
    // Saves a picture for people to look at, next to the test's other output.
    static std::filesystem::path Save(const Image& image, const std::string& name) {
        return SaveTestPicture(image, name);
    }

private:
    static inline Ref<Window> _window;
    static inline Ref<Renderer> _renderer;
};

// Checks a pixel with a little room for filtering and rounding.

}  // namespace engine::testing
