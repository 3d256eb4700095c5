/*
 * Keeps an edited string with a caret and an anchor, both counted in characters, and mirrors them
 * in a label, a caret object and highlight objects. While focused, the window's events reach
 * TypeText and PressKey; both edit through ReplaceSelection, then Changed refreshes the label and
 * tells listeners. Each edit or caret move ends in ShowEditing, which restarts the blink and
 * places the overlays, and LateUpdate places them again each frame. Focus starts in
 * ActivateInputField and ends in DeactivateInputField, which attach and detach the window through
 * Listen. Layout queries need a text component with fonts.
 */
#include "engine/ui/input_field.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/utf8.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text_layouter.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/ui_image.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {
namespace {

// Code points of UTF-8 text; a broken byte stands for itself so nothing is lost.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        auto b = uint8_t(text[i]);
        // The lead byte's top bits give the length; a stray continuation byte such as 0x82 matches
        // none of them and counts as one.
        int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        if (i + size_t(length) > text.size()) length = 1;
        // The shift leaves only the lead byte's payload bits. For E2 82 AC the length is 3 and the
        // mask 0x0F, giving 2, then 0x82, then 0x20AC.
        char32_t c = length == 1 ? b : char32_t(b & (0x7F >> length));
        for (int k = 1; k < length; ++k) c = (c << 6) | (uint8_t(text[i + size_t(k)]) & 0x3F);
        out.push_back(c);
        i += size_t(length);
    }
    return out;
}

std::string Encode(std::u32string_view text) {
    // A lone byte that Decode passed through comes out as a valid sequence: 0xFF is written as C3
    // BF.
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

size_t Clamp(size_t value, size_t most) { return std::min(value, most); }

}  // namespace

std::vector<std::string> InputField::Characters() const {
    std::vector<std::string> characters;
    for (auto c : Utf8::Characters(_text)) characters.emplace_back(c);
    return characters;
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    // Broken bytes become characters of their own, so the text is always whole UTF-8.
    std::string whole = Encode(Decode(text));
    // The limit counts characters, not bytes, so it is applied to the re-encoded text and cannot
    // split a sequence.
    if (characterLimit > 0) whole = std::string(Utf8::Substring(whole, 0, size_t(characterLimit)));
    _text = std::move(whole);
    _caret = _anchor = Utf8::Length(_text);
    UpdateLabel();
}

void InputField::SetText(std::string_view text) {
    std::string before = _text;
    SetTextWithoutNotify(text);
    // Compared after cleaning and cutting: with a limit of 3, setting "abcd" over "abc" raises
    // nothing.
    if (_text != before) ValueChanged.Raise(_text);
}

std::string InputField::SelectedText() const {
    // The caret may lie on either side of the anchor, depending on which way the selection was
    // made.
    auto from = std::min(_caret, _anchor), to = std::max(_caret, _anchor);
    return std::string(Utf8::Substring(_text, from, to - from));
}

void InputField::SetCaretPosition(size_t character, bool extend) {
    _caret = Clamp(character, Utf8::Length(_text));
    if (!extend) _anchor = _caret;
    ShowEditing();
}

void InputField::UpdateLabel() {
    if (UiText* label = textComponent.TryGet()) {
        // What is typed is shown as typed, never read as tags.
        if (label->Settings().richText) {
            TextSettings settings = label->Settings();
            settings.richText = false;
            label->SetSettings(settings);
        }
        if (contentType == ContentType::Password) {
            std::string masked;
            // Overlays look up the label's layout by positions in _text, so the mask must be a
            // single character for the two to line up.
            for (size_t i = 0, n = Utf8::Length(_text); i < n; ++i) masked += maskCharacter;
            label->SetText(masked);
        } else {
            label->SetText(_text);
        }
    }
    // Depends on _focused, so starting and ending an edit must set the flag before coming here.
    if (Graphic* hint = placeholder.TryGet()) hint->Owner().SetActive(_text.empty() && !_focused);
    ShowEditing();
}

void InputField::ReplaceSelection(const std::vector<std::string>& characters) {
    // Caret and anchor count characters while substr wants bytes: in "añb" position 2 is byte 3.
    // The table is also read at the position after the last character.
    auto offsets = Utf8::CharacterOffsets(_text);
    size_t from = offsets.at(std::min(_caret, _anchor)), to = offsets.at(std::max(_caret, _anchor));
    std::string inserted;
    for (const auto& c : characters) inserted += c;
    _text = _text.substr(0, from) + inserted + _text.substr(to);
    // A combining mark typed joins the character before it: the caret goes after what it made.
    size_t end = from + inserted.size();
    auto now = Utf8::CharacterOffsets(_text);
    // Finds the first character boundary at or after the inserted bytes. Typing U+0301 after "e"
    // ends at byte 3; the boundaries are now 0 and 3, so the caret is at 1, not 2.
    _caret = _anchor = size_t(std::lower_bound(now.begin(), now.end(), end) - now.begin());
}

void InputField::Changed() {
    // The label comes first, so a listener finds it already showing the new text.
    UpdateLabel();
    ValueChanged.Raise(_text);
}

void InputField::TypeText(std::string_view typed) {
    if (!_focused) return;
    bool changed = false;
    for (char32_t c : Decode(typed)) {
        if (c == U'\r') c = U'\n';
        if (c == U'\n' && lineType == LineType::SingleLine) {
            // Characters typed ahead of the line break are announced before the edit ends, so
            // ValueChanged precedes EditEnded. Whatever follows the break is dropped.
            if (changed) Changed();
            // Deselecting ends the edit through OnDeselect. Calling DeactivateInputField directly
            // here would leave the event system still holding this field as selected.
            if (EventSystem::Exists() && EventSystem::Current().Selected() == &Owner())
                EventSystem::Current().SetSelected(nullptr);
            else
                DeactivateInputField();
            return;
        }
        // The filter sees the text with the earlier characters of this call already in it, and the
        // index where the selection starts.
        if (validateInput) c = validateInput(_text, std::min(_caret, _anchor), c);
        if (c == 0) continue;
        // The limit can only be judged after inserting, because a combining mark may add no
        // character. With a limit of 1, "e" accepts U+0301 but not "f"; a refusal restores the
        // text and the selection, and ends the loop.
        std::string before = _text;
        size_t caret = _caret, anchor = _anchor;
        ReplaceSelection({Encode(std::u32string(1, c))});
        if (characterLimit > 0 && Utf8::Length(_text) > size_t(characterLimit)) {
            _text = std::move(before);
            _caret = caret;
            _anchor = anchor;
            break;
        }
        changed = true;
    }
    if (changed) Changed();
}

void InputField::PressKey(EditKey key, bool extendSelection) {
    if (!_focused) return;
    size_t length = Utf8::Length(_text);
    size_t low = std::min(_caret, _anchor), high = std::max(_caret, _anchor);
    // Finds the line's ends by line breaks alone, not by wrapping. In "ab\ncd" with the caret at
    // 4, Home gives 3 and End gives 5.
    auto lineBound = [&](bool forward) {
        auto characters = Characters();
        size_t at = _caret;
        if (forward)
            while (at < characters.size() && characters[at] != "\n") ++at;
        else
            while (at > 0 && characters[at - 1] != "\n") --at;
        return at;
    };
    switch (key) {
        case EditKey::Backspace:
        case EditKey::Delete:
            if (low == high) {
                // Nothing to remove at the start or the end of the text: leave without raising
                // ValueChanged.
                if (key == EditKey::Backspace ? low == 0 : high == length) return;
                if (key == EditKey::Backspace)
                    --low;
                else
                    ++high;
                // With no selection, the neighbouring character is selected first, so both cases
                // are removed by the same call. Backspace at 2 selects 1 to 2.
                _caret = high;
                _anchor = low;
            }
            ReplaceSelection({});
            Changed();
            break;
        case EditKey::Left:
        case EditKey::Right: {
            bool left = key == EditKey::Left;
            // Without shift, an arrow collapses a selection to its side instead of stepping: from
            // 2 to 5, Left gives 2 and Right gives 5.
            if (low != high && !extendSelection)
                _caret = left ? low : high;
            else if (left)
                _caret = _caret > 0 ? _caret - 1 : 0;
            else
                _caret = std::min(_caret + 1, length);
            if (!extendSelection) _anchor = _caret;
            ShowEditing();
            break;
        }
        case EditKey::Home:
        case EditKey::End:
            SetCaretPosition(lineBound(key == EditKey::End), extendSelection);
            break;
        case EditKey::Enter:
            // Goes through TypeText so that the line type and the filter apply as they do to typed
            // text.
            TypeText("\n");
            break;
        case EditKey::Escape:
            // Ends the edit like Enter in a one-line field; the text typed so far is kept, not
            // reverted.
            if (EventSystem::Exists() && EventSystem::Current().Selected() == &Owner())
                EventSystem::Current().SetSelected(nullptr);
            else
                DeactivateInputField();
            break;
    }
}

glm::vec3 InputField::CaretPlace(size_t character) const {
    UiText& label = textComponent.Get();
    // Fits the label first, so that the layout read below matches the rectangle's present size.
    label.FitToRect();
    const TextLayout& layout = label.Label().Layout();
    auto edge = [](const TextCharacter& c, bool leading) {
        float left = std::min(c.corners[0].x, c.corners[1].x), right = std::max(c.corners[0].x, c.corners[1].x);
        // In right-to-left text the leading edge is the right one, so the two flags together pick
        // the side.
        return leading != c.rightToLeft ? left : right;
    };
    auto place = [&](const TextCharacter& c, bool leading) {
        return glm::vec3(edge(c, leading), c.corners[0].y, c.corners[3].y);
    };
    const auto& characters = layout.characters;
    if (character < characters.size()) return place(characters[character], true);
    // At the end, or on an empty line after a last line break: where a character typed next would
    // go, which a space laid out there shows.
    bool afterBreak = !characters.empty() && Utf8::Characters(label.Text()).back() == "\n";
    if (!characters.empty() && !afterBreak) return place(characters.back(), false);
    // Laid out into a local, so the label keeps its own text. Empty text comes this way too, which
    // gives the caret a place before anything is typed.
    TextLayout next = LayoutText(*label.Fonts(), label.Text() + " ", label.Label().Settings());
    if (next.characters.empty()) return {0, 0, label.Rect().Rect().Size().y};
    return place(next.characters.back(), true);
}

size_t InputField::CharacterAt(glm::vec2 point) const {
    textComponent->FitToRect();
    const TextLayout& layout = textComponent->Label().Layout();
    const auto& characters = layout.characters;
    if (characters.empty()) return 0;
    // The line nearest the point, then the edge between characters nearest along it.
    int line = 0;
    float best = 1e30f;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextRect& box = layout.lines[i].box;
        // Distance is zero inside a line's box, so a point above or below all lines still gets the
        // closest one.
        float away = point.y < box.min.y ? box.min.y - point.y : point.y > box.max.y ? point.y - box.max.y : 0;
        if (away < best) {
            best = away;
            line = int(i);
        }
    }
    size_t chosen = 0;
    best = 1e30f;
    // Runs one past the last character, since the caret can also stand after it; that position
    // counts as part of the last character's line.
    for (size_t i = 0; i <= characters.size(); ++i) {
        if (i < characters.size() && characters[i].line != line) continue;
        if (i == characters.size() && characters.back().line != line) continue;
        float x = CaretPlace(i).x;
        if (std::abs(x - point.x) < best) {
            best = std::abs(x - point.x);
            chosen = i;
        }
        // The end of a line that a line break ends is before the break.
        if (i < characters.size() && characters[i].line == line && i + 1 < characters.size() &&
            characters[i + 1].line != line)
            break;
    }
    return chosen;
}

std::optional<UiRect> InputField::CaretRect() const {
    if (!_focused || !textComponent) return std::nullopt;
    glm::vec3 place = CaretPlace(_caret);
    UiRect rect;
    // Layout positions start at the rectangle's lower left corner, hence the offset. The caret is
    // centred on its edge: at x 10 and width 3 it spans 8.5 to 11.5.
    rect.min = textComponent->Rect().Rect().min + glm::vec2(place.x - caretWidth / 2, place.y);
    rect.max = rect.min + glm::vec2(caretWidth, place.z - place.y);
    return rect;
}

RectTransform& InputField::Overlay(size_t index) {
    while (_overlays.size() <= index) {
        // The caret over the text, the selection under it (just before it among its siblings).
        SceneObject& text = textComponent->Owner();
        bool caret = _overlays.empty();
        // A text without a parent has no siblings to go among, so its highlights become its
        // children.
        SceneObject* parent = caret || !text.Parent() ? &text : text.Parent();
        SceneObject& object = Owner().GetScene().CreateObject(caret ? "Caret" : "Selection", parent);
        if (parent != &text) object.SetSiblingIndex(text.SiblingIndex());
        auto& rect = object.AddComponent<RectTransform>();
        // With anchors and pivot at the lower left, an anchored position is simply the offset from
        // the parent's lower left corner, which PlaceOverlays relies on.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        auto& image = object.AddComponent<UiImage>();
        // Otherwise touches on the caret or a highlight would find it instead of what it covers.
        image.raycastTarget = false;
        // A layout group around the text leaves them where they are put.
        object.AddComponent<LayoutElement>().ignoreLayout = true;
        object.SetActive(false);
        _overlays.emplace_back(&object);
    }
    return _overlays[index]->RequireComponent<RectTransform>();
}

void InputField::ShowEditing() {
    // Restarting the blink keeps the caret visible right after each edit or move.
    _blinkStart = Scheduler::Exists() ? Scheduler::Current().Time().unscaledTime : 0;
    _caretShown = _focused;
    PlaceOverlays();
}

void InputField::PlaceOverlays() {
    if (!_focused || !textComponent || !textComponent->HasFontLibrary()) {
        for (auto& overlay : _overlays)
            if (overlay) overlay->SetActive(false);
        return;
    }
    std::erase_if(_overlays, [](const Handle<SceneObject>& h) { return !h; });
    glm::vec3 caret = CaretPlace(_caret);
    RectTransform& caretRect = Overlay(0);
    caretRect.SetAnchoredPosition({caret.x - caretWidth / 2, caret.y});
    caretRect.SetSizeDelta({caretWidth, caret.z - caret.y});
    caretRect.Owner().GetComponent<UiImage>()->color = caretColor;
    caretRect.Owner().SetActive(_caretShown);
    // One highlight for each line the selection crosses.
    size_t used = 1;
    size_t low = std::min(_caret, _anchor), high = std::max(_caret, _anchor);
    if (low != high) {
        const TextLayout& layout = textComponent->Label().Layout();
        std::map<int, TextRect> lines;
        for (size_t i = low; i < high && i < layout.characters.size(); ++i) {
            const TextCharacter& c = layout.characters[i];
            TextRect cell{glm::min(c.corners[0], c.corners[2]), glm::max(c.corners[0], c.corners[2])};
            // The first selected character of a line starts its box and later ones widen it: cells
            // from 0 to 10 and 10 to 18 make one box from 0 to 18.
            auto [at, fresh] = lines.try_emplace(c.line, cell);
            if (!fresh) at->second = {glm::min(at->second.min, cell.min), glm::max(at->second.max, cell.max)};
        }
        for (const auto& [line, box] : lines) {
            RectTransform& highlight = Overlay(used++);
            // From the text's rectangle to the one the highlight lies in.
            RectTransform& text = textComponent->Rect();
            glm::vec2 at = box.min;
            // A highlight beside the text is placed in the parent's space: from the text's local
            // units to world, then to the parent's, then measured from its lower left corner. A
            // highlight inside the text needs no conversion.
            if (auto* under = highlight.ParentRect(); under && under != &text)
                at = under->WorldToLocal(text.GetTransform().TransformPoint(glm::vec3(text.Rect().min + box.min, 0))) -
                     under->Rect().min;
            highlight.SetAnchoredPosition(at);
            highlight.SetSizeDelta(box.max - box.min);
            highlight.Owner().GetComponent<UiImage>()->color = selectionColor;
            highlight.Owner().SetActive(true);
        }
    }
    // Highlights left from a larger selection are hidden for reuse. Going from three lines to one
    // leaves used at 2, so slots 2 and 3 are switched off.
    for (size_t i = used; i < _overlays.size(); ++i) _overlays[i]->SetActive(false);
}

void InputField::LateUpdate(const FrameTime& time) {
    if (!_focused) return;
    // Phase runs from 0 to 1 per blink and the caret shows in the first half. At 2 blinks a
    // second, 0.3 seconds in, the phase is 0.6: hidden, with the next change due in 0.2 seconds.
    double phase = std::fmod((time.unscaledTime - _blinkStart) * caretBlinkRate, 1.0);
    _caretShown = caretBlinkRate <= 0 || phase < 0.5;
    // The screen stands still between two blinks: the loop wakes for the next.
    if (caretBlinkRate > 0) Runtime::Current().WakeWithin(((phase < 0.5 ? 0.5 : 1.0) - phase) / caretBlinkRate);
    // The text may have moved or been laid out anew since the last edit.
    PlaceOverlays();
}

void InputField::Listen(bool on) {
    // Detaches from the window that was listened to, which need not be the event system's present
    // one. Doing so on every call means listeners never double up.
    if (Window* window = _window.TryGet()) {
        window->TextTyped.Remove(_typedListener);
        window->KeyPressed.Remove(_keyListener);
        window->StopTextInput();
    }
    _window.Reset();
    if (!on || !EventSystem::Exists()) return;
    Window* window = EventSystem::Current().GetWindow();
    // Without a window the edit still works, fed by direct calls to TypeText and PressKey.
    if (!window) return;
    _window = Handle<Window>(window);
    window->StartTextInput();
    _typedListener = window->TextTyped.Add(this, [this](const std::string& text) { TypeText(text); });
    _keyListener = window->KeyPressed.Add(this, [this, window](EditKey key) { PressKey(key, window->ShiftHeld()); });
}

void InputField::ActivateInputField() {
    // Already focused means nothing to do, so a click after selection neither raises Selected
    // again nor resets the caret here.
    if (_focused || !IsInteractable()) return;
    _focused = true;
    _caret = _anchor = Utf8::Length(_text);
    Listen(true);
    UpdateLabel();
    Selected.Raise();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before anything else, so UpdateLabel hides the caret and highlights, and a listener
    // of EditEnded that calls back in returns at once.
    _focused = false;
    Listen(false);
    UpdateLabel();
    EditEnded.Raise(_text);
}

void InputField::OnPointerClick(PointerEventData& data) {
    // Read before activation, which moves the caret to the end; a shift-tap that itself starts the
    // edit must not select from there.
    bool wasFocused = _focused;
    ActivateInputField();
    // Activation is refused while the field is not interactable, so focus is checked again.
    if (!_focused || !textComponent || !textComponent->HasFontLibrary()) return;
    RectTransform& rect = textComponent->Rect();
    glm::vec2 local = ScreenToLocal(rect, data.position) - rect.Rect().min;
    bool extend = wasFocused && _window && _window->ShiftHeld();
    SetCaretPosition(CharacterAt(local), extend);
}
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
    // Shows text that was loaded straight into the field, which the label has not seen yet.
    UpdateLabel();
}

void InputField::OnDisabled() {
    // Ends the edit while disabling, so the window stops sending keys to a disabled field and
    // EditEnded is still raised.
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
    t.Add("caretColor", &InputField::caretColor).AsColor();
    t.Add("caretWidth", &InputField::caretWidth);
    t.Add("caretBlinkRate", &InputField::caretBlinkRate);
    t.Add("selectionColor", &InputField::selectionColor).AsColor();
    // Bound to the member itself, so loading skips SetText: no limit is applied and no event
    // raised.
    t.Add("text", &InputField::_text);
}

}  // namespace engine
