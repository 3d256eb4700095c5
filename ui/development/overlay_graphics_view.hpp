#pragma once
// The overlay panel: a picture from the device's gallery laid over the whole app with a
// transparency the tester slides, to hold a screen against its design; and the list in which this
// machine's gallery offers its pictures to be picked.

#include "core/gallery/gallery_provider.hpp"
#include "engine/render/texture.hpp"
#include "ui/development/development_contracts.hpp"
#include "ui/development/development_view.hpp"

#include <glm/glm.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Slider;
class UiRawImage;
}  // namespace engine

namespace ui::development {

class OverlayGraphicsDevelopmentView final : public DevelopmentView, public IInjectedDevelopmentPart {
public:
    static constexpr std::string_view PanelPath = "Development/OverlayGraphics";
    static constexpr int MaxPictureSize = 4096;  // a longer side is halved until it fits
    static constexpr float PickedAlpha = 0.5f;

    engine::Handle<engine::UiRawImage> _previewImage;
    engine::Handle<engine::Slider> _alphaSlider;
    engine::Handle<engine::Button> _openGalleryButton;

    // The gallery's permission and its plugin's pick, bound in the container.
    void Construct(engine::Container& container) override;
    void Construct(std::shared_ptr<::core::gallery::IGalleryProvider> gallery,
                   std::shared_ptr<::core::gallery::IGalleryPlugin> plugin);

    void Show() override;
    void Hide() override;
    void OnOpenGalleryClicked();
    void OnAlphaSliderValueChanged(float alpha);
    // Shows the picture at `path` at half transparency, or logs that it could not be loaded and
    // leaves the preview as it was.
    void ShowPicked(const std::filesystem::path& path);
    const engine::Ref<engine::Texture>& CachedTexture() const noexcept { return _cachedTexture; }

    static void Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels);

protected:
    void OnDestroyed() override;

private:
    void Unlisten();
    void ReleasePicture();

    std::shared_ptr<::core::gallery::IGalleryProvider> _galleryProvider;
    std::shared_ptr<::core::gallery::IGalleryPlugin> _galleryPlugin;
    engine::Ref<engine::Texture> _cachedTexture;
    std::vector<std::function<void()>> _unlisten;
    // Ends a pick's answer that comes after the panel has gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

// The pictures of this machine's gallery as a list of keys: a tap picks one, closing picks none.
class PicturePickerPanel final : public DevelopmentView {
public:
    static constexpr std::string_view PanelPath = "Development/PicturePicker";
    static constexpr size_t MaxPictures = 4;  // the newest, as many as the card holds

    std::vector<engine::Handle<engine::Button>> pictureKeys;

    // Opens the list over the active scene; `done` comes once, with the picture or none.
    static void Choose(const std::string& title, std::vector<std::filesystem::path> pictures,
                       ::core::gallery::PickCallback done);
    void Offer(std::vector<std::filesystem::path> pictures, ::core::gallery::PickCallback done);
    void Pick(size_t index);
    void OnCloseClicked() override;

    static void Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels);

protected:
    void OnDestroyed() override;

private:
    void Finish(std::optional<std::filesystem::path> picked);

    std::vector<std::filesystem::path> _pictures;
    ::core::gallery::PickCallback _done;
    std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerId>> _listeners;
};

}  // namespace ui::development
