#include "games/elements/layout/screen_content_frame_renderer.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/engine_extensions/texture_extensions.hpp"

#include <stdexcept>

namespace games::layout {

namespace {

// Long enough for the frame camera to have drawn the picture at least once.
constexpr float RenderWaitSeconds = 0.02f;

}  // namespace

void ScreenContentFrameRenderer::Fields(engine::FieldTable<ScreenContentFrameRenderer>& t) {
    t.Add("frameRenderCamera", &ScreenContentFrameRenderer::frameRenderCamera).Required();
    t.Add("frameRenderTextureSize", &ScreenContentFrameRenderer::frameRenderTextureSize);
    t.Add("targetTexture", &ScreenContentFrameRenderer::targetTexture).Required();
}

void ScreenContentFrameRenderer::OnStarted() {
    if (frameRenderTextureSize.x <= 0 || frameRenderTextureSize.y <= 0)
        throw std::invalid_argument("the frame's texture needs a size above zero");
    _frameRenderTexture = engine::RenderTexture::Create(frameRenderTextureSize);
    // The camera draws only while a picture is framed: a still screen draws nothing.
    if (auto* camera = frameRenderCamera.TryGet()) {
        camera->target = _frameRenderTexture;
        camera->SetEnabled(false);
    }
}

void ScreenContentFrameRenderer::OnDestroyed() {
    if (auto* camera = frameRenderCamera.TryGet(); camera && camera->target == _frameRenderTexture)
        camera->target = nullptr;
    engine::LetGoAtOnce(_frameRenderTexture);
}

engine::Task<engine::Ref<engine::Texture>> ScreenContentFrameRenderer::GetScreenTextureWithFrameAsync(
    engine::Ref<engine::Texture> picture) {
    return Render(engine::Handle<ScreenContentFrameRenderer>(this), std::move(picture));
}

engine::Task<engine::Ref<engine::Texture>> ScreenContentFrameRenderer::Render(
    engine::Handle<ScreenContentFrameRenderer> self, engine::Ref<engine::Texture> picture) {
    auto* image = self->targetTexture.TryGet();
    if (!self->_frameRenderTexture || image == nullptr || !self->frameRenderCamera.TryGet())
        throw std::logic_error("the frame renderer has not started, or its camera or image is gone");
    image->texture = std::move(picture);
    self->frameRenderCamera->SetEnabled(true);
    co_await engine::DelayUnscaled(RenderWaitSeconds);
    if (!self.TryGet() || !self->_frameRenderTexture)
        throw std::logic_error("the frame renderer was destroyed while it rendered");
    auto framed = foundation::TextureExtensions::TextureToTexture2D(*self->_frameRenderTexture);
    if (auto* camera = self->frameRenderCamera.TryGet()) camera->SetEnabled(false);
    co_return framed;
}

}  // namespace games::layout
