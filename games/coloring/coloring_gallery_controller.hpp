#pragma once
// The drawing screen's save button: puts the child's picture, set in its decorative frame, into
// the device's photo gallery, and says how that went in a short note. Each tap and its outcome go
// to analytics under the page's level id.

#include "core/gallery/gallery_provider.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/ui/button.hpp"
#include "games/elements/layout/screen_content_frame_renderer.hpp"
#include "games/elements/paint/paint_canvas_view.hpp"
#include "ui/information/information_view_builder.hpp"
#include "ui/information/information_views.hpp"

#include <memory>
#include <string>

namespace games::coloring {

class ColoringGalleryController final : public engine::Component {
public:
    static constexpr std::string_view TapEvent = "download_coloring_tap";
    static constexpr std::string_view ResultEvent = "download_coloring_result";
    // How long a drawn note stays in full sight, between its fades.
    static constexpr float NoteSeconds = 2;
    // The rows of the framed picture read back and not yet written, at most: two strips of the
    // frame's rows, a fraction of the picture.
    static constexpr int FramedRowsHeld = 128;

    static void Fields(engine::FieldTable<ColoringGalleryController>& t);

    // Authored.
    engine::Handle<engine::Button> _saveToGalleryButton;
    std::string _albumName;
    engine::Handle<ui::information::AutoInformationScreenView> _autoInformation;

    // The gallery, and what draws the note of a save when the scene authors none.
    void Construct(std::shared_ptr<core::gallery::IGalleryProvider> galleryProvider,
                   std::shared_ptr<const ui::information::InformationViewBuilder> notes) {
        _galleryProvider = std::move(galleryProvider);
        _notes = std::move(notes);
    }
    // The open page: its canvas, the frame it is saved in, and "category_page" in lower case.
    void Initialize(engine::Handle<paint::PaintCanvasView> canvas,
                    engine::Handle<layout::ScreenContentFrameRenderer> frameRenderer, std::string levelId);
    const std::string& LevelId() const noexcept { return _levelId; }

    engine::Task<> SaveToGalleryAsync();
    void SendDownloadResultEvent(std::string_view status, std::string_view error);

    // Once the gallery has answered a save: whether the picture is in it.
    engine::Event<bool> Saved;
    // The note that tells the child how the last save went; null before the first answer.
    ui::information::AutoInformationScreenView* Note() const { return _autoInformation.TryGet(); }
    // The note goes with the drawing screen it tells of, and a save still being written when the
    // screen is left shows none.
    void HideNote();

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void ShowNote(ui::information::MessageType type, const std::string& textKey);
    // The authored note, or one drawn for the screen's size on a root of the scene's own.
    ui::information::AutoInformationScreenView& NoteView();
    static engine::Task<> Save(engine::Handle<ColoringGalleryController> self);

    std::shared_ptr<core::gallery::IGalleryProvider> _galleryProvider;
    std::shared_ptr<const ui::information::InformationViewBuilder> _notes;
    engine::Handle<engine::SceneObject> _drawnNote;
    glm::ivec2 _drawnFor{0};
    engine::Handle<paint::PaintCanvasView> _canvas;
    engine::Handle<layout::ScreenContentFrameRenderer> _screenContentFrameRenderer;
    std::string _levelId;
    std::optional<engine::ListenerId> _click;
    uint64_t _pagesLeft = 0;
};

}  // namespace games::coloring
