#pragma once
// The add-child and edit-child screens of the parents' zone, opened from the profiles: the parent
// types a name, picks an age and an avatar, and saves; the edit screen can also remove the child.
// Closing with something that could be saved asks to discard it first. Also the two small buttons
// the profile lists are made of.

#include "core/profiles/profiles_manager.hpp"
#include "services/localization/localization_system.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/bound_view_factory.hpp"
#include "ui/core/screen_controller.hpp"
#include "ui/core/view_factory.hpp"
#include "ui/inputs/selection_views.hpp"
#include "ui/tools/state_button.hpp"

#include <map>

namespace engine {
class InputField;
class RectTransform;
class ScrollRect;
class UiImage;
class UiText;
class TypeRegistry;
}  // namespace engine

namespace screens::parent_zone {

// One child (or one avatar choice): its picture, its name and, in lists, its edit button.
class ChildProfileButtonView final : public ui::tools::StateButton {
public:
    static void Fields(engine::FieldTable<ChildProfileButtonView>& t);
    engine::Handle<engine::UiImage> _icon;
    engine::Handle<engine::UiText> _childName;
    engine::Handle<ui::tools::StateButton> _editButton;
    std::string Id;

    // The avatar id of the shown picture; empty without image or picture.
    std::string IconName() const;
    void SetId(std::string id) { Id = std::move(id); }
    // An avatar's picture under its id.
    void SetIcon(const std::string& iconName, const engine::Ref<engine::Sprite>& icon);
    void SetName(const std::string& name);
    ui::tools::StateButton* EditButton() const { return _editButton.TryGet(); }

private:
    std::string _iconName;
};

class IconTextStateButton final : public ui::tools::IconStateButton {
public:
    static void Fields(engine::FieldTable<IconTextStateButton>& t);
    engine::Handle<engine::UiText> _nameText;
    void SetText(const std::string& text);
};

class EditChildProfileScreenData final : public ui::core::ScreenData {
public:
    // A null profile selects the current one.
    EditChildProfileScreenData(std::string from, engine::Ref<core::profiles::Profile> childProfile)
        : ScreenData(std::move(from)), ChildProfile(std::move(childProfile)) {}
    engine::Ref<core::profiles::Profile> ChildProfile;
};

class ChildProfileScreenView : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<ChildProfileScreenView>& t);
    engine::Handle<engine::InputField> _nameInputField;
    engine::Handle<engine::RectTransform> _nameInputFieldView;
    engine::Handle<engine::RectTransform> _nameInputKeyboardHolder;
    engine::Handle<engine::ScrollRect> _scrollRect;
    engine::Handle<ChildProfileButtonView> _childIconButton;
    engine::Handle<engine::SceneObject> _childIconsHolder;
    engine::Handle<ui::inputs::AgeSelectionView> _ageSelectionView;
    engine::Handle<ui::tools::StateButton> _saveButton, _closeButton;

    engine::Event<> SaveClicked, CloseClicked;
    engine::Event<std::string> NameChanged, IconChanged;
    engine::Event<int> AgeChanged;

    // Once for the view's life: one avatar choice per picture, in order, each drawn off.
    void SetIcons(const std::vector<std::pair<std::string, engine::Ref<engine::Sprite>>>& icons);
    void SetAge(int age);
    void SetName(const std::string& name);
    // Marks the choice whose picture has that name; none for a name no choice shows.
    void SetIcon(const std::string& iconName);
    void SetSaveAvailable(bool available);
    // Connects its controls, the save button not yet available.
    void Show() override;
    // Disconnects them and resets: no name, age 0, scrolled to the top, no avatar marked.
    void Hide() override;

protected:
    void OnCreated() override;
    virtual void Connect();
    virtual void Disconnect();

private:
    void OnIconPressed(engine::Handle<ChildProfileButtonView> button);
    void OnNameSelected();
    void OnNameDeselected();
    engine::Task<> ScrollToAsync(engine::Handle<engine::RectTransform> target);

    std::map<engine::SceneObject*, engine::ListenerId> _selectIconsHandlers;
    std::vector<engine::Handle<ChildProfileButtonView>> _iconButtons;
    engine::Handle<ChildProfileButtonView> _currentIconButton;
    bool _iconsMade = false;
};

class EditChildProfileScreenView final : public ChildProfileScreenView {
public:
    static void Fields(engine::FieldTable<EditChildProfileScreenView>& t);
    engine::Handle<ui::tools::StateButton> _removeChild;
    engine::Event<> RemoveChildClicked;

protected:
    // The form keeps the remove button hidden; this screen offers it.
    void OnCreated() override;
    void Connect() override;
    void Disconnect() override;
};

template <class TView>
class ChildProfileScreenController : public ui::core::ScreenController<TView> {
public:
    ChildProfileScreenController(std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
                                 ui::core::ScreenType screenType,
                                 std::shared_ptr<core::profiles::IProfilesManager> profilesManager,
                                 std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider);
    ui::core::ScreenType ScreenKey() const override { return _screenType; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;

    bool IsProfileInformationChanged = false;
    std::string SelectedChildName;
    int SelectedChildAge = core::profiles::UserData::UnknownAge;
    std::string SelectedIconName;

protected:
    TView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;
    virtual void OnSaveClicked() = 0;
    virtual void ChangeCanBeSavedStatus() = 0;
    virtual void ConfirmDiscardChanges() = 0;
    // Back to the previous window, which is the profiles.
    void Close();
    void SetSaveAvailable(bool available);
    // The discard question: "I am sure" closes, cancel stays.
    void AskToDiscard();

    std::shared_ptr<core::profiles::IProfilesManager> ProfilesManager;
    std::shared_ptr<core::profiles::IChildrenDataProvider> ChildrenDataProvider;

private:
    void OnCloseClicked();
    std::shared_ptr<ui::core::IScreenViewFactory> _screenViewFactory;
    ui::core::ScreenType _screenType;
};

class AddChildProfileScreenController final : public ChildProfileScreenController<ChildProfileScreenView> {
public:
    AddChildProfileScreenController(std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
                                    std::shared_ptr<core::profiles::IProfilesManager> profilesManager,
                                    std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider,
                                    std::shared_ptr<services::localization::ILocalizationSystem> localization);
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;

protected:
    void OnSaveClicked() override;
    void ChangeCanBeSavedStatus() override;
    void ConfirmDiscardChanges() override { AskToDiscard(); }

private:
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
};

class EditChildProfileScreenController final : public ChildProfileScreenController<EditChildProfileScreenView> {
public:
    EditChildProfileScreenController(std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
                                     std::shared_ptr<core::profiles::IProfilesManager> profilesManager,
                                     std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider);
    // Throws std::invalid_argument without an EditChildProfileScreenData.
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;

protected:
    void OnSaveClicked() override;
    void ChangeCanBeSavedStatus() override;
    void ConfirmDiscardChanges() override { AskToDiscard(); }

private:
    void OnRemoveClicked();
    void RemoveChild();

    std::shared_ptr<const EditChildProfileScreenData> _data;
    engine::Ref<core::profiles::Profile> _activeProfile;
    engine::Ref<core::profiles::UserData> _userData;
};

// The child profile screens' views and the profile buttons, authorable in templates.
void RegisterChildProfileTypes(engine::TypeRegistry& registry);

}  // namespace screens::parent_zone
