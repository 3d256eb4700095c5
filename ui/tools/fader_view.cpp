/*
 * Applies the cover's colour to a single image and animates its alpha by a tween.
 */
#include "ui/tools/fader_view.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/ui/ui_image.hpp"

namespace ui::tools {

void FaderView::SetColor(const glm::vec4& color) { fadeImage->color = color; }

engine::Ref<engine::Tweener> FaderView::DoFade(float endValue, float duration) {
    engine::Handle<engine::UiImage> image = fadeImage;
    // The start value is read from the image, so a fade stopped at alpha 0.4 continues from 0.4.
    // Only alpha is written, which keeps the colour given to SetColor.
    auto tween = engine::Tween::To([image] { return image->color.a; }, [image](float alpha) { image->color.a = alpha; },
                                   endValue, duration);
    tween->SetTarget(engine::Handle<engine::Object>(image));
    tween->SetEase(engine::Ease::Linear);
    return tween;
}

float FaderView::Alpha() const { return fadeImage->color.a; }

void FaderView::Fields(engine::FieldTable<FaderView>& t) { t.Add("fadeImage", &FaderView::fadeImage); }

void RegisterOverlayTypes(engine::TypeRegistry& registry) { registry.Add<FaderView>("FaderView"); }

}  // namespace ui::tools
