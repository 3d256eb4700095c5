#pragma once
// A text field. Tapping it selects it and starts editing: typed text from the window (or from
// TypeText) goes in at the end, Backspace takes the last character off, Enter ends a one-line
// edit or starts a new line in a multi-line one. Tapping anywhere else deselects it, which ends
// the edit. A password field shows one mask character per character.

#include "engine/core/event.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/window/window.hpp"

#include <functional>
#include <string>

namespace engine {

template <class T>
class FieldTable;

PELLO_ENUM(ContentType, int, Standard, Password)
PELLO_ENUM(LineType, int, SingleLine, MultiLine)

class InputField final : public Selectable, public PointerClickHandler, public SelectHandler, public DeselectHandler {
public:
    static void Fields(FieldTable<InputField>& t);

    Handle<UiText> textComponent;
    Handle<Graphic> placeholder;  // shown while the text is empty and not being edited
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;  // characters; 0 for none
    std::string maskCharacter = "*";
    // Filters each typed character (a code point): returns the one to insert, or 0 to drop it.
    std::function<char32_t(const std::string& text, size_t characterIndex, char32_t added)> validateInput;

    Event<const std::string&> ValueChanged;
    Event<const std::string&> EditEnded;
    Event<> Selected;

    const std::string& Text() const noexcept { return _text; }
    // Replaces the text (cut to the limit), raising ValueChanged when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool IsFocused() const noexcept { return _focused; }
    void ActivateInputField();
    // Ends the edit: EditEnded is raised with the text.
    void DeactivateInputField();
    // Inserts text as if typed (each character filtered); newlines end a one-line edit.
    void TypeText(std::string_view typed);
    void PressKey(EditKey key);
    // Shows the text again (after a change of content type).
    void ForceLabelUpdate() { UpdateLabel(); }

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void UpdateLabel();
    void Listen(bool on);
    std::string _text;
    bool _focused = false;
    ListenerId _typedListener = 0;
    ListenerId _keyListener = 0;
    Handle<Window> _window;
};

}  // namespace engine
