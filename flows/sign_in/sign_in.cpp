/*
 * Connects the sign-in buttons of a flow to the account screens. A click makes the service open a
 * request and show the sign-in screen; a user change or the hiding of the context, whichever comes
 * first, closes the request and raises SignInFinished. Apart from that, the model relays user
 * changes to the presenter, which then enables or disables the buttons. Listeners added in
 * Construct are removed again in the same class's Dispose.
 */
#include "flows/sign_in/sign_in.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/core/sign_in_screen_data.hpp"

#include <stdexcept>

namespace flows::sign_in {

void SignInService::Construct(
    engine::Ref<integrations::IAuthenticationService> authenticationService,
    engine::Named<"Authentication", std::shared_ptr<ui::core::IUIContext>> authenticationUIContext,
    std::optional<engine::EnumKey> sourceScreenKey) {
    // Both checks come before a member is set or a listener added, so a refused call leaves
    // nothing to undo.
    if (!authenticationService) throw std::invalid_argument("authenticationService");
    if (!*authenticationUIContext) throw std::invalid_argument("authenticationUIContext");
    _authenticationService = std::move(authenticationService);
    _authenticationUIContext = std::move(*authenticationUIContext);
    _sourceScreenKey = sourceScreenKey;
    _hiddenListener = _authenticationUIContext->ContextHidden().Add(this, &SignInService::OnContextHidden);
    _userListener = _authenticationService->UserChanged.Add(this, &SignInService::OnUserChanged);
}

void SignInService::RequestSignIn() {
    // Set before the event and the screen, so that a user change or a hiding that arrives while
    // either runs still finds the request open.
    _signInRequested = true;
    SignInRequested.Raise();
    // An absent key and an unset one both give the screen an empty source name.
    std::string from = _sourceScreenKey && _sourceScreenKey->IsSet() ? _sourceScreenKey->Name() : std::string();
    _authenticationUIContext->ShowScreen(
        engine::EnumKey(ui::core::ScreenType::SignIn),
        std::make_shared<ui::core::SignInScreenData>(std::move(from), true, false, false));
}

void SignInService::OnUserChanged() {
    // The user can also change with no request open; that must neither hide the context nor report
    // a finish.
    if (!_signInRequested) return;
    _signInRequested = false;  // the hiding that follows finds no open request
    _authenticationUIContext->HideContext();
    SignInFinished.Raise();
}

void SignInService::OnContextHidden() {
    // Passes only when the screens close without a user change before it, which ends the request
    // unsigned.
    if (!_signInRequested) return;
    _signInRequested = false;
    SignInFinished.Raise();
}

void SignInService::Dispose() {
    // A request still open here is dropped without raising SignInFinished.
    _signInRequested = false;
    // The null and zero checks let Dispose run without a completed Construct, or twice; 0 means no
    // listener.
    if (_authenticationUIContext && _hiddenListener != 0)
        _authenticationUIContext->ContextHidden().Remove(_hiddenListener);
    if (_authenticationService && _userListener != 0) _authenticationService->UserChanged.Remove(_userListener);
    _hiddenListener = _userListener = 0;
}

void SignInModel::Construct(engine::Ref<integrations::IAuthenticationService> authenticationService) {
    if (!authenticationService) throw std::invalid_argument("authenticationService");
    _authenticationService = std::move(authenticationService);
    _userListener = _authenticationService->UserChanged.Add(this, [this] { AuthenticationStateChanged.Raise(); });
}

bool SignInModel::IsUserAuthenticated() const {
    // A user without data counts as signed out, so the buttons stay enabled.
    auto user = _authenticationService->CurrentUser();
    return user && user->Data();
}

void SignInModel::Dispose() {
    if (_authenticationService && _userListener != 0) _authenticationService->UserChanged.Remove(_userListener);
    _userListener = 0;
}

void SignInButtonView::OnClicked() {
    ButtonClickableView::OnClicked();
    // The presenter listens through this interface, so the event is raised on that side of the
    // object, with the view itself as argument.
    auto& view = static_cast<ISignInClickableView&>(*this);
    view.Clicked.Raise(view);
}

void SignInViewPresenter::Construct(SignInClickableViewList views, engine::Ref<ISignInModel> model,
                                    engine::Ref<ISignInService> signInService) {
    // One null entry refuses the whole list before anything is stored; an empty list passes.
    for (const auto& view : views.views)
        if (!view) throw std::invalid_argument("views");
    if (!model) throw std::invalid_argument("model");
    if (!signInService) throw std::invalid_argument("signInService");
    _clickableViews = std::move(views.views);
    _model = std::move(model);
    _signInService = std::move(signInService);
    // The model's event reports only later changes, so the state at the start has to be applied by
    // hand.
    UpdateViews();
    _modelListener = _model->AuthenticationStateChanged.Add(this, &SignInViewPresenter::UpdateViews);
    for (auto& view : _clickableViews) {
        // The handler holds its own reference to the service and does not go through the
        // presenter.
        auto id =
            view->Clicked.Add(this, [service = _signInService](screens::IClickableView&) { service->RequestSignIn(); });
        // Each id is kept with its view, because Dispose has to remove it from that view's own
        // event.
        _clickListeners.emplace_back(view, id);
    }
}

void SignInViewPresenter::UpdateViews() {
    bool signedIn = _model->IsUserAuthenticated();
    for (auto& view : _clickableViews) view->SetIsEnabled(!signedIn);
}

void SignInViewPresenter::Dispose() {
    if (_model && _modelListener != 0) _model->AuthenticationStateChanged.Remove(_modelListener);
    _modelListener = 0;
    for (auto& [view, id] : _clickListeners) view->Clicked.Remove(id);
    _clickListeners.clear();
}

void SignInServiceInstaller::InstallBindings() { RootContainer().BindInterfacesTo<SignInService>().AsSingle(); }

void SignInPresenterInstaller::Validate(engine::SceneObject& root) {
    _root = &root;
    // A list that passes the check stays as it was authored; otherwise the scan replaces it as a
    // whole.
    if (!IsValid(_signInClickableViews)) RefreshSignInClickableViews();
}

void SignInPresenterInstaller::RefreshSignInClickableViews() {
    auto* root = _root.TryGet();
    if (root == nullptr) throw std::logic_error("Root not validated yet.");
    _signInClickableViews = CollectInterfaceReferences<ISignInClickableView>(*root);
}

void SignInPresenterInstaller::InstallBindings() {
    if (!IsValid(_signInClickableViews))
        throw std::invalid_argument("[" + TypeName() + "] Contains invalid ISignInClickableView");
    auto& container = RootContainer();
    // Another installer may have bound the model in the same root container already; that binding
    // is then used.
    if (!container.HasBinding<ISignInModel>()) container.BindInterfacesTo<SignInModel>().AsSingle();
    // NonLazy has the presenter created without anyone asking for it. Its Construct sets the
    // buttons and attaches the listeners, so a presenter never built would leave clicks without
    // effect.
    container.BindInterfacesAndSelfTo<SignInViewPresenter>().AsCached().NonLazy().WithArguments(
        SignInClickableViewList{ToValuesList(_signInClickableViews)});
}

void SignInButtonView::Fields(engine::FieldTable<SignInButtonView>& t) { t.Add("button", &SignInButtonView::Button); }

void RegisterSignInTypes(engine::TypeRegistry& registry) { registry.Add<SignInButtonView>("SignInButtonView"); }

}  // namespace flows::sign_in
