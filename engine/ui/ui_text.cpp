#include "engine/ui/ui_text.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/text_renderer.hpp"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <stdexcept>

namespace engine {

void UiText::SetFontLibrary(Ref<FontLibrary> library) {
    _library = std::move(library);
    auto label = New<TextLabel>(_library);
    if (_label) {
        label->SetSettings(_label->Settings());
        label->SetText(_label->Text());
    }
    _label = std::move(label);
}

TextLabel& UiText::Label() const {
    if (!_label) throw std::logic_error("UiText on '" + Owner().Path() + "' has no font library");
    return *_label;
}

const std::string& UiText::Text() const { return Label().Text(); }

void UiText::SetText(std::string_view text) {
    if (text == Label().Text()) return;
    Label().SetText(text);
    Rect().MarkLayoutDirty();
}

const TextSettings& UiText::Settings() const { return Label().Settings(); }

void UiText::SetSettings(const TextSettings& settings) {
    TextSettings s = settings;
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
    if (!_label) return -1;
    if (axis == 0) return _label->PreferredSize(0).x;
    return _label->PreferredSize(std::max(Rect().Rect().Size().x, 0.0f)).y;
}

void UiText::Draw(DrawContext& context) {
    if (!_label) return;
    SyncBox();
    UiRect rect = Rect().Rect();
    const Transform& transform = GetTransform();
    glm::mat4 model = glm::translate(transform.LocalToWorld(), glm::vec3(rect.min, 0));
    float scaleY = std::abs(transform.LossyScale().y);
    float layoutPerTarget = scaleY > 0 ? context.worldUnitsPerPixel / scaleY : 0;
    DrawTextLabel(context, *_label, *_library, model, SettingsFor(context), layoutPerTarget,
                  glm::vec4(glm::vec3(color), color.a * context.alpha));
}

void UiText::CopyUnlistedState(const Component& original) {
    const auto& from = static_cast<const UiText&>(original);
    if (!from._library) return;
    SetFontLibrary(from._library);
    _label->SetSettings(from._label->Settings());
    _label->SetText(from._label->Text());
    // The label now holds what was authored as the original applied it, and what code changed since.
    _authoredText.reset();
    _authoredTextKey = {};
    _authoredSettings.reset();
}

void UiText::OnCreated() {
    Graphic::OnCreated();
    if (_authoredFonts) SetFontLibrary(ObjectOf(_authoredFonts));  // named fonts win over given ones
    if (!_library) {
        if (_authoredText || _authoredTextKey || _authoredSettings)
            throw std::logic_error(fmt::format("the text on {} has no font library", Owner().Path()));
        return;
    }
    if (_authoredSettings) SetSettings(*_authoredSettings);
    if (_authoredText)
        SetText(*_authoredText);
    else if (_authoredTextKey)
        SetText(_authoredTextKey->text);
}

void UiText::Fields(FieldTable<UiText>& t) {
    t.Inherit<Graphic>();
    t.Add("fonts", &UiText::_authoredFonts);
    t.Add("text", &UiText::_authoredText);
    t.Add("textKey", &UiText::_authoredTextKey);
    t.Add("settings", &UiText::_authoredSettings);
}

}  // namespace engine
