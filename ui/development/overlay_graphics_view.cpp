/*
 * Lays a picked picture over the app with adjustable transparency, and offers a list from which a
 * picture can be picked. In the overlay, a gallery tap asks for permission, the plugin answers
 * with a path, and ShowPicked loads it, shrinks it and hands the texture to the preview, whose
 * alpha the slider drives. The picker is opened by Choose, which builds the panel, offers the
 * pictures and shows it. Its taps, its close key and its destruction all end in Finish, which
 * gives the answer. Both panels are made by functions kept in DevelopmentPanels, and the overlay
 * needs its Construct before a gallery tap.
 */
#include "ui/development/overlay_graphics_view.hpp"

#include "engine/container/container.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "ui/development/debug_console.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/tools/kit_drawing.hpp"

#include <algorithm>
#include <stdexcept>

namespace ui::development {

namespace {

using Kit = tools::KitDrawing;
using ::core::gallery::GalleryPermission;

// The picture at `path`, halved until neither side is longer than `limit`. Throws ImageError.
engine::Image LoadWithin(const std::filesystem::path& path, int limit) {
    // Halving can end well below the limit: with a limit of 4096, a 10000 by 3000 picture becomes
    // 5000 by 1500, then 2500 by 750. A picture already within the limit is returned at its own
    // size.
    auto image = engine::Image::Load(path);
    while (std::max(image.Width(), image.Height()) > limit) image = image.Halved();
    return image;
}

}  // namespace

// --- OverlayGraphicsDevelopmentView

void OverlayGraphicsDevelopmentView::Construct(engine::Container& container) {
    Construct(container.Resolve<std::shared_ptr<::core::gallery::IGalleryProvider>>(),
              container.Resolve<std::shared_ptr<::core::gallery::IGalleryPlugin>>());
}

void OverlayGraphicsDevelopmentView::Construct(std::shared_ptr<::core::gallery::IGalleryProvider> gallery,
                                               std::shared_ptr<::core::gallery::IGalleryPlugin> plugin) {
    // Both services are checked before either is stored, so a refused call leaves the panel's
    // former services in place.
    if (!gallery) throw std::invalid_argument("gallery can`t be null");
    if (!plugin) throw std::invalid_argument("plugin can`t be null");
    _galleryProvider = std::move(gallery);
    _galleryPlugin = std::move(plugin);
}

// Starts fully transparent with the slider at zero. Old listeners are dropped before new ones are
// added, so showing the panel twice does not double its reactions.
void OverlayGraphicsDevelopmentView::Show() {
    DevelopmentView::Show();
    if (auto* preview = _previewImage.TryGet()) preview->color = glm::vec4(0);
    Unlisten();
    if (auto* slider = _alphaSlider.TryGet()) {
        slider->SetValue(0, false);
        auto id = slider->ValueChanged.Add([this](float alpha) { OnAlphaSliderValueChanged(alpha); });
        // The removal holds its own copy of the handle and looks it up when run, because the
        // slider may already be gone by then, for instance while the whole panel is being
        // destroyed.
        _unlisten.push_back([held = _alphaSlider, id] {
            if (auto* still = held.TryGet()) still->ValueChanged.Remove(id);
        });
    }
    if (auto* button = _openGalleryButton.TryGet()) {
        auto id = button->Clicked.Add([this] { OnOpenGalleryClicked(); });
        _unlisten.push_back([held = _openGalleryButton, id] {
            if (auto* still = held.TryGet()) still->Clicked.Remove(id);
        });
    }
}

// The picture is let go as well as the listeners, so a panel that is shown again has to have its
// picture picked again.
void OverlayGraphicsDevelopmentView::Hide() {
    Unlisten();
    ReleasePicture();
    DevelopmentView::Hide();
}

void OverlayGraphicsDevelopmentView::OnDestroyed() {
    ++*_alive;
    // Pending picks hold only a weak reference to this token. Dropping it here makes their lock
    // fail, so they return before touching the destroyed panel.
    _alive.reset();
    Unlisten();
    ReleasePicture();
}

// Clearing the list after running it makes a repeated call harmless, which matters because Show,
// Hide and OnDestroyed each call this.
void OverlayGraphicsDevelopmentView::Unlisten() {
    for (auto& unlisten : _unlisten) unlisten();
    _unlisten.clear();
}

// The preview and the panel each hold a reference to the texture, so both have to be dropped for
// this panel to stop keeping it in memory.
void OverlayGraphicsDevelopmentView::ReleasePicture() {
    if (auto* preview = _previewImage.TryGet()) preview->texture.Reset();
    _cachedTexture.Reset();
}

void OverlayGraphicsDevelopmentView::OnAlphaSliderValueChanged(float alpha) {
    // The colour stays white so that only the transparency changes and the picture keeps its own
    // colours.
    if (auto* preview = _previewImage.TryGet()) preview->color = glm::vec4(1, 1, 1, alpha);
}

void OverlayGraphicsDevelopmentView::OnOpenGalleryClicked() {
    // Permission is requested on each tap, so a refusal is not remembered here. Any answer other
    // than Authorized, or a missing provider, ends the tap with a log message.
    if (!_galleryProvider || _galleryProvider->RequestPermission() != GalleryPermission::Authorized) {
        foundation::DevLog::LogMessage(foundation::LogTags::Development(), "Gallery permission not granted");
        return;
    }
    // The pick may be answered long after this call. The callback captures a weak reference, since
    // a shared one would itself keep the token alive and defeat the check.
    std::weak_ptr<int> alive = _alive;
    _galleryPlugin->PickImage("Select an image", "image/*", [this, alive](std::optional<std::filesystem::path> picked) {
        // The token is tested before anything else uses the captured panel pointer. A pick that
        // ended without a picture leaves the preview unchanged.
        if (!alive.lock() || !picked) return;
        ShowPicked(*picked);
    });
}

void OverlayGraphicsDevelopmentView::ShowPicked(const std::filesystem::path& path) {
    engine::Ref<engine::Texture> texture;
    // Loading, shrinking and making the texture all happen before the old picture is released, so
    // a failure in any of them leaves the present preview untouched.
    try {
        texture = engine::Texture::FromImage(LoadWithin(path, MaxPictureSize), {.mipmaps = true});
    } catch (const std::exception&) {
        foundation::DevLog::LogMessage(foundation::LogTags::Development(),
                                       "Couldn't load texture from " + path.string());
        return;
    }
    ReleasePicture();
    _cachedTexture = texture;
    if (auto* preview = _previewImage.TryGet()) preview->texture = texture;
    // The slider is moved to match, and the alpha handler is then called directly, so the
    // preview's transparency is set together with the slider's position.
    if (auto* slider = _alphaSlider.TryGet()) slider->SetValue(PickedAlpha, false);
    OnAlphaSliderValueChanged(PickedAlpha);
}

void OverlayGraphicsDevelopmentView::Register(engine::Ref<engine::FontLibrary> fonts,
                                              std::function<glm::ivec2()> screenPixels) {
    // The function copies the font reference and the size callback, and may be run again to make
    // another panel. The screen size is read on each run.
    DevelopmentPanels::Register(
        std::string(PanelPath), [fonts, screenPixels](engine::Scene& scene, engine::SceneObject*) -> DevelopmentView& {
            constexpr float Key = DebugConsole::TargetSize, Inset = 16, Gap = 16, KeyWidth = 220, Track = 24;
            auto& root = scene.CreateObject("OverlayGraphics");
            auto& canvas = root.AddComponent<engine::Canvas>();
            canvas.sort.order = DebugConsole::CanvasOrder;
            auto& scaler = root.AddComponent<engine::CanvasScaler>();
            scaler.referenceResolution = Kit::ReferenceResolution;
            scaler.mode = engine::ScaleMode::ScaleWithShorterSide;
            canvas.Fit(screenPixels());
            auto& view = Kit::Child(root, "View");
            Kit::Place(view, {0, 0}, {1, 1});
            // The picture over the whole screen, letting every touch through to the app below.
            auto& previewObject = Kit::Child(view, "Preview");
            Kit::Place(previewObject, {0, 0}, {1, 1});
            auto& preview = previewObject.AddComponent<engine::UiRawImage>();
            preview.raycastTarget = false;
            preview.color = glm::vec4(0);

            // A bar along the bottom edge: the gallery key, the transparency and the close key.
            auto& bar = Kit::Child(view, "Bar");
            // The offset is half the bar's height, which puts its lower edge on the bottom of the
            // screen.
            Kit::Place(bar, {0, 0}, {1, 0}, {0, Key / 2 + Inset}, {0, Key + 2 * Inset});
            Kit::Fill(bar, ConsoleLook::Card(), nullptr);
            auto& open = ConsoleLook::KeyOn(bar, "OpenGalleryButton", "Gallery", ConsoleLook::Chosen(), fonts);
            Kit::Place(open.Owner(), {0, 0.5f}, {0, 0.5f}, {Inset + KeyWidth / 2, 0}, {KeyWidth, Key});
            auto& close = ConsoleLook::KeyOn(bar, "CloseButton", "Close", ConsoleLook::Key(), fonts);
            Kit::Place(close.Owner(), {1, 0.5f}, {1, 0.5f}, {-Inset - KeyWidth / 2, 0}, {KeyWidth, Key});
            // Space kept at each end of the slider: 16 + 220 + 32 = 268. A key ends 236 units in
            // from its side, so 32 units stay free between it and the slider, whose width is the
            // bar's less 536.
            const float side = Inset + KeyWidth + 2 * Gap;
            auto& sliderObject = Kit::Child(bar, "AlphaSlider");
            Kit::Place(sliderObject, {0, 0.5f}, {1, 0.5f}, {0, 0}, {-2 * side, Key});
            auto& track = Kit::Child(sliderObject, "Track");
            Kit::Place(track, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, Track});
            Kit::Fill(track, ConsoleLook::Key(), Kit::RoundedSprite(12));
            auto& fillArea = Kit::Child(sliderObject, "FillArea");
            Kit::Place(fillArea, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, Track});
            auto& fill = Kit::Child(fillArea, "Fill");
            auto& fillRect = Kit::Place(fill, {0, 0}, {0, 1});
            Kit::Fill(fill, ConsoleLook::Chosen(), Kit::RoundedSprite(12));
            auto& handleArea = Kit::Child(sliderObject, "HandleArea");
            // Narrowed by half a key in all, a quarter at each end, to give the wide handle room
            // near the ends of the track.
            Kit::Place(handleArea, {0, 0}, {1, 1}, {0, 0}, {-Key / 2, 0});
            auto& handle = Kit::Child(handleArea, "Handle");
            auto& handleRect = Kit::Place(handle, {0, 0}, {0, 1}, {0, 0}, {Key * 0.6f, 0});
            Kit::Fill(handle, ConsoleLook::Words(), Kit::RoundedSprite(28));
            auto& slider = sliderObject.AddComponent<engine::Slider>();
            slider.fillRect = engine::Handle<engine::RectTransform>(&fillRect);
            slider.handleRect = engine::Handle<engine::RectTransform>(&handleRect);
            // The slider's value is used directly as the preview's alpha, so its range has to be 0
            // to 1.
            slider.SetRange(0, 1);
            slider.SetValue(0, false);

            // The component sits on the canvas root, while View names the child that holds the
            // preview and the bar.
            auto& panel = root.AddComponent<OverlayGraphicsDevelopmentView>();
            panel.View = engine::Handle<engine::SceneObject>(&view);
            panel.closeButtons = {engine::Handle<engine::Button>(&close)};
            panel._previewImage = engine::Handle<engine::UiRawImage>(&preview);
            panel._alphaSlider = engine::Handle<engine::Slider>(&slider);
            panel._openGalleryButton = engine::Handle<engine::Button>(&open);
            return panel;
        });
}

// --- PicturePickerPanel

void PicturePickerPanel::Choose(const std::string& title, std::vector<std::filesystem::path> pictures,
                                ::core::gallery::PickCallback done) {
    // The list is found by its registered path, so Register has to have run first. Without it the
    // callback is still answered, with no picture, and the caller is not left waiting.
    const auto* made = DevelopmentPanels::Find(std::string(PanelPath));
    if (!made) {
        foundation::DevLog::LogError(foundation::LogTags::Development(), "The picture list is not registered");
        if (done) done(std::nullopt);
        return;
    }
    // The cast is to a reference, so a different kind of panel registered under this path throws
    // std::bad_cast instead of being used wrongly.
    auto& panel = dynamic_cast<PicturePickerPanel&>((*made)(engine::SceneManager::Current().ActiveScene(), nullptr));
    if (auto* heading = panel.Owner().Find("Card/Title"))
        if (auto* text = heading->GetComponent<engine::UiText>()) text->SetText(title);
    // The keys are filled before the panel is shown, so it does not appear with blank labels.
    panel.Offer(std::move(pictures), std::move(done));
    panel.Show();
}

// Matches pictures to keys by position. Pictures beyond the number of keys are dropped from the
// end, so the caller's order decides which remain.
void PicturePickerPanel::Offer(std::vector<std::filesystem::path> pictures, ::core::gallery::PickCallback done) {
    _pictures = std::move(pictures);
    if (_pictures.size() > pictureKeys.size()) _pictures.resize(pictureKeys.size());
    _done = std::move(done);
    // Listeners of an earlier offer are removed first; otherwise one tap would call Pick once for
    // each offer made.
    for (auto& [button, id] : _listeners)
        if (auto* held = button.TryGet()) held->Clicked.Remove(id);
    _listeners.clear();
    for (size_t i = 0; i < pictureKeys.size(); ++i) {
        auto* key = pictureKeys[i].TryGet();
        if (!key) continue;
        // Keys without a picture are switched off: two pictures on four keys leave keys 0 and 1
        // active, and 2 and 3 inactive. The same line turns a key on again for a longer list.
        key->Owner().SetActive(i < _pictures.size());
        if (i >= _pictures.size()) continue;
        // The label shows the folder and the file name only: "/photos/trip/a.png" reads
        // "trip/a.png", which tells apart files of the same name in different folders.
        if (auto* label = key->Owner().Find("Label"))
            if (auto* text = label->GetComponent<engine::UiText>())
                text->SetText((_pictures[i].parent_path().filename() / _pictures[i].filename()).string());
        _listeners.emplace_back(pictureKeys[i], key->Clicked.Add([this, i] { Pick(i); }));
    }
}

// An index past the list is ignored and leaves the panel open.
void PicturePickerPanel::Pick(size_t index) {
    if (index < _pictures.size()) Finish(_pictures[index]);
}

void PicturePickerPanel::OnCloseClicked() {
    Finish(std::nullopt);
    DevelopmentView::OnCloseClicked();
}

// Covers a panel that goes away without a tap, for instance with its scene: the caller still gets
// an answer. After an earlier Finish the callback is already empty, so nothing is answered twice.
void PicturePickerPanel::OnDestroyed() { Finish(std::nullopt); }

// The order matters. The callback is taken out of the field first, so if hiding or destroying the
// panel leads back here, the inner call finds nothing to answer.
void PicturePickerPanel::Finish(std::optional<std::filesystem::path> picked) {
    auto done = std::move(_done);
    // A moved-from callback is not certain to be empty, so it is cleared explicitly.
    _done = nullptr;
    for (auto& [button, id] : _listeners)
        if (auto* held = button.TryGet()) held->Clicked.Remove(id);
    _listeners.clear();
    // When destruction is already queued or the owner is gone, the panel is neither hidden nor
    // destroyed a second time.
    if (HasOwner() && !Owner().IsDestroyQueued()) {
        Hide();
        Owner().Destroy();
    }
    // Called last, from a local variable, when the panel has already been hidden and queued for
    // destruction, so the callback may open another panel.
    if (done) done(std::move(picked));
}

void PicturePickerPanel::Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels) {
    DevelopmentPanels::Register(
        std::string(PanelPath), [fonts, screenPixels](engine::Scene& scene, engine::SceneObject*) -> DevelopmentView& {
            constexpr float Key = DebugConsole::TargetSize, Gap = 12;
            auto [root, card, close, cardWidth] =
                ConsoleLook::PanelOn(scene, "PicturePicker", "Pictures", 760, screenPixels(), fonts);
            // Over every other developer panel, the overlay's among them.
            root.GetComponent<engine::Canvas>()->sort.order = DebugConsole::CanvasOrder + 1;
            auto& panel = root.AddComponent<PicturePickerPanel>();
            panel.closeButtons = {engine::Handle<engine::Button>(&close)};
            const float top = -ConsoleLook::PanelInset - Key - Gap;
            const float width = cardWidth - 2 * ConsoleLook::PanelInset;
            // Stacks the keys downward, each Key + Gap below the one before. They are added in
            // order because Offer pairs key i with picture i.
            for (size_t i = 0; i < MaxPictures; ++i) {
                auto& key = ConsoleLook::KeyOn(card, "Picture" + std::to_string(i), "", ConsoleLook::Key(), fonts);
                Kit::Place(key.Owner(), {0.5f, 1}, {0.5f, 1}, {0, top - Key / 2 - static_cast<float>(i) * (Key + Gap)},
                           {width, Key});
                panel.pictureKeys.push_back(engine::Handle<engine::Button>(&key));
            }
            return panel;
        });
}

}  // namespace ui::development
