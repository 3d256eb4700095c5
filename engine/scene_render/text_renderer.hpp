#pragma once
// Text in the world: a TextLabel drawn with the distance-field material, sharp at any size. The
// layout's pixels become world units at `unitsPerPixel` (a hundredth by default, so 32-pixel
// text is 0.32 units tall at scale 1); `pivot` places the label's box on the object.

#include "engine/scene_render/draw_context.hpp"
#include "engine/scene_render/label_holder.hpp"

namespace engine {

template <class T>
class FieldTable;

// Draws a label's shadow, outline and glyphs, in that order (the glyphs tinted, the others faded
// by the tint's alpha), then its colour glyphs as they are, faded by the tint's alpha, under `model`
// (layout pixels to world). `library` is the label's. `layoutPixelsPerTargetPixel` is how many
// layout pixels one target pixel spans.
void DrawTextLabel(DrawContext& context, TextLabel& label, FontLibrary& library, const glm::mat4& model,
                   DrawSettings settings, float layoutPixelsPerTargetPixel, glm::vec4 tint = glm::vec4(1));

class TextRenderer final : public Drawable, public LabelHolder {
public:
    // Authored: the label's fields (LabelHolder), `unitsPerPixel` and `pivot`.
    static void Fields(FieldTable<TextRenderer>& t);

    TextRenderer() = default;
    explicit TextRenderer(Ref<FontLibrary> library) { SetFontLibrary(std::move(library)); }

    float unitsPerPixel = 1.0f / PixelsPerUnit;
    glm::vec2 pivot{0.5f, 0.5f};  // 0..1 of the layout's box

    void Draw(DrawContext& context) override;
    void CopyUnlistedState(const Component& original) override;

protected:
    // Throws when text is authored and no font library was given.
    void OnCreated() override;
};

}  // namespace engine
