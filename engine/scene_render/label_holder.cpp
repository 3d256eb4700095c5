/*
 * Ties a text label to its font library. A change of library builds a new label and carries the
 * old one's settings and text over, while authored values go through the virtual ApplySettings and
 * ApplyText, where a subclass can step in.
 */
#include "engine/scene_render/label_holder.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/value_type.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <typeinfo>

namespace engine {

void LabelHolder::SetFontLibrary(Ref<FontLibrary> library) {
    _library = std::move(library);
    auto label = New<TextLabel>(_library);
    if (_label) {
        label->SetSettings(_label->Settings());
        label->SetText(_label->Text());
    }
    _label = std::move(label);
}

TextLabel& LabelHolder::Label() const {
    if (!_label)
        throw std::logic_error(ReadableTypeName(typeid(*this)) + " on '" + OwnerPath() + "' has no font library");
    return *_label;
}

void LabelHolder::ApplyAuthored() {
    // Comes first, because ApplySettings and ApplyText by default go through Label(), which throws
    // while there is no label.
    if (_authoredFonts) SetFontLibrary(ObjectOf(_authoredFonts));
    if (!_library) {
        if (_authoredText || _authoredTextKey || _authoredSettings)
            throw std::logic_error(fmt::format("the text on {} has no font library", OwnerPath()));
        return;
    }
    if (_authoredSettings) ApplySettings(*_authoredSettings);
    // Literal text wins over the key when both are authored, even when it is an empty string.
    if (_authoredText)
        ApplyText(*_authoredText);
    else if (_authoredTextKey)
        ApplyText(_authoredTextKey->text);
}

void LabelHolder::CopyLabelOf(const LabelHolder& original) {
    if (!original._library) return;
    SetFontLibrary(original._library);
    _label->SetSettings(original._label->Settings());
    _label->SetText(original._label->Text());
    // Left set, these would be applied over the copied label by a later ApplyAuthored.
    _authoredText.reset();
    _authoredTextKey = {};
    _authoredSettings.reset();
}

// The cross-cast needs the holder to be a Component as well; otherwise it throws std::bad_cast.
std::string LabelHolder::OwnerPath() const { return dynamic_cast<const Component&>(*this).Owner().Path(); }

void LabelHolder::Fields(FieldTable<LabelHolder>& t) {
    t.Add("fonts", &LabelHolder::_authoredFonts);
    t.Add("text", &LabelHolder::_authoredText);
    t.Add("textKey", &LabelHolder::_authoredTextKey);
    t.Add("settings", &LabelHolder::_authoredSettings);
}

}  // namespace engine
