/*
 * Runs a task where the child taps the words of a text that hold a drawn letter. Initialize clones
 * one button per word, counts the right ones and picks one of them as the example before it starts
 * the task. Once the words have popped in, OnTaskShown counts the example, and from then on
 * OnWordHolderClicked judges the taps. When _rightWordsFound reaches _rightWordsCount, either of
 * these two starts HideWordsAsync, with _hiding keeping it to one run. The indices shared by
 * _wordHolders, _clicked and _highlightedWordIndex follow text order.
 */
#include "games/short_stories/right_letter_slide.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/short_stories/short_stories_enums.hpp"
#include "games/short_stories/story_words.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::short_stories {

void WordHolder::Fields(engine::FieldTable<WordHolder>& t) {
    t.Add("button", &WordHolder::_button).Required();
    t.Add("outline", &WordHolder::_outline).Required();
    t.Add("background", &WordHolder::_background).Required();
    t.Add("textHolder", &WordHolder::_textHolder).Required();
    // The colours are optional and fall back to the defaults in the class, while the four handles
    // above must be set.
    t.Add("rightOutlineColor", &WordHolder::_rightOutlineColor);
    t.Add("rightBackgroundColor", &WordHolder::_rightBackgroundColor);
    t.Add("rightTextColor", &WordHolder::_rightTextColor);
    t.Add("wrongOutlineColor", &WordHolder::_wrongOutlineColor);
    t.Add("wrongBackgroundColor", &WordHolder::_wrongBackgroundColor);
    t.Add("wrongTextColor", &WordHolder::_wrongTextColor);
    t.Add("letterHighlightColor", &WordHolder::_letterHighlightColor);
}

void WordHolder::Initialize(const std::string& text, const std::string& letter) {
    _word = text;
    _characterToLook = letter;
    _textHolder->SetText(_word);
}

bool WordHolder::IsChoiceRight() const { return ContainsLetter(_word, _characterToLook); }

void WordHolder::HighlightRightLetter() {
    _word = HighlightFirstLetter(_word, _characterToLook, _letterHighlightColor);
    _textHolder->SetText(_word);
}

void WordHolder::SetChoice() {
    _word = HighlightEveryLetter(_word, _characterToLook, _letterHighlightColor);
    _textHolder->SetText(_word);
    // Judged after _word was rewritten with its highlights, which relies on ContainsLetter looking
    // past the colour tags.
    const bool right = IsChoiceRight();
    _background->color = right ? _rightBackgroundColor : _wrongBackgroundColor;
    _outline->color = right ? _rightOutlineColor : _wrongOutlineColor;
    _textHolder->color = right ? _rightTextColor : _wrongTextColor;
    _button->SetInteractable(false);
}

void ChoseRightLetterSlide::Fields(engine::FieldTable<ChoseRightLetterSlide>& t) {
    t.Inherit<TaskSlide>();
    t.Add("wordHolderPrefab", &ChoseRightLetterSlide::_wordHolderPrefab).Required();
    t.Add("wordHolderParent", &ChoseRightLetterSlide::_wordHolderParent).Required();
}

void ChoseRightLetterSlide::Initialize(std::shared_ptr<const BaseSlideData> slideData, engine::Handle<GameHints> hints,
                                       bool isFirstLevelInSession, Language language) {
    BaseSlide::Initialize(slideData, std::move(hints), isFirstLevelInSession, language);
    _data = SlideDataOf<ChoseRightLetterSlideData>(slideData);
    if (_data->LettersToFindData.empty()) throw std::invalid_argument("A letters task needs its letters");
    _wrongActionAmount.emplace(ChoseRightLetterSlideWrongActionsKey, 0);
    // The stored count may come from an earlier slide, so it starts again from zero.
    _wrongActionAmount->SetValue(0);
    _currentLetterToFindData = _data->LettersToFindData.at(
        static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(_data->LettersToFindData.size()))));
    _storyImage->sprite = engine::ObjectOf(_data->StorySprite);

    engine::Handle<ChoseRightLetterSlide> self(this);
    for (const auto& word : SmartSplit(Host().Text(_data->TextLocalizationKey))) {
        auto& copy = engine::CloneSceneObject(_wordHolderPrefab.Get(), &_wordHolderParent.Get());
        copy.SetActive(true);
        auto* holder = copy.GetComponent<WordHolder>();
        if (!holder) throw std::logic_error("A letters task's word template has no WordHolder");
        SetScale(copy, 0);
        holder->Initialize(word, _currentLetterToFindData.LetterToFind);
        // The index is read before the word is added, which makes it the word's position in
        // _wordHolders. The listener holds a handle and checks it, so a tap after the slide is
        // gone does nothing.
        const int index = static_cast<int>(_wordHolders.size());
        _clicked.push_back(holder->Button().Clicked.Add([self, index] {
            if (self) self->OnWordHolderClicked(index);
        }));
        _wordHolders.emplace_back(holder);
    }
    // For the letter a, a text of Anna, ran and home gives two right words: the example takes one
    // and the child has one to find.
    _rightWordsCount = static_cast<int>(std::count_if(_wordHolders.begin(), _wordHolders.end(),
                                                      [](const auto& word) { return word->IsChoiceRight(); }));
    // Without a right word the search for an example below would return the end iterator, which
    // must not be dereferenced.
    if (_rightWordsCount == 0)
        throw std::invalid_argument("The text " + _data->TextLocalizationKey + " has no word with the letter " +
                                    _currentLetterToFindData.LetterToFind);

    // Only a copy is shuffled: the first right word in it is a random one, while _wordHolders
    // keeps the text order its indices depend on.
    auto shuffled = _wordHolders;
    foundation::ListExtensions::Shuffle(shuffled);
    auto example =
        std::find_if(shuffled.begin(), shuffled.end(), [](const auto& word) { return word->IsChoiceRight(); });
    (*example)->HighlightRightLetter();
    _highlightedWordIndex =
        static_cast<int>(std::find(_wordHolders.begin(), _wordHolders.end(), *example) - _wordHolders.begin());
    // Comes last, because showing the task walks the finished _wordHolders.
    StartTask(_currentLetterToFindData.QuestionAudioKey, false);
}

engine::Task<> ChoseRightLetterSlide::PopInAnswersAsync() {
    for (const auto& word : _wordHolders) {
        word->Button().SetInteractable(false);
        Host().PlayEffect(ShortStoriesAudioEnum::Tap_5);
        co_await PopInAsync(&word->Owner(), engine::Ease::OutSine);
    }
    for (const auto& word : _wordHolders) word->Button().SetInteractable(true);
}

void ChoseRightLetterSlide::OnTaskShown() {
    // The worked example counts once, however often the task was shown.
    if (!_exampleCounted) {
        _exampleCounted = true;
        auto& example = _wordHolders.at(static_cast<size_t>(_highlightedWordIndex)).Get();
        example.SetChoice();
        example.HighlightRightLetter();
        ++_rightWordsFound;
    }
    OfferHints(TaskSlideHints);
    // If the example is the only right word, one found of one needed ends the task here without a
    // tap.
    if (_rightWordsFound >= _rightWordsCount && !_hiding) {
        _hiding = true;
        foundation::FrameTaskExtensions::Run(HideWordsAsync());
    }
}

void ChoseRightLetterSlide::OnWordHolderClicked(int index) {
    // Taps are dropped until the task has been shown, while it is being shown again and once the
    // words are leaving.
    if (_hiding || IsShowingTask() || !IsTaskShown()) return;
    auto& word = _wordHolders.at(static_cast<size_t>(index)).Get();
    HintsManager().ResetAll();
    HideHelper();
    word.SetChoice();
    if (word.IsChoiceRight()) {
        Host().Vibrate();
        Host().PlayEffect(ShortStoriesAudioEnum::Point_2);
        ++_rightWordsFound;
    } else {
        _wrongActionAmount->SetValue(_wrongActionAmount->Value() + 1);
        Host().PlayEffect(ShortStoriesAudioEnum::Mistake_4);
        Host().VibrateError();
    }
    auto press = engine::DoScale(word.GetTransform(), glm::vec3(PressScale, PressScale, 1), PressSeconds);
    if (_rightWordsFound >= _rightWordsCount) {
        // Set at once and not when the press ends, so taps during its PressSeconds, 0.4, are
        // dropped.
        _hiding = true;
        engine::Handle<ChoseRightLetterSlide> self(this);
        press->OnComplete([self] {
            if (self) foundation::FrameTaskExtensions::Run(self->HideWordsAsync());
        });
    }
}

// The words shrink one after another: ten take 0.5 seconds of delay plus ten times 0.35, so 4
// seconds in all. The slide is marked done before it fades, and it stops blocking raycasts only
// when the fade is over.
engine::Task<> ChoseRightLetterSlide::HideWordsAsync() {
    co_await engine::Delay(HideDelay);
    for (const auto& word : _wordHolders) {
        auto shrink = engine::DoScale(word->GetTransform(), glm::vec3(0, 0, 1), HideWordSeconds);
        shrink->SetEase(engine::Ease::OutSine);
        co_await *shrink;
    }
    // The task's hints end with it: none of them may point at this slide's words any more.
    WithdrawHints();
    SetSlideDone();
    StopTask();
    co_await FadeCanvasGroupAsync(0);
    Group().blocksRaycasts = false;
}

// SetChoice turns a word's button off, so a marked word is passed over and the next right one in
// text order is offered.
WordHolder* ChoseRightLetterSlide::HintTarget() const {
    for (const auto& word : _wordHolders)
        if (word->IsChoiceRight() && word->Button().Interactable()) return word.TryGet();
    return nullptr;
}

engine::SceneObject* ChoseRightLetterSlide::HintedAnswer() const {
    auto* target = HintTarget();
    return target ? &target->Owner() : nullptr;
}

void ChoseRightLetterSlide::OnDestroyed() {
    // Each id goes back to the word at the same index; words already destroyed are skipped.
    for (size_t i = 0; i < _clicked.size() && i < _wordHolders.size(); ++i)
        if (auto* word = _wordHolders[i].TryGet()) word->Button().Clicked.Remove(_clicked[i]);
    TaskSlide::OnDestroyed();
}

}  // namespace games::short_stories
