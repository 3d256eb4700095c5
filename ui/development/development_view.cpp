/*
 * Shows and hides developer panels and keeps their button listeners in step with that. The base
 * view listens to its close buttons only between Show and Hide, and a close tap merely raises an
 * event. The options view adds a foldable part whose two buttons stay bound until it is destroyed,
 * and folds it again on each Show.
 */
#include "ui/development/development_view.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"

namespace ui::development {

engine::SceneObject& DevelopmentView::ViewObject() const {
    if (auto* view = View.TryGet()) return *view;
    return Owner();
}

void DevelopmentView::ListenToCloseButtons(bool listen) {
    // Old listeners go first, even when listening is about to start, so calling Show twice still
    // leaves one listener per button. Removal follows the recorded pairs and not closeButtons, so
    // it holds even if that list has changed since.
    for (auto& [button, id] : _closeListeners)
        if (auto* held = button.TryGet()) held->Clicked.Remove(id);
    _closeListeners.clear();
    if (!listen) return;
    for (auto& button : closeButtons)
        if (auto* held = button.TryGet())
            _closeListeners.emplace_back(button, held->Clicked.Add([this] { OnCloseClicked(); }));
}

void DevelopmentView::Show() {
    ListenToCloseButtons(true);
    ViewObject().SetActive(true);
    _isShown = true;
}

void DevelopmentView::Hide() {
    ListenToCloseButtons(false);
    ViewObject().SetActive(false);
    _isShown = false;
}

// Virtual, and reached through the listener's lambda, so an override in a derived panel handles
// the tap instead.
void DevelopmentView::OnCloseClicked() { CloseClicked.Raise(); }

SwitchOptionsView::~SwitchOptionsView() {
    for (auto& [button, id] : _switchListeners)
        if (auto* held = button.TryGet()) held->Clicked.Remove(id);
}

// Adds listeners without dropping earlier ones: binding the same buttons twice would make one tap
// switch the options twice and leave them as they were.
void SwitchOptionsView::Bind(engine::SceneObject& optionPanel, engine::Button& openSettings,
                             engine::Button& closeSettings) {
    _optionPanel = engine::Handle<engine::SceneObject>(&optionPanel);
    _openSettingsButton = engine::Handle<engine::Button>(&openSettings);
    _closeSettingsButton = engine::Handle<engine::Button>(&closeSettings);
    for (auto* button : {&openSettings, &closeSettings})
        _switchListeners.emplace_back(engine::Handle<engine::Button>(button),
                                      button->Clicked.Add([this] { SwitchOptions(); }));
}

void SwitchOptionsView::OnCreated() {
    auto* panel = _optionPanel.TryGet();
    auto* open = _openSettingsButton.TryGet();
    auto* close = _closeSettingsButton.TryGet();
    // The empty check skips a panel that Bind has already served, and all three parts must exist
    // before any is bound.
    if (panel && open && close && _switchListeners.empty()) Bind(*panel, *open, *close);
}

void SwitchOptionsView::Show() {
    DevelopmentView::Show();
    // Set outright and not switched, so a panel closed with its options open comes back folded.
    _isOptionsShown = false;
    SetOptionsState(false);
}

void SwitchOptionsView::SwitchOptions() {
    _isOptionsShown = !_isOptionsShown;
    SetOptionsState(_isOptionsShown);
}

// Changes only the objects; the callers here set _isOptionsShown beforehand. The open and close
// buttons swap places, so just one of them is active at a time.
void SwitchOptionsView::SetOptionsState(bool shown) {
    if (auto* panel = _optionPanel.TryGet()) panel->SetActive(shown);
    if (auto* close = _closeSettingsButton.TryGet()) close->Owner().SetActive(shown);
    if (auto* open = _openSettingsButton.TryGet()) open->Owner().SetActive(!shown);
}

}  // namespace ui::development
