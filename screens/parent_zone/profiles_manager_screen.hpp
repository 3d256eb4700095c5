#pragma once
// The profiles tab, the parents' zone's first screen: the family's children (select, edit, add), the
// parent's account signed out or in (sign in, sign out, the e-mail or the kind of account, deletion,
// a new device) and the policies. Signing in runs in the accounts' own context, which this screen
// opens, and closes again once a user is signed in.

#include "core/profiles/profiles_manager.hpp"
#include "integrations/accounts/account_deletion_service.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "screens/parent_zone/child_profiles.hpp"
#include "screens/parent_zone/parent_zone_tabs.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/bound_view_factory.hpp"
#include "ui/core/screen_controller.hpp"

namespace engine {
class ScrollRect;
class Tweener;
}  // namespace engine
namespace ui::tools {
class LocalizedText;
}

namespace screens::parent_zone {

class ProfilesScreenModel final : public engine::Object {
public:
    ProfilesScreenModel(engine::Ref<integrations::IAuthenticationService> authenticationService,
                        engine::Ref<integrations::IAccountDeletionService> accountDeletionService);
    ~ProfilesScreenModel() override { Dispose(); }
    void Dispose();

    engine::Event<> UserChanged;
    bool IsSignIn() const { return _authentication->CurrentUser() != nullptr; }
    std::string UserEmail() const;
    bool IsUserFromVorendo() const;
    // Completes with whether no user remains signed in.
    engine::Task<bool> SignOutAsync();
    // Signs out too after a deletion the backend accepted.
    engine::Task<integrations::AccountDeletionResult> RequestDeleteAccountAsync();

private:
    engine::Ref<integrations::IAuthenticationService> _authentication;
    engine::Ref<integrations::IAccountDeletionService> _deletion;
    engine::ListenerId _userListener = 0;
};

class ProfilesScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<ProfilesScreenView>& t);
    engine::Handle<ui::tools::StateButton> _closeButton, _addChildButton, _signIn, _signOut, _deleteAccountButton;
    std::vector<engine::Handle<ChildProfileButtonView>> _childProfileButton;
    engine::Handle<engine::ScrollRect> _scrollRect;
    engine::Handle<engine::SceneObject> _signedView, _unsignedView, _signOutView, _deviceView, _deleteAccountView,
        _userTypeView, _emailPasswordView, _loadingScreen;
    std::vector<engine::Handle<ui::tools::StateButton>> _addNewDeviceButtons, _policiesButtons;
    engine::Handle<engine::UiText> _emailText;
    engine::Handle<ui::tools::LocalizedText> _userTypeSetter;

    engine::Event<> PoliciesClicked, SignInClicked, SignOutClicked, DeleteAccountClicked, AddNewDeviceClicked,
        AddChildClicked, CloseClicked;

    void SetLoadingActive(bool active);
    void SetDeleteAccountActive(bool active);
    void SetDevicesViewActive(bool active);
    void SetUserEmail(const std::string& email);
    // The kind of account in place of the e-mail; an empty key shows the e-mail block instead.
    void SetUserType(const std::string& key);
    void SetSignViewState(bool signedIn);
    // Rebuilds the content and scrolls it to the top over 0.1 s.
    void UpdateScroll();
    const std::vector<engine::Handle<ChildProfileButtonView>>& ChildProfileButtons() const {
        return _childProfileButton;
    }
    engine::SceneObject* AddChildButtonObject() const;

protected:
    // Each button is connected once, for the view's life.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::vector<std::pair<engine::Handle<ui::tools::StateButton>, engine::ListenerId>> _listeners;
    engine::Ref<engine::Tweener> _scrollTween;
};

class ProfilesManagerScreenAdapter final : public ui::core::ScreenController<ProfilesScreenView> {
public:
    static constexpr TabType Tab = TabType::Profiles;
    static constexpr std::string_view FromKey = "from";
    static constexpr std::string_view Origin = "ProfilesManager";
    static constexpr std::string_view VorendoUserTypeKey = "vorendo_user_type";

    ProfilesManagerScreenAdapter(std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
                                 std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider,
                                 std::shared_ptr<core::profiles::IProfilesManager> profilesManager,
                                 engine::Ref<ParentZoneTabController> parentZoneTabController,
                                 engine::Ref<ProfilesScreenModel> model,
                                 std::shared_ptr<ui::core::IUIContext> authenticationContext);
    ~ProfilesManagerScreenAdapter() override { ProfilesManagerScreenAdapter::Dispose(); }

    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::ProfilesManager; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;
    void Dispose() override;

protected:
    ProfilesScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void FillChildren();
    void DrawCurrent();
    void DrawAccount();
    void ClearChildHandlers();
    void SendShown();
    void Select(const engine::Ref<core::profiles::Profile>& profile);
    void OnUserChanged();
    void OnSignIn();
    void OnSignOut();
    void OnDeleteAccount();
    engine::Task<> SignOutAsync();
    engine::Task<> DeleteAccountAsync();
    void ShowDeletionResult(const integrations::AccountDeletionResult& result);
    // A task that failed instead of answering: the indicator goes, the parent hears of it.
    void ShowFailure();

    std::shared_ptr<ui::core::IScreenViewFactory> _screenViewFactory;
    std::shared_ptr<core::profiles::IChildrenDataProvider> _childrenDataProvider;
    std::shared_ptr<core::profiles::IProfilesManager> _profilesManager;
    engine::Ref<ParentZoneTabController> _parentZoneTabController;
    engine::Ref<ProfilesScreenModel> _model;
    std::shared_ptr<ui::core::IUIContext> _authenticationContext;
    std::vector<std::pair<engine::Handle<ChildProfileButtonView>, engine::ListenerId>> _activeProfilesSelectHandlers;
    std::vector<std::pair<engine::Handle<ui::tools::StateButton>, engine::ListenerId>> _activeProfilesEditHandlers;
    ui::core::ScreenDataPtr _screenData;
};

void RegisterProfilesManagerTypes(engine::TypeRegistry& registry);

}  // namespace screens::parent_zone
