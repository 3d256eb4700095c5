#pragma once
// A sign-in button inside a flow: it opens the app's sign-in screen in the account screens' UI
// context, over the flow, and the flow learns when the attempt is over (signed in, or the account
// screens closed). The buttons are shown only while nobody is signed in.

#include "engine/container/container.hpp"
#include "engine/core/event.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/field_table.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "flows/bridge/component_interface_reference.hpp"
#include "flows/screens/clickable_views.hpp"
#include "ui/core/ui_context.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace integrations {
class IAuthenticationService;
}

namespace flows::sign_in {

class ISignInService : public virtual engine::Object {
public:
    engine::Event<> SignInRequested;
    // Once per request: the user changed, or the account screens were hidden.
    engine::Event<> SignInFinished;
    virtual void RequestSignIn() = 0;
};

// The account screens' context is the one the menu binds under the id "Authentication".
class SignInService final : public ISignInService, public engine::IDisposable {
public:
    using Contracts = engine::ContractList<ISignInService, engine::IDisposable>;
    // Throws std::invalid_argument "authenticationService" or "authenticationUIContext" for a
    // missing one; listens to both at once.
    void Construct(engine::Ref<integrations::IAuthenticationService> authenticationService,
                   engine::Named<"Authentication", std::shared_ptr<ui::core::IUIContext>> authenticationUIContext,
                   std::optional<engine::EnumKey> sourceScreenKey);
    // Opens the sign-in screen with back, without sign-up and forgotten password; asking again while
    // a request is open shows it again.
    void RequestSignIn() override;
    void Dispose() override;

private:
    void OnUserChanged();
    void OnContextHidden();
    void Finish();

    engine::Ref<integrations::IAuthenticationService> _authenticationService;
    std::shared_ptr<ui::core::IUIContext> _authenticationUIContext;
    std::optional<engine::EnumKey> _sourceScreenKey;
    bool _signInRequested = false;
    engine::ListenerId _hiddenListener = 0;
    engine::ListenerId _userListener = 0;
};

class ISignInModel : public virtual engine::Object {
public:
    // A current user that has user data.
    virtual bool IsUserAuthenticated() const = 0;
    engine::Event<> AuthenticationStateChanged;
};

class SignInModel final : public ISignInModel, public engine::IDisposable {
public:
    using Contracts = engine::ContractList<ISignInModel, engine::IDisposable>;
    // Throws std::invalid_argument "authenticationService".
    void Construct(engine::Ref<integrations::IAuthenticationService> authenticationService);
    bool IsUserAuthenticated() const override;
    void Dispose() override;

private:
    engine::Ref<integrations::IAuthenticationService> _authenticationService;
    engine::ListenerId _userListener = 0;
};

// The flow's sign-in buttons.
class ISignInClickableView : public screens::IClickableView {};

class SignInButtonView final : public screens::ButtonClickableView, public ISignInClickableView {
public:
    static void Fields(engine::FieldTable<SignInButtonView>& t);
    bool IsEnabled() const override { return ButtonClickableView::IsEnabled(); }
    void SetIsEnabled(bool enabled) override { ButtonClickableView::SetIsEnabled(enabled); }

protected:
    void OnClicked() override;
};

// The views, as the installer hands them over (a plain list would be read as a multi-binding).
struct SignInClickableViewList {
    std::vector<engine::Ref<ISignInClickableView>> views;
};

class SignInViewPresenter final : public engine::Object, public engine::IDisposable {
public:
    using Contracts = engine::ContractList<engine::IDisposable>;
    // Throws std::invalid_argument "views", "model" or "signInService"; shows the buttons by the
    // model and listens at once.
    void Construct(SignInClickableViewList views, engine::Ref<ISignInModel> model,
                   engine::Ref<ISignInService> signInService);
    void Dispose() override;

private:
    void UpdateViews();

    std::vector<engine::Ref<ISignInClickableView>> _clickableViews;
    engine::Ref<ISignInModel> _model;
    engine::Ref<ISignInService> _signInService;
    std::vector<std::pair<engine::Ref<ISignInClickableView>, engine::ListenerId>> _clickListeners;
    engine::ListenerId _modelListener = 0;
};

// Binds the sign-in service once for the template; a flow with sign-in buttons installs it too.
class SignInServiceInstaller final : public BridgeInstaller {
protected:
    void InstallBindings() override;
};

class SignInPresenterInstaller final : public BridgeInstaller {
public:
    ComponentInterfaceReferences<ISignInClickableView> _signInClickableViews;

    // Keeps the root; fills the list from it when it holds no valid view.
    void Validate(engine::SceneObject& root) override;
    // Every sign-in view under the root, inactive ones too, in tree order. Throws
    // std::logic_error "Root not validated yet." before Validate.
    void RefreshSignInClickableViews();
    static bool IsValid(const ComponentInterfaceReferences<ISignInClickableView>& references) {
        return IsValidAndNonEmpty(references);
    }

protected:
    // Throws std::invalid_argument "[SignInPresenterInstaller] Contains invalid
    // ISignInClickableView" for an empty list or one with a broken reference.
    void InstallBindings() override;

private:
    engine::Handle<engine::SceneObject> _root;
};

// Makes the sign-in button authorable in flow templates.
void RegisterSignInTypes(engine::TypeRegistry& registry);

}  // namespace flows::sign_in
