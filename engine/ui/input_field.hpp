#pragma once
// A text field. Tapping it selects it and starts editing, with the caret where it was tapped: typed
// text from the window (or from TypeText) goes in at the caret, over the selection if there is one;
// Backspace and Delete take off the selection or the character before or after the caret; the
// arrows, Home and End move the caret, selecting from where it was while shift is held (or a tap
// with shift held). Enter ends a one-line edit or starts a new line in a multi-line one. Tapping
// anywhere else deselects it, which ends the edit. Positions count characters (grapheme clusters).
// While editing, a blinking caret and the selection show over the text. A password field shows one
// mask character per character. The text is shown as typed: tags are not read in it.

#include "engine/core/event.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/window/window.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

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
    glm::vec4 caretColor{0.2f, 0.2f, 0.2f, 1};
    float caretWidth = 3;          // canvas units
    float caretBlinkRate = 0.85f;  // blinks a second; 0 keeps it steady
    glm::vec4 selectionColor{0.66f, 0.81f, 1, 0.6f};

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
    // An editing key; with `extendSelection` (shift held) a move selects from where the caret was.
    void PressKey(EditKey key, bool extendSelection = false);

    // The caret, and the other end of the selection (the caret itself when nothing is selected),
    // in characters from the start.
    size_t CaretPosition() const noexcept { return _caret; }
    std::string SelectedText() const;
    // Puts the caret there (cut to the text); with `extend` the anchor stays, selecting between.
    void SetCaretPosition(size_t character, bool extend = false);
    // The caret's place while editing: its rectangle in the text's local units; empty otherwise.
    std::optional<UiRect> CaretRect() const;
    // Whether the caret shows in this frame of its blink.
    bool CaretShown() const noexcept { return _caretShown; }
    // Shows the text again (after a change of content type).
    void ForceLabelUpdate() { UpdateLabel(); }

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    // Places the caret and the selection over the text, and blinks the caret.
    void LateUpdate(const FrameTime& time) override;

private:
    void UpdateLabel();
    void Listen(bool on);
    // Replaces the selection (or nothing, at the caret) with these characters.
    void ReplaceSelection(const std::vector<std::string>& characters);
    void Changed();
    // The characters of the text, and the character of a point in the text's local units.
    std::vector<std::string> Characters() const;
    size_t CharacterAt(glm::vec2 local) const;
    // The caret's x and its line's bottom and top in layout pixels, for a character position.
    glm::vec3 CaretPlace(size_t character) const;
    // Shows the caret anew (its blink starts again) and places it and the selection.
    void ShowEditing();
    void PlaceOverlays();
    RectTransform& Overlay(size_t index);
    std::string _text;
    size_t _caret = 0;
    size_t _anchor = 0;
    bool _caretShown = false;
    double _blinkStart = 0;
    // Objects under the text: the caret first, then one highlight for each line of the selection.
    std::vector<Handle<SceneObject>> _overlays;
    bool _focused = false;
    ListenerId _typedListener = 0;
    ListenerId _keyListener = 0;
    Handle<Window> _window;
};

}  // namespace engine
