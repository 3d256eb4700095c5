#pragma once
// The page where the parent types the child's name, the page that lays out the printable
// worksheets the parent picked, and a tile showing one personalised game.

#include "screens/onboarding/onboarding_choices.hpp"
#include "screens/onboarding/page_view_contracts.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class InputField;
class Sprite;
class TypeRegistry;
class UiImage;
}  // namespace engine
namespace ui::tools {
class LocalizedText;
}

namespace screens::onboarding {

class NamePageView final : public PageView, public INamePageView {
public:
    static void Fields(engine::FieldTable<NamePageView>& t);
    engine::Handle<engine::InputField> inputField;

    // Raises nothing.
    void SetName(const std::string& name) override;
    void ActivateInputField() override;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    std::optional<engine::ListenerId> _inputListener;
};

// A worksheet's picture in its place on the board.
struct PlaceItem {
    static void Fields(engine::FieldTable<PlaceItem>& t);
    engine::Handle<engine::SceneObject> Item;
    choice::SelectWorksheets Worksheet = choice::SelectWorksheets::None;
};

class PlaceImagesPageView final : public PageView, public IPlaceImagesPageView {
public:
    static void Fields(engine::FieldTable<PlaceImagesPageView>& t);
    std::vector<PlaceItem> items;

    // Shows the items of the listed worksheets; the others stay as they are.
    void PlaceImages(const std::vector<std::string>& worksheets) override;
    // Also clears the board, so the next showing starts empty.
    void Hide() override;
};

class PersonalizeGameHolder final : public engine::Component {
public:
    static void Fields(engine::FieldTable<PersonalizeGameHolder>& t);
    engine::Handle<ui::tools::LocalizedText> nameLocalizationSetter;
    engine::Handle<engine::UiImage> iconImage;
    engine::Handle<engine::SceneObject> gradient;

    void Initialize(const std::string& nameLocalizationKey, const engine::Ref<engine::Sprite>& icon,
                    bool isGradientActive);
};

void RegisterNamePageViewTypes(engine::TypeRegistry& registry);

}  // namespace screens::onboarding
