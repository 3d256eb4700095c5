/*
 * Turns taps on the buttons of three onboarding pages into events of those pages. Plain buttons
 * pass through Relay, which raises a page event for each click, while a feature toggle first flips
 * its own on/off state and then reports the new value, which its page raises again under the
 * feature's name. The permission and feature pages connect and disconnect with the page's
 * subscribe calls, whereas the sign-up page does so when it starts and when it is destroyed.
 */
#include "screens/onboarding/account_page_views.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "ui/tools/state_button.hpp"

namespace screens::onboarding {

namespace {

// Seconds the toggle's effects take to show the new state.
constexpr float ToggleSpeed = 0.15f;

// The listener holds the event by reference, so the event must live as long as the listener does.
// A button that isn't set is skipped.
void Relay(engine::Component* receiver, const engine::Handle<engine::Button>& button, engine::Event<>& event) {
    if (auto* found = button.TryGet()) found->Clicked.Add(receiver, [&event] { event.Raise(); });
}

// Empties the whole click list, because Relay keeps no listener id by which to remove just its
// own.
void ClearClicks(const engine::Handle<engine::Button>& button) {
    if (auto* found = button.TryGet()) found->Clicked.Clear();
}

}  // namespace

void PermissionPageView::Fields(engine::FieldTable<PermissionPageView>& t) {
    t.Inherit<PageView>();
    t.Add("notNowButton", &PermissionPageView::notNowButton);
    t.Add("enableButton", &PermissionPageView::enableButton);
}

void PermissionPageView::SubscribeEvents() {
    PageView::SubscribeEvents();
    Relay(this, notNowButton, NotNowClicked);
    Relay(this, enableButton, EnableClicked);
}

void PermissionPageView::UnsubscribeEvents() {
    PageView::UnsubscribeEvents();
    ClearClicks(notNowButton);
    ClearClicks(enableButton);
}

void PermissionToggle::Fields(engine::FieldTable<PermissionToggle>& t) {
    t.Add("stateButton", &PermissionToggle::stateButton);
}

// Dropping the old listeners first means a second call replaces the handler instead of reporting
// each tap twice. With an empty handler a tap still flips the state.
void PermissionToggle::SubscribeEvents(std::function<void(bool)> handler) {
    UnsubscribeEvents();
    if (auto* button = stateButton.TryGet()) _tapListener = button->OnClicked.Add([this] { OnPermissionToggled(); });
    if (handler) _toggledListener = Toggled.Add(std::move(handler));
}

void PermissionToggle::UnsubscribeEvents() {
    // Removes by id, so listeners that others added to the button or to Toggled stay.
    if (auto* button = stateButton.TryGet(); button && _tapListener) button->OnClicked.Remove(*_tapListener);
    if (_toggledListener) Toggled.Remove(*_toggledListener);
    _tapListener.reset();
    _toggledListener.reset();
}

// Reached from a tap on stateButton, so the handle is used without a check. The new state is
// stored before it is raised: from off, the first tap raises true and the second false.
void PermissionToggle::OnPermissionToggled() {
    stateButton->SetState(!_isPermissionToggled, ToggleSpeed, false);
    _isPermissionToggled = !_isPermissionToggled;
    Toggled.Raise(_isPermissionToggled);
}

void MultiFeaturesPermissionPageView::Fields(engine::FieldTable<MultiFeaturesPermissionPageView>& t) {
    t.Inherit<PageView>();
    t.Add("speechPracticeToggle", &MultiFeaturesPermissionPageView::speechPracticeToggle);
    t.Add("skillsTestsToggle", &MultiFeaturesPermissionPageView::skillsTestsToggle);
    t.Add("progressRemindersToggle", &MultiFeaturesPermissionPageView::progressRemindersToggle);
    t.Add("adaptiveLearningsToggle", &MultiFeaturesPermissionPageView::adaptiveLearningsToggle);
}

void MultiFeaturesPermissionPageView::SubscribeEvents() {
    PageView::SubscribeEvents();
    speechPracticeToggle.SubscribeEvents([this](bool on) { SpeechPracticeToggled.Raise(on); });
    skillsTestsToggle.SubscribeEvents([this](bool on) { SkillsTestsToggled.Raise(on); });
    progressRemindersToggle.SubscribeEvents([this](bool on) { ProgressRemindersToggled.Raise(on); });
    adaptiveLearningsToggle.SubscribeEvents([this](bool on) { AdaptiveLearningsToggled.Raise(on); });
}

// The toggles keep their on/off state, so after subscribing again the next tap carries on from
// there.
void MultiFeaturesPermissionPageView::UnsubscribeEvents() {
    PageView::UnsubscribeEvents();
    speechPracticeToggle.UnsubscribeEvents();
    skillsTestsToggle.UnsubscribeEvents();
    progressRemindersToggle.UnsubscribeEvents();
    adaptiveLearningsToggle.UnsubscribeEvents();
}

void SignUpPageView::Fields(engine::FieldTable<SignUpPageView>& t) {
    t.Inherit<PageView>();
    t.Add("crossButton", &SignUpPageView::crossButton);
    t.Add("maybeLaterButton", &SignUpPageView::maybeLaterButton);
}

void SignUpPageView::OnStarted() {
    PageView::OnStarted();
    Relay(this, crossButton, CrossButtonClicked);
    Relay(this, maybeLaterButton, MaybeLaterButtonClicked);
}

void SignUpPageView::OnDestroyed() {
    PageView::OnDestroyed();
    ClearClicks(crossButton);
    ClearClicks(maybeLaterButton);
}

// PermissionToggle has no base to name: it is a plain struct that the feature page holds by value.
void RegisterAccountPageViewTypes(engine::TypeRegistry& registry) {
    registry.Add<PermissionPageView, PageView>();
    registry.Add<PermissionToggle>();
    registry.Add<MultiFeaturesPermissionPageView, PageView>();
    registry.Add<SignUpPageView, PageView>();
}

}  // namespace screens::onboarding
