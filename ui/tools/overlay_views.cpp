/*
 * Builds two full-screen overlays in code on a root object the caller supplies, each under its own
 * fitted canvas. Both go through the same canvas helper, hang their parts below the root with the
 * kit's drawing helpers, and end by switching the root off, so whoever shows an overlay has to
 * activate it. The fader's cover image is handed to a view on the root; the busy overlay has no
 * view, and its motion comes from tweens alone.
 */
#include "ui/tools/overlay_views.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/tools/fader_view.hpp"
#include "ui/tools/kit_drawing.hpp"

namespace ui::tools {

namespace {

using Kit = KitDrawing;

engine::Canvas& FittedCanvas(engine::SceneObject& root, glm::ivec2 screenPixels, int order) {
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sort.order = order;
    root.AddComponent<engine::CanvasScaler>().referenceResolution = Kit::ReferenceResolution;
    canvas.Fit(screenPixels);
    return canvas;
}

}  // namespace

void OverlayViews::BuildFader(engine::SceneObject& root, glm::ivec2 screenPixels) {
    FittedCanvas(root, screenPixels, FaderOrder);
    auto& cover = Kit::Child(root, "Cover");
    Kit::Place(cover, {0, 0}, {1, 1});
    auto& image = Kit::Fill(cover, {0, 0, 0, 0}, nullptr);
    auto& view = root.AddComponent<FaderView>();
    view.fadeImage = &image;
    root.SetActive(false);
}

void OverlayViews::BuildProcessing(engine::SceneObject& root, glm::ivec2 screenPixels,
                                   const engine::Ref<engine::FontLibrary>& fonts,
                                   const std::shared_ptr<services::localization::ILocalizationSystem>& texts) {
    FittedCanvas(root, screenPixels, ProcessingOrder);
    auto& dim = Kit::Child(root, "Dim");
    Kit::Place(dim, {0, 0}, {1, 1});
    auto ink = Kit::Ink();
    Kit::Fill(dim, {ink.r, ink.g, ink.b, 0.45f}, nullptr);  // takes the touches meanwhile

    auto rounded = Kit::RoundedSprite(28);
    constexpr glm::vec2 CardSize{360, 220};
    auto& rim = Kit::Child(root, "CardShade");
    // As large as the card but CardShade units lower, and made before it, so that only a strip
    // shows below the card as its shade.
    Kit::Place(rim, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -Kit::CardShade}, CardSize);
    Kit::Fill(rim, Kit::CardRim(), rounded);
    auto& card = Kit::Child(root, "Card");
    Kit::Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, CardSize);
    Kit::Fill(card, Kit::CardFace(), rounded);

    // Three dots of the palette in a wave: each bobs up and down, a third of a period after the one before.
    const glm::vec4 colours[] = {Kit::Hex(0x9B7BFF), Kit::Hex(0x35C7B8), Kit::Hex(0xFFA63D)};
    auto disc = Kit::RoundedSprite(22, 0);
    for (int i = 0; i < 3; ++i) {
        auto& dot = Kit::Child(card, "Dot");
        // (i - 1) * 64 puts the dots at x = -64, 0 and 64; at 44 wide they stand 20 apart.
        auto& rect = Kit::Place(dot, {0.5f, 0.5f}, {0.5f, 0.5f}, {(i - 1) * 64.0f, 30}, {44, 44});
        Kit::Fill(dot, colours[i], disc);
        engine::Handle<engine::RectTransform> handle(&rect);
        // The getter and setter use the handle without checking it, so the dot's rectangle has to
        // be alive whenever they run.
        auto bob = engine::Tween::To([handle] { return handle->AnchoredPosition(); },
                                     [handle](const glm::vec2& value) { handle->SetAnchoredPosition(value); },
                                     rect.AnchoredPosition() + glm::vec2(0, DotBob), DotPeriod / 2);
        bob->SetTarget(engine::Handle<engine::Object>(handle));
        // A yoyo loop goes up in one half period and down in the next, 0.45 s each for a period of
        // 0.9 s. The delays come to 0, 0.3 and 0.6 s.
        bob->SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetDelay(i * DotPeriod / 3);
    }
    auto& note = Kit::Child(card, "Note");
    Kit::Place(note, {0, 0}, {1, 0}, {0, 56}, {-40, 60});
    Kit::Label(note, fonts, texts, {30, Kit::Ink(), true, true}, "processing_wait");
    root.SetActive(false);
}

}  // namespace ui::tools
