/*
 * Connects scene components to the click, selection and text contracts that flows use. On creation
 * a button or toggle view finds its button and subscribes to it, then passes each click on as its
 * own Clicked event; a text link view does so for pointer clicks that land on a link. Enabled
 * state is the owner's active flag and selection belongs to the event system, so the views keep no
 * copy of either.
 */
#include "flows/screens/clickable_views.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/event_system.hpp"

namespace flows::screens {

namespace {
// A view without an owner counts as disabled, and SetOwnerActive ignores it.
bool OwnerActive(const engine::Component& view) { return view.HasOwner() && view.Owner().ActiveSelf(); }

void SetOwnerActive(engine::Component& view, bool active) {
    if (view.HasOwner() && view.Owner().ActiveSelf() != active) view.Owner().SetActive(active);
}

// Selection is the event system's; without one there is nothing to select in.
void Select(engine::Button& button, bool selected) {
    if (!engine::EventSystem::Exists() || !button.HasOwner()) return;
    auto& events = engine::EventSystem::Current();
    // Deselecting clears the selection only if this button holds it: switching A off while B is
    // selected leaves B selected.
    if (selected)
        events.SetSelected(&button.Owner());
    else if (events.Selected() == &button.Owner())
        events.SetSelected(nullptr);
}

// A template because the button and toggle views each declare their own Button, with no shared
// base that has it.
template <class TView>
void FillButton(TView& view) {
    if (!view.Button.IsSet())
        view.Button = engine::Handle<engine::Button>(view.template GetComponent<engine::Button>());
}
}  // namespace

bool ButtonClickableView::IsEnabled() const { return OwnerActive(*this); }
void ButtonClickableView::SetIsEnabled(bool enabled) { SetOwnerActive(*this, enabled); }

void ButtonClickableView::SetSelected(bool selected) {
    if (engine::Button* button = Button.TryGet()) Select(*button, selected);
}

void ButtonClickableView::OnCreated() {
    // The button must be filled in first, as Subscribe reads it and adds nothing when it is unset.
    FillButton(*this);
    Subscribe();
}

void ButtonClickableView::OnDestroyed() { UnSubscribe(); }

void ButtonClickableView::OnClicked() { Clicked.Raise(*this); }

void ButtonClickableView::Subscribe() {
    // The lambda calls the virtual OnClicked, so an override in a derived view receives the click.
    // The id is kept for UnSubscribe.
    if (engine::Button* button = Button.TryGet()) _listener = button->Clicked.Add(this, [this] { OnClicked(); });
}

void ButtonClickableView::UnSubscribe() {
    if (engine::Button* button = Button.TryGet(); button && _listener != 0) button->Clicked.Remove(_listener);
    // Zero means no listener, so a second UnSubscribe removes nothing.
    _listener = 0;
}

bool ToggleClickableView::IsOn() const {
    const engine::Button* button = Button.TryGet();
    // Read from the button each time, so the toggle also turns off when the selection moves
    // elsewhere.
    return button && button->CurrentState() == engine::SelectionState::Selected;
}

void ToggleClickableView::SetToggleState(bool on) {
    // Without an event system this changes nothing, and IsOn keeps reporting the button's state.
    if (engine::Button* button = Button.TryGet()) Select(*button, on);
}

bool ToggleClickableView::IsEnabled() const { return OwnerActive(*this); }
void ToggleClickableView::SetIsEnabled(bool enabled) { SetOwnerActive(*this, enabled); }

void ToggleClickableView::OnCreated() {
    FillButton(*this);
    Subscribe();
}

void ToggleClickableView::OnDestroyed() { UnSubscribe(); }

void ToggleClickableView::OnClicked() { Clicked.Raise(*this); }

void ToggleClickableView::Subscribe() {
    if (engine::Button* button = Button.TryGet()) _listener = button->Clicked.Add(this, [this] { OnClicked(); });
}

void ToggleClickableView::UnSubscribe() {
    if (engine::Button* button = Button.TryGet(); button && _listener != 0) button->Clicked.Remove(_listener);
    _listener = 0;
}

bool TextLinkClickableView::IsEnabled() const { return OwnerActive(*this); }

void TextLinkClickableView::SetIsEnabled(bool enabled) {
    // Runs before the active check, so the record is dropped even if the object is already
    // inactive.
    if (!enabled) LastClickedLink.reset();
    SetOwnerActive(*this, enabled);
}

void TextLinkClickableView::OnPointerClick(engine::PointerEventData& data) {
    auto* label = Text.TryGet();
    if (label == nullptr) return;
    auto link = ui::tools::FindLinkAt(*label, data.position);
    if (!link) return;
    // Stored before the event is raised, so that listeners can read the link of this very tap.
    LastClickedLink = std::move(link);
    Clicked.Raise(*this);
}

void TextLinkClickableView::OnCreated() {
    if (!Text.IsSet()) Text = engine::Handle<engine::UiText>(GetComponent<engine::UiText>());
}

void BridgeTextView::OnCreated() {
    if (!_tmp.IsSet()) _tmp = engine::Handle<engine::UiText>(GetComponent<engine::UiText>());
}

void BridgeTextView::SetText(std::string text) { _tmp->SetText(text); }

}  // namespace flows::screens
