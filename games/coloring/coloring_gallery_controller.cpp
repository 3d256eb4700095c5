#include "games/coloring/coloring_gallery_controller.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "integrations/analytics/statistic.hpp"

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
    auto picture = engine::Texture::FromImage(canvas->Picture());
    auto framed = co_await frame->GetScreenTextureWithFrameAsync(std::move(picture));
    if (!self.TryGet()) co_return;
    self->_galleryProvider->Save(framed, self->_albumName, self->_levelId, [self](bool success, const std::string&) {
        auto* alive = self.TryGet();
        if (!alive) return;
        if (success) {
            alive->ShowNote(MessageType::Success, "saved_to_gallery");
            alive->SendDownloadResultEvent("success", "");
        } else {
            alive->ShowNote(MessageType::Error, "something_wrong_message");
            alive->SendDownloadResultEvent("failed", "something_wrong");
        }
        alive->Saved.Raise(success);
    });
}

void ColoringGalleryController::SendDownloadResultEvent(std::string_view status, std::string_view error) {
    integrations::EventData data{{"status", status}, {"level_id", _levelId}};
    if (!error.empty()) data["error"] = error;
    integrations::Statistic::Send(std::string(ResultEvent), data);
}

void ColoringGalleryController::ShowNote(ui::information::MessageType type, const std::string& textKey) {
    auto* note = _autoInformation.TryGet();
    if (!note) return;
    note->SetMassageType(type);
    note->SetTextKey(textKey, std::nullopt);
    note->Show();
}

}  // namespace games::coloring
