#pragma once
// The pages where the parent gives the child's age (a grid of age buttons, shown once the mascot
// has moved into the header), a page that speaks to the chosen age, and the character choice on a
// snapping carousel in a random order.

#include "screens/onboarding/page_view_contracts.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
class TypeRegistry;
class UiImage;
}  // namespace engine
namespace ui::buttons {
class UIButton;
}
namespace ui::tools {
class LocalizedText;
class ModuleAnimation;
class SnappedScrollView;
class StateButton;
}  // namespace ui::tools

namespace screens::onboarding {

class PageViewHeader;
class TiboCustomEffect;
class TiboTransitionToPageHeaderAnimation;

// One age of the grid; either button kind may be left out.
struct AgeButton {
    static void Fields(engine::FieldTable<AgeButton>& t);
    engine::Handle<ui::tools::StateButton> button;
    engine::Handle<ui::buttons::UIButton> uiButton;
    int32_t Age = 0;
    // Called with this button on a tap of either kind.
    std::function<void(AgeButton&)> Clicked;

    void Initialize();
    void Dispose();
    // Only the UIButton has an interactable flag.
    void SetInteractable(bool interactable);
    bool IsSelected() const noexcept { return _isSelected; }
    void SetIsSelected(bool selected);

private:
    bool _isSelected = false;
    std::optional<engine::ListenerId> _uiListener, _stateListener;
};

class AgeGridButtonsPageView final : public PageView, public IAgePageView {
public:
    static void Fields(engine::FieldTable<AgeGridButtonsPageView>& t);
    std::vector<AgeButton> ageButtons;
    // Each optional.
    engine::Handle<TiboTransitionToPageHeaderAnimation> tiboTransitionToPageHeaderAnimation;
    engine::Handle<PageViewHeader> viewHeader;
    engine::Handle<ui::tools::ModuleAnimation> showAnimation;

    void Show() override;
    // Selects the button of that age only (none for an age no button has); raises nothing.
    void SetAge(int32_t age) override;
    void SetActiveInteractableChoiceButtons(bool interactable) override;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    // The tapped button becomes the only one selected, or none when it was selected.
    virtual void OnButtonClicked(AgeButton& button);

private:
    engine::Task<> ShowAnimationAsync();
    bool _subscribed = false;
};

// Changes one of its objects to match a value.
class GameObjectChanger final : public engine::Component {
public:
    struct GameObjectData {
        static void Fields(engine::FieldTable<GameObjectData>& t);
        int32_t Value = 0;
        engine::Handle<engine::SceneObject> Object;
    };
    static void Fields(engine::FieldTable<GameObjectChanger>& t);
    std::vector<GameObjectData> data;

    // Shows only the object of the value; a value without an object changes nothing.
    void SetValue(int32_t value);
};

struct AgeSpecificData {
    static void Fields(engine::FieldTable<AgeSpecificData>& t);
    int32_t Age = 0;
    std::string Picture;
    std::string PlayersNumbersLocalizationkey;
    std::string LearningWithPelloLocalizationkey;
};

class AgeSpecificPageView final : public PageView, public IAgeSpecificPageView {
public:
    static void Fields(engine::FieldTable<AgeSpecificPageView>& t);
    std::vector<AgeSpecificData> ageSpecificData;
    // Each optional.
    engine::Handle<engine::UiImage> childImage;
    engine::Handle<ui::tools::LocalizedText> playersNumbersLocalizationSetter;
    engine::Handle<ui::tools::LocalizedText> learningWithPelloLocalizationSetter;
    engine::Handle<GameObjectChanger> gameObjectChanger;

    // An age without a record (-1 among them) keeps the authored, neutral picture and texts.
    void SetAge(int32_t age) override;
};

// The character shown by one item of the character carousel.
class CharacterSelectionItem final : public engine::Component, public CharacterSelection {
public:
    static void Fields(engine::FieldTable<CharacterSelectionItem>& t);
};

class ChooseCharacterPageView final : public PageView, public IChooseCharacterPageView {
public:
    static void Fields(engine::FieldTable<ChooseCharacterPageView>& t);
    engine::Handle<ui::tools::SnappedScrollView> snappedScrollView;
    engine::Handle<engine::SceneObject> charactesContainer;
    engine::Handle<TiboCustomEffect> tiboCustomEffect;
    engine::Handle<ui::tools::LocalizedText> characteNameLocalizationSetter;
    engine::Handle<ui::tools::LocalizedText> characteDescriptionLocalizationSetter;
    engine::Handle<ui::tools::LocalizedText> continueButtonLocalizationSetter;

    void InitializeCharacterSelection() override;
    void ShuffleCharacters() override;
    void SetSelected(int32_t index, bool throwEvent) override;
    void UpdateTexts(const std::string& nameKey, const std::string& descriptionKey,
                     const std::string& continueButtonKey) override;
    std::vector<CharacterSelection> Characters() const override;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    void OnScrollSnapChanged(int32_t index, float duration);
    std::vector<engine::Handle<CharacterSelectionItem>> _characters;
    std::optional<engine::ListenerId> _snapListener;
};

void RegisterAgePageViewTypes(engine::TypeRegistry& registry);

}  // namespace screens::onboarding
