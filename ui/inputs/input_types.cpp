/*
 * Registers the age and language pickers, their buttons, the text input views and their helpers
 * with a type registry, each under the name by which data refers to it. Changing a name here
 * breaks data that still uses the old one.
 */
#include "ui/inputs/input_types.hpp"

#include "engine/data/type_registry.hpp"
#include "ui/inputs/selection_views.hpp"
#include "ui/inputs/text_input_views.hpp"

namespace ui::inputs {

void RegisterInputTypes(engine::TypeRegistry& registry) {
    // Named apart from the onboarding page's own age button.
    registry.Add<AgeButton>("SelectionAgeButton");
    registry.Add<LanguageButton>("LanguageButton");
    registry.Add<StringSelectionView>("StringSelectionView");
    registry.Add<AgeSelectionView>("AgeSelectionView");
    registry.Add<LanguageSelectionView>("LanguageSelectionView");
    registry.Add<ValidationTextInputView>("ValidationTextInputView");
    registry.Add<EmailTextInputView>("EmailTextInputView");
    registry.Add<PasswordTextInputView>("PasswordTextInputView");
    registry.Add<NoSpacesInputValidator>("NoSpacesInputValidator");
    registry.Add<KeyBoardViewRiser>("KeyBoardViewRiser");
    registry.Add<KeyPadPlaceHolder>("KeyPadPlaceHolder");
}

}  // namespace ui::inputs
