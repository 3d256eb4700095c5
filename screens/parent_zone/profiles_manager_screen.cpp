/*
 * Runs the parent's profiles screen: picking, adding and editing children, and signing in, signing
 * out or deleting the account. The model wraps the authentication and deletion services, the view
 * turns button clicks into events, and the adapter joins the two. Initialize fills the child
 * slots, draws the account, subscribes and then shows the view; Complete undoes this. A change of
 * user comes from the authentication service through the model to the adapter, which redraws the
 * account part. Sign-out and deletion first ask for confirmation on an information screen, then
 * run as tasks with the loading screen on.
 */
#include "screens/parent_zone/profiles_manager_screen.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/accounts/user_type.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/core/sign_in_screen_data.hpp"
#include "ui/information/information_screen_data_factory.hpp"
#include "ui/policies/policies_screen.hpp"
#include "ui/tools/localized_text.hpp"

#include <stdexcept>

namespace screens::parent_zone {

using ui::core::ScreenType;
using Factory = ui::information::InformationScreenDataFactory;

namespace {
// Length of the scroll animation in UpdateScroll.
constexpr float ScrollSeconds = 0.1f;
// The error text of a deletion result that leads to the no-internet screen instead of the general
// failure one.
constexpr std::string_view NoConnection = "NO_CONNECTION";
}  // namespace

// Passes the service's user changes on as the model's own event, so the adapter listens to the
// model alone.
ProfilesScreenModel::ProfilesScreenModel(engine::Ref<integrations::IAuthenticationService> authenticationService,
                                         engine::Ref<integrations::IAccountDeletionService> accountDeletionService)
    : _authentication(std::move(authenticationService)), _deletion(std::move(accountDeletionService)) {
    if (!_authentication) throw std::invalid_argument("authenticationService");
    if (!_deletion) throw std::invalid_argument("accountDeletionService");
    _userListener = _authentication->UserChanged.Add(this, [this] { UserChanged.Raise(); });
}

// Zero stands for no listener, so a second call does nothing.
void ProfilesScreenModel::Dispose() {
    if (_userListener) _authentication->UserChanged.Remove(_userListener);
    _userListener = 0;
}

// Empty when nobody is signed in, and also when the user has no data or no email.
std::string ProfilesScreenModel::UserEmail() const {
    auto user = _authentication->CurrentUser();
    if (!user || !user->Data() || !user->Data()->Email) return {};
    return *user->Data()->Email;
}

// False when nobody is signed in.
bool ProfilesScreenModel::IsUserFromVorendo() const {
    auto user = _authentication->CurrentUser();
    return user && integrations::UserType::Of(user.get()) == integrations::UserType::Vorendo;
}

// Success is judged by the state afterwards: the result is true only if the service has no current
// user left.
engine::Task<bool> ProfilesScreenModel::SignOutAsync() {
    co_await _authentication->SignOutAsync();
    co_return _authentication->CurrentUser() == nullptr;
}

// Signs out only after a successful deletion, and before the result is returned; a refused request
// leaves the parent signed in.
engine::Task<integrations::AccountDeletionResult> ProfilesScreenModel::RequestDeleteAccountAsync() {
    auto result = co_await _deletion->RequestAccountDeletionAsync();
    if (result.IsSuccess()) co_await _authentication->SignOutAsync();
    co_return result;
}

// The parts not marked Required may be left out of a template, so the methods below test their
// handles before use.
void ProfilesScreenView::Fields(engine::FieldTable<ProfilesScreenView>& t) {
    t.Add("closeButton", &ProfilesScreenView::_closeButton).Required();
    t.Add("childProfileButton", &ProfilesScreenView::_childProfileButton);
    t.Add("addChildButton", &ProfilesScreenView::_addChildButton).Required();
    t.Add("scrollRect", &ProfilesScreenView::_scrollRect);
    t.Add("signedView", &ProfilesScreenView::_signedView).Required();
    t.Add("unsignedView", &ProfilesScreenView::_unsignedView).Required();
    t.Add("signIn", &ProfilesScreenView::_signIn).Required();
    t.Add("signOut", &ProfilesScreenView::_signOut).Required();
    t.Add("signOutView", &ProfilesScreenView::_signOutView);
    t.Add("deviceView", &ProfilesScreenView::_deviceView);
    t.Add("addNewDeviceButtons", &ProfilesScreenView::_addNewDeviceButtons);
    t.Add("deleteAccountButton", &ProfilesScreenView::_deleteAccountButton).Required();
    t.Add("deleteAccountView", &ProfilesScreenView::_deleteAccountView);
    t.Add("policiesButtons", &ProfilesScreenView::_policiesButtons);
    t.Add("emailText", &ProfilesScreenView::_emailText);
    t.Add("userTypeSetter", &ProfilesScreenView::_userTypeSetter);
    t.Add("userTypeView", &ProfilesScreenView::_userTypeView);
    t.Add("emailPasswordView", &ProfilesScreenView::_emailPasswordView);
    t.Add("loadingScreen", &ProfilesScreenView::_loadingScreen);
}

// These handlers last as long as the view, while the adapter adds and removes its own on the
// view's events. The child slots are not connected here, since their handlers depend on the
// profile each slot shows.
void ProfilesScreenView::OnCreated() {
    BaseScreenView::OnCreated();
    // Both the view and the event are captured without a copy, which works because the event is a
    // member of this view and OnDestroyed removes the handlers.
    auto connect = [this](engine::Handle<ui::tools::StateButton>& button, engine::Event<>& raised) {
        if (auto* live = button.TryGet())
            _listeners.emplace_back(button, live->OnClicked.Add(this, [&raised] { raised.Raise(); }));
    };
    connect(_closeButton, CloseClicked);
    connect(_addChildButton, AddChildClicked);
    connect(_signIn, SignInClicked);
    connect(_signOut, SignOutClicked);
    connect(_deleteAccountButton, DeleteAccountClicked);
    // Several buttons may feed one event, so the adapter does not learn which of them was pressed.
    for (auto& button : _addNewDeviceButtons) connect(button, AddNewDeviceClicked);
    for (auto& button : _policiesButtons) connect(button, PoliciesClicked);
}

void ProfilesScreenView::OnDestroyed() {
    for (auto& [button, listener] : _listeners)
        if (auto* live = button.TryGet()) live->OnClicked.Remove(listener);
    _listeners.clear();
    // A scroll still running would go on moving a list that is being destroyed.
    if (_scrollTween) _scrollTween->Kill();
    _scrollTween = nullptr;
    BaseScreenView::OnDestroyed();
}

namespace {
// Does nothing for an object that the template left out or that was destroyed.
void SetActive(engine::Handle<engine::SceneObject>& object, bool active) {
    if (auto* live = object.TryGet()) live->SetActive(active);
}
}  // namespace

void ProfilesScreenView::SetLoadingActive(bool active) { SetActive(_loadingScreen, active); }
void ProfilesScreenView::SetDeleteAccountActive(bool active) { SetActive(_deleteAccountView, active); }
void ProfilesScreenView::SetDevicesViewActive(bool active) { SetActive(_deviceView, active); }

void ProfilesScreenView::SetUserEmail(const std::string& email) {
    if (auto* text = _emailText.TryGet()) text->SetText(email);
}

// The type view and the email view replace each other: a key shows the type and hides the email,
// an empty key does the opposite. The setter is not given an empty key; it keeps its old one while
// hidden.
void ProfilesScreenView::SetUserType(const std::string& key) {
    SetActive(_userTypeView, !key.empty());
    SetActive(_emailPasswordView, key.empty());
    if (!key.empty())
        if (auto* setter = _userTypeSetter.TryGet()) setter->SetKey(key);
}

// The signed and sign-out parts follow the state, the unsigned part its opposite, so the two sides
// are not on together.
void ProfilesScreenView::SetSignViewState(bool signedIn) {
    SetActive(_signedView, signedIn);
    SetActive(_signOutView, signedIn);
    SetActive(_unsignedView, !signedIn);
}

// Brings the list's vertical position to 1 from wherever it is, leaving the horizontal one as it
// was.
void ProfilesScreenView::UpdateScroll() {
    // The layout is rebuilt at once because parts may just have been turned on or off, and the
    // normalized position depends on the content's size.
    if (auto* rect = Owner().GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    // An earlier scroll is stopped first, or two tweens would set the same position.
    if (_scrollTween) _scrollTween->Kill();
    _scrollTween = nullptr;
    auto* scroll = _scrollRect.TryGet();
    if (!scroll) return;
    engine::Handle<engine::ScrollRect> handle(scroll);
    _scrollTween = engine::Tween::To(
        [handle] { return handle->NormalizedPosition().y; },
        [handle](float value) { handle->SetNormalizedPosition({handle->NormalizedPosition().x, value}); }, 1.0f,
        ScrollSeconds);
    _scrollTween->SetTarget(engine::Handle<engine::Object>(handle));
}

// Gives the whole object, so the adapter can hide the button and not just disable it. Null when
// the button is gone.
engine::SceneObject* ProfilesScreenView::AddChildButtonObject() const {
    auto* button = _addChildButton.TryGet();
    return button ? &button->Owner() : nullptr;
}

ProfilesManagerScreenAdapter::ProfilesManagerScreenAdapter(
    std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
    std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider,
    std::shared_ptr<core::profiles::IProfilesManager> profilesManager,
    engine::Ref<ParentZoneTabController> parentZoneTabController, engine::Ref<ProfilesScreenModel> model,
    std::shared_ptr<ui::core::IUIContext> authenticationContext)
    : _screenViewFactory(std::move(screenViewFactory)),
      _childrenDataProvider(std::move(childrenDataProvider)),
      _profilesManager(std::move(profilesManager)),
      _parentZoneTabController(std::move(parentZoneTabController)),
      _model(std::move(model)),
      _authenticationContext(std::move(authenticationContext)) {
    // All six are used later without a check, so a missing one is reported here by name.
    if (!_screenViewFactory) throw std::invalid_argument("screenViewFactory");
    if (!_childrenDataProvider) throw std::invalid_argument("childrenDataProvider");
    if (!_profilesManager) throw std::invalid_argument("profilesManager");
    if (!_parentZoneTabController) throw std::invalid_argument("parentZoneTabController");
    if (!_model) throw std::invalid_argument("model");
    if (!_authenticationContext) throw std::invalid_argument("authenticationContext");
}

ProfilesScreenView* ProfilesManagerScreenAdapter::CreateView() {
    return _screenViewFactory->Create<ProfilesScreenView>(ScreenType::ProfilesManager);
}

// The data is kept because SendShown reports where the parent came from, also later when another
// child is picked. Slots and account are filled before the view is shown, so it does not appear
// with old content.
void ProfilesManagerScreenAdapter::Initialize(const ui::core::ScreenDataPtr& screenData) {
    _screenData = screenData;
    // The view first, so that the bar, made after it, lies over it.
    View();
    _parentZoneTabController->Show(Tab, screenData);
    FillChildren();
    DrawAccount();
    Subscribe();
    View()->Show();
    SendShown();
    // Requested on each opening, with no condition here.
    RequestScreen(ScreenType::ParentsContentSurvey, std::string(Origin));
}

// Sent when the screen opens and again after each change of child. Without data the origin is sent
// as an empty string.
void ProfilesManagerScreenAdapter::SendShown() {
    integrations::Statistic::Send("profiles_manager_screen",
                                  {{std::string(FromKey), _screenData ? _screenData->From() : ""},
                                   {"child_profiles", static_cast<int>(_profilesManager->Profiles().size())}});
}

// Each list pairs a button with the listener added to it. Buttons destroyed in the meantime are
// skipped, and both lists end empty.
void ProfilesManagerScreenAdapter::ClearChildHandlers() {
    for (auto& [button, listener] : _activeProfilesSelectHandlers)
        if (auto* live = button.TryGet()) live->OnClicked.Remove(listener);
    for (auto& [button, listener] : _activeProfilesEditHandlers)
        if (auto* live = button.TryGet()) live->OnClicked.Remove(listener);
    _activeProfilesSelectHandlers.clear();
    _activeProfilesEditHandlers.clear();
}

// Slot i shows profile i. With five slots and three profiles, slots 0 to 2 are filled, 3 and 4 are
// turned off, and the add button stays. Profiles beyond the last slot are not drawn.
void ProfilesManagerScreenAdapter::FillChildren() {
    // Handlers of an earlier fill must go first, or one tap would also select the profile the slot
    // showed before.
    ClearChildHandlers();
    auto* view = View();
    const auto profiles = _profilesManager->Profiles();
    const auto& slots = view->ChildProfileButtons();
    auto current = _profilesManager->CurrentProfile();
    for (size_t i = 0; i < slots.size(); ++i) {
        auto* slot = slots[i].TryGet();
        if (!slot) continue;
        if (i >= profiles.size()) {
            slot->Owner().SetActive(false);
            continue;
        }
        const auto& profile = profiles[i];
        engine::Ref<core::profiles::UserData> user;
        // A profile without data is logged and its slot turned off. Later profiles do not move up:
        // if profile 1 of three has none, slots 0 and 2 are on with a gap between them.
        if (!profile->TryToGetData(user) || !user) {
            foundation::DevLog::LogError(foundation::LogTags::UI(),
                                         "There is no UserData in KidProfile with id " + profile->Id());
            slot->Owner().SetActive(false);
            continue;
        }
        slot->Owner().SetActive(true);
        // The defaults are written into the user data itself, not just drawn, so the lines below
        // read a filled name and icon.
        if (user->Name().empty()) user->SetName(_childrenDataProvider->GetDefaultName());
        if (user->IconName().empty()) user->SetIconName(_childrenDataProvider->GetDefaultIconId());
        // The handler holds its own reference to the profile, since the local list ends with this
        // method.
        _activeProfilesSelectHandlers.emplace_back(slots[i],
                                                   slot->OnClicked.Add(this, [this, profile] { Select(profile); }));
        if (auto* edit = slot->EditButton())
            _activeProfilesEditHandlers.emplace_back(edit, edit->OnClicked.Add(this, [this, profile] {
                RequestScreen(ScreenType::EditChildProfile,
                              std::make_shared<EditChildProfileScreenData>(std::string(Origin), profile));
            }));
        slot->SetId(profile->Id());
        // Names stay in reading order: the text layer lays Arabic out right to left.
        slot->SetName(user->Name());
        slot->SetIcon(user->IconName(), _childrenDataProvider->GetIcon(user->IconName()));
    }
    // The add button is hidden once there are as many profiles as slots, as a further child would
    // have no slot.
    if (auto* add = view->AddChildButtonObject()) add->SetActive(profiles.size() < slots.size());
    // Comes last because it relies on the ids and active states set in the loop.
    DrawCurrent();
}

// Marks the slot whose id equals the current profile's, and draws the others off; with no current
// profile none is marked. It changes no handlers, so Select can use it without a full refill.
void ProfilesManagerScreenAdapter::DrawCurrent() {
    auto current = _profilesManager->CurrentProfile();
    for (const auto& handle : View()->ChildProfileButtons()) {
        auto* slot = handle.TryGet();
        // Unused slots are skipped, as their id may be left from an earlier fill.
        if (!slot || !slot->Owner().ActiveSelf()) continue;
        bool on = current && slot->Id == current->Id();
        // A child's slot stays pressable, so that the parent can pick it again after another.
        slot->SetState(on, 0, true);
        slot->SetInteractable(true);
        // The edit button follows its slot's state and also stays pressable, so a child can be
        // edited without being the current one.
        if (auto* edit = slot->EditButton()) {
            edit->SetState(on, 0, true);
            edit->SetInteractable(true);
        }
    }
}

// Reads everything anew from the model, so it serves the first drawing, a change of user and a
// finished sign-out alike.
void ProfilesManagerScreenAdapter::DrawAccount() {
    auto* view = View();
    bool signedIn = _model->IsSignIn();
    view->SetSignViewState(signedIn);
    view->SetDeleteAccountActive(signedIn);
    view->SetDevicesViewActive(signedIn);
    // This user type is shown by its label in place of an email. Everyone else, a signed-out
    // parent included, gets the email view, whose text is then empty if there is no address.
    if (_model->IsUserFromVorendo()) {
        view->SetUserType(std::string(VorendoUserTypeKey));
    } else {
        view->SetUserType("");
        view->SetUserEmail(_model->UserEmail());
    }
    // Last, because the calls above change which parts are on and with them the height of the
    // list.
    view->UpdateScroll();
}

// Tapping the current child changes nothing and sends no event.
void ProfilesManagerScreenAdapter::Select(const engine::Ref<core::profiles::Profile>& profile) {
    auto current = _profilesManager->CurrentProfile();
    if (current && current->Id() == profile->Id()) return;
    // Set before the redraw, because DrawCurrent asks the manager for the current profile.
    _profilesManager->SetCurrentProfile(profile);
    DrawCurrent();
    SendShown();
}

void ProfilesManagerScreenAdapter::Subscribe() {
    // Starting from none keeps one handler per event even if this runs twice; otherwise one tap
    // would request its screen twice.
    Unsubscribe();
    _model->UserChanged.Add(this, &ProfilesManagerScreenAdapter::OnUserChanged);
    auto* view = View();
    view->PoliciesClicked.Add(this, [this] {
        RequestScreen(ScreenType::Policies, std::make_shared<ui::policies::PoliciesScreenData>(std::string(Origin)));
    });
    view->SignInClicked.Add(this, &ProfilesManagerScreenAdapter::OnSignIn);
    view->SignOutClicked.Add(this, &ProfilesManagerScreenAdapter::OnSignOut);
    view->DeleteAccountClicked.Add(this, &ProfilesManagerScreenAdapter::OnDeleteAccount);
    view->AddNewDeviceClicked.Add(this, [this] { RequestScreen(ScreenType::AddDeviceGuide, std::string(Origin)); });
    view->AddChildClicked.Add(this, [this] { RequestScreen(ScreenType::AddChildProfile, std::string(Origin)); });
    // The target is asked for at the moment of the tap, so it is the one the tab bar holds then.
    view->CloseClicked.Add(
        this, [this] { RequestScreen(_parentZoneTabController->ScreenTypeWhenClose(), std::string(Origin)); });
}

// The model outlives the view, so its listener is removed even when the view is gone.
void ProfilesManagerScreenAdapter::Unsubscribe() {
    _model->UserChanged.RemoveAll(this);
    if (IsNullView()) return;
    auto* view = View();
    // The same seven events that Subscribe uses; an event added there needs a place here too.
    for (auto* event :
         {&view->PoliciesClicked, &view->SignInClicked, &view->SignOutClicked, &view->DeleteAccountClicked,
          &view->AddNewDeviceClicked, &view->AddChildClicked, &view->CloseClicked})
        event->RemoveAll(this);
}

void ProfilesManagerScreenAdapter::OnSignIn() {
    // Whatever the authentication context still shows is hidden before sign-in opens in it.
    _authenticationContext->HideContext();
    _authenticationContext->ShowScreen(
        ScreenType::SignIn, std::make_shared<ui::core::SignInScreenData>(std::string(Origin), true, true, true));
}

// Once a user is signed in, the sign-in screen has done its work and its context is hidden. After
// a sign-out the context is left alone. The account is redrawn in both cases, if the view still
// exists.
void ProfilesManagerScreenAdapter::OnUserChanged() {
    if (_model->IsSignIn()) _authenticationContext->HideContext();
    if (!IsNullView()) DrawAccount();
}

void ProfilesManagerScreenAdapter::OnSignOut() {
    // The popup may outlive this adapter, so its callback holds a handle and does nothing once the
    // adapter is gone.
    engine::Handle<ProfilesManagerScreenAdapter> self(this);
    RequestScreen(ScreenType::Information, Factory::CreateAreYouSureSignOffScreenData(
                                               [self] {
                                                   if (self) self->SignOutAsync().Forget();
                                               },
                                               nullptr));
}

// Started without anyone awaiting it, so failures are logged and shown here instead of being left
// to a caller.
engine::Task<> ProfilesManagerScreenAdapter::SignOutAsync() {
    View()->SetLoadingActive(true);
    bool signedOut = false;
    try {
        signedOut = co_await _model->SignOutAsync();
    } catch (const engine::TaskCancelledError&) {
        throw;
    } catch (const std::exception&) {
        foundation::DevLog::LogException(foundation::LogTags::UI(), std::current_exception());
        ShowFailure();
        co_return;
    }
    // The screen may have been closed during the wait, and then there is nothing left to redraw.
    if (IsNullView()) co_return;
    View()->SetLoadingActive(false);
    // The call ended without an exception but a user is still there: this is logged, no completion
    // event is sent and the account stays drawn as it was.
    if (!signedOut) {
        foundation::DevLog::LogError(foundation::LogTags::UI(), "Sign out completed without success");
        co_return;
    }
    integrations::Statistic::Send("sign_out_completed", {{std::string(FromKey), std::string(Origin)}});
    DrawAccount();
}

void ProfilesManagerScreenAdapter::OnDeleteAccount() {
    // Counts openings of the confirmation; the outcome is sent separately by ShowDeletionResult.
    integrations::Statistic::Send("account_delete_popup", {{std::string(FromKey), std::string(Origin)}});
    engine::Handle<ProfilesManagerScreenAdapter> self(this);
    RequestScreen(ScreenType::Information, Factory::CreateDeleteAccountConfirmationScreenData(
                                               [self] {
                                                   if (self) self->DeleteAccountAsync().Forget();
                                               },
                                               nullptr));
}

engine::Task<> ProfilesManagerScreenAdapter::DeleteAccountAsync() {
    View()->SetLoadingActive(true);
    // Optional because it is assigned inside the try and read after it; both catch branches leave
    // the method, so it is filled by the time it is read.
    std::optional<integrations::AccountDeletionResult> result;
    try {
        result = co_await _model->RequestDeleteAccountAsync();
    } catch (const engine::TaskCancelledError&) {
        throw;
    } catch (const std::exception&) {
        foundation::DevLog::LogException(foundation::LogTags::UI(), std::current_exception());
        ShowFailure();
        co_return;
    }
    ShowDeletionResult(*result);
}

// Reports and explains a finished request, refused ones included; exceptions go to ShowFailure
// instead. The event and the popup do not depend on the view, so they follow even if the screen
// has closed.
void ProfilesManagerScreenAdapter::ShowDeletionResult(const integrations::AccountDeletionResult& result) {
    if (!IsNullView()) View()->SetLoadingActive(false);
    integrations::EventData data{{std::string(FromKey), std::string(Origin)}, {"result", result.IsSuccess()}};
    // The error key is present only when there is a text. A result with NO_CONNECTION sends result
    // false with that error and opens the no-internet screen; any other failure opens the general
    // one.
    if (!result.Error.empty()) data["error"] = result.Error;
    integrations::Statistic::Send("account_delete_result", data);
    if (result.IsSuccess())
        RequestScreen(ScreenType::Information, Factory::CreateDeleteAccountSuccessAutoData());
    else if (result.Error == NoConnection)
        RequestScreen(ScreenType::Information, Factory::CreateNoInternetScreenData(std::string(Origin), nullptr));
    else
        RequestScreen(ScreenType::Information, Factory::CreateSomethingWentWrongAutoData(std::string(Origin)));
}

// The shared end of a sign-out or deletion that threw: the loading screen goes off, if the view is
// still there, and the general failure popup opens.
void ProfilesManagerScreenAdapter::ShowFailure() {
    if (!IsNullView()) View()->SetLoadingActive(false);
    RequestScreen(ScreenType::Information, Factory::CreateSomethingWentWrongAutoData(std::string(Origin)));
}

// The bar and the model's listener are dealt with before the view check, since both exist without
// this view.
void ProfilesManagerScreenAdapter::Complete() {
    _parentZoneTabController->Hide();
    _model->UserChanged.RemoveAll(this);
    if (IsNullView()) return;
    // Handlers go before the view is hidden, so a later showing starts clean with Initialize.
    Unsubscribe();
    ClearChildHandlers();
    View()->Hide();
}

// The adapter also ends the model it was given: after this the model no longer hears the
// authentication service, so it cannot serve another screen.
void ProfilesManagerScreenAdapter::Dispose() {
    ScreenController::Dispose();
    _model->Dispose();
}

void RegisterProfilesManagerTypes(engine::TypeRegistry& registry) { registry.Add<ProfilesScreenView>(); }

}  // namespace screens::parent_zone
