#pragma once
// Drop-down pickers made of state buttons: a selector that opens and closes a list of choice
// buttons, an arrow that turns over while the list is open, and a read-out of the choice with a
// placeholder while nothing is chosen. The pickers keep only the current choice; the owning screen
// stores it.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "services/localization/language.hpp"
#include "ui/tools/state_button.hpp"

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace engine {
class UiText;
}

namespace ui::inputs {

// A choice button with a label; a tap raises OnClicked, then its own event with its value.
class AgeButton final : public tools::StateButton {
public:
    static void Fields(engine::FieldTable<AgeButton>& t);
    int age = 0;
    engine::Handle<engine::UiText> ageText;

    engine::Event<int> OnAgeChosen;

    int Age() const noexcept { return age; }
    std::string ButtonText() const;
    std::string ButtonTextFont() const;
    glm::vec4 ButtonTextColor() const;

protected:
    void ButtonClicked() override;
};

class LanguageButton final : public tools::StateButton {
public:
    static void Fields(engine::FieldTable<LanguageButton>& t);
    services::localization::Language language = services::localization::Language::English;
    engine::Handle<engine::UiText> languageText;

    engine::Event<services::localization::Language> OnLanguageChosen;

    services::localization::Language Language() const noexcept { return language; }
    std::string ButtonText() const;
    std::string ButtonTextFont() const;
    glm::vec4 ButtonTextColor() const;

protected:
    void ButtonClicked() override;
};

// The read-out: the text, or the placeholder while the text is empty.
class StringSelectionView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<StringSelectionView>& t);
    engine::Handle<engine::UiText> text;
    engine::Handle<engine::UiText> placeHolderText;

    void SetText(const std::string& value, const std::string& font, glm::vec4 color);
    // Copies text, font and colour; null shows the placeholder.
    void SetText(const engine::UiText* textToCopy);
    // Only switches between the text and the placeholder.
    void SetText(const std::string& value);
    bool ShowsPlaceholder() const;
};

class AgeSelectionView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<AgeSelectionView>& t);
    engine::Handle<tools::StateButton> selectAgeButton;
    engine::Handle<StringSelectionView> selectionText;
    engine::Handle<engine::SceneObject> agesContainer;
    engine::Handle<engine::SceneObject> arrow;
    float buttonsStateChangingSpeed = 0.2f;           // seconds
    engine::Handle<engine::SceneObject> placeHolder;  // shown while the list is open; optional

    engine::Event<int> OnAgeChanged;
    engine::Event<bool> OnAgeDropdownClicked;  // whether the list is now open

    // Shows the age without raising OnAgeChanged and closes the list.
    void SetAge(int age);
    const std::vector<AgeButton*>& AgeButtons() const noexcept { return _ageButtons; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void SelectorClicked();
    void AgeChosen(int age);
    void ShowAge(int age);
    void CloseList();

    std::vector<AgeButton*> _ageButtons;
    std::vector<engine::Handle<AgeButton>> _ageButtonHandles;
    int _currentAge = -1;
    glm::quat _originalRotation{1, 0, 0, 0};
};

class LanguageSelectionView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<LanguageSelectionView>& t);
    engine::Handle<tools::StateButton> selectLanguagesButton;
    engine::Handle<StringSelectionView> selectionText;
    engine::Handle<engine::SceneObject> arrow;
    engine::Handle<engine::SceneObject> languagesContainer;
    float buttonsStateChangingSpeed = 0.2f;

    engine::Event<services::localization::Language> OnLanguageChanged;

    // Subscribes to the selector and the active language buttons; creation does it.
    void Initialize();
    // As a tapped choice, then the arrow turns once more, so that it rests as before.
    void SetLanguage(services::localization::Language language);
    services::localization::Language CurrentLanguage() const noexcept { return _currentLanguage; }

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void SelectorClicked();
    void LanguageChosen(services::localization::Language language);
    void Unsubscribe();

    std::vector<engine::Handle<LanguageButton>> _languagesButtons;
    services::localization::Language _currentLanguage = services::localization::Language::None;
    glm::quat _originalRotation{1, 0, 0, 0};
};

}  // namespace ui::inputs
