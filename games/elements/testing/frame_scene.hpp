#pragma once
// The frame scene of a framed picture, for tests of what frames a picture (the gallery's save, the
// colouring book's): a camera far from the main view clearing to red, and on a canvas before it
// the image that shows the picture over the frame's middle half, with the renderer that draws it.

#include "engine/scene/scene.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "games/elements/layout/screen_content_frame_renderer.hpp"

#include <glm/vec2.hpp>

#include <string>

namespace games::testing {

struct FrameScene {
    engine::SceneCamera* camera = nullptr;
    layout::ScreenContentFrameRenderer* renderer = nullptr;
};

inline FrameScene CreateFrameScene(engine::Scene& scene, glm::ivec2 textureSize,
                                   const std::string& rendererName = "Renderer") {
    auto& cameraObject = scene.CreateObject("FrameCamera");
    cameraObject.GetTransform().SetLocalPosition({100, 100, -10});
    auto& camera = cameraObject.AddComponent<engine::SceneCamera>();
    camera.SetOrthographicSize(1);
    camera.depth = -1;
    camera.clearColor = glm::vec4(1, 0, 0, 1);

    auto& canvasObject = scene.CreateObject("FrameCanvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.mode = engine::CanvasMode::Camera;
    canvas.camera = &camera;
    auto& inside = scene.CreateObject("Inside", &canvasObject);
    auto& rect = inside.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
    rect.SetSizeDelta({0, 0});
    auto& image = inside.AddComponent<engine::UiRawImage>();

    auto& renderer = scene.CreateObject(rendererName).AddComponent<layout::ScreenContentFrameRenderer>();
    renderer.frameRenderCamera = &camera;
    renderer.targetTexture = &image;
    renderer.frameRenderTextureSize = textureSize;
    return {&camera, &renderer};
}

}  // namespace games::testing
