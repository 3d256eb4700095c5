/*
 * Wraps text fields with indicators and makes room for the on-screen keyboard. The validation view
 * listens to its input field and turns the start and end of an edit into indicator changes and its
 * own events; the email and password views extend these steps with a clear button and a visibility
 * switch. The space filter hooks into the field's character validation instead. The riser and the
 * placeholder poll the keyboard height on each update, act once per opening and restore what they
 * recorded at creation. Handles to the input field and the password switch must be set before
 * creation.
 */
#include "ui/inputs/text_input_views.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "ui/tools/state_button.hpp"

#include <algorithm>

namespace ui::inputs {

namespace {

constexpr char32_t Space = 32;
constexpr float AtOnce = 0;

// Handles whose object is gone are skipped, and so are objects already in the wanted state, which
// are not activated or deactivated a second time.
void ShowAll(const std::vector<engine::Handle<engine::SceneObject>>& objects, bool shown) {
    for (const auto& object : objects)
        if (auto* live = object.TryGet(); live && live->ActiveSelf() != shown) live->SetActive(shown);
}

}  // namespace

// The lambdas call the handlers through this, so the versions of a derived view run, such as the
// one that shows the clear button.
void ValidationTextInputView::OnCreated() {
    Component::OnCreated();
    _rectTransform = GetComponent<engine::RectTransform>();
    auto& field = InputField.Get();
    field.EditEnded.Add(this, [this](const std::string& value) { OnInputEnded(value); });
    field.Selected.Add(this, [this] { OnInputFieldSelected(); });
}

void ValidationTextInputView::OnDestroyed() {
    // The field may be destroyed before the view, so it is looked up again instead of being
    // assumed alive.
    if (auto* field = InputField.TryGet()) {
        field->EditEnded.RemoveAll(this);
        field->Selected.RemoveAll(this);
    }
    Component::OnDestroyed();
}

void ValidationTextInputView::SetText(const std::string& text) { InputField->SetText(text); }

// Showing or hiding indicators can change the space they take, so the layout is recomputed at
// once. A view without a RectTransform skips this.
void ValidationTextInputView::RebuildLayout() {
    if (auto* rect = _rectTransform.TryGet()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void ValidationTextInputView::SetValidationState(bool validationSuccess) {
    ShowAll(wrongIndicators, !validationSuccess);
    RebuildLayout();
}

// The event comes last, so listeners find the indicators and the layout already updated.
void ValidationTextInputView::SetSelected(bool selected) {
    ShowAll(selectIndicators, selected);
    RebuildLayout();
    Selected.Raise(selected);
}

// Empties the field, ends a running edit without reporting it, and clears the verdict and the
// selection. Selected(false) is raised even if the field was not selected.
void ValidationTextInputView::Reset() {
    auto& field = InputField.Get();
    field.SetTextWithoutNotify("");
    // RemoveAll drops whatever this view has added to EditEnded, so a derived view with a handler
    // of its own there would lose it. The handler must be added again below, or later edits would
    // go unreported.
    field.EditEnded.RemoveAll(this);  // ending the edit here completes no input
    field.DeactivateInputField();
    field.EditEnded.Add(this, [this](const std::string& value) { OnInputEnded(value); });
    SetValidationState(true);
    SetSelected(false);
}

// A new edit makes the old verdict stale, so the wrong indicators are hidden until the next
// validation.
void ValidationTextInputView::OnInputFieldSelected() {
    SetValidationState(true);
    SetSelected(true);
}

void ValidationTextInputView::OnInputEnded(const std::string& value) {
    // Raised before the selection is dropped. A listener may call SetValidationState(false) here
    // and the verdict stays, because SetSelected does not touch the wrong indicators.
    InputCompleted.Raise(value);
    SetSelected(false);
}

void EmailTextInputView::OnCreated() {
    ValidationTextInputView::OnCreated();
    if (auto* button = clearButton.TryGet()) button->Clicked.Add(this, &EmailTextInputView::Clear);
}

void EmailTextInputView::OnDestroyed() {
    if (auto* button = clearButton.TryGet()) button->Clicked.RemoveAll(this);
    ValidationTextInputView::OnDestroyed();
}

// Reset keeps OnInputEnded from running, so the button that it would have hidden is hidden here.
void EmailTextInputView::Clear() {
    Reset();
    if (auto* button = clearButton.TryGet()) button->Owner().SetActive(false);
}

void EmailTextInputView::OnInputFieldSelected() {
    ValidationTextInputView::OnInputFieldSelected();
    if (auto* button = clearButton.TryGet()) button->Owner().SetActive(true);
}

void EmailTextInputView::OnInputEnded(const std::string& value) {
    ValidationTextInputView::OnInputEnded(value);
    // The button goes after the base has reported the text, so it is still shown while
    // InputCompleted listeners run.
    if (auto* button = clearButton.TryGet()) button->Owner().SetActive(false);
}

void PasswordTextInputView::OnCreated() {
    ValidationTextInputView::OnCreated();
    // Unlike the clear button, the switch is required: it is used here without a check.
    showPassword->OnClicked.Add(this, &PasswordTextInputView::SwitchVisibility);
}

void PasswordTextInputView::OnDestroyed() {
    if (auto* button = showPassword.TryGet()) button->OnClicked.RemoveAll(this);
    ValidationTextInputView::OnDestroyed();
}

// The content type of the field decides, not the state of the button. From Password the field
// becomes Standard and the switch turns on; from anything else it becomes Password and the switch
// turns off.
void PasswordTextInputView::SwitchVisibility() {
    auto& field = InputField.Get();
    bool nowVisible = field.contentType == engine::ContentType::Password;
    field.contentType = nowVisible ? engine::ContentType::Standard : engine::ContentType::Password;
    // The text itself has not changed, so the label has to be told to redraw it masked or plain.
    field.ForceLabelUpdate();
    showPassword->SetState(nowVisible, AtOnce, true);
}

// Masks the field whatever was shown before, so a password typed after a reset does not start out
// visible.
void PasswordTextInputView::Reset() {
    ValidationTextInputView::Reset();
    showPassword->SetState(false, AtOnce, true);
    InputField->contentType = engine::ContentType::Password;
    InputField->ForceLabelUpdate();
}

void NoSpacesInputValidator::OnCreated() {
    Component::OnCreated();
    if (!inputField.IsSet()) inputField = GetComponent<engine::InputField>();
    auto& field = inputField.Get();
    // The earlier filter is moved out and kept inside the new one, so filters chain instead of
    // replacing each other. The new one captures no pointer to this component and can outlive it.
    auto earlier = std::move(field.validateInput);
    field.validateInput = [earlier](const std::string& text, size_t index, char32_t added) -> char32_t {
        // The earlier filter goes first, so a space that it produces is dropped as well. Returning
        // 0 rejects the character.
        if (earlier) added = earlier(text, index, added);
        return added == Space ? 0 : added;
    };
}

void KeyBoardViewRiser::OnCreated() {
    Component::OnCreated();
    _originalPosition = GetTransform().Position();
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        auto corners = rect->WorldCorners();
        // The lowest of the four corners is taken, so a rotated or flipped rectangle still gives
        // its real bottom edge.
        _originalBottom = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    } else {
        _originalBottom = _originalPosition.y;
    }
}

// Lifts the view once when the keyboard appears and puts it back when the height returns to 0. A
// height that changes while the keyboard stays open does not move the view again.
void KeyBoardViewRiser::Update(const engine::FrameTime&) {
    float height = foundation::ScreenUtils::GetScreenKeyboardHeight();
    if (!_keyBoardOpened && height > 0 && _simulate) {
        _keyBoardOpened = true;
        // With a keyboard of 900 and a bottom edge at 300 the view rises by 600, so its edge rests
        // on the keyboard.
        Move(height - _originalBottom);
    } else if (_keyBoardOpened && height == 0) {
        ResetView();
    }
}

void KeyBoardViewRiser::Move(float offset) {
    // The offset counts from the recorded position, so repeated calls do not add up. A view
    // already above the keyboard has a negative offset and stays where it is.
    GetTransform().SetPosition(_originalPosition + glm::vec3(0, std::max(offset, 0.0f), 0));
}

// Returns to the position recorded at creation, even if something else has moved the view since.
void KeyBoardViewRiser::ResetView() {
    Move(0);
    _keyBoardOpened = false;
}

void KeyBoardViewRiser::HideKeyboard() {
    ResetView();
    _simulate = false;
}

// Only permits the lift; the next update does it if the keyboard is up.
void KeyBoardViewRiser::ShowKeyboard() { _simulate = true; }

void KeyBoardViewRiser::OnDisabled() {
    // No updates arrive while disabled, so a lifted view would otherwise stay up after the
    // keyboard has gone.
    ResetView();
    Component::OnDisabled();
}

void KeyPadPlaceHolder::OnCreated() {
    Component::OnCreated();
    if (auto* holder = keyPadHolder.TryGet()) _originalKeypadHolderSize = holder->SizeDelta();
}

void KeyPadPlaceHolder::OnEnabled() {
    Component::OnEnabled();
    // The keyboard may have closed while this was disabled. Restoring clears the flag, and the
    // next update makes room again if the keyboard is still up.
    Restore();
}

void KeyPadPlaceHolder::Update(const engine::FrameTime&) {
    float height = foundation::ScreenUtils::GetScreenKeyboardHeight();
    if (height == 0) {
        Restore();
        return;
    }
    // Without this the layout would be rebuilt on each update while the keyboard is open.
    if (_keyPadHolderEnabled) return;
    _keyPadHolderEnabled = true;
    ShowAll(holdersToDisable, false);
    // Only the height follows the keyboard: a spacer of 200 by 10 becomes 200 by 900, and later
    // 200 by 10 again.
    if (auto* holder = keyPadHolder.TryGet()) holder->SetSizeDelta({holder->SizeDelta().x, height});
    Rebuild();
}

void KeyPadPlaceHolder::Restore() {
    // Update calls this whenever the keyboard is down, so without the check it would keep showing
    // objects that the screen had hidden itself.
    if (!_keyPadHolderEnabled) return;
    _keyPadHolderEnabled = false;
    // This also shows an object that was already hidden when the keyboard opened, since earlier
    // states are not recorded.
    ShowAll(holdersToDisable, true);
    if (auto* holder = keyPadHolder.TryGet()) holder->SetSizeDelta(_originalKeypadHolderSize);
    Rebuild();
}

void KeyPadPlaceHolder::Rebuild() {
    if (auto* rect = layoutGroupTransform.TryGet()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void ValidationTextInputView::Fields(engine::FieldTable<ValidationTextInputView>& t) {
    t.Add("InputField", &ValidationTextInputView::InputField);
    t.Add("wrongIndicators", &ValidationTextInputView::wrongIndicators);
    t.Add("selectIndicators", &ValidationTextInputView::selectIndicators);
}

void EmailTextInputView::Fields(engine::FieldTable<EmailTextInputView>& t) {
    // Adds the fields of the base view to this table, so the input field and both indicator lists
    // can be set on the derived view too.
    t.Inherit<ValidationTextInputView>();
    t.Add("clearButton", &EmailTextInputView::clearButton);
}

void PasswordTextInputView::Fields(engine::FieldTable<PasswordTextInputView>& t) {
    t.Inherit<ValidationTextInputView>();
    t.Add("showPassword", &PasswordTextInputView::showPassword);
}

void NoSpacesInputValidator::Fields(engine::FieldTable<NoSpacesInputValidator>& t) {
    t.Add("inputField", &NoSpacesInputValidator::inputField);
}

void KeyPadPlaceHolder::Fields(engine::FieldTable<KeyPadPlaceHolder>& t) {
    t.Add("keyPadHolder", &KeyPadPlaceHolder::keyPadHolder);
    t.Add("holdersToDisable", &KeyPadPlaceHolder::holdersToDisable);
    t.Add("layoutGroupTransform", &KeyPadPlaceHolder::layoutGroupTransform);
}

}  // namespace ui::inputs
