/*
 * Draws a text label in a UI rectangle and reports its size to layout. Text and settings live in
 * the label held through LabelHolder; SetText and SetSettings mark the layout dirty only on a real
 * change. Draw first brings the label's box up to the rectangle's size, then draws from the
 * rectangle's minimum corner.
 */
#include "engine/ui/ui_text.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/text_renderer.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

const std::string& UiText::Text() const { return Label().Text(); }

void UiText::SetText(std::string_view text) {
    if (text == Label().Text()) return;
    Label().SetText(text);
    Rect().MarkLayoutDirty();
}

const TextSettings& UiText::Settings() const { return Label().Settings(); }

void UiText::SetSettings(const TextSettings& settings) {
    TextSettings s = settings;
    // Keeps the box SyncBox set, so a caller's differing box alone neither counts as a change nor
    // dirties the layout.
    s.box = Label().Settings().box;
    if (s == Label().Settings()) return;
    Label().SetSettings(s);
    Rect().MarkLayoutDirty();
}

void UiText::SyncBox() {
    glm::vec2 size = glm::max(Rect().Rect().Size(), glm::vec2(0));
    if (Label().Settings().box == size) return;
    TextSettings s = Label().Settings();
    s.box = size;
    Label().SetSettings(s);
}

float UiText::PreferredSize(int axis) const {
    if (!HasFontLibrary()) return -1;
    if (axis == 0) return Label().PreferredSize(0).x;
    // The height depends on the rectangle's current width, so the width must be settled first.
    return Label().PreferredSize(std::max(Rect().Rect().Size().x, 0.0f)).y;
}

void UiText::Draw(DrawContext& context) {
    if (!HasFontLibrary()) return;
    SyncBox();
    UiRect rect = Rect().Rect();
    const Transform& transform = GetTransform();
    glm::mat4 model = glm::translate(transform.LocalToWorld(), glm::vec3(rect.min, 0));
    float scaleY = std::abs(transform.LossyScale().y);
    // A pixel of 0.02 world units under a scale of 0.01 covers 2 layout units; zero scale gives 0
    // instead of dividing.
    float layoutPerTarget = scaleY > 0 ? context.worldUnitsPerPixel / scaleY : 0;
    DrawTextLabel(context, Label(), *Fonts(), model, SettingsFor(context), layoutPerTarget,
                  glm::vec4(glm::vec3(color), color.a * context.alpha));
}

void UiText::CopyUnlistedState(const Component& original) { CopyLabelOf(static_cast<const UiText&>(original)); }

void UiText::OnCreated() {
    Graphic::OnCreated();
    ApplyAuthored();
}

void UiText::Fields(FieldTable<UiText>& t) {
    t.Inherit<Graphic>();
    t.Inherit<LabelHolder>();
}

}  // namespace engine
