/*
 * Lets the player choose a difficulty: a button shows the current one and opens a popup whose
 * slider picks another. The popup keeps its own pending value, and the controller takes it over
 * only when it is saved, so closing changes nothing. A saved change updates the button and is
 * passed on through OnDifficultyChanged. The controller's Initialize connects the button's click,
 * handlers on the popup exist while it is shown, and Dispose removes what the controller
 * connected.
 */
#include "games/framework/difficulty/difficulty_screen.hpp"

#include "core/audio/audio_enums.hpp"
#include "engine/data/rounding.hpp"
#include "engine/data/sequence.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_image.hpp"

#include <stdexcept>

namespace games {

void DifficultyViewSettings::Fields(engine::FieldTable<DifficultyViewSettings>& t) {
    t.Add("difficulty", &DifficultyViewSettings::DifficultyType).Required();
    t.Add("iconSprite", &DifficultyViewSettings::IconSprite).Required();
    t.Add("iconColor", &DifficultyViewSettings::IconColor).AsColor();
}

// The popup.

void DifficultyScreenView::Fields(engine::FieldTable<DifficultyScreenView>& t) {
    t.Add("difficultyView", &DifficultyScreenView::_difficultyView).Required();
    t.Add("difficultySprites", &DifficultyScreenView::_difficultySprites);
    t.Add("difficultyColors", &DifficultyScreenView::_difficultyColors);
    t.Add("graphicsToDye", &DifficultyScreenView::_graphicsToDye);
    t.Add("difficultySlider", &DifficultyScreenView::_difficultySlider).Required();
    t.Add("closeButtons", &DifficultyScreenView::_closeButtons);
    t.Add("saveButton", &DifficultyScreenView::_saveButton).Required();
}

engine::Slider* DifficultyScreenView::DifficultySlider() const { return _difficultySlider.TryGet(); }

void DifficultyScreenView::Show() {
    BaseScreenView::Show();
    Listen(true);
}

void DifficultyScreenView::Hide() {
    BaseScreenView::Hide();
    Listen(false);
}

// Removes the earlier handlers before adding new ones, so a second Show does not leave the slider
// or a button with two. Widgets that no longer exist are skipped, and their ids are dropped all
// the same.
void DifficultyScreenView::Listen(bool on) {
    if (auto* slider = _difficultySlider.TryGet(); slider && _sliderListener)
        slider->ValueChanged.Remove(_sliderListener);
    _sliderListener = 0;
    for (auto& [button, id] : _buttonListeners)
        if (auto* live = button.TryGet()) live->OnClicked.Remove(id);
    _buttonListeners.clear();
    if (!on) return;
    if (auto* slider = _difficultySlider.TryGet())
        _sliderListener = slider->ValueChanged.Add(this, &DifficultyScreenView::SliderChanged);
    // Each button is stored beside its listener id, because the id has to be removed from that
    // same button's event.
    for (const auto& button : _closeButtons)
        if (auto* live = button.TryGet())
            _buttonListeners.emplace_back(button, live->OnClicked.Add(this, &DifficultyScreenView::Close));
    if (auto* save = _saveButton.TryGet())
        _buttonListeners.emplace_back(_saveButton, save->OnClicked.Add(this, &DifficultyScreenView::Save));
}

void DifficultyScreenView::SliderChanged(float value) {
    // The slider's position is the numeric value of the enum, so it is rounded to a whole number:
    // 1.4 gives 1, and the tie 2.5 goes to the even 2.
    auto index = static_cast<int32_t>(engine::RoundHalfEven(value));
    SetDifficulty(static_cast<DifficultyType>(index), false);
}

void DifficultyScreenView::SetDifficulty(DifficultyType difficultyType, bool force) {
    // With `force` the widgets are set even for an unchanged value, which the first opening needs
    // when the pending value already matches but nothing has been painted yet.
    if (difficultyType == _currentDifficulty && !force) return;
    _currentDifficulty = difficultyType;
    // One index serves the slider, the sprites and the colours, so both authored lists must follow
    // the numeric order of the enum, starting with the entry for 0.
    auto index = static_cast<size_t>(difficultyType);
    // The pending value is already set here, so a change reported back by the slider would stop at
    // the comparison above.
    if (auto* slider = _difficultySlider.TryGet()) slider->SetValue(static_cast<float>(index), false);
    if (auto* view = _difficultyView.TryGet()) {
        view->SetPicture(engine::At(_difficultySprites, index));
    }
    const glm::vec4& colour = engine::At(_difficultyColors, index);
    for (const auto& graphic : _graphicsToDye)
        if (auto* image = graphic.TryGet()) image->color = colour;
}

// Only reports the pending choice; hiding the popup and keeping the value are left to the
// controller's Saved.
void DifficultyScreenView::Save() { OnSaveClicked.Raise(_currentDifficulty); }
void DifficultyScreenView::Close() { OnClosedClicked.Raise(); }

// The button.

void DifficultyButtonView::Fields(engine::FieldTable<DifficultyButtonView>& t) {
    t.Add("button", &DifficultyButtonView::_button).Required();
    t.Add("iconRoot", &DifficultyButtonView::_iconRoot).Required();
    t.Add("difficultyIcon", &DifficultyButtonView::_difficultyIcon).Required();
    t.Add("scaleCoefficient", &DifficultyButtonView::_scaleCoefficient);
    t.Add("animationDuration", &DifficultyButtonView::_animationDuration);
    t.Add("viewSettings", &DifficultyButtonView::_viewSettings);
}

void DifficultyButtonView::OnCreated() {
    // The pulse goes to this scale and back, each way in half the duration: a coefficient of 1.2
    // and 0.4 seconds give 0.2 seconds to 1.2 times the default scale and 0.2 back.
    _pulseIconScale = _defaultIconScale * _scaleCoefficient;
    _halfAnimationDuration = _animationDuration * 0.5f;
    if (auto* button = _button.TryGet()) _clickListener = button->Clicked.Add(this, &DifficultyButtonView::Clicked);
}

void DifficultyButtonView::OnDestroyed() {
    if (auto* button = _button.TryGet(); button && _clickListener) button->Clicked.Remove(_clickListener);
    _clickListener = 0;
}

void DifficultyButtonView::SetDifficultyView(DifficultyType difficultyType, bool animate) {
    // _hasSettings keeps the first call from being skipped when the default settings happen to
    // name the same difficulty.
    if (_hasSettings && _currentViewSettings.DifficultyType == difficultyType) return;
    if (auto* root = _iconRoot.TryGet()) {
        // Apply makes the root the target of its pulse, which is how a running one is found here.
        // The scale is then reset, or the next pulse would start from wherever the last one
        // stopped.
        engine::TweenSystem::Current().KillTarget(*root, false);
        root->GetTransform().SetLocalScale(_defaultIconScale);
    }
    auto found = std::find_if(_viewSettings.begin(), _viewSettings.end(),
                              [&](const DifficultyViewSettings& s) { return s.DifficultyType == difficultyType; });
    // Thrown before the current settings are replaced, so a later call for the earlier difficulty
    // still counts as unchanged.
    if (found == _viewSettings.end())
        throw std::invalid_argument("The difficulty button shows no " + engine::EnumName(difficultyType));
    Apply(*found, animate ? _animationDuration : 0);
}

void DifficultyButtonView::ApplyNow(const DifficultyViewSettings& settings) {
    if (auto* icon = _difficultyIcon.TryGet()) {
        icon->SetPicture(settings.IconSprite);
        icon->color = settings.IconColor;
    }
}

void DifficultyButtonView::Apply(const DifficultyViewSettings& settings, float speed) {
    // Recorded before the pulse ends, so asking for the same difficulty again while it runs does
    // not restart it.
    _currentViewSettings = settings;
    _hasSettings = true;
    auto* root = _iconRoot.TryGet();
    // `speed` only decides between switching at once and pulsing; the length of the pulse comes
    // from _halfAnimationDuration.
    if (speed <= 0 || !root) {
        if (root) root->GetTransform().SetLocalScale(_defaultIconScale);
        ApplyNow(settings);
        return;
    }
    auto pulse = engine::New<engine::Sequence>();
    auto& transform = root->GetTransform();
    pulse->Append(
        engine::DoScale(transform, _pulseIconScale, _halfAnimationDuration)->SetEase(engine::Ease::Linear, 0));
    engine::Handle<DifficultyButtonView> self(this);
    // The picture changes between the two halves, when the icon is at its pulse scale. The
    // settings are captured by value and the view by handle, because the callback runs after this
    // call has returned and the view may be gone by then.
    pulse->AppendCallback([self, settings] {
        if (self.IsAlive()) self->ApplyNow(settings);
    });
    pulse->Append(
        engine::DoScale(transform, _defaultIconScale, _halfAnimationDuration)->SetEase(engine::Ease::Linear, 0));
    pulse->SetTarget(*root);
}

void DifficultyButtonView::HideButton(float animationTime) {
    auto* button = _button.TryGet();
    // Blocked first, so the button cannot be pressed while it shrinks.
    if (button) button->SetInteractable(false);
    engine::Handle<DifficultyButtonView> self(this);
    engine::DoScale(GetTransform(), glm::vec3(0), animationTime)
        ->SetEase(engine::Ease::InOutQuad, 0)
        .OnComplete([self] {
            if (!self.IsAlive()) return;
            // Scale and interactability are restored once the object is inactive, so the reset is
            // not seen and a later EnableButton(true) brings back a full-size, working button.
            self->Owner().SetActive(false);
            self->GetTransform().SetLocalScale(glm::vec3(1));
            if (auto* live = self->_button.TryGet()) live->SetInteractable(true);
        });
}

// The controller.

void DifficultyScreenController::Fields(engine::FieldTable<DifficultyScreenController>& t) {
    t.Add("view", &DifficultyScreenController::_view).Required();
    t.Add("button", &DifficultyScreenController::_button).Required();
}

void DifficultyScreenController::Initialize(DifficultyType selectedDifficulty,
                                            const std::vector<DifficultyType>& availableDifficulties,
                                            engine::Handle<core::audio::AudioController> audioController) {
    _currentDifficulty = selectedDifficulty;
    _audioController = std::move(audioController);
    // With fewer than two difficulties there is nothing to choose, so the button is hidden and no
    // click handler is added.
    if (availableDifficulties.size() < 2) {
        EnableButton(false);
        return;
    }
    EnableButton(true);
    auto& button = _button.Get();
    button.SetDifficultyView(selectedDifficulty, false);
    // Initialize can run again for another game; the id check keeps a single handler, so one click
    // opens the popup once.
    if (!_buttonListener) _buttonListener = button.OnClicked.Add(this, &DifficultyScreenController::ButtonClicked);
}

void DifficultyScreenController::EnableButton(bool enable) {
    if (auto* button = _button.TryGet()) button->Owner().SetActive(enable);
}

void DifficultyScreenController::ButtonClicked() {
    if (auto* audio = _audioController.TryGet())
        audio->PlaySound(core::audio::CommonAudioEnum::Tap_8, services::audio::AudioGroupType::Effects, false);
    ShowScreen();
}

void DifficultyScreenController::ShowScreen() {
    auto& view = _view.Get();
    // Handlers left from an earlier opening would make one save arrive twice.
    RemovePopupHandlers();
    _closeListener = view.OnClosedClicked.Add(this, &DifficultyScreenController::HideScreen);
    _saveListener = view.OnSaveClicked.Add(this, &DifficultyScreenController::Saved);
    // Brings the popup back to the saved difficulty, discarding a slider choice that was closed
    // without saving.
    view.SetDifficulty(_currentDifficulty, true);
    view.Show();
    view.Owner().SetActive(true);
    _shown = true;
    OnShowScreen.Raise();
}

void DifficultyScreenController::HideScreen() {
    // Usually runs inside the popup's own close or save event, so a handler is removed while its
    // event is being raised; the event type has to allow that.
    RemovePopupHandlers();
    if (auto* view = _view.TryGet()) {
        view->Hide();
        view->Owner().SetActive(false);
    }
    _shown = false;
    OnHideScreen.Raise();
}

void DifficultyScreenController::Saved(DifficultyType difficulty) {
    // Hidden before the comparison, so saving an unchanged difficulty still closes the popup, and
    // OnHideScreen comes before OnDifficultyChanged.
    HideScreen();
    if (difficulty == _currentDifficulty) return;
    // Stored before the event is raised, so a handler that reopens the popup finds the new
    // difficulty selected.
    _currentDifficulty = difficulty;
    if (auto* view = _view.TryGet()) view->SetDifficulty(difficulty, true);
    if (auto* button = _button.TryGet()) button->SetDifficultyView(difficulty, false);
    OnDifficultyChanged.Raise(difficulty);
}

void DifficultyScreenController::RemovePopupHandlers() {
    if (auto* view = _view.TryGet()) {
        if (_closeListener) view->OnClosedClicked.Remove(_closeListener);
        if (_saveListener) view->OnSaveClicked.Remove(_saveListener);
    }
    // Cleared even when the view is gone, so the ids are not used again.
    _closeListener = _saveListener = 0;
}

void DifficultyScreenController::Dispose() {
    if (auto* button = _button.TryGet(); button && _buttonListener) button->OnClicked.Remove(_buttonListener);
    // Back at zero, the id lets a later Initialize connect the button again.
    _buttonListener = 0;
    RemovePopupHandlers();
}

}  // namespace games
