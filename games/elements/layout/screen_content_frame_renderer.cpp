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
    _started = true;
    // The camera draws only while a picture is framed: a still screen draws nothing, and the
    // frame's texture is made for the picture and let go after it.
    if (auto* camera = frameRenderCamera.TryGet()) camera->SetEnabled(false);
}

void ScreenContentFrameRenderer::OnDestroyed() { LetGoOfFrame(); }

void ScreenContentFrameRenderer::LetGoOfFrame() {
    if (auto* camera = frameRenderCamera.TryGet()) {
        camera->SetEnabled(false);
        if (camera->target == _frameRenderTexture) camera->target = nullptr;
    }
    if (auto* image = targetTexture.TryGet()) image->texture = {};
    engine::LetGoAtOnce(_frameRenderTexture);
}

engine::Task<engine::Ref<engine::Texture>> ScreenContentFrameRenderer::GetScreenTextureWithFrameAsync(
    engine::Ref<engine::Texture> picture) {
    return Render(engine::Handle<ScreenContentFrameRenderer>(this), std::move(picture));
}

engine::Task<engine::Ref<engine::Texture>> ScreenContentFrameRenderer::Render(
    engine::Handle<ScreenContentFrameRenderer> self, engine::Ref<engine::Texture> picture) {
    auto* image = self->targetTexture.TryGet();
    auto* camera = self->frameRenderCamera.TryGet();
    if (!self->_started || image == nullptr || camera == nullptr)
        throw std::logic_error("the frame renderer has not started, or its camera or image is gone");
    if (!self->_frameRenderTexture)
        self->_frameRenderTexture = engine::RenderTexture::Create(self->frameRenderTextureSize);
    camera->target = self->_frameRenderTexture;
    image->texture = std::move(picture);
    camera->SetEnabled(true);
    co_await engine::DelayUnscaled(RenderWaitSeconds);
    if (!self.TryGet() || !self->_frameRenderTexture)
        throw std::logic_error("the frame renderer was destroyed while it rendered");
    auto framed = foundation::TextureExtensions::TextureToTexture2D(*self->_frameRenderTexture);
    self->LetGoOfFrame();
    co_return framed;
}

}  // namespace games::layout
