/*
 * Switches the family's current child profile from a panel that slides in over a fader. The
 * adapter's Initialize notes where the overlay was opened from, subscribes to the view's events,
 * fills a button per profile and then shows the view. A tap on a profile reaches SwitchTo, which
 * sets it through the model and ends in Complete. The close buttons end there too: one at once,
 * the other after SlideOut has played and raised OnHidden. Complete drops the profile listeners
 * and event subscriptions before it hides the view.
 */
#include "screens/parent_zone/children_overlay.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "integrations/analytics/statistic.hpp"
#include "menu/game_selection/menu_screen_data.hpp"

#include <stdexcept>

namespace screens::parent_zone {

using ui::core::ScreenType;

ChildrenProfilesOverlayScreenModel::ChildrenProfilesOverlayScreenModel(
    std::shared_ptr<core::profiles::IProfilesManager> profiles)
    : _profiles(std::move(profiles)) {
    // Tests the member, because the parameter has already been moved from and is null by now.
    if (!_profiles) throw std::invalid_argument("profiles");
}

// Handles marked Required are used by Show and SlideOut without a null test. The button list is
// not marked, and FillButtons skips its empty slots.
void ChildrenProfilesOverlayScreenView::Fields(engine::FieldTable<ChildrenProfilesOverlayScreenView>& t) {
    t.Add("childProfileButtons", &ChildrenProfilesOverlayScreenView::_childProfileButtons);
    t.Add("instantCloseButton", &ChildrenProfilesOverlayScreenView::_instantCloseButton).Required();
    t.Add("animatedCloseButton", &ChildrenProfilesOverlayScreenView::_animatedCloseButton).Required();
    t.Add("manageChildrenButton", &ChildrenProfilesOverlayScreenView::_manageChildrenButton).Required();
    t.Add("fader", &ChildrenProfilesOverlayScreenView::_fader).Required();
    t.Add("faderAlpha", &ChildrenProfilesOverlayScreenView::_faderAlpha);
    t.Add("sidePanel", &ChildrenProfilesOverlayScreenView::_sidePanel).Required();
    t.Add("sidePanelShownPosition", &ChildrenProfilesOverlayScreenView::_sidePanelShownPosition);
    t.Add("sidePanelHiddenPosition", &ChildrenProfilesOverlayScreenView::_sidePanelHiddenPosition);
    t.Add("showTime", &ChildrenProfilesOverlayScreenView::_showTime);
    t.Add("hideTime", &ChildrenProfilesOverlayScreenView::_hideTime);
}

namespace {
engine::Ref<engine::Tweener> FadeTo(engine::UiImage& image, float alpha, float seconds) {
    engine::Handle<engine::UiImage> handle(&image);
    // The lambdas run long after this function has returned, so they copy the handle instead of
    // referring to a local. No start value is passed: the tween has the getter for that, so a fade
    // begun halfway carries on from the alpha of that moment.
    auto tween = engine::Tween::To([handle] { return handle->color.a; },
                                   [handle](float value) { handle->color.a = value; }, alpha, seconds);
    tween->SetTarget(engine::Handle<engine::Object>(handle));
    return tween;
}

engine::Ref<engine::Tweener> SlideTo(engine::RectTransform& rect, glm::vec2 position, float seconds) {
    engine::Handle<engine::RectTransform> handle(&rect);
    auto tween =
        engine::Tween::To([handle] { return handle->AnchoredPosition(); },
                          [handle](const glm::vec2& value) { handle->SetAnchoredPosition(value); }, position, seconds);
    tween->SetTarget(engine::Handle<engine::Object>(handle));
    return tween;
}
}  // namespace

// May be called again without a Hide in between: Disconnect prevents doubled click listeners, and
// KillAnimation stops an older sequence from moving the same fader and panel.
void ChildrenProfilesOverlayScreenView::Show() {
    BaseScreenView::Show();
    Disconnect();
    _instantCloseButton->OnClicked.Add(this, [this] { OnInstantCloseClicked.Raise(); });
    _manageChildrenButton->OnClicked.Add(this, [this] { OnManageChildrenClicked.Raise(); });
    _animatedCloseButton->OnClicked.Add(this, &ChildrenProfilesOverlayScreenView::SlideOut);
    KillAnimation();
    auto& fader = _fader.Get();
    // Both parts are put in their hidden state first, so that the tweens below start from there
    // and not from where an earlier run left them.
    fader.color.a = 0;
    _sidePanel->SetAnchoredPosition(_sidePanelHiddenPosition);
    auto slide = SlideTo(_sidePanel.Get(), _sidePanelShownPosition, _showTime);
    slide->SetEase(engine::Ease::OutCubic);
    _animationSequence = engine::New<engine::Sequence>();
    _animationSequence->Join(FadeTo(fader, _faderAlpha, _showTime)).Join(slide);
    _animationSequence->SetTarget(Owner());
}

// Runs on the animated close button. That button stays connected meanwhile, so a second tap kills
// the running sequence and starts a new one from the current alpha and position.
void ChildrenProfilesOverlayScreenView::SlideOut() {
    KillAnimation();
    _animationSequence = engine::New<engine::Sequence>();
    _animationSequence->Join(FadeTo(_fader.Get(), 0, _showTime))
        .Join(SlideTo(_sidePanel.Get(), _sidePanelHiddenPosition, _hideTime));
    _animationSequence->SetTarget(Owner());
    engine::Handle<ChildrenProfilesOverlayScreenView> self(this);
    // OnHidden leads to the adapter's Complete, which calls Hide and so comes back to
    // KillAnimation while this callback is still running. The handle is tested because the view
    // may be gone by the time the sequence ends.
    _animationSequence->OnComplete([self] {
        if (self) self->OnHidden.Raise();
    });
}

// Takes effect without animation and raises no event, so Complete can call it without being
// triggered again.
void ChildrenProfilesOverlayScreenView::Hide() {
    BaseScreenView::Hide();
    Disconnect();
    KillAnimation();
}

// The sequence is stopped before the base class tears down, since its setters write to the fader
// and the panel.
void ChildrenProfilesOverlayScreenView::OnDestroyed() {
    KillAnimation();
    BaseScreenView::OnDestroyed();
}

// Removes by owner, so no listener ids need to be kept. TryGet lets this run when a button no
// longer exists.
void ChildrenProfilesOverlayScreenView::Disconnect() {
    for (auto* button : {_instantCloseButton.TryGet(), _manageChildrenButton.TryGet(), _animatedCloseButton.TryGet()})
        if (button) button->OnClicked.RemoveAll(this);
}

void ChildrenProfilesOverlayScreenView::KillAnimation() {
    if (_animationSequence) _animationSequence->Kill();
    _animationSequence = nullptr;
}

ChildrenProfilesOverlayScreenAdapter::ChildrenProfilesOverlayScreenAdapter(
    std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
    std::shared_ptr<ChildrenProfilesOverlayScreenModel> model,
    std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider)
    : _screenViewFactory(std::move(screenViewFactory)),
      _model(std::move(model)),
      _childrenDataProvider(std::move(childrenDataProvider)) {
    if (!_screenViewFactory) throw std::invalid_argument("screenViewFactory");
    if (!_model) throw std::invalid_argument("model");
    if (!_childrenDataProvider) throw std::invalid_argument("childrenDataProvider");
}

ChildrenProfilesOverlayScreenView* ChildrenProfilesOverlayScreenAdapter::CreateView() {
    return _screenViewFactory->Create<ChildrenProfilesOverlayScreenView>(ScreenType::ChildrenProfilesOverlay);
}

// Listeners and buttons are in place before Show, so the panel starts sliding in with its content
// ready.
void ChildrenProfilesOverlayScreenAdapter::Initialize(const ui::core::ScreenDataPtr& screenData) {
    auto zone = std::dynamic_pointer_cast<const menu::ParentZoneScreenData>(screenData);
    // Null data, or data of another type, makes the cast yield null and leaves None, which
    // OnManageChildren later reads as "no screen to go back to".
    _previousScreenType = zone ? zone->ScreenTypeWhenClose() : ScreenType::None;
    Subscribe();
    FillButtons();
    View()->Show();
    integrations::Statistic::Send(std::string(PageKey), {{"from", screenData ? screenData->From() : ""}});
}

// Unsubscribing first keeps a repeated Initialize from handling each event twice.
void ChildrenProfilesOverlayScreenAdapter::Subscribe() {
    Unsubscribe();
    auto* view = View();
    view->OnInstantCloseClicked.Add(this, &ChildrenProfilesOverlayScreenAdapter::Complete);
    view->OnHidden.Add(this, &ChildrenProfilesOverlayScreenAdapter::Complete);
    view->OnManageChildrenClicked.Add(this, &ChildrenProfilesOverlayScreenAdapter::OnManageChildren);
}

void ChildrenProfilesOverlayScreenAdapter::Unsubscribe() {
    if (IsNullView()) return;
    auto* view = View();
    view->OnInstantCloseClicked.RemoveAll(this);
    view->OnHidden.RemoveAll(this);
    view->OnManageChildrenClicked.RemoveAll(this);
}

// Entries are dropped even when their button is gone; just the live ones need their listener
// removed.
void ChildrenProfilesOverlayScreenAdapter::ClearButtons() {
    for (auto& [button, listener] : _activeProfilesSelectHandlers)
        if (auto* live = button.TryGet()) live->OnClicked.Remove(listener);
    _activeProfilesSelectHandlers.clear();
}

void ChildrenProfilesOverlayScreenAdapter::FillButtons() {
    ClearButtons();
    // A copy of the list, not a reference to the manager's own, so the loop is not disturbed if
    // the list changes while names are being written.
    const auto profiles = _model->ChildrenProfiles();
    auto current = _model->CurrentProfile();
    auto& slots = View()->_childProfileButtons;
    for (size_t i = 0; i < slots.size(); ++i) {
        auto* button = slots[i].TryGet();
        if (!button) continue;
        // With four slots and two profiles, slots 0 and 1 are filled while 2 and 3 are switched
        // off. Line-up is by index, so slot 1 shows the second profile.
        if (i >= profiles.size()) {
            button->Owner().SetActive(false);
            continue;
        }
        const auto& profile = profiles[i];
        auto user = profile->GetData<core::profiles::UserData>();
        // The default name is written into the profile's data, not just onto the button, so later
        // readers of that data find it too.
        if (user->Name().empty()) user->SetName(_childrenDataProvider->GetDefaultName());
        auto picture = _childrenDataProvider->GetIcon(user->IconName());
        // The closure holds its own Ref to the profile, as the local list ends with this function.
        _activeProfilesSelectHandlers.emplace_back(slots[i],
                                                   button->OnClicked.Add(this, [this, profile] { SwitchTo(profile); }));
        // Names stay in reading order: the text layer lays Arabic out right to left.
        button->SetText(user->Name());
        if (auto* icon = button->Icon()) icon->sprite = picture;
        bool isCurrent = current && profile->Id() == current->Id();
        button->SetState(isCurrent, 0, true);
        button->Owner().SetActive(true);
    }
}

// Tapping the child who is already current does nothing, and the panel stays open. With no current
// profile, any tap goes through.
void ChildrenProfilesOverlayScreenAdapter::SwitchTo(const engine::Ref<core::profiles::Profile>& profile) {
    auto current = _model->CurrentProfile();
    if (current && current->Id() == profile->Id()) return;
    _model->SetCurrentProfile(profile);
    integrations::Statistic::Send("active_child_changed", {{"child_id", profile->Id()}, {"from", PageKey}});
    // Comes last because it removes the listener this call came from, whose closure holds the
    // profile referred to here.
    Complete();
}

void ChildrenProfilesOverlayScreenAdapter::OnManageChildren() {
    engine::Handle<ChildrenProfilesOverlayScreenAdapter> self(this);
    RequestScreen(ScreenType::ParentalGate,
                  std::make_shared<menu::ParentalScreenData>("ChildrenProfilesOverlay", [self](bool passed) {
                      // A failed gate leaves the overlay as it was. The handle is tested because
                      // the adapter may be gone when the answer arrives.
                      if (!passed || !self) return;
                      auto target = self->_previousScreenType;
                      self->Complete();
                      // Passes the return screen on: if the overlay was opened with Settings as
                      // the screen to close to, the profiles screen gets Settings as well. With
                      // None it gets plain data that names just this page.
                      ui::core::ScreenDataPtr data =
                          target == ScreenType::None
                              ? std::make_shared<ui::core::ScreenData>(std::string(PageKey))
                              : ui::core::ScreenDataPtr(
                                    std::make_shared<menu::ParentZoneScreenData>(std::string(PageKey), target));
                      self->RequestScreen(ScreenType::ProfilesManager, data);
                  }));
}

// The common end of closing, switching and a passed gate. A second call finds no listeners left to
// remove.
void ChildrenProfilesOverlayScreenAdapter::Complete() {
    ClearButtons();
    Unsubscribe();
    if (!IsNullView()) View()->Hide();
}

void RegisterChildrenOverlayTypes(engine::TypeRegistry& registry) { registry.Add<ChildrenProfilesOverlayScreenView>(); }

}  // namespace screens::parent_zone
