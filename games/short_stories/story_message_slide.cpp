/*
 * Plays a story scene as a chat. StorySlide clones one MessageHolder per message and reads them in
 * turn through ReadMessageAsync, which scrolls the chat, shows the bubble, plays the voice line
 * and moves the word mark. After the first reading both buttons pop in and _waiting lets taps
 * through. From then on a tap either starts a replay, skips a message of a running replay, or
 * leaves the slide. _messagesSizeDeltaY carries the height read so far between the messages, and
 * _isMessagesStillRepeat decides what the next-slide button does.
 */
#include "games/short_stories/story_message_slide.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/short_stories/short_stories_enums.hpp"
#include "games/short_stories/stories_game_part.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace games::short_stories {

namespace {

// Leaves the task empty in any case, so a later call finds nothing to cancel.
void CancelSlideTask(engine::Task<>& task) {
    if (task.IsValid() && !task.IsDone()) task.Cancel();
    task = {};
}

// The tween starts from the colour the image has at that moment, so a fade begun halfway through
// another does not jump. It is bound to the image as its target and returned for callers that want
// to wait for it.
engine::Ref<engine::Tweener> DoImageColour(engine::UiImage& image, glm::vec4 colour, float seconds) {
    engine::Handle<engine::UiImage> handle(&image);
    auto tween = engine::Tween::To([handle] { return handle->color; },
                                   [handle](const glm::vec4& value) { handle->color = value; }, colour, seconds);
    tween->SetTarget(engine::Handle<engine::Object>(handle));
    return tween;
}

}  // namespace

void MessageHolder::Fields(engine::FieldTable<MessageHolder>& t) {
    t.Add("icon", &MessageHolder::_icon).Required();
    t.Add("iconOutline", &MessageHolder::_iconOutline).Required();
    t.Add("iconParent", &MessageHolder::_iconParent).Required();
    t.Add("text", &MessageHolder::_text).Required();
    t.Add("messageParent", &MessageHolder::_messageParent).Required();
    // The two colours and the minimum height are optional and fall back on the values given at
    // their members.
    t.Add("talkingOutlineColor", &MessageHolder::_talkingOutlineColor);
    t.Add("silendOutlineColor", &MessageHolder::_silendOutlineColor);
    t.Add("panelForHighlighting", &MessageHolder::_panelForHighlighting).Required();
    t.Add("minimumHeight", &MessageHolder::_minimumHeight);
}

// Gives 0 for a holder without a RectTransform. The result is final only after FitHeight, which
// sets the height this reads.
float MessageHolder::MessageSizeDeltaY() const {
    auto* rect = Owner().GetComponent<engine::RectTransform>();
    return rect ? rect->Rect().Size().y : 0;
}

void MessageHolder::Initialize(engine::Ref<engine::Sprite> icon, const std::string& text) {
    _icon->sprite = std::move(icon);
    _text->SetText(text);
    _iconOutline->color = _silendOutlineColor;
    SetScale(_iconParent.Get(), 0);
    // ActivateTalkingAsync brings both parents up to scale 1. ResetData does not shrink them
    // again, so the bubbles stay in view during a replay.
    SetScale(_messageParent.Get(), 0);
    _panelForHighlighting->Owner().SetActive(false);
    _currentWordHighlightedIndex = 0;
}

void MessageHolder::FitHeight() {
    auto* rect = Owner().GetComponent<engine::RectTransform>();
    if (!rect) return;
    // The width is kept at 1 or more, so that the text is never measured against a zero or
    // negative width before the layout has run.
    float width = std::max(_text->Rect().Rect().Size().x, 1.0f);
    // With the default minimum of 120, a text 60 high needs 60 + 36 = 96 and gets 120, while one
    // 150 high gets 186.
    float height = std::max(_text->Label().PreferredSize(width).y + 2 * TextMargin, _minimumHeight);
    rect->SetSizeDelta({rect->SizeDelta().x, height});
}

engine::Task<> MessageHolder::ActivateTalkingAsync() {
    _iconOutline->color = _talkingOutlineColor;
    auto appear = engine::New<engine::Sequence>();
    auto icon = engine::DoScale(_iconParent->GetTransform(), glm::vec3(1), AppearSeconds);
    icon->SetEase(engine::Ease::OutSine);
    auto bubble = engine::DoScale(_messageParent->GetTransform(), glm::vec3(1), AppearSeconds);
    bubble->SetEase(engine::Ease::OutSine);
    // Joined, so the icon and the bubble grow side by side and the wait is one AppearSeconds, not
    // two.
    appear->Join(icon).Join(bubble);
    appear->SetTarget(Owner());
    co_await *appear;
}

engine::Task<> MessageHolder::DeactivateTalkingAsync() {
    // Not awaited: the outline fades back while the bubble's tween below runs for the same time.
    DoImageColour(_iconOutline.Get(), _silendOutlineColor, AppearSeconds);
    _panelForHighlighting->Owner().SetActive(false);
    // After a full appearance the bubble already stands at 1. When a skip cut the appearance
    // short, this brings it to full size.
    co_await *engine::DoScale(_messageParent->GetTransform(), glm::vec3(1), AppearSeconds);
}

// Gives the middle of a word in the text's local space. The index must lie within the layout's
// words, as nothing here checks it.
glm::vec3 MessageHolder::WordCentre(int index) const {
    auto& text = _text.Get();
    const auto& layout = text.Label().Layout();
    const auto& word = layout.words[static_cast<size_t>(index)];
    const auto& first = layout.characters[static_cast<size_t>(word.characterBegin)];
    // characterEnd is exclusive: a word over 4 to 7 ends with character 6. For an empty word, 4 to
    // 4, the maximum turns 3 back into 4.
    const auto& last = layout.characters[static_cast<size_t>(std::max(word.characterEnd - 1, word.characterBegin))];
    glm::vec2 centre = (first.corners[3] + last.corners[1]) * 0.5f;
    // The corners are measured from the rect's minimum corner, so adding it turns them into local
    // coordinates.
    return {text.Rect().Rect().min + centre, 0};
}

void MessageHolder::HighlightNextWord() {
    auto& text = _text.Get();
    // Fitted before the layout is read, so that words and positions match the text as it is drawn
    // in its rect.
    text.FitToRect();
    const auto& layout = text.Label().Layout();
    const int count = static_cast<int>(layout.words.size());
    // Counts on even past the last word, so surplus word times in the voice line just keep the
    // mark hidden. ResetData brings it back to the first word.
    const int index = _currentWordHighlightedIndex++;
    auto& panel = _panelForHighlighting.Get();
    if (index >= count) {
        panel.Owner().SetActive(false);
        return;
    }
    panel.Owner().SetActive(true);
    const auto& word = layout.words[static_cast<size_t>(index)];
    const auto& first = layout.characters[static_cast<size_t>(word.characterBegin)];
    const auto& last = layout.characters[static_cast<size_t>(std::max(word.characterEnd - 1, word.characterBegin))];
    glm::vec3 centre = WordCentre(index);
    float lineY = 0;
    int onLine = 0;
    // Word centres on one line differ a little with the height of their letters. Their average
    // keeps the mark level along the line: centres at -20, -24 and -80 give -22 for either of the
    // first two words, as the third is more than 15 away.
    for (int other = 0; other < count; ++other) {
        glm::vec3 at = WordCentre(other);
        if (std::abs(at.y - centre.y) < SameLineDistance) {
            lineY += at.y;
            ++onLine;
        }
    }
    // Measured between opposite corners of the first and last character: 190 apart gives a mark
    // 200 wide. The height is fixed and does not follow the letters.
    float width = glm::distance(first.corners[0], last.corners[2]) + HighlightPadding;
    panel.SetSizeDelta({width, HighlightHeight});
    auto& transform = text.GetTransform();
    glm::vec3 local{centre.x, lineY / static_cast<float>(std::max(onLine, 1)), centre.z};
    panel.GetTransform().SetPosition(transform.TransformPoint(local));
}

void StorySlide::Fields(engine::FieldTable<StorySlide>& t) {
    t.Inherit<BaseSlide>();
    t.Add("messageHolderPrefab", &StorySlide::_messageHolderPrefab).Required();
    t.Add("messageHolderParent", &StorySlide::_messageHolderParent).Required();
    t.Add("chatLayoutGroup", &StorySlide::_chatLayoutGroup).Required();
    t.Add("chatHolder", &StorySlide::_chatHolder).Required();
    t.Add("storyImage", &StorySlide::_storyImage).Required();
    t.Add("repeatButton", &StorySlide::_repeatButton).Required();
    t.Add("nextSlideButton", &StorySlide::_nextSlideButton).Required();
}

void StorySlide::Initialize(std::shared_ptr<const BaseSlideData> slideData, engine::Handle<GameHints> hints,
                            bool isFirstLevelInSession, Language language) {
    BaseSlide::Initialize(slideData, std::move(hints), isFirstLevelInSession, language);
    _storySlideData = SlideDataOf<StorySlideData>(slideData);
    // The visible height of the chat, taken once. ApplyScroll compares the messages read so far
    // with it.
    _startChatHolderSizeDeltaY = _chatHolder->Rect().Size().y;
    _storyImage->sprite = engine::ObjectOf(_storySlideData->StorySprite);
    SetScale(_repeatButton->Owner(), 0);
    SetScale(_nextSlideButton->Owner(), 0);
    // Holders are made in the order of the records, because ReadMessageAsync uses one index for
    // both lists.
    for (const auto& message : _storySlideData->MessagesData) {
        auto& copy = engine::CloneSceneObject(_messageHolderPrefab.Get(), &_messageHolderParent->Owner());
        copy.SetActive(true);
        auto* holder = copy.GetComponent<MessageHolder>();
        if (!holder) throw std::logic_error("A story slide's message template has no MessageHolder");
        holder->Initialize(engine::ObjectOf(message.IconSprite), Host().Text(message.LocalizationKey));
        _messageHolders.emplace_back(holder);
    }
    // Both run unawaited: the slide fades in while the chat waits out FirstReadingDelay.
    foundation::FrameTaskExtensions::Run(FadeCanvasGroupAsync(1));
    foundation::FrameTaskExtensions::Run(StartChatVisualisationAsync());
    _repeatClicked = _repeatButton->Clicked.Add(this, &StorySlide::OnRepeatButtonClicked);
    _nextClicked = _nextSlideButton->Clicked.Add(this, &StorySlide::OnNextSlideButtonClicked);
}

void StorySlide::ApplyScroll() {
    auto& content = _messageHolderParent.Get();
    glm::vec2 position = content.AnchoredPosition();
    // Scrolls just far enough to show the end of the message being read. With 700 read in a chat
    // 500 high the content moves up by 200; with 300 it stays at 0.
    position.y = std::max(0.0f, _messagesSizeDeltaY - _startChatHolderSizeDeltaY);
    content.SetAnchoredPosition(position);
}

engine::Task<> StorySlide::ReadMessageAsync(int index) {
    auto holder = _messageHolders.at(static_cast<size_t>(index));
    const auto& message = _storySlideData->MessagesData.at(static_cast<size_t>(index));
    // Added and scrolled before the bubble appears, so the message grows in where it will be read.
    // The sum must already hold exactly the messages above this one.
    _messagesSizeDeltaY += holder->MessageSizeDeltaY() + _chatLayoutGroup->spacing;
    ApplyScroll();
    co_await holder->ActivateTalkingAsync();
    const auto& all = Story().Timings();
    auto found = all.find(message.AudioKey.Name());
    // Every message's voice line is read word by word: one without its word times is a fault of
    // the story's content.
    if (found == all.end()) throw std::invalid_argument("No word times for the voice line " + message.AudioKey.Name());
    const auto& timings = found->second;
    // Kept in a member so that a skip or the slide's destruction can stop the voice.
    _audioStream = Host().PlayVoice(message.AudioKey);
    for (const auto& word : timings.WordsData()) {
        holder->HighlightNextWord();
        // The mark stays for the word's own length: a word from 1.2 to 1.6 holds it for 0.4
        // seconds.
        co_await engine::Delay(word.EndTime - word.StartTime);
    }
    co_await holder->DeactivateTalkingAsync();
}

engine::Task<> StorySlide::StartChatVisualisationAsync() {
    co_await engine::Delay(FirstReadingDelay);
    auto& content = _messageHolderParent.Get();
    // The first rebuild gives the messages their width, which FitHeight needs to wrap the text.
    // The second places them anew with the heights found.
    engine::LayoutRebuilder::Rebuild(content);
    for (auto& holder : _messageHolders) holder->FitHeight();
    engine::LayoutRebuilder::Rebuild(content);
    _messagesSizeDeltaY = 0;
    for (int i = 0; i < static_cast<int>(_messageHolders.size()); ++i) co_await ReadMessageAsync(i);
    Host().PlayEffect(ShortStoriesAudioEnum::Tap_5);
    co_await PopInAsync(&_repeatButton->Owner(), engine::Ease::OutSine);
    Host().PlayEffect(ShortStoriesAudioEnum::Tap_5);
    co_await PopInAsync(&_nextSlideButton->Owner(), engine::Ease::OutSine);
    // Set only after both buttons have popped in; until then the click handlers ignore taps.
    _waiting = true;
    RegisterHelpers();
}

void StorySlide::RegisterHelpers() { OfferHints(StorySlideHints); }

void StorySlide::UnregisterHelpers() { WithdrawHints(); }

engine::Task<> StorySlide::ShowHintAsync(HintId id) {
    // Any other hint id completes at once and shows nothing.
    if (id == NextSlideHandHint) co_await ShowNextSlideButtonHelperAsync(_nextSlideButton, HandPulsations);
}

engine::Task<> StorySlide::HideHintAsync(HintId, bool) {
    HideHelper();
    co_return;
}

void StorySlide::OnRepeatButtonClicked() {
    // Ignored before the first reading is over, while the slide is leaving, and while a replay is
    // already running.
    if (!_waiting || _leaving || _isMessagesStillRepeat) return;
    StartReplay(0, false);
}

void StorySlide::StartReplay(int messageIndex, bool nextSlideButtonTapped) {
    // A cancelled replay never reaches its closing lines, so the repeat button stays disabled and
    // _isMessagesStillRepeat stays set until the new replay runs to its end.
    CancelSlideTask(_replay);
    _replay = RepeatChatFromMessageIndexAsync(messageIndex, nextSlideButtonTapped);
    _replay.Forget();
}

engine::Task<> StorySlide::RepeatChatFromMessageIndexAsync(int messageIndex, bool nextSlideButtonTapped) {
    UnregisterHelpers();
    // The sound, vibration and pulse answer a tap on the repeat button. A skip arrives here with
    // its own feedback already given.
    if (!nextSlideButtonTapped) {
        Host().Vibrate();
        Host().PlayEffect(ShortStoriesAudioEnum::Tap_14);
        foundation::FrameTaskExtensions::Run(
            PulseOnceAsync(&_repeatButton->Owner(), RepeatPulseSize, RepeatPulseCycle));
    }
    _repeatButton->SetInteractable(false);
    // The sum is rebuilt for the messages that are passed over. Starting at message 2, with
    // heights 120 and 150 above it and a spacing of 10, it begins at 130 + 160 = 290.
    _messagesSizeDeltaY = 0;
    for (int i = 0; i < messageIndex && i < static_cast<int>(_messageHolders.size()); ++i)
        _messagesSizeDeltaY += _messageHolders[static_cast<size_t>(i)]->MessageSizeDeltaY() + _chatLayoutGroup->spacing;
    ApplyScroll();
    _isMessagesStillRepeat = true;
    // Starting past the last message reads nothing and goes straight to the closing lines, which
    // is how a skip of the last message ends the replay.
    for (int i = messageIndex; i < static_cast<int>(_messageHolders.size()); ++i) {
        _messageHolders[static_cast<size_t>(i)]->ResetData();
        // Noted before the reading, so that a skip knows which message to close and where to go
        // on.
        _currentMessageIndex = i;
        co_await ReadMessageAsync(i);
    }
    RegisterHelpers();
    _repeatButton->SetInteractable(true);
    _isMessagesStillRepeat = false;
}

void StorySlide::OnNextSlideButtonClicked() {
    if (!_waiting || _leaving) return;
    Host().Vibrate();
    Host().PlayEffect(ShortStoriesAudioEnum::Tap_13);
    // During a replay the button only skips. With three messages and message 1 being read, the
    // first tap moves on to message 2, the second ends the replay, and a third leaves the slide.
    if (_isMessagesStillRepeat) {
        // Cancelled before the message is closed, or the old reading could mark another word after
        // the mark was hidden.
        CancelSlideTask(_replay);
        if (_currentMessageIndex < static_cast<int>(_messageHolders.size()))
            foundation::FrameTaskExtensions::Run(
                _messageHolders[static_cast<size_t>(_currentMessageIndex)]->DeactivateTalkingAsync());
        // Stopped here because the next reading puts its own voice line into the same member.
        _audioStream.Stop();
        StartReplay(_currentMessageIndex + 1, true);
        return;
    }
    // Set before the fade starts, so that a second tap cannot leave the slide twice.
    _leaving = true;
    foundation::FrameTaskExtensions::Run(ShowNextSlideAsync());
}

engine::Task<> StorySlide::ShowNextSlideAsync() {
    HideHelper();
    _repeatButton->SetInteractable(false);
    _nextSlideButton->SetInteractable(false);
    UnregisterHelpers();
    // Reported before the fade, so the scenario step waiting on this slide need not wait for it
    // and the next slide can come in meanwhile.
    SetSlideDone();
    co_await FadeCanvasGroupAsync(0);
    Group().blocksRaycasts = false;
}

void StorySlide::OnDestroyed() {
    CancelSlideTask(_replay);
    _audioStream.Stop();
    // The buttons may already be gone with the slide, and the ids are still 0 when Initialize
    // never ran; both cases are passed over.
    if (auto* button = _repeatButton.TryGet(); button && _repeatClicked) button->Clicked.Remove(_repeatClicked);
    if (auto* button = _nextSlideButton.TryGet(); button && _nextClicked) button->Clicked.Remove(_nextClicked);
    BaseSlide::OnDestroyed();
}

}  // namespace games::short_stories
