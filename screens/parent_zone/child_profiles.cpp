/*
 * Runs the forms for adding and editing a child, split between views that own the controls and
 * controllers that own the values being edited. A control's event goes to the view, which raises
 * its own event; the controller stores the new value and then decides whether saving is possible.
 * A derived controller fills the selected values first, and the shared Initialize copies them into
 * the form, subscribes and shows it. Complete undoes this in reverse, detaching the handlers
 * before the form is emptied. The profile itself is touched only on save or removal, after which
 * the controller leaves the screen and requests a notice.
 */
#include "screens/parent_zone/child_profiles.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/information/information_screen_data_factory.hpp"

#include <stdexcept>

namespace screens::parent_zone {

using ui::core::ScreenType;
using Factory = ui::information::InformationScreenDataFactory;

void ChildProfileButtonView::Fields(engine::FieldTable<ChildProfileButtonView>& t) {
    t.Inherit<ui::tools::StateButton>();
    t.Add("icon", &ChildProfileButtonView::_icon);
    t.Add("childName", &ChildProfileButtonView::_childName);
    t.Add("editButton", &ChildProfileButtonView::_editButton);
    t.Add("id", &ChildProfileButtonView::Id);
}

// The remembered id counts only while a picture is shown. A choice whose sprite is null answers
// with an empty string, and so can never be matched by the screen view's SetIcon.
std::string ChildProfileButtonView::IconName() const {
    auto* image = _icon.TryGet();
    return image && image->sprite ? _iconName : std::string();
}

void ChildProfileButtonView::SetIcon(const std::string& iconName, const engine::Ref<engine::Sprite>& icon) {
    // Picture and id change together. Without an image neither is stored, so the id cannot name a
    // picture that was never shown.
    if (auto* image = _icon.TryGet()) {
        image->sprite = icon;
        _iconName = iconName;
    }
}

void ChildProfileButtonView::SetName(const std::string& name) {
    if (auto* text = _childName.TryGet()) text->SetText(name);
}

void IconTextStateButton::Fields(engine::FieldTable<IconTextStateButton>& t) {
    t.Inherit<ui::tools::StateButton>();
    t.Add("icon", &IconTextStateButton::icon);
    t.Add("nameText", &IconTextStateButton::_nameText);
}

void IconTextStateButton::SetText(const std::string& text) {
    if (auto* shown = _nameText.TryGet()) shown->SetText(text);
}

// The fields marked Required are the ones used through Get() further down with no check. The other
// three are optional: the code tests them before use and skips the keyboard space or the scrolling
// when they are absent.
void ChildProfileScreenView::Fields(engine::FieldTable<ChildProfileScreenView>& t) {
    t.Add("nameInputField", &ChildProfileScreenView::_nameInputField).Required();
    t.Add("nameInputFieldView", &ChildProfileScreenView::_nameInputFieldView);
    t.Add("nameInputKeyboardHolder", &ChildProfileScreenView::_nameInputKeyboardHolder);
    t.Add("scrollRect", &ChildProfileScreenView::_scrollRect);
    t.Add("childIconButton", &ChildProfileScreenView::_childIconButton).Required();
    t.Add("childIconsHolder", &ChildProfileScreenView::_childIconsHolder).Required();
    t.Add("ageSelectionView", &ChildProfileScreenView::_ageSelectionView).Required();
    t.Add("saveButton", &ChildProfileScreenView::_saveButton).Required();
    t.Add("closeButton", &ChildProfileScreenView::_closeButton).Required();
}

void EditChildProfileScreenView::Fields(engine::FieldTable<EditChildProfileScreenView>& t) {
    t.Inherit<ChildProfileScreenView>();
    t.Add("removeChild", &EditChildProfileScreenView::_removeChild).Required();
}

void ChildProfileScreenView::OnCreated() {
    BaseScreenView::OnCreated();
    // The template choice only lends its shape to the real ones.
    if (auto* choice = _childIconButton.TryGet()) choice->Owner().SetActive(false);
}

void ChildProfileScreenView::SetIcons(const std::vector<std::pair<std::string, engine::Ref<engine::Sprite>>>& icons) {
    // A later call does nothing, even with a different list, so the choices are not duplicated
    // when the view is shown again.
    if (_iconsMade) return;
    _iconsMade = true;
    auto& original = _childIconButton.Get().Owner();
    for (const auto& [id, picture] : icons) {
        auto& copy = engine::CloneSceneObject(original, &_childIconsHolder.Get());
        copy.SetName("Avatar_" + id);
        // The template was switched off in OnCreated, so each copy is switched on explicitly.
        copy.SetActive(true);
        auto* button = copy.GetComponent<ChildProfileButtonView>();
        button->SetIcon(id, picture);
        button->SetState(false, 0, true);
        engine::Handle<ChildProfileButtonView> handle(button);
        // This listener stays for the view's life. Connect and Disconnect do not handle the avatar
        // choices, since these are made once and not per showing. The lambda holds a handle to the
        // button, which OnIconPressed receives as the new current choice.
        _selectIconsHandlers[&copy] = button->OnClicked.Add(this, [this, handle] { OnIconPressed(handle); });
        _iconButtons.push_back(handle);
    }
}

void ChildProfileScreenView::OnIconPressed(engine::Handle<ChildProfileButtonView> button) {
    // The old choice is unmarked before the new one is marked. In the other order, pressing the
    // choice that is already current would leave it unmarked.
    if (auto* previous = _currentIconButton.TryGet()) previous->SetState(false, 0, true);
    _currentIconButton = button;
    button->SetState(true, 0, true);
    button->SetInteractable(true);
    // Only a press raises the event. SetIcon marks a choice silently, so filling the form does not
    // count as a change by the parent.
    IconChanged.Raise(button->IconName());
}

void ChildProfileScreenView::SetAge(int age) { _ageSelectionView.Get().SetAge(age); }

// Set without notifying, so a name filled in by code does not come back as NameChanged.
void ChildProfileScreenView::SetName(const std::string& name) { _nameInputField.Get().SetTextWithoutNotify(name); }

void ChildProfileScreenView::SetIcon(const std::string& iconName) {
    if (auto* previous = _currentIconButton.TryGet()) previous->SetState(false, 0, true);
    // Cleared before the search, so an empty or unknown name leaves no choice current. The empty
    // name is excluded explicitly because choices without a picture also report an empty name.
    _currentIconButton = nullptr;
    for (auto& button : _iconButtons)
        if (auto* live = button.TryGet(); live && !iconName.empty() && live->IconName() == iconName) {
            _currentIconButton = button;
            live->SetState(true, 0, true);
            live->SetInteractable(true);
        }
}

void ChildProfileScreenView::SetSaveAvailable(bool available) {
    _saveButton.Get().SetStateAndInteraction(available, 0, true);
}

void ChildProfileScreenView::Show() {
    BaseScreenView::Show();
    if (auto* holder = _nameInputKeyboardHolder.TryGet()) holder->Owner().SetActive(false);
    // Disconnecting first makes a repeated Show harmless: each control ends up with one listener
    // of this view, not two. Both calls are virtual, so the edit view's remove button is wired at
    // the same moment.
    Disconnect();
    Connect();
    // The form has just been filled with its starting values, so there is nothing to save until
    // the controller reports a change.
    SetSaveAvailable(false);
    if (auto* rect = Owner().GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void ChildProfileScreenView::Hide() {
    // Comes before the resets below, so that emptying the controls is not passed on as an edit of
    // the name or the age.
    Disconnect();
    _nameInputField.Get().SetTextWithoutNotify("");
    _ageSelectionView.Get().SetAge(0);
    // Only the vertical position is reset; the horizontal one is kept.
    if (auto* scroll = _scrollRect.TryGet()) scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, 1});
    if (auto* current = _currentIconButton.TryGet()) current->SetState(false, 0, true);
    _currentIconButton = nullptr;
    BaseScreenView::Hide();
}

// Forwards the controls' events as the view's own, so a controller never needs to know the
// controls. Each listener is registered under this view, which is the key Disconnect removes them
// by; a control added here needs its counterpart there.
void ChildProfileScreenView::Connect() {
    _closeButton.Get().OnClicked.Add(this, [this] { CloseClicked.Raise(); });
    _saveButton.Get().OnClicked.Add(this, [this] { SaveClicked.Raise(); });
    auto& field = _nameInputField.Get();
    field.ValueChanged.Add(this, [this](const std::string& name) { NameChanged.Raise(name); });
    field.Selected.Add(this, &ChildProfileScreenView::OnNameSelected);
    field.EditEnded.Add(this, [this](const std::string&) { OnNameDeselected(); });
    auto& ages = _ageSelectionView.Get();
    ages.OnAgeChanged.Add(this, [this](int age) { AgeChanged.Raise(age); });
    ages.OnAgeDropdownClicked.Add(this, [this](bool open) {
        // Opening the dropdown brings the age selection to the top of the scroll view. Closing it
        // leaves the scroll position alone.
        if (open)
            if (auto* rect = _ageSelectionView->GetComponent<engine::RectTransform>())
                StartRoutine(ScrollToAsync(engine::Handle<engine::RectTransform>(rect)));
    });
}

// Checks each control, unlike Connect, and can therefore run when a control is gone or when
// nothing was connected yet, as on the first Show.
void ChildProfileScreenView::Disconnect() {
    if (auto* close = _closeButton.TryGet()) close->OnClicked.RemoveAll(this);
    if (auto* save = _saveButton.TryGet()) save->OnClicked.RemoveAll(this);
    if (auto* field = _nameInputField.TryGet()) {
        field->ValueChanged.RemoveAll(this);
        field->Selected.RemoveAll(this);
        field->EditEnded.RemoveAll(this);
    }
    if (auto* ages = _ageSelectionView.TryGet()) {
        ages->OnAgeChanged.RemoveAll(this);
        ages->OnAgeDropdownClicked.RemoveAll(this);
    }
}

void ChildProfileScreenView::OnNameSelected() {
    if (auto* holder = _nameInputKeyboardHolder.TryGet()) {
        holder->Owner().SetActive(true);
        // While the name is being edited, the holder takes the height of the on-screen keyboard
        // and keeps its own width. OnNameDeselected switches it off again. The scroll below waits
        // a frame, so it sees the layout with the holder in it.
        holder->SetSizeDelta({holder->SizeDelta().x, foundation::ScreenUtils::GetScreenKeyboardHeight()});
    }
    if (_nameInputFieldView) StartRoutine(ScrollToAsync(_nameInputFieldView));
}

void ChildProfileScreenView::OnNameDeselected() {
    if (auto* holder = _nameInputKeyboardHolder.TryGet()) holder->Owner().SetActive(false);
}

// On the next frame, once the layout took the change: the target at the top of the scroll view.
engine::Task<> ChildProfileScreenView::ScrollToAsync(engine::Handle<engine::RectTransform> target) {
    co_await engine::NextFrame();
    // The handles are resolved only after the wait, because the scroll view or the target may have
    // been destroyed during that frame.
    auto* scroll = _scrollRect.TryGet();
    auto* rect = target.TryGet();
    if (!scroll || !rect || !scroll->content) co_return;
    auto& content = scroll->content.Get();
    // The content moves by the opposite of the target's offset. A target at y = -300 puts the
    // content at y = 300, raising it by as much as the target lies below; x is unchanged.
    content.SetAnchoredPosition({content.AnchoredPosition().x, -rect->AnchoredPosition().y});
}

void EditChildProfileScreenView::OnCreated() {
    ChildProfileScreenView::OnCreated();
    if (auto* remove = _removeChild.TryGet()) remove->Owner().SetActive(true);
}

// Adds the remove button to the base wiring. Show reaches this through the virtual call, and Hide
// reaches Disconnect the same way.
void EditChildProfileScreenView::Connect() {
    ChildProfileScreenView::Connect();
    _removeChild.Get().OnClicked.Add(this, [this] { RemoveChildClicked.Raise(); });
}

void EditChildProfileScreenView::Disconnect() {
    ChildProfileScreenView::Disconnect();
    if (auto* remove = _removeChild.TryGet()) remove->OnClicked.RemoveAll(this);
}

template <class TView>
ChildProfileScreenController<TView>::ChildProfileScreenController(
    std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory, ScreenType screenType,
    std::shared_ptr<core::profiles::IProfilesManager> profilesManager,
    std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider)
    : ProfilesManager(std::move(profilesManager)),
      ChildrenDataProvider(std::move(childrenDataProvider)),
      _screenViewFactory(std::move(screenViewFactory)),
      _screenType(screenType) {
    // The checks read the members, not the parameters, which have already been moved from and
    // would be null here.
    if (!_screenViewFactory) throw std::invalid_argument("screenViewFactory");
    if (!ProfilesManager) throw std::invalid_argument("profilesManager");
    if (!ChildrenDataProvider) throw std::invalid_argument("childrenDataProvider");
}

template <class TView>
TView* ChildProfileScreenController<TView>::CreateView() {
    auto* view = _screenViewFactory->template Create<TView>(_screenType);
    // A factory that yields no view is passed on as null, before any avatar picture is fetched.
    if (!view) return nullptr;
    std::vector<std::pair<std::string, engine::Ref<engine::Sprite>>> icons;
    for (const auto& id : ChildrenDataProvider->GetIconIds()) icons.emplace_back(id, ChildrenDataProvider->GetIcon(id));
    view->SetIcons(icons);
    return view;
}

// Expects the derived controller to have set the selected age, name and icon already. They are
// copied into the form before Subscribe, so filling it cannot run the change handlers. Show comes
// last and leaves the save button unavailable, in line with the cleared change flag.
template <class TView>
void ChildProfileScreenController<TView>::Initialize(const ui::core::ScreenDataPtr&) {
    IsProfileInformationChanged = false;
    auto* view = this->View();
    view->SetAge(SelectedChildAge);
    view->SetName(SelectedChildName);
    view->SetIcon(SelectedIconName);
    Subscribe();
    view->Show();
}

template <class TView>
void ChildProfileScreenController<TView>::Subscribe() {
    // Drops earlier handlers first, so that initializing again does not run each of them twice.
    Unsubscribe();
    auto* view = this->View();
    view->CloseClicked.Add(this, &ChildProfileScreenController::OnCloseClicked);
    view->SaveClicked.Add(this, [this] { OnSaveClicked(); });
    view->AgeChanged.Add(this, [this](int age) {
        // The value is stored before the status is worked out, because ChangeCanBeSavedStatus
        // reads the selected values. The name and icon handlers keep the same order.
        SelectedChildAge = age;
        ChangeCanBeSavedStatus();
    });
    view->NameChanged.Add(this, [this](std::string name) {
        SelectedChildName = std::move(name);
        ChangeCanBeSavedStatus();
    });
    view->IconChanged.Add(this, [this](std::string icon) {
        SelectedIconName = std::move(icon);
        ChangeCanBeSavedStatus();
    });
}

template <class TView>
void ChildProfileScreenController<TView>::Unsubscribe() {
    // Inherited members are reached through this-> in these templates, because the base class
    // depends on TView and a plain name would not be looked up in it.
    if (this->IsNullView()) return;
    auto* view = this->View();
    view->CloseClicked.RemoveAll(this);
    view->SaveClicked.RemoveAll(this);
    view->AgeChanged.RemoveAll(this);
    view->NameChanged.RemoveAll(this);
    view->IconChanged.RemoveAll(this);
}

template <class TView>
void ChildProfileScreenController<TView>::Complete() {
    // The handlers go before Hide empties the form, so the selected values are not overwritten by
    // the reset.
    Unsubscribe();
    if (!this->IsNullView()) this->View()->Hide();
}

template <class TView>
void ChildProfileScreenController<TView>::OnCloseClicked() {
    // The flag means "there is something to save", as each derived controller defines it, not
    // "something was touched". An edit that could not be saved closes without a question.
    if (IsProfileInformationChanged)
        ConfirmDiscardChanges();
    else
        Close();
}

// Leaves without looking at the change flag, so saving, removing and a confirmed discard can all
// use it without raising the question again. The previous window receives this screen's type name
// as its origin.
template <class TView>
void ChildProfileScreenController<TView>::Close() {
    this->RequestPreviousWindow(std::make_shared<ui::core::ScreenData>(std::string(engine::EnumName(_screenType))));
}

template <class TView>
void ChildProfileScreenController<TView>::SetSaveAvailable(bool available) {
    if (!this->IsNullView()) this->View()->SetSaveAvailable(available);
}

template <class TView>
void ChildProfileScreenController<TView>::AskToDiscard() {
    // The answer arrives later, when this controller may no longer exist. The callback therefore
    // holds a handle and tests it instead of capturing this. The null second callback means
    // cancelling runs nothing here.
    engine::Handle<ChildProfileScreenController> self(this);
    this->RequestScreen(ScreenType::Information, Factory::CreateDiscardChangesScreenData(
                                                     [self] {
                                                         if (self) self->Close();
                                                     },
                                                     nullptr));
}

// The template's member definitions are in this source file, so other files can link only against
// the instantiations made here. A controller for another view type needs its own line.
template class ChildProfileScreenController<ChildProfileScreenView>;
template class ChildProfileScreenController<EditChildProfileScreenView>;

namespace {
// Shared by the adding and editing events, so both report a child under the same three keys.
integrations::EventData ChildParameters(const std::string& avatar, const std::string& name, int age) {
    return {{"avatar", avatar}, {"name", name}, {"age", age}};
}
}  // namespace

AddChildProfileScreenController::AddChildProfileScreenController(
    std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
    std::shared_ptr<core::profiles::IProfilesManager> profilesManager,
    std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider,
    std::shared_ptr<services::localization::ILocalizationSystem> localization)
    : ChildProfileScreenController(std::move(screenViewFactory), ScreenType::AddChildProfile,
                                   std::move(profilesManager), std::move(childrenDataProvider)),
      _localization(std::move(localization)) {
    if (!_localization) throw std::invalid_argument("localization");
}

void AddChildProfileScreenController::Initialize(const ui::core::ScreenDataPtr& screenData) {
    // The values are reset before the base Initialize copies them into the form, so a child
    // entered earlier on this controller does not reappear.
    SelectedChildAge = core::profiles::UserData::UnknownAge;
    SelectedChildName.clear();
    SelectedIconName.clear();
    ChildProfileScreenController::Initialize(screenData);
    // Screen data is optional on this screen; without it the origin is reported as empty.
    integrations::Statistic::Send("add_child_screen", {{"from", screenData ? screenData->From() : ""}});
}

void AddChildProfileScreenController::ChangeCanBeSavedStatus() {
    // Only the name decides. Picking age 5 and an avatar with no name leaves the flag false, so
    // saving stays unavailable and closing asks nothing; one typed character turns both around.
    IsProfileInformationChanged = !SelectedChildName.empty();
    SetSaveAvailable(IsProfileInformationChanged);
}

void AddChildProfileScreenController::OnSaveClicked() {
    // The form has no language control: the new child takes the language current in the
    // localization system at the moment of saving.
    ProfilesManager->CreateProfile(engine::New<core::profiles::UserData>(
        SelectedChildName, SelectedIconName, SelectedChildAge, _localization->GetLanguage()));
    integrations::Statistic::Send("child_adding_completed",
                                  ChildParameters(SelectedIconName, SelectedChildName, SelectedChildAge));
    // The form is left first and the notice requested afterwards, an order that editing and
    // removing share.
    Close();
    RequestScreen(ScreenType::Information, Factory::CreateChildProfileCreatedAutoData());
}

EditChildProfileScreenController::EditChildProfileScreenController(
    std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
    std::shared_ptr<core::profiles::IProfilesManager> profilesManager,
    std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider)
    : ChildProfileScreenController(std::move(screenViewFactory), ScreenType::EditChildProfile,
                                   std::move(profilesManager), std::move(childrenDataProvider)) {}

void EditChildProfileScreenController::Initialize(const ui::core::ScreenDataPtr& screenData) {
    _data = std::dynamic_pointer_cast<const EditChildProfileScreenData>(screenData);
    // The cast also gives null when no data was passed at all, so past this line screenData is
    // known to exist and its origin is read below without a check.
    if (!_data) throw std::invalid_argument("The edit-child screen needs an EditChildProfileScreenData");
    _activeProfile = _data->ChildProfile ? _data->ChildProfile : ProfilesManager->CurrentProfile();
    // This is the profile's own data, kept for comparison and for saving. The selected values
    // below are copies, so typing changes nothing in the profile until OnSaveClicked writes them
    // back.
    _userData = _activeProfile->GetData<core::profiles::UserData>();
    SelectedChildName = _userData->Name();
    SelectedChildAge = _userData->Age();
    SelectedIconName = _userData->IconName();
    ChildProfileScreenController::Initialize(screenData);
    // The remove event exists only on the edit view, so it is attached here, outside the shared
    // Subscribe, and Complete has to detach it separately.
    View()->RemoveChildClicked.Add(this, &EditChildProfileScreenController::OnRemoveClicked);
    integrations::Statistic::Send("edit_child_screen", {{"from", screenData->From()}});
}

void EditChildProfileScreenController::Complete() {
    // Needed for the View() call below. Nothing is lost by returning early, since the base
    // Complete does nothing without a view either.
    if (IsNullView()) return;
    ChildProfileScreenController::Complete();
    View()->RemoveChildClicked.RemoveAll(this);
}

void EditChildProfileScreenController::ChangeCanBeSavedStatus() {
    // Compares with the stored data, so undoing an edit counts as no change. With a stored age of
    // 5, choosing 6 makes saving available and going back to 5 withdraws it. An empty name
    // prevents saving whatever else differs.
    IsProfileInformationChanged =
        !SelectedChildName.empty() && (SelectedChildName != _userData->Name() || SelectedChildAge != _userData->Age() ||
                                       SelectedIconName != _userData->IconName());
    SetSaveAvailable(IsProfileInformationChanged);
}

void EditChildProfileScreenController::OnSaveClicked() {
    _userData->SetName(SelectedChildName);
    _userData->SetAge(SelectedChildAge);
    _userData->SetIconName(SelectedIconName);
    // Handed over after the three values are written, so the manager receives the profile with its
    // new data. The edited child becomes the current profile even if another one was current
    // before.
    ProfilesManager->SetCurrentProfile(_activeProfile);
    integrations::Statistic::Send("child_editing_completed",
                                  ChildParameters(SelectedIconName, SelectedChildName, SelectedChildAge));
    Close();
    RequestScreen(ScreenType::Information, Factory::CreateChildProfileUpdatedAutoData());
}

void EditChildProfileScreenController::OnRemoveClicked() {
    // Removal waits for the parent's confirmation, with the same handle guard as the discard
    // question, as the controller may be gone by then.
    engine::Handle<EditChildProfileScreenController> self(this);
    RequestScreen(ScreenType::Information, Factory::CreateChildRemoveScreenData(
                                               [self] {
                                                   if (self) self->RemoveChild();
                                               },
                                               nullptr));
}

void EditChildProfileScreenController::RemoveChild() {
    // Copied before the deletion, because the event sent afterwards still needs the id.
    std::string id = _activeProfile->Id();
    ProfilesManager->DeleteProfile(id);
    integrations::Statistic::Send("child_removing_completed", {{"child_id", id}});
    // Closes directly, so unsaved edits to the removed child raise no discard question.
    Close();
    RequestScreen(ScreenType::Information, Factory::CreateChildProfileDeletedAutoData());
}

// Covers the components that templates can contain. The controllers are not among them; they get
// their dependencies through their constructors.
void RegisterChildProfileTypes(engine::TypeRegistry& registry) {
    registry.Add<ChildProfileButtonView>();
    registry.Add<IconTextStateButton>();
    registry.Add<ChildProfileScreenView>();
    registry.Add<EditChildProfileScreenView>();
}

}  // namespace screens::parent_zone
