/*
 * Turns a tap on a link in a policy text into a request to show the policies screen. A view looks
 * up the link under the pointer and raises its id; the presenter matches that id to a policy type
 * and hands it to the UI context with the name of the source screen. The installer gathers the
 * views under the root and binds one presenter over them, so its list must be filled, by Validate
 * or by hand, before the bindings are installed.
 */
#include "flows/policies/policies_links.hpp"

#include "engine/data/enum_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/policies/policies_screen.hpp"
#include "ui/tools/large_text_view.hpp"

#include <stdexcept>

namespace flows::policies {

using integrations::PolicyType;

namespace {

// Member names only, never numbers.
std::optional<PolicyType> PolicyNamed(const std::string& link) {
    // The comparison is exact, case included: "TermsOfService" matches, "termsofservice" gives
    // nullopt. A further policy type can be linked to only once it is listed here.
    for (auto type :
         {PolicyType::None, PolicyType::PrivacyPolicy, PolicyType::SubscriptionTerms, PolicyType::TermsOfService})
        if (engine::EnumName(type) == link) return type;
    return std::nullopt;
}

}  // namespace

void PoliciesView::Fields(engine::FieldTable<PoliciesView>& t) { t.Add("text", &PoliciesView::text); }

void PoliciesView::OnCreated() {
    Component::OnCreated();
    // A text assigned beforehand is kept; only an unset handle is looked up.
    if (!text.IsSet()) text = GetComponent<engine::UiText>();
}

bool PoliciesView::IsEnabled() const { return Owner().ActiveSelf(); }

void PoliciesView::SetIsEnabled(bool enabled) {
    if (Owner().ActiveSelf() != enabled) Owner().SetActive(enabled);
}

void PoliciesView::OnPointerClick(engine::PointerEventData& data) {
    auto* label = text.TryGet();
    if (label == nullptr) return;
    if (auto link = ui::tools::FindLinkAt(*label, data.position)) Clicked.Raise(link->Id);
}

void PoliciesViewPresenter::Construct(PoliciesViewList policiesViews, std::shared_ptr<ui::core::IUIContext> uiContext,
                                      std::optional<engine::EnumKey> sourceScreenKey) {
    // The checks come before any member is assigned or listener added, so a throwing Construct
    // leaves nothing to undo.
    for (const auto& view : policiesViews.views)
        if (!view) throw std::invalid_argument("policiesViews");
    if (!uiContext) throw std::invalid_argument("uiContext");
    _policiesViews = std::move(policiesViews.views);
    _uiContext = std::move(uiContext);
    _sourceScreenKey = sourceScreenKey;
    // Listeners are registered under this presenter, which is what lets Dispose remove them
    // without keeping ids.
    for (auto& view : _policiesViews) view->Clicked.Add(this, &PoliciesViewPresenter::OnClicked);
}

void PoliciesViewPresenter::Dispose() {
    for (auto& view : _policiesViews) view->Clicked.RemoveAll(this);
    // With the list empty, a second Dispose has no view to touch.
    _policiesViews.clear();
}

void PoliciesViewPresenter::OnClicked(const std::string& link) {
    auto type = PolicyNamed(link);
    // The exception travels out through the Raise of the view's Clicked event.
    if (!type) throw std::invalid_argument("Invalid policy link: '" + link + "' (link)");
    // A missing key and an unset key both give an empty source name.
    std::string from = _sourceScreenKey && _sourceScreenKey->IsSet() ? _sourceScreenKey->Name() : std::string();
    _uiContext->ShowScreen(engine::EnumKey(ui::core::ScreenType::Policies),
                           std::make_shared<ui::policies::PoliciesScreenData>(std::move(from), *type));
    PolicyRequested.Raise();
}

void PoliciesPresenterInstaller::Validate(engine::SceneObject& root) {
    _root = &root;
    // A list that already has entries is kept as it is, even with a broken one among them; that is
    // refused in InstallBindings.
    if (_policiesViews.empty()) RefreshPolicyComponents();
}

void PoliciesPresenterInstaller::RefreshPolicyComponents() {
    auto* root = _root.TryGet();
    if (root == nullptr) throw std::logic_error("Root not validated yet.");
    _policiesViews = CollectInterfaceReferences<IPoliciesView>(*root);
}

void PoliciesPresenterInstaller::InstallBindings() {
    if (!IsValid(_policiesViews)) throw std::invalid_argument("[" + TypeName() + "] Contains invalid PolicyComponent");
    // NonLazy builds the presenter without anyone resolving it; until it is built, no one listens
    // to the views.
    RootContainer().BindInterfacesAndSelfTo<PoliciesViewPresenter>().AsCached().NonLazy().WithArguments(
        PoliciesViewList{ToValuesList(_policiesViews)});
}

void RegisterPoliciesLinkTypes(engine::TypeRegistry& registry) { registry.Add<PoliciesView>("PoliciesView"); }

}  // namespace flows::policies
