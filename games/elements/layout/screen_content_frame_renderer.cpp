#include "games/elements/layout/screen_content_frame_renderer.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::layout {

namespace {

// How long a frame loop that draws nothing is waited for before the frame is read.
constexpr float RenderWaitSeconds = 0.02f;
// The rows of the frame read back at once when it is sent in strips.
constexpr int FramedStripRows = 64;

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
    for (auto& layer : _upperLayers)
        if (auto* image = layer.TryGet()) image->texture = {};
    engine::LetGoAtOnce(_frameRenderTexture);
}

void ScreenContentFrameRenderer::ShowUpperLayers(std::vector<FramedLayer> layers) {
    auto& under = targetTexture.Get();
    for (size_t i = 1; i < layers.size(); ++i) {
        if (_upperLayers.size() < i) {
            auto& object = under.Owner().GetScene().CreateObject("Layer" + std::to_string(i), &under.Owner());
            auto& rect = object.AddComponent<engine::RectTransform>();
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetSizeDelta({0, 0});
            auto& image = object.AddComponent<engine::UiRawImage>();
            image.raycastTarget = false;
            _upperLayers.emplace_back(&image);
        }
        if (auto* image = _upperLayers[i - 1].TryGet()) {
            image->texture = std::move(layers[i].Picture);
            image->color = layers[i].Tint;
        }
    }
}

engine::Task<engine::Ref<engine::Texture>> ScreenContentFrameRenderer::GetScreenTextureWithFrameAsync(
    engine::Ref<engine::Texture> picture) {
    std::vector<FramedLayer> layers;
    layers.push_back({.Picture = std::move(picture)});
    return RenderTexture(engine::Handle<ScreenContentFrameRenderer>(this), std::move(layers));
}

engine::Task<engine::Ref<engine::Texture>> ScreenContentFrameRenderer::GetScreenTextureWithFrameAsync(
    std::vector<FramedLayer> layers) {
    return RenderTexture(engine::Handle<ScreenContentFrameRenderer>(this), std::move(layers));
}

engine::Task<std::shared_ptr<engine::Image>> ScreenContentFrameRenderer::GetScreenPixelsWithFrameAsync(
    std::vector<FramedLayer> layers) {
    return Render(engine::Handle<ScreenContentFrameRenderer>(this), std::move(layers));
}

engine::Task<engine::Ref<engine::Texture>> ScreenContentFrameRenderer::RenderTexture(
    engine::Handle<ScreenContentFrameRenderer> self, std::vector<FramedLayer> layers) {
    auto pixels = co_await Render(std::move(self), std::move(layers));
    co_return engine::Texture::FromImage(std::move(*pixels), {.mipmaps = false, .smooth = true});
}

engine::Task<> ScreenContentFrameRenderer::Draw(engine::Handle<ScreenContentFrameRenderer> self,
                                                std::vector<FramedLayer> layers) {
    auto* image = self->targetTexture.TryGet();
    auto* camera = self->frameRenderCamera.TryGet();
    if (!self->_started || image == nullptr || camera == nullptr)
        throw std::logic_error("the frame renderer has not started, or its camera or image is gone");
    if (layers.empty() || !layers.front().Picture) throw std::invalid_argument("the frame was given no picture");
    // The frame is a flat picture: its texture needs no stencil and depth buffer, which would hold
    // as much again.
    if (!self->_frameRenderTexture)
        self->_frameRenderTexture = engine::RenderTexture::Create(self->frameRenderTextureSize, true, false);
    camera->target = self->_frameRenderTexture;
    image->texture = layers.front().Picture;
    self->ShowUpperLayers(std::move(layers));
    // Read once the camera has drawn it, the frame after: the frame's texture is large, and each
    // draw of it costs a frame's time.
    const uint64_t undrawn = self->_frameRenderTexture->ContentVersion();
    const double giveUp = engine::Scheduler::Current().Time().unscaledTime + RenderWaitSeconds;
    camera->SetEnabled(true);
    co_await engine::Until([self, undrawn, giveUp] {
        auto* alive = self.TryGet();
        return !alive || !alive->_frameRenderTexture || alive->_frameRenderTexture->ContentVersion() != undrawn ||
               engine::Scheduler::Current().Time().unscaledTime >= giveUp;
    });
    if (!self.TryGet() || !self->_frameRenderTexture)
        throw std::logic_error("the frame renderer was destroyed while it rendered");
    // Drawn once: the camera draws no more while the frame is read.
    if (auto* drawn = self->frameRenderCamera.TryGet()) drawn->SetEnabled(false);
}

engine::Task<std::shared_ptr<engine::Image>> ScreenContentFrameRenderer::Render(
    engine::Handle<ScreenContentFrameRenderer> self, std::vector<FramedLayer> layers) {
    co_await Draw(self, std::move(layers));
    // Read, then let go of the frame's texture before the picture is made of what was read, so that
    // the two are never held at once.
    auto pixels = std::make_shared<engine::Image>(self->_frameRenderTexture->ReadPixels());
    self->LetGoOfFrame();
    co_return pixels;
}

engine::Task<> ScreenContentFrameRenderer::SendStripsWithFrameAsync(std::vector<FramedLayer> layers,
                                                                    std::shared_ptr<engine::PictureStrips> into) {
    if (!into || into->Size() != frameRenderTextureSize)
        throw std::invalid_argument("the strips of a framed picture must be of the frame's size");
    return SendStrips(engine::Handle<ScreenContentFrameRenderer>(this), std::move(layers), std::move(into));
}

engine::Task<> ScreenContentFrameRenderer::SendStrips(engine::Handle<ScreenContentFrameRenderer> self,
                                                      std::vector<FramedLayer> layers,
                                                      std::shared_ptr<engine::PictureStrips> into) {
    // However this ends before every row is sent (a failure, the renderer or the task gone), the
    // writer is told that no more rows come.
    struct FailUnlessWhole {
        engine::PictureStrips& strips;
        ~FailUnlessWhole() { strips.Fail(); }
    } failUnlessWhole{*into};
    co_await Draw(self, std::move(layers));
    // The frame's texture is read a strip at a time from the top as the writer takes them, and let
    // go once read: its pixels are never held whole beside it.
    const int stripRows = std::max(1, std::min(FramedStripRows, into->RowsHeld()));
    while (into->RowsLeft() > 0 && !into->Abandoned()) {
        auto* alive = self.TryGet();
        if (!alive || !alive->_frameRenderTexture)
            throw std::logic_error("the frame renderer was destroyed while its frame was read");
        while (into->RowsLeft() > 0 && into->HasRoomFor(stripRows)) {
            const int rows = std::min(stripRows, into->RowsLeft());
            into->Put(engine::ReadRows(*alive->_frameRenderTexture, into->RowsLeft() - rows, rows));
        }
        if (into->RowsLeft() > 0)
            co_await engine::Until(
                [self, into, stripRows] { return !self.TryGet() || into->Abandoned() || into->HasRoomFor(stripRows); });
    }
    if (auto* alive = self.TryGet()) alive->LetGoOfFrame();
}

}  // namespace games::layout
