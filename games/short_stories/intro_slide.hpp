#pragma once
// The book that opens a story: its cover and title, read out, and the button that turns to the
// story; the first time ever a tutorial dims the screen around the button and turns for the child.
// With its record's LastSlide the same slide closes the story: the book mirrored without its
// picture, a win sound and confetti, and the button ends the story.

#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "games/short_stories/base_slide.hpp"
#include "games/short_stories/short_stories_data.hpp"

namespace games::short_stories {

class IntroSlide final : public BaseSlide {
public:
    static constexpr float TitleDelay = 1.5f;
    static constexpr float WinSeconds = 4;
    static constexpr float PulseSize = 0.9f;
    static constexpr float PulseCycle = 1;
    static constexpr float CircleSeconds = 0.5f;
    static constexpr float ButtonEnableDelay = 0.6f;

    static void Fields(engine::FieldTable<IntroSlide>& t);

    void Initialize(std::shared_ptr<const BaseSlideData> slideData, engine::Handle<GameHints> hints,
                    bool isFirstLevelInSession, Language language) override;

    engine::Task<> ShowHintAsync(HintId id) override;
    engine::Task<> HideHintAsync(HintId id, bool force) override;

    // For the player and tests.
    engine::Button& NextSlideButton() const { return _nextSlideButton.Get(); }
    bool IsLastSlide() const noexcept { return _introSlideData && _introSlideData->LastSlide; }
    bool IsWaitingForTap() const noexcept { return _waitingForTap; }

protected:
    void OnDestroyed() override;

private:
    engine::Task<> PlayStartSequenceAsync();
    void OnNextSlideButtonClicked();
    engine::Task<> OnNextSlideButtonClickedAsync();
    engine::Task<> ShowTutorialHelpAsync();
    engine::Task<> ShowNextSlideButtonHelperAsync();
    void RegisterHelpers();
    void UnRegisterHelpers();

    engine::Handle<engine::UiImage> _book;
    engine::Handle<engine::UiImage> _iconOnBook;
    engine::Handle<engine::UiText> _title;
    engine::Handle<engine::Button> _nextSlideButton;
    engine::Handle<engine::SceneObject> _endConfetti;

    std::shared_ptr<const IntroSlideData> _introSlideData;
    HeldSound _audioStream;
    engine::ListenerId _clicked = 0;
    bool _waitingForTap = false;
    bool _turning = false;
};

}  // namespace games::short_stories
