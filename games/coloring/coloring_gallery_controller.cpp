#include "games/coloring/coloring_gallery_controller.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/render_system.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/information/information_screen_data_factory.hpp"

namespace games::coloring {

void ColoringGalleryController::Fields(engine::FieldTable<ColoringGalleryController>& t) {
    t.Add("saveToGalleryButton", &ColoringGalleryController::_saveToGalleryButton).Required();
    t.Add("albumName", &ColoringGalleryController::_albumName);
    t.Add("autoInformation", &ColoringGalleryController::_autoInformation);
}

void ColoringGalleryController::Initialize(engine::Handle<paint::PaintCanvasView> canvas,
                                           engine::Handle<layout::ScreenContentFrameRenderer> frameRenderer,
                                           std::string levelId) {
    _canvas = std::move(canvas);
    _screenContentFrameRenderer = std::move(frameRenderer);
    _levelId = std::move(levelId);
}

void ColoringGalleryController::OnStarted() {
    if (auto* button = _saveToGalleryButton.TryGet())
        _click = button->Clicked.Add([this] { foundation::FrameTaskExtensions::Run(SaveToGalleryAsync(), [] {}); });
}

void ColoringGalleryController::OnDestroyed() {
    if (auto* button = _saveToGalleryButton.TryGet(); button && _click) button->Clicked.Remove(*_click);
    _click.reset();
}

engine::Task<> ColoringGalleryController::SaveToGalleryAsync() {
    return Save(engine::Handle<ColoringGalleryController>(this));
}

engine::Task<> ColoringGalleryController::Save(engine::Handle<ColoringGalleryController> self) {
    using ui::information::MessageType;
    integrations::Statistic::Send(std::string(TapEvent), {{"level_id", self->_levelId}});
    if (!self->_galleryProvider) throw std::logic_error("The gallery is not known to the colouring game");
    if (self->_galleryProvider->RequestPermission() != core::gallery::GalleryPermission::Authorized) {
        self->SendDownloadResultEvent("failed", "gallery_access_denied");
        self->ShowNote(MessageType::Error, "gallery_access_denied");
        co_return;
    }
    auto* canvas = self->_canvas.TryGet();
    auto* frame = self->_screenContentFrameRenderer.TryGet();
    if (!canvas || !frame) throw std::logic_error("The colouring page to save has no canvas or frame");
    // The frame draws the page's paint and line art as they are on the GPU: no copy of the page, and
    // the paint's own CPU copy is let go while the frame is held, and read back once painted again.
    // The gallery writes the framed picture as it is read back from the frame's texture, a strip at
    // a time: neither a texture is made of it nor is it held whole.
    if (auto* paint = canvas->Canvas()) paint->SetPixelsAside();
    auto strips = std::make_shared<engine::PictureStrips>(frame->frameRenderTextureSize, FramedRowsHeld);
    // The picture is written while the child goes on: a save that ends after the page was left
    // tells nothing on the screen the child is on now.
    const uint64_t page = self->_pagesLeft;
    self->_galleryProvider->SaveStrips(strips, self->_albumName, self->_levelId,
                                       [self, page](bool success, const std::string&) {
                                           auto* alive = self.TryGet();
                                           if (!alive) return;
                                           const bool onThePage = alive->_pagesLeft == page;
                                           if (success) {
                                               if (onThePage) alive->ShowNote(MessageType::Success, "saved_to_gallery");
                                               alive->SendDownloadResultEvent("success", "");
                                           } else {
                                               if (onThePage)
                                                   alive->ShowNote(MessageType::Error, "something_wrong_message");
                                               alive->SendDownloadResultEvent("failed", "something_wrong");
                                           }
                                           alive->Saved.Raise(success);
                                       });
    std::vector<layout::FramedLayer> layers;
    for (auto& layer : canvas->Layers()) layers.push_back({.Picture = std::move(layer.Picture), .Tint = layer.Tint});
    co_await frame->SendStripsWithFrameAsync(std::move(layers), std::move(strips));
}

void ColoringGalleryController::HideNote() {
    ++_pagesLeft;
    if (auto* note = _autoInformation.TryGet()) note->Hide();
}

void ColoringGalleryController::SendDownloadResultEvent(std::string_view status, std::string_view error) {
    integrations::EventData data{{"status", status}, {"level_id", _levelId}};
    if (!error.empty()) data["error"] = error;
    integrations::Statistic::Send(std::string(ResultEvent), data);
}

void ColoringGalleryController::ShowNote(ui::information::MessageType type, const std::string& textKey) {
    auto& note = NoteView();
    note.SetMassageType(type);
    note.SetTextKey(textKey, std::nullopt);
    note.Show();
}

ui::information::AutoInformationScreenView& ColoringGalleryController::NoteView() {
    const glm::ivec2 screen =
        engine::RenderSystem::Exists() ? engine::RenderSystem::Current().ScreenSize() : glm::ivec2(0);
    if (auto* authored = _autoInformation.TryGet(); authored && (!_drawnNote || screen == _drawnFor)) return *authored;
    if (!_notes) throw std::logic_error("The colouring game's save note has no view and nothing to draw one");
    // Drawn for the screen's size: drawn again when the screen has turned since.
    if (auto* old = _drawnNote.TryGet()) old->Destroy();
    auto& root = Owner().GetScene().CreateObject("SaveNote");
    // At the foot of the screen, between the tools and the save button: the top holds the way out.
    _notes->Build(std::string(ui::information::InformationScreenDataFactory::DefaultCustomAutoViewId), root, screen,
                  ui::information::NotePlace::Bottom);
    _drawnNote = &root;
    _drawnFor = screen;
    auto& note = *root.GetComponent<ui::information::AutoInformationScreenView>();
    note.Initialize(NoteSeconds);
    _autoInformation = &note;
    return note;
}

}  // namespace games::coloring
