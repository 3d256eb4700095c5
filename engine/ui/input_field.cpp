#include "engine/ui/input_field.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {
namespace {

// Code points of UTF-8 text; a broken byte stands for itself so nothing is lost.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        auto b = uint8_t(text[i]);
        int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        if (i + size_t(length) > text.size()) length = 1;
        char32_t c = length == 1 ? b : char32_t(b & (0x7F >> length));
        for (int k = 1; k < length; ++k) c = (c << 6) | (uint8_t(text[i + size_t(k)]) & 0x3F);
        out.push_back(c);
        i += size_t(length);
    }
    return out;
}

std::string Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace

void InputField::SetTextWithoutNotify(std::string_view text) {
    std::u32string chars = Decode(text);
    if (characterLimit > 0 && chars.size() > size_t(characterLimit)) chars.resize(size_t(characterLimit));
    _text = Encode(chars);
    UpdateLabel();
}

void InputField::SetText(std::string_view text) {
    std::string before = _text;
    SetTextWithoutNotify(text);
    if (_text != before) ValueChanged.Raise(_text);
}

void InputField::UpdateLabel() {
    if (UiText* label = textComponent.TryGet()) {
        if (contentType == ContentType::Password) {
            std::string masked;
            for (size_t i = 0, n = Decode(_text).size(); i < n; ++i) masked += maskCharacter;
            label->SetText(masked);
        } else {
            label->SetText(_text);
        }
    }
    if (Graphic* hint = placeholder.TryGet()) hint->Owner().SetActive(_text.empty() && !_focused);
}

void InputField::TypeText(std::string_view typed) {
    if (!_focused) return;
    std::u32string chars = Decode(_text);
    bool changed = false;
    for (char32_t c : Decode(typed)) {
        if (c == U'\r') c = U'\n';
        if (c == U'\n' && lineType == LineType::SingleLine) {
            if (changed) ValueChanged.Raise(_text);
            if (EventSystem::Exists() && EventSystem::Current().Selected() == &Owner())
                EventSystem::Current().SetSelected(nullptr);
            else
                DeactivateInputField();
            return;
        }
        if (characterLimit > 0 && chars.size() >= size_t(characterLimit)) break;
        if (validateInput) c = validateInput(_text, chars.size(), c);
        if (c == 0) continue;
        chars.push_back(c);
        _text = Encode(chars);
        changed = true;
    }
    UpdateLabel();
    if (changed) ValueChanged.Raise(_text);
}

void InputField::PressKey(EditKey key) {
    if (!_focused) return;
    switch (key) {
        case EditKey::Backspace: {
            std::u32string chars = Decode(_text);
            if (chars.empty()) return;
            chars.pop_back();
            _text = Encode(chars);
            UpdateLabel();
            ValueChanged.Raise(_text);
            break;
        }
        case EditKey::Enter:
            TypeText("\n");
            break;
        case EditKey::Escape:
            if (EventSystem::Exists() && EventSystem::Current().Selected() == &Owner())
                EventSystem::Current().SetSelected(nullptr);
            else
                DeactivateInputField();
            break;
        default:
            break;
    }
}

void InputField::Listen(bool on) {
    if (Window* window = _window.TryGet()) {
        window->TextTyped.Remove(_typedListener);
        window->KeyPressed.Remove(_keyListener);
        window->StopTextInput();
    }
    _window.Reset();
    if (!on || !EventSystem::Exists()) return;
    Window* window = EventSystem::Current().GetWindow();
    if (!window) return;
    _window = Handle<Window>(window);
    window->StartTextInput();
    _typedListener = window->TextTyped.Add(this, [this](const std::string& text) { TypeText(text); });
    _keyListener = window->KeyPressed.Add(this, [this](EditKey key) { PressKey(key); });
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) return;
    _focused = true;
    Listen(true);
    UpdateLabel();
    Selected.Raise();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    _focused = false;
    Listen(false);
    UpdateLabel();
    EditEnded.Raise(_text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect() {
    ActivateInputField();
    EvaluateAndTransition();
}
void InputField::OnDeselect() {
    DeactivateInputField();
    EvaluateAndTransition();
}

void InputField::OnEnabled() {
    Selectable::OnEnabled();
    UpdateLabel();
}

void InputField::OnDisabled() {
    DeactivateInputField();
    Selectable::OnDisabled();
}

void InputField::Fields(FieldTable<InputField>& t) {
    t.Inherit<Selectable>();
    t.Add("textComponent", &InputField::textComponent);
    t.Add("placeholder", &InputField::placeholder);
    t.Add("contentType", &InputField::contentType);
    t.Add("lineType", &InputField::lineType);
    t.Add("characterLimit", &InputField::characterLimit);
    t.Add("maskCharacter", &InputField::maskCharacter);
    t.Add("text", &InputField::_text);
}

}  // namespace engine
