#pragma once
// Views around a text field: whether the entered value was accepted (wrong-value indicators),
// whether it is being edited (selection indicators), and the entered text; a clear button for
// e-mail fields, a show-password switch, a filter that refuses spaces, and the two helpers that
// make room for the on-screen keyboard. The screens decide what is valid; these only show it.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class Button;
class InputField;
class RectTransform;
}  // namespace engine

namespace ui::tools {
class StateButton;
}

namespace ui::inputs {

class ValidationTextInputView : public engine::Component {
public:
    static void Fields(engine::FieldTable<ValidationTextInputView>& t);
    engine::Handle<engine::InputField> InputField;
    std::vector<engine::Handle<engine::SceneObject>> wrongIndicators;
    std::vector<engine::Handle<engine::SceneObject>> selectIndicators;

    engine::Event<const std::string&> InputCompleted;
    engine::Event<bool> Selected;

    // Sets the text with the field's change notifications.
    void SetText(const std::string& text);
    // Wrong-value indicators shown exactly when validation failed.
    void SetValidationState(bool validationSuccess);
    // Empties the field without notifications, ends its edit, passed and not selected.
    virtual void Reset();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    virtual void OnInputFieldSelected();
    virtual void OnInputEnded(const std::string& value);

private:
    void SetSelected(bool selected);
    void RebuildLayout();
    engine::Handle<engine::RectTransform> _rectTransform;
};

class EmailTextInputView final : public ValidationTextInputView {
public:
    static void Fields(engine::FieldTable<EmailTextInputView>& t);
    engine::Handle<engine::Button> clearButton;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnInputFieldSelected() override;
    void OnInputEnded(const std::string& value) override;

private:
    void Clear();
};

// The field starts as authored; the switch shows or masks the password.
class PasswordTextInputView final : public ValidationTextInputView {
public:
    static void Fields(engine::FieldTable<PasswordTextInputView>& t);
    engine::Handle<tools::StateButton> showPassword;

    void Reset() override;
    void SwitchVisibility();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

// Drops typed spaces; filters already on the field stay in front of it. The field on the same
// object when unset.
class NoSpacesInputValidator final : public engine::Component {
public:
    static void Fields(engine::FieldTable<NoSpacesInputValidator>& t);
    engine::Handle<engine::InputField> inputField;

protected:
    void OnCreated() override;
};

// Lifts its view above the on-screen keyboard while that is open (never lower than it was), and
// puts it back when it closes or when the component is switched off.
class KeyBoardViewRiser final : public engine::Component {
public:
    static void Fields(engine::FieldTable<KeyBoardViewRiser>&) {}

    void ResetView();
    void HideKeyboard();  // also stops following the keyboard
    void ShowKeyboard();  // follows it again
    bool KeyboardOpened() const noexcept { return _keyBoardOpened; }

protected:
    void OnCreated() override;
    void Update(const engine::FrameTime& time) override;
    void OnDisabled() override;

private:
    void Move(float offset);
    bool _simulate = true;
    glm::vec3 _originalPosition{0};
    float _originalBottom = 0;  // world units
    bool _keyBoardOpened = false;
};

// While the keyboard is open, a spacer in a layout takes its height and other holders hide; when
// it closes they come back. Acts once per opening and once per closing.
class KeyPadPlaceHolder final : public engine::Component {
public:
    static void Fields(engine::FieldTable<KeyPadPlaceHolder>& t);
    engine::Handle<engine::RectTransform> keyPadHolder;
    std::vector<engine::Handle<engine::SceneObject>> holdersToDisable;
    engine::Handle<engine::RectTransform> layoutGroupTransform;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void Update(const engine::FrameTime& time) override;

private:
    void Restore();
    void Rebuild();
    glm::vec2 _originalKeypadHolderSize{0};
    bool _keyPadHolderEnabled = false;
};

}  // namespace ui::inputs
