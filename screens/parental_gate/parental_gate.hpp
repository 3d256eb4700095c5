#pragma once
// The gate before every grown-ups' feature: the parent types a birth year on a digit pad, and the
// screen that opened the gate learns through its callback whether it was passed. A year an adult
// could have been born in passes; a wrong one shakes the cells, and the last allowed wrong answer
// closes the gate.

#include "core/vibration/vibration_mediator.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "menu/game_selection/menu_screen_data.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/bound_view_factory.hpp"
#include "ui/core/screen_controller.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class UiText;
}  // namespace engine

namespace screens::parental_gate {

// The gate reads the menu's record, so that every caller's request reaches it.
using menu::ParentalScreenData;

class ParentalGateScreenView final : public ui::core::BaseScreenView {
public:
    static constexpr int CodeLength = 4;
    static constexpr float ShakeSeconds = 0.5f;
    static constexpr float ShakeStrength = 10;

    struct PinCodeButton {
        engine::Handle<engine::Button> Button;
        int Value = 0;
    };

    // Authored; connected when the view is created.
    std::vector<PinCodeButton> pinCodeButtons;
    std::vector<engine::Handle<engine::UiText>> pinCodeTexts;
    engine::Handle<engine::Button> deleteButton;
    engine::Handle<engine::Button> closeButton;

    engine::Event<> CloseClicked;
    engine::Event<const std::string&> PinCodeInputted;

    // Empties the code and the cells, hides the delete button, then shows the view.
    void Show() override;
    // Also stops a running wrong-answer shake.
    void Hide() override;
    // Shakes every cell together with the pad locked, then empties the code and unlocks it.
    engine::Task<> PlayWrongPinCodeAnimationAsync();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnDigit(int value);
    void OnDelete();
    void Refresh();
    void SetDigitsInteractable(bool interactable);
    void KillShake();

    std::string _currentPinCode;
    engine::Ref<engine::Sequence> _wrongSequence;
};

class ParentalGateAdapter final : public ui::core::ScreenController<ParentalGateScreenView> {
public:
    static constexpr int DefaultMaxWrongAnswersCount = 3;
    // Accepted birth years, counted back from the current year.
    static constexpr int AdultAgeYears = 18;
    static constexpr int OldestParentAgeYears = 100;

    // Reads the current year once, from the device's local clock (or `currentYear` when given).
    ParentalGateAdapter(std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
                        std::shared_ptr<core::vibration::IVibration> vibration, std::optional<int> currentYear = {});

    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::ParentalGate; }
    // Throws std::invalid_argument unless the data is a ParentalScreenData. While the gate waits for
    // an answer, another opening is refused (told `false` at once) and the waiting caller keeps the
    // gate; its own callback may open it anew.
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;

    int MinPinCodeYear() const noexcept { return _minPinCodeYear; }
    int MaxPinCodeYear() const noexcept { return _maxPinCodeYear; }

protected:
    ParentalGateScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnCloseClicked();
    void OnPinCodeInputted(const std::string& code);
    engine::Task<> WrongAnswerAsync();
    void Report(bool passed);

    std::shared_ptr<ui::core::IScreenViewFactory> _screenViewFactory;
    std::shared_ptr<core::vibration::IVibration> _vibration;
    int _minPinCodeYear = 0;
    int _maxPinCodeYear = 0;
    int _wrongAnswersCount = 0;
    int _maxWrongAnswersCount = DefaultMaxWrongAnswersCount;
    std::function<void(bool)> _confirmAction;
    bool _reporting = false;  // the callback runs, and may open the gate anew
    engine::ListenerId _closeListener = 0, _codeListener = 0;
    // Ends a wrong-answer task of an earlier opening that is still shaking.
    int _opening = 0;
};

}  // namespace screens::parental_gate
