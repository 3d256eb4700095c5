#pragma once
// A scene of a story told as a chat: beside the scene's picture the characters' messages appear one
// below the other, each with its speaker, read out while the spoken word is marked. Then a repeat
// button (the chat read again; the next-slide button then skips the message being read) and the
// next-slide button pop in. It also tells what follows an answer of a choice slide.

#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "games/short_stories/base_slide.hpp"
#include "games/short_stories/short_stories_data.hpp"

#include <vector>

namespace games::short_stories {

// One message of a chat.
class MessageHolder final : public engine::Component {
public:
    static constexpr float AppearSeconds = 0.5f;
    static constexpr float SameLineDistance = 15;  // reference pixels between the centres of words on one line
    static constexpr float HighlightPadding = 10;
    static constexpr float HighlightHeight = 75;
    static constexpr float TextMargin = 18;  // above and below the text inside its bubble

    static void Fields(engine::FieldTable<MessageHolder>& t);

    // The message's height in the chat, which its text decides.
    float MessageSizeDeltaY() const;
    // Shows the speaker and the text, both at scale 0 until the message is read.
    void Initialize(engine::Ref<engine::Sprite> icon, const std::string& text);
    engine::Task<> ActivateTalkingAsync();
    engine::Task<> DeactivateTalkingAsync();
    // Marks the next word of the text, at the height of its line; past the last word it hides the
    // mark.
    void HighlightNextWord();
    void ResetData() noexcept { _currentWordHighlightedIndex = 0; }
    // Sets the message's height to its text's at the width the chat gave it.
    void FitHeight();

    engine::RectTransform& Highlight() const { return _panelForHighlighting.Get(); }
    engine::UiText& Text() const { return _text.Get(); }

private:
    glm::vec3 WordCentre(int word) const;

    engine::Handle<engine::UiImage> _icon;
    engine::Handle<engine::UiImage> _iconOutline;
    engine::Handle<engine::SceneObject> _iconParent;
    engine::Handle<engine::UiText> _text;
    engine::Handle<engine::SceneObject> _messageParent;
    glm::vec4 _talkingOutlineColor{1, 0.7f, 0.2f, 1};
    glm::vec4 _silendOutlineColor{1, 1, 1, 1};
    engine::Handle<engine::RectTransform> _panelForHighlighting;
    float _minimumHeight = 120;

    int _currentWordHighlightedIndex = 0;
};

class StorySlide final : public BaseSlide {
public:
    static constexpr float FirstReadingDelay = 1;
    static constexpr float ButtonSeconds = 0.5f;
    static constexpr float RepeatPulseSize = 0.9f;
    static constexpr float RepeatPulseCycle = 0.5f;
    static constexpr int HandPulsations = 2;

    static void Fields(engine::FieldTable<StorySlide>& t);

    void Initialize(std::shared_ptr<const BaseSlideData> slideData, engine::Handle<GameHints> hints,
                    bool isFirstLevelInSession, Language language) override;

    engine::Task<> ShowHintAsync(HintId id) override;
    engine::Task<> HideHintAsync(HintId id, bool force) override;

    // For the player and tests.
    engine::Button& NextSlideButton() const { return _nextSlideButton.Get(); }
    engine::Button& RepeatButton() const { return _repeatButton.Get(); }
    const std::vector<engine::Handle<MessageHolder>>& Messages() const noexcept { return _messageHolders; }
    // True once the buttons have popped in and the slide waits for the child.
    bool IsWaitingForTap() const noexcept { return _waiting; }

protected:
    void OnDestroyed() override;

private:
    engine::Task<> StartChatVisualisationAsync();
    engine::Task<> ReadMessageAsync(int index);
    engine::Task<> RepeatChatFromMessageIndexAsync(int messageIndex, bool nextSlideButtonTapped);
    void StartReplay(int messageIndex, bool nextSlideButtonTapped);
    void OnRepeatButtonClicked();
    void OnNextSlideButtonClicked();
    engine::Task<> ShowNextSlideAsync();
    void ApplyScroll();
    void RegisterHelpers();
    void UnregisterHelpers();

    engine::Handle<engine::SceneObject> _messageHolderPrefab;
    engine::Handle<engine::RectTransform> _messageHolderParent;
    engine::Handle<engine::VerticalLayoutGroup> _chatLayoutGroup;
    engine::Handle<engine::RectTransform> _chatHolder;
    engine::Handle<engine::UiImage> _storyImage;
    engine::Handle<engine::Button> _repeatButton;
    engine::Handle<engine::Button> _nextSlideButton;

    std::vector<engine::Handle<MessageHolder>> _messageHolders;
    std::shared_ptr<const StorySlideData> _storySlideData;
    float _messagesSizeDeltaY = 0;
    float _startChatHolderSizeDeltaY = 0;
    HeldSound _audioStream;
    bool _isMessagesStillRepeat = false;
    int _currentMessageIndex = 0;
    engine::Task<> _replay;
    engine::ListenerId _repeatClicked = 0;
    engine::ListenerId _nextClicked = 0;
    bool _waiting = false;
    bool _leaving = false;
};

}  // namespace games::short_stories
