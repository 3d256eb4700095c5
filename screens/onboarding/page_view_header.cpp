/*
 * Sets up the text cloud and the mascot once on creation, starts both whenever the component is
 * enabled and switches their animation off when it is disabled; either handle may be unset, and
 * the other part then works alone.
 */
#include "screens/onboarding/page_view_header.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "screens/onboarding/tibo_view.hpp"
#include "ui/tools/text_cloud.hpp"

namespace screens::onboarding {

void PageViewHeader::Fields(engine::FieldTable<PageViewHeader>& t) {
    t.Add("tiboView", &PageViewHeader::tiboView);
    t.Add("scalableTextCloud", &PageViewHeader::scalableTextCloud);
}

void PageViewHeader::OnCreated() {
    if (auto* cloud = scalableTextCloud.TryGet()) cloud->Initialize();
    if (auto* tibo = tiboView.TryGet()) tibo->Initialize();
}

void PageViewHeader::OnEnabled() {
    SetAnimationEnabled(true);
    if (auto* cloud = scalableTextCloud.TryGet()) {
        cloud->SetActive(true);
        cloud->PlayAnimation();
    }
    if (auto* tibo = tiboView.TryGet()) tibo->PlayInitialState();
}

void PageViewHeader::OnDisabled() { SetAnimationEnabled(false); }

void PageViewHeader::SetAnimationEnabled(bool enabled) {
    // A repeated state does not reach the parts again; as the flag starts false, a disable before
    // the first enable does nothing.
    if (_animationEnabled == enabled) return;
    _animationEnabled = enabled;
    if (auto* cloud = scalableTextCloud.TryGet()) cloud->SetAnimationEnabled(enabled);
    if (auto* tibo = tiboView.TryGet()) tibo->SetAnimationEnabled(enabled);
}

void RegisterPageViewHeaderTypes(engine::TypeRegistry& registry) { registry.Add<PageViewHeader>(); }

}  // namespace screens::onboarding
