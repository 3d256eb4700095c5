#pragma once
// The in-game difficulty choice: a button in the game scene shows the current difficulty as an
// icon; a tap opens a popup with a slider over the difficulties, close buttons and a save button.
// Saving a difficulty other than the current one reports it; the game decides what it means. The
// controller shows and hides the popup itself, outside any UI context.

#include "core/audio/audio_controller.hpp"
#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "games/framework/data/game_enums.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/tools/state_button.hpp"

#include <memory>
#include <vector>

namespace engine {
class Button;
class Slider;
class UiImage;
class SceneObject;
}  // namespace engine

namespace games {

struct DifficultyViewSettings {
    DifficultyType DifficultyType = DifficultyType::Easy;
    std::string IconSprite;  // a picture key
    glm::vec4 IconColor{1, 1, 1, 1};
    static void Fields(engine::FieldTable<DifficultyViewSettings>& t);
};

// The popup: the chosen difficulty's picture, tinted parts, a slider, close and save buttons.
class DifficultyScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<DifficultyScreenView>& t);

    engine::Event<> OnClosedClicked;
    engine::Event<DifficultyType> OnSaveClicked;

    // Shows the view and starts listening to the slider and the buttons; Hide stops it.
    void Show() override;
    void Hide() override;
    // Nothing happens for the current difficulty unless `force` is set; otherwise the slider, the
    // picture and the tinted parts follow it.
    void SetDifficulty(DifficultyType difficultyType, bool force);
    DifficultyType CurrentDifficulty() const noexcept { return _currentDifficulty; }
    void Save();
    void Close();

    engine::Slider* DifficultySlider() const;

private:
    void SliderChanged(float value);
    void Listen(bool on);

    engine::Handle<engine::UiImage> _difficultyView;
    std::vector<std::string> _difficultySprites;
    std::vector<glm::vec4> _difficultyColors;
    std::vector<engine::Handle<engine::UiImage>> _graphicsToDye;
    engine::Handle<engine::Slider> _difficultySlider;
    std::vector<engine::Handle<ui::tools::StateButton>> _closeButtons;
    engine::Handle<ui::tools::StateButton> _saveButton;

    DifficultyType _currentDifficulty = DifficultyType::Easy;
    engine::ListenerId _sliderListener = 0;
    std::vector<std::pair<engine::Handle<ui::tools::StateButton>, engine::ListenerId>> _buttonListeners;
};

// The button in the scene that shows the current difficulty and opens the popup.
class DifficultyButtonView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<DifficultyButtonView>& t);

    engine::Event<> OnClicked;

    // Nothing happens when the difficulty is shown already; otherwise the icon takes its picture
    // and colour, with a pulse over the animation duration when `animate` is set.
    void SetDifficultyView(DifficultyType difficultyType, bool animate);
    // The button stops taking taps and shrinks away over `animationTime`; then its object is
    // switched off at full size, taking taps again.
    void HideButton(float animationTime);
    const DifficultyViewSettings* CurrentSettings() const { return _hasSettings ? &_currentViewSettings : nullptr; }
    engine::Button* Button() const { return _button.TryGet(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Apply(const DifficultyViewSettings& settings, float speed);
    void ApplyNow(const DifficultyViewSettings& settings);
    void Clicked() { OnClicked.Raise(); }

    engine::Handle<engine::Button> _button;
    engine::Handle<engine::SceneObject> _iconRoot;
    engine::Handle<engine::UiImage> _difficultyIcon;
    float _scaleCoefficient = 1.2f;
    float _animationDuration = 0.3f;
    std::vector<DifficultyViewSettings> _viewSettings;

    DifficultyViewSettings _currentViewSettings;
    bool _hasSettings = false;
    glm::vec3 _defaultIconScale{1, 1, 1};
    glm::vec3 _pulseIconScale{1, 1, 1};
    float _halfAnimationDuration = 0;
    engine::ListenerId _clickListener = 0;
};

// Shows the button while a game offers more than one difficulty, opens and closes the popup, and
// reports a saved change. The popup's handlers exist only while it is open.
class DifficultyScreenController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<DifficultyScreenController>& t);

    engine::Event<DifficultyType> OnDifficultyChanged;
    engine::Event<> OnShowScreen;
    engine::Event<> OnHideScreen;

    // With fewer than two difficulties the button is hidden and nothing else happens; otherwise it
    // shows `selectedDifficulty` and opens the popup on a tap (after the tap sound).
    void Initialize(DifficultyType selectedDifficulty, const std::vector<DifficultyType>& availableDifficulties,
                    engine::Handle<core::audio::AudioController> audioController);
    void EnableButton(bool enable);
    void ShowScreen();
    void HideScreen();
    void Dispose();

    DifficultyType CurrentDifficulty() const noexcept { return _currentDifficulty; }
    bool IsScreenShown() const noexcept { return _shown; }
    DifficultyScreenView* View() const { return _view.TryGet(); }
    DifficultyButtonView* ButtonView() const { return _button.TryGet(); }

protected:
    void OnDestroyed() override { Dispose(); }

private:
    void ButtonClicked();
    void Saved(DifficultyType difficulty);
    void RemovePopupHandlers();

    engine::Handle<DifficultyScreenView> _view;
    engine::Handle<DifficultyButtonView> _button;
    engine::Handle<core::audio::AudioController> _audioController;
    DifficultyType _currentDifficulty = DifficultyType::Easy;
    engine::ListenerId _buttonListener = 0;
    engine::ListenerId _closeListener = 0;
    engine::ListenerId _saveListener = 0;
    bool _shown = false;
};

}  // namespace games
