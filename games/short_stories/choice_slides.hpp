#pragma once
// The task slides that ask a question about the story and offer answer buttons. On the choice with
// consequence slide the child decides what a character should do: either answer opens its own
// story slide over the question and is saved as "good" or "bad", neither is wrong. On the three
// choices slide one picture is the right answer: a wrong one shrinks away and the child tries again,
// the right one ends the slide; every answer tap is counted.

#include "engine/ui/ui_image.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/short_stories/base_slide.hpp"
#include "games/short_stories/short_stories_data.hpp"

#include <optional>
#include <vector>

namespace games::short_stories {

inline constexpr const char* ChoiceWithConsequenceSlideChoiceKey = "ChoiceWithConsequenceSlideChoice";
inline constexpr const char* ThreeChoicesSlideActionsKey = "ThreeChoicesSlideActions";

// What the task slides share: the question read out by the repeat button, which first shows the
// task at once, else shows it by itself a little after the slide started.
class TaskSlide : public BaseSlide {
public:
    static constexpr float FirstShowDelay = 2.5f;
    static constexpr float PopSeconds = 0.5f;
    static constexpr float RepeatPulseSize = 0.9f;
    static constexpr float RepeatPulseCycle = 0.5f;

    static void Fields(engine::FieldTable<TaskSlide>& t);

    // For the player and tests.
    engine::Button& RepeatTaskButton() const { return _repeatTaskButton.Get(); }
    bool IsTaskShown() const noexcept { return _taskShown; }
    bool IsShowingTask() const noexcept { return _showing; }

protected:
    // Starts the wait for the first showing and hands the repeat button its first use.
    void StartTask(engine::EnumKey question, bool waitFirst);
    // An answer button pops in, locked, with its sound.
    engine::Task<> PopAnswerAsync(engine::Handle<engine::Button> button);
    // Shows the task: the question read, the answers popping in one after the other.
    virtual engine::Task<> PopInAnswersAsync() = 0;
    // The task has been shown (after the answers popped in).
    virtual void OnTaskShown() {}
    // Whether reading the question sounds a tap too.
    virtual bool TapsWhenRead() const { return true; }
    // Ends what reads the question; the voice itself plays on.
    void CancelTaskReading();
    void StopTask();
    HeldSound _audioStream;
    engine::Handle<engine::UiImage> _storyImage;

    void OnDestroyed() override;

private:
    engine::Task<> StartAwaitingForRepeatButtonClickAsync();
    void OnRepeatTaskButtonClicked();
    void ShowTask();
    engine::Task<> ShowTaskAsync();
    engine::Task<> PlayTaskAudioAsync();

    engine::Handle<engine::Button> _repeatTaskButton;
    engine::EnumKey _question;
    engine::Task<> _firstWait;
    engine::Task<> _reading;
    engine::ListenerId _repeatClicked = 0;
    bool _taskShown = false;
    bool _showing = false;
};

class ChoiceWithConsequenceSlide final : public TaskSlide {
public:
    static constexpr float HideQuestionDelay = 2;
    static constexpr float HintPulseSize = 1.1f;
    static constexpr float HintPulseCycle = 1;
    static constexpr int HintPulsations = 2;

    static void Fields(engine::FieldTable<ChoiceWithConsequenceSlide>& t);

    void Initialize(std::shared_ptr<const BaseSlideData> slideData, engine::Handle<GameHints> hints,
                    bool isFirstLevelInSession, Language language) override;

    engine::Task<> ShowHintAsync(HintId id) override;
    engine::Task<> HideHintAsync(HintId id, bool force) override;

    // For the player and tests.
    engine::Button& PositiveChoiceButton() const { return _positiveChoiceButton.Get(); }
    engine::Button& NegativeChoiceButton() const { return _negativeChoiceButton.Get(); }
    // The story slide an answer opened, until this slide goes.
    BaseSlide* NextSlide() const { return _nextSlide.TryGet(); }

protected:
    engine::Task<> PopInAnswersAsync() override;
    void OnTaskShown() override;
    void OnDestroyed() override;

private:
    void OnPositiveClicked();
    void OnNegativeClicked();
    engine::Task<> OnChoiceMadeAsync(bool isPositive);
    engine::Task<> ShowChoiceHelperPulsationAsync();
    void SetAnswersInteractable(bool interactable);

    engine::Handle<engine::Button> _positiveChoiceButton;
    engine::Handle<engine::Button> _negativeChoiceButton;

    std::optional<foundation::PlayerPrefsString> _userChoice;
    std::shared_ptr<const ChoiceWithConsequenceSlideData> _choiceWithConsequenceSlideData;
    engine::Handle<BaseSlide> _nextSlide;
    engine::ListenerId _positiveClicked = 0;
    engine::ListenerId _negativeClicked = 0;
    bool _chosen = false;
};

// A task whose answers the child taps, of which the hints show one: the hand presses it, or it
// pulses. No hint shows while there is none to show.
class AnswerTaskSlide : public TaskSlide {
public:
    static constexpr float PressScale = 0.9f;
    static constexpr float PressSeconds = 0.4f;
    static constexpr float HintPulseSize = 1.1f;
    static constexpr float HintPulseCycle = 1;
    static constexpr int HintPulsations = 2;

    engine::Task<> ShowHintAsync(HintId id) final;
    engine::Task<> HideHintAsync(HintId id, bool force) final;

protected:
    // The answer the hints show now; none: no hint shows.
    virtual engine::SceneObject* HintedAnswer() const = 0;
    // How far the hand swells as it presses the answer.
    virtual float HandPressScale() const { return HandPulseScale; }
};

// One answer button of the three choices slide.
class ChoiceButton final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ChoiceButton>& t);

    void Initialize(engine::Ref<engine::Sprite> sprite);
    // Shows the answer's colours and takes no more taps.
    void SetChoice(bool isRight);

    engine::Button& Button() const { return _button.Get(); }
    engine::UiImage& Image() const { return _image.Get(); }
    engine::UiImage& Outline() const { return _outline.Get(); }
    engine::UiImage& Background() const { return _background.Get(); }

private:
    engine::Handle<engine::Button> _button;
    engine::Handle<engine::UiImage> _image;
    engine::Handle<engine::UiImage> _outline;
    engine::Handle<engine::UiImage> _background;
    glm::vec4 _backgroundRightColor{0.8f, 1, 0.8f, 1};
    glm::vec4 _outlineRightColor{0.3f, 0.75f, 0.3f, 1};
    glm::vec4 _backgroundWrongColor{1, 0.82f, 0.82f, 1};
    glm::vec4 _outlineWrongColor{0.9f, 0.3f, 0.3f, 1};
};

class ThreeChoicesSlide final : public AnswerTaskSlide {
public:
    static constexpr float JudgedRestSeconds = 0.5f;
    static constexpr float ShrinkSeconds = 0.5f;

    static void Fields(engine::FieldTable<ThreeChoicesSlide>& t);

    void Initialize(std::shared_ptr<const BaseSlideData> slideData, engine::Handle<GameHints> hints,
                    bool isFirstLevelInSession, Language language) override;

    // For the player and tests.
    const std::vector<engine::Handle<ChoiceButton>>& ChoiceButtons() const noexcept { return _choiceButtons; }
    int RightChoiceIndex() const noexcept { return _rightChoiceIndex; }

protected:
    engine::Task<> PopInAnswersAsync() override;
    void OnTaskShown() override;
    engine::SceneObject* HintedAnswer() const override;
    void OnDestroyed() override;

private:
    void OnChoiceButtonClicked(int index);
    void OnAnswerJudged(int index, bool isRight);
    void SetAnswersInteractable(bool interactable);

    std::vector<engine::Handle<ChoiceButton>> _choiceButtons;
    std::optional<foundation::PlayerPrefsInt> _userActionsAmount;
    std::shared_ptr<const ThreeChoicesSlideData> _threeChoicesSlideData;
    int _rightChoiceIndex = 0;
    engine::Ref<engine::Sequence> _animationSequence;
    std::vector<engine::ListenerId> _clicked;
};

}  // namespace games::short_stories
