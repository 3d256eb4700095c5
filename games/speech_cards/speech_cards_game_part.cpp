/*
 * Plays the sentence half of a level: lays the text out as separate words, reads it aloud, bursts
 * the chosen words out as cards and waits for them to be dragged back. SetLevelData prepares
 * everything and must run before StartGameplayAsync; after that the input controller's events
 * drive the part, until the last right card starts FinalPartAsync and raises the finished flag.
 * The lists of card words, card texts, cards and slots share one index, so entry i in each belongs
 * to the same word. Cards, slots and word texts are pooled across levels, so the pools can be
 * longer than the current level needs.
 */
#include "games/speech_cards/speech_cards_game_part.hpp"

#include "core/common/text_case.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/game/held_sound.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::speech_cards {
namespace {

glm::vec4 TextColor(engine::TextRenderer& text) { return text.Label().Settings().color; }

// The settings are copied, changed and put back whole, so everything but the colour is kept.
void SetTextColor(engine::TextRenderer& text, glm::vec4 colour) {
    auto settings = text.Label().Settings();
    settings.color = colour;
    text.Label().SetSettings(settings);
}

// The getter and setter reach the text through a handle, not a captured reference. The tween
// starts from the colour the text has when it begins.
engine::Ref<engine::Tweener> DoTextColor(engine::TextRenderer& text, glm::vec4 colour, float seconds) {
    engine::Handle<engine::TextRenderer> handle(&text);
    auto tween =
        engine::Tween::To([handle] { return TextColor(handle.Get()); },
                          [handle](const glm::vec4& value) { SetTextColor(handle.Get(), value); }, colour, seconds);
    tween->SetTarget(engine::Handle<engine::Object>(handle));
    return tween;
}

constexpr glm::vec4 White{1, 1, 1, 1};
constexpr const char* IdleAnimation = "idle";
// How long the highlight stays on the last word after the opening reading; the final reading
// passes 0 instead.
constexpr float HighlightHoldSeconds = 2;
constexpr float PauseSeconds = 1;
// Time left after the scatter starts before the hints are switched on.
constexpr float ScatterWaitSeconds = 1.5f;
constexpr float HandGrowSeconds = 0.7f;
constexpr float ImitationHandSeconds = 0.5f;
constexpr float HandPause = 0.25f;
constexpr float TutorialMoveSeconds = 1;

}  // namespace

void SeparatedWordsSentenceBuilder::Fields(engine::FieldTable<SeparatedWordsSentenceBuilder>& t) {
    t.Add("defaultTextColor", &SeparatedWordsSentenceBuilder::_defaultTextColor).AsColor();
    t.Add("textTemplate", &SeparatedWordsSentenceBuilder::_textTemplate).Required();
    t.Add("spacing", &SeparatedWordsSentenceBuilder::_spacing);
}

// Label size times units per pixel times the word's own scale: a label 200 wide at 0.01 units per
// pixel and scale 1 is 2 units wide. The row's scale plays no part, so the layout comes out the
// same while the row is shrunk to zero.
float SeparatedWordsSentenceBuilder::WidthOf(engine::TextRenderer& text) {
    return text.Label().PreferredSize(0).x * text.unitsPerPixel * text.GetTransform().LocalScale().x;
}

// Reuses the texts of earlier sentences and clones the template when there are too few. The
// template itself stays hidden.
void SeparatedWordsSentenceBuilder::BuildSentence(const std::string& sentence) {
    const auto pieces = SplitSentence(sentence);
    _textTemplate->Owner().SetActive(false);
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i == _instantiatedTexts.size()) {
            auto& copy = engine::CloneSceneObject(_textTemplate->Owner(), &Owner());
            _instantiatedTexts.emplace_back(copy.GetComponent<engine::TextRenderer>());
        }
        auto& text = _instantiatedTexts[i].Get();
        text.Label().SetText(pieces[i]);
        // Set before the widths are measured below, since WidthOf multiplies by this scale.
        text.GetTransform().SetLocalScale(glm::vec3(1));
        text.Owner().SetActive(true);
        SetTextColor(text, _defaultTextColor);
    }
    // Texts left over from a longer sentence are hidden but kept for later.
    for (size_t i = pieces.size(); i < _instantiatedTexts.size(); ++i) _instantiatedTexts[i]->Owner().SetActive(false);
    _used = pieces.size();
    // The row is centred on the builder, each word at its own width.
    float width = 0;
    // Spacing is added before every word but the first. Widths 2, 3 and 1 with spacing 0.5 make a
    // row of 7, so x starts at -3.5, the centres fall at -2.5, 0.5 and 3, and the last word ends
    // at 3.5.
    for (size_t i = 0; i < _used; ++i) width += WidthOf(_instantiatedTexts[i].Get()) + (i ? _spacing : 0);
    float x = -width / 2;
    for (size_t i = 0; i < _used; ++i) {
        auto& text = _instantiatedTexts[i].Get();
        const float w = WidthOf(text);
        text.GetTransform().SetLocalPosition({x + w / 2, 0, 0});
        x += w + _spacing;
    }
}

// Gives the words in sentence order, which ReadSentenceAsync relies on to pair them with the
// narration times.
std::vector<engine::TextRenderer*> SeparatedWordsSentenceBuilder::GetWords() const {
    std::vector<engine::TextRenderer*> words;
    for (size_t i = 0; i < _used; ++i)
        if (auto* text = _instantiatedTexts[i].TryGet(); text && text->Owner().ActiveSelf()) words.push_back(text);
    return words;
}

// At Hard a picture word gets the same last two colours as a written word, so they no longer carry
// the picture's background colour; at other difficulties they do.
CardLook CardLook::Of(const BaseWordData& word, DifficultyType difficulty, glm::vec4 writtenOutline) {
    if (const auto* picture = dynamic_cast<const SpriteWordData*>(&word)) {
        if (difficulty == DifficultyType::Hard) return {White, picture->BackgroundColor, White, writtenOutline};
        return {White, picture->BackgroundColor, picture->BackgroundColor, White};
    }
    if (dynamic_cast<const TextWordData*>(&word)) return {writtenOutline, White, White, writtenOutline};
    // Reached by a word that is neither a picture nor written, so a new kind of word needs its own
    // branch above.
    throw std::runtime_error("Unknown word data type");
}

void SpeechCardsGamePart::Fields(engine::FieldTable<SpeechCardsGamePart>& t) {
    t.Add("sentencesDataStorage", &SpeechCardsGamePart::_sentencesDataStorage).Required();
    t.Add("speechCardTemplate", &SpeechCardsGamePart::_speechCardTemplate).Required();
    t.Add("speechCardReceiverTemplate", &SpeechCardsGamePart::_speechCardReceiverTemplate).Required();
    t.Add("speechCardWithWordOutlineColor", &SpeechCardsGamePart::_speechCardWithWordOutlineColor).AsColor();
    t.Add("randomStartPositions", &SpeechCardsGamePart::_randomStartPositions).Required();
    t.Add("helper", &SpeechCardsGamePart::_helper).Required();
    t.Add("canvasTransform", &SpeechCardsGamePart::_canvasTransform).Required();
    t.Add("separatedWordsSentenceBuilder", &SpeechCardsGamePart::_separatedWordsSentenceBuilder).Required();
    t.Add("tibo", &SpeechCardsGamePart::_tibo).Required();
    t.Add("panelForHighlightingText", &SpeechCardsGamePart::_panelForHighlightingText).Required();
    // Not marked Required, which is why the code that plays the particles checks both the index
    // and the entry.
    t.Add("wordParticles", &SpeechCardsGamePart::_wordParticles);
    t.Add("rightWordColor", &SpeechCardsGamePart::_rightWordColor).AsColor();
}

// Can be called again: the new host is taken over, while the controller and the subscription to
// Tibo's events are made once.
void SpeechCardsGamePart::Initialize(engine::Handle<GamePartHost> host) {
    _host = std::move(host);
    if (!_inputController) {
        _inputController =
            engine::New<SpeechCardsInputController>(engine::Ref<engine::TaskScope>(&Host().Tasks()),
                                                    Host().SharedInput(), engine::Handle<GameHints>(&Host().Hints()));
        _inputController->RightCardPlaced().Add(this, &SpeechCardsGamePart::OnRightCardPlaced);
        _inputController->WrongCardPlaced().Add(this, &SpeechCardsGamePart::OnWrongCardPlaced);
        _inputController->Drag().Add(this, &SpeechCardsGamePart::OnDrag);
        _inputController->ClickedOnCard().Add(this, &SpeechCardsGamePart::OnClickedOnCard);
    }
    // Zero means not subscribed; OnDestroyed puts the id back to zero when it removes the handler.
    if (!_tiboEvents)
        _tiboEvents =
            _tibo->State().EventFired.Add(this, [this](engine::TrackEntry&, const engine::SkeletonEvent& event) {
                if (event.data) OnTiboEvent(event.data->name);
            });
    // The card and slot templates serve as sources for clones, so they stay hidden themselves.
    _speechCardTemplate->Owner().SetActive(false);
    _speechCardReceiverTemplate->Owner().SetActive(false);
    _panelForHighlightingText->Owner().SetActive(false);
    // The helper hand is hidden by scaling it to zero, and the hint sequences grow it from there.
    _helper->GetTransform().SetLocalScale(glm::vec3(0));
}

void SpeechCardsGamePart::OnDestroyed() {
    foundation::TweenExtensions::KillIfPlaying(_animationSequence, false);
    foundation::TweenExtensions::KillIfPlaying(_helperSequence, false);
    if (_tiboEvents && _tibo) _tibo->State().EventFired.Remove(std::exchange(_tiboEvents, 0));
    // The controller is made in Initialize, so it is missing if the part is destroyed before that.
    if (_inputController) {
        _inputController->RightCardPlaced().Remove(this, &SpeechCardsGamePart::OnRightCardPlaced);
        _inputController->WrongCardPlaced().Remove(this, &SpeechCardsGamePart::OnWrongCardPlaced);
        _inputController->Dispose();
    }
    // Left in the middle of a level: the shared sentences hold none of its pictures on.
    ReleaseCardPictures();
}

engine::SceneCamera& SpeechCardsGamePart::Camera() const { return Host().Camera(); }

// Throws if the id is unknown, the narration has no word times, no word is a card at this
// difficulty, or a card's word is not in the text. Both the row and the cards end up hidden;
// StartGameplayAsync brings them in.
void SpeechCardsGamePart::SetLevelData(const std::string& levelId, DifficultyType difficulty, bool firstLaunch,
                                       bool firstLevelInSession) {
    _currentDifficultyType = difficulty;
    _isFirstLaunch = firstLaunch;
    _isFirstLaunchInSession = firstLevelInSession;
    // Points into the shared storage, which owns the sentence; the card words collected below
    // point there too.
    _sentenceData = &_sentencesDataStorage->GetSentenceData(levelId);
    const std::string voice = _sentenceData->SentenceAudioKey.Name();
    // With no timing source set the result is empty, and the next line turns that into an error.
    _voiceOverTimingData = _timingsOf ? _timingsOf(voice) : std::nullopt;
    if (!_voiceOverTimingData) throw std::runtime_error("There are no word times for the sentence " + levelId);
    _sentenceThemeType = _sentenceData->SentenceThemeType;

    auto& builder = _separatedWordsSentenceBuilder.Get();
    builder.BuildSentence(_sentenceData->SentenceText);
    _words = builder.GetWords();
    // Shrunk to nothing so that StartGameplayAsync can grow the row into view.
    builder.GetTransform().SetLocalScale(glm::vec3(0));

    _interactableWordsData = _sentenceData->InteractableWords(difficulty);
    // A sentence must have a card at every difficulty it is played at, or the level never ends.
    if (_interactableWordsData.empty())
        throw std::runtime_error(
            fmt::format("The sentence {} has no card at {}", levelId, engine::EnumName(difficulty)));
    _cardTexts.clear();
    for (const auto* word : _interactableWordsData) {
        // A card's word must equal one whole piece of the split sentence, punctuation included:
        // where the sentence reads "moon.", a card for "moon" finds no text and the level fails to
        // load.
        auto* text = WordText(word->WordText);
        if (!text)
            throw std::runtime_error(
                fmt::format("The sentence {} has no word \"{}\" for its card", levelId, word->WordText));
        _cardTexts.emplace_back(text);
    }

    // Hides the whole pool, not just this level's share: after a level with four cards, one with
    // three would otherwise leave the fourth showing.
    for (auto& slot : _speechCardReceivers) slot->Owner().SetActive(false);
    for (auto& card : _speechCards) card->Owner().SetActive(false);
    // The cards' pictures are read side by side on the pack's decoder threads.
    for (const auto* word : _interactableWordsData)
        if (const auto* picture = dynamic_cast<const SpriteWordData*>(word)) picture->Sprite.Prefetch();
    for (size_t i = 0; i < _interactableWordsData.size(); ++i) {
        // Cards and slots are cloned in pairs, which keeps both pools the same length and their
        // indexes matched.
        if (i == _speechCards.size()) {
            auto& card = engine::CloneSceneObject(_speechCardTemplate->Owner(), _canvasTransform.TryGet());
            _speechCards.emplace_back(card.GetComponent<SpeechCard>());
            auto& slot = engine::CloneSceneObject(_speechCardReceiverTemplate->Owner(), _canvasTransform.TryGet());
            _speechCardReceivers.emplace_back(slot.GetComponent<SpeechCardReceiver>());
        }
        auto& card = _speechCards[i].Get();
        auto& slot = _speechCardReceivers[i].Get();
        card.Owner().SetActive(true);
        slot.Owner().SetActive(true);
        slot.SetActiveCollider(true);
        // The last scatter left a reused card at ScatteredScale.
        card.GetTransform().SetLocalScale(glm::vec3(1));
        const auto* word = _interactableWordsData[i];
        const auto look = CardLook::Of(*word, difficulty, _speechCardWithWordOutlineColor);
        if (const auto* picture = dynamic_cast<const SpriteWordData*>(word))
            card.SetIcon(engine::ObjectOf(picture->Sprite));
        else
            card.SetText(word->WordText);
        // The two calls are given their colours in opposite order: outline first for the card,
        // background first for the slot.
        card.SetCardColors(look.CardOutline, look.CardBackground);
        slot.SetCardColors(look.SlotBackground, look.SlotOutline);
        slot.SetWordToFind(word->WordText);
        card.SetWordToFind(word->WordText);
    }
    // Everything is set up while active and then hidden. Cards return when their words burst,
    // slots when the cards scatter.
    for (size_t i = 0; i < _interactableWordsData.size(); ++i) {
        _speechCards[i]->Owner().SetActive(false);
        _speechCardReceivers[i]->Owner().SetActive(false);
    }
}

// Ignores case and returns the first match in the row, or null.
engine::TextRenderer* SpeechCardsGamePart::WordText(const std::string& word) const {
    for (auto* text : _words)
        if (::core::EqualsIgnoreCase(text->Label().Text(), word)) return text;
    return nullptr;
}

// The index picks the word's particle effect, the same one that played when the word burst out.
// Returns -1 when no card has the word.
int SpeechCardsGamePart::FirstCardIndexOf(const std::string& word) const {
    for (size_t i = 0; i < _interactableWordsData.size(); ++i)
        if (::core::EqualsIgnoreCase(_interactableWordsData[i]->WordText, word)) return static_cast<int>(i);
    return -1;
}

// The name is taken by value so that the coroutine owns it across the wait. The animation plays
// once on track 0, and the looping idle then replaces it there.
engine::Task<> SpeechCardsGamePart::PlayTiboAsync(std::string animation) {
    auto entry = _tibo->State().SetAnimation(0, animation, false);
    co_await engine::Delay(entry->Duration());
    _tibo->State().SetAnimation(0, IdleAnimation, true);
}

// Moves one highlight panel from word to word while the narration plays. It keeps pace by the
// timing data, not by listening to the sound.
engine::Task<> SpeechCardsGamePart::ReadSentenceAsync(float holdSeconds) {
    auto& panel = _panelForHighlightingText.Get();
    panel.Owner().SetActive(true);
    _audioStream = Host().PlayVoice(_sentenceData->SentenceAudioKey);
    const auto& timings = _voiceOverTimingData->WordsData();
    // Pairs times and words by position and stops at the shorter list, so neither is read past its
    // end.
    const size_t count = std::min(timings.size(), _words.size());
    for (size_t i = 0; i < count; ++i) {
        auto& word = *_words[i];
        const glm::vec3 at = word.GetTransform().Position();
        panel.GetTransform().SetPosition({at.x, at.y, at.z});
        const glm::vec2 size = word.Label().PreferredSize(0) * word.unitsPerPixel;
        panel.style.size = size + glm::vec2(HighlightPadding);
        // A word timed from 0.2 to 0.6 keeps the highlight for 0.4 seconds.
        co_await engine::Delay(timings[i].EndTime - timings[i].StartTime);
    }
    if (holdSeconds > 0) co_await engine::Delay(holdSeconds);
    panel.Owner().SetActive(false);
}

// The strength is zero in z, so the object shakes in the plane of the screen and keeps its depth.
engine::Task<> SpeechCardsGamePart::ShakeAsync(engine::Handle<engine::SceneObject> object) {
    co_await *engine::DoShakePosition(object->GetTransform(), glm::vec3(ShakeStrength, ShakeStrength, 0), ShakeSeconds,
                                      ShakeVibrato, 90);
}

// Runs the opening in strict order: greeting, reading, shaking, bursting, scattering, hints. Cards
// cannot be dragged before they have landed.
engine::Task<> SpeechCardsGamePart::StartGameplayAsync() {
    if (_isFirstLaunchInSession) co_await PlayTiboAsync("reaction_2");
    auto& row = _separatedWordsSentenceBuilder->GetTransform();
    co_await *engine::DoScale(row, glm::vec3(1), RowGrowSeconds);
    co_await ReadSentenceAsync(HighlightHoldSeconds);

    // A second's pause, then each card's word shakes, a fifth of a second after the one before.
    _animationSequence = engine::New<engine::Sequence>();
    _animationSequence->SetTarget(Owner());
    _animationSequence->AppendInterval(PauseSeconds);
    // The times are absolute within the sequence: with a stagger of 0.2, the words start shaking
    // at 1.0, 1.2 and 1.4 seconds.
    for (size_t i = 0; i < _cardTexts.size(); ++i)
        _animationSequence->Insert(
            PauseSeconds + static_cast<float>(i) * BurstStagger,
            engine::DoShakePosition(_cardTexts[i]->GetTransform(), glm::vec3(ShakeStrength, ShakeStrength, 0),
                                    ShakeSeconds, ShakeVibrato, 90));
    // The sequence runs alongside this wait. Bursts follow at 2.0, 2.2 and 2.4 seconds, so each
    // word bursts one second after its shake began.
    co_await engine::Delay(2 * PauseSeconds);
    for (size_t i = 0; i < _cardTexts.size(); ++i) {
        if (i) co_await engine::Delay(BurstStagger);
        auto& text = _cardTexts[i].Get();
        Host().PlayEffect(SpeechCardsAudioEnum::Balloon_destroy);
        // Made transparent instead of inactive: the text keeps its place in the row, and
        // ScatterCards reads that place for the slot.
        SetTextColor(text, glm::vec4(0));
        const glm::vec3 at = text.GetTransform().Position();
        if (i < _wordParticles.size() && _wordParticles[i]) {
            _wordParticles[i]->GetTransform().SetPosition(at);
            _wordParticles[i]->Owner().SetActive(true);
            _wordParticles[i]->Play();
        } else {
            foundation::DevLog::LogError(
                fmt::format("_wordParticles has not enough particles for {} words. Current count: {}",
                            _cardTexts.size(), _wordParticles.size()));
        }
        if (i < _speechCards.size()) {
            auto& card = _speechCards[i].Get();
            card.GetTransform().SetPosition({at.x, at.y, 0});
            card.GetTransform().SetLocalScale(glm::vec3(1));
            // Off until the card's jump has ended, when ScatterCards switches it on again.
            card.SetColliderActive(false);
            card.Owner().SetActive(true);
        } else {
            foundation::DevLog::LogError(
                fmt::format("_speechCards has not enough cards for {} words. Current count: {}", _cardTexts.size(),
                            _speechCards.size()));
        }
    }
    co_await engine::Delay(PauseSeconds);
    ScatterCards();
    co_await engine::Delay(ScatterWaitSeconds);
    // Hints are allowed from here on, when the cards and slots they point at are in place.
    RegisterHelpers();
    if (_isFirstLaunchInSession) co_await Host().Hints().TryAsync(IntroTutorialFirstPart);
}

// Gives each card a random start position that no other card has, and opens a slot where its word
// was. It needs at least as many positions as cards.
void SpeechCardsGamePart::ScatterCards() {
    std::vector<size_t> free(_randomStartPositions.size());
    for (size_t i = 0; i < free.size(); ++i) free[i] = i;
    for (size_t i = 0; i < _cardTexts.size() && i < _speechCards.size(); ++i) {
        if (free.empty()) {
            foundation::DevLog::LogError("There is no free start position for a card");
            break;
        }
        // The pick indexes the list of places still free, not the places themselves. With 0, 1 and
        // 2 free, a pick of 1 takes place 1 and leaves 0 and 2; a second pick of 1 then takes
        // place 2.
        const size_t pick = static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int>(free.size())));
        const glm::vec2 place = _randomStartPositions[free[pick]];
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
        auto& card = _speechCards[i].Get();
        card.Owner().SetAsLastSibling();
        // WrongCardPlacedAnimationAsync sends the card back to this point.
        card.SetStartPosition(place);
        auto& slot = _speechCardReceivers[i].Get();
        const glm::vec3 word = _cardTexts[i]->GetTransform().Position();
        slot.GetTransform().SetPosition({word.x, word.y, 0});
        slot.Owner().SetActive(true);
        Host().PlayEffect(SpeechCardsAudioEnum::Tap_15);
        // The callback runs when the jump ends and may outlive the card, so it holds a handle and
        // tests it.
        engine::Handle<SpeechCard> jumping(&card);
        engine::DoJump(card.GetTransform(), {place, 0}, JumpPower, Jumps, JumpSeconds)->OnComplete([jumping] {
            if (auto* live = jumping.TryGet()) live->SetColliderActive(true);
        });
        engine::DoScale(card.GetTransform(), glm::vec3(ScatteredScale), JumpSeconds);
    }
}

// FinalPartAsync undoes both calls once the last card is placed.
void SpeechCardsGamePart::RegisterHelpers() {
    Host().Hints().EnterGroup(HintGroup);
    Host().Hints().SetEnabled(true);
}

void SpeechCardsGamePart::PlayWordVoice(const std::string& word) {
    // Stopped first, so quick taps on several cards do not talk over each other, and the old voice
    // ends even if the word is not found.
    _audioStream.Stop();
    const auto* data = _sentenceData ? _sentenceData->FindWord(word) : nullptr;
    if (!data) {
        foundation::DevLog::LogError("There is no word with text " + word);
        return;
    }
    _audioStream = Host().PlayVoice(data->WordAudioKey);
}

// The event handler returns at once and the animation runs as its own task, so several cards can
// be animating at the same time.
void SpeechCardsGamePart::OnRightCardPlaced(SpeechCard* card) {
    foundation::FrameTaskExtensions::Run(RightCardPlacedAnimationAsync(engine::Handle<SpeechCard>(card)));
}

void SpeechCardsGamePart::OnWrongCardPlaced(SpeechCard* card) {
    foundation::FrameTaskExtensions::Run(WrongCardPlacedAnimationAsync(engine::Handle<SpeechCard>(card)));
}

void SpeechCardsGamePart::OnClickedOnCard(SpeechCard* card) { PlayWordVoice(card->WordToFind); }

// As soon as the child drags, the helping hand and its voice give way.
void SpeechCardsGamePart::OnDrag() { foundation::FrameTaskExtensions::Run(HideImitationAsync(true)); }

// Shared by the child's drop and the first-launch tutorial, so a card placed by the tutorial
// counts towards the end of the level and raises the correct action too.
engine::Task<> SpeechCardsGamePart::RightCardPlacedAnimationAsync(engine::Handle<SpeechCard> card) {
    _audioStream.Stop();
    _correctAction.Raise();
    Host().Vibrate();
    Host().PlayEffect(_rightSpeechCardsAudioEnums.Get());
    co_await ShakeAsync(engine::Handle<engine::SceneObject>(&card->Owner()));
    const std::string word = card->WordToFind;
    if (auto* target = WordText(word)) {
        const int particle = FirstCardIndexOf(word);
        if (particle >= 0 && static_cast<size_t>(particle) < _wordParticles.size() && _wordParticles[particle]) {
            _wordParticles[particle]->GetTransform().SetPosition(target->GetTransform().Position());
            _wordParticles[particle]->Owner().SetActive(true);
            _wordParticles[particle]->Play();
        }
        card->Owner().SetActive(false);
        card->SetPlaced(true);
        // The word has been transparent since its burst. This shows it at once in the right-word
        // colour, and the tween then fades it to the default.
        SetTextColor(*target, _rightWordColor);
        DoTextColor(*target, _separatedWordsSentenceBuilder->_defaultTextColor, RightWordFadeSeconds);
    } else {
        card->Owner().SetActive(false);
        card->SetPlaced(true);
    }
    PlayWordVoice(word);
    ++_rightCardsPlacedCount;
    // The count goes up after the shake, so the ending starts once the last card's word is back in
    // the row. Reset sets the count to zero for the next level.
    if (_rightCardsPlacedCount == static_cast<int>(_interactableWordsData.size())) co_await FinalPartAsync();
}

engine::Task<> SpeechCardsGamePart::WrongCardPlacedAnimationAsync(engine::Handle<SpeechCard> card) {
    Host().Hints().Report(MissTap);
    _mistakeAction.Raise();
    Host().VibrateError();
    Host().PlayEffect(_wrongSpeechCardsAudioEnums.Get());
    // Keeps the card from being grabbed while it shakes and travels back; it is switched on again
    // at the start position.
    card->SetColliderActive(false);
    co_await ShakeAsync(engine::Handle<engine::SceneObject>(&card->Owner()));
    const glm::vec2 start = card->StartPosition;
    // Moves at a set speed, so a card dropped further away takes longer to return.
    co_await *foundation::TweenExtensions::DoMoveWithSpeed(card->GetTransform(), {start, 0}, ReturnSpeed);
    card->SetColliderActive(true);
}

engine::Task<> SpeechCardsGamePart::FinalPartAsync() {
    auto& hints = Host().Hints();
    // Hints go off before the first wait, so no new one is offered during the ending.
    hints.SetEnabled(false);
    hints.LeaveGroups();
    co_await engine::Delay(PauseSeconds);
    co_await PlayTiboAsync("intro");
    co_await ReadSentenceAsync(0);
    co_await engine::Delay(FinalReadPause);
    co_await *engine::DoScale(_separatedWordsSentenceBuilder->GetTransform(), glm::vec3(0), RowGrowSeconds);
    // Set last, because the game polls this flag and moves on to colouring as soon as it is true.
    _gamePartFinished = true;
}

// Without clearing the flag, the next level's wait for this part would be over at once.
void SpeechCardsGamePart::Reset() {
    _rightCardsPlacedCount = 0;
    _gamePartFinished = false;
    ReleaseCardPictures();
}

// The cards drop their icons first, then the storage lets its own references go. It also runs from
// OnDestroyed, hence the checks for cards or a storage that are gone.
void SpeechCardsGamePart::ReleaseCardPictures() {
    for (auto& card : _speechCards)
        if (auto* shown = card.TryGet()) shown->DropIcon();
    if (_sentencesDataStorage) _sentencesDataStorage->ReleasePictures();
}

// Takes the first unplaced card and the first visible slot that accepts its word, or two nulls.
// Both loops stop at this level's word count, since the pools may hold cards from longer levels.
std::pair<SpeechCard*, SpeechCardReceiver*> SpeechCardsGamePart::NextCardAndSlot() const {
    for (size_t i = 0; i < _interactableWordsData.size() && i < _speechCards.size(); ++i) {
        auto* card = _speechCards[i].TryGet();
        if (!card || card->IsPlaced) continue;
        for (size_t j = 0; j < _interactableWordsData.size() && j < _speechCardReceivers.size(); ++j) {
            auto* slot = _speechCardReceivers[j].TryGet();
            if (slot && slot->Owner().ActiveSelf() && slot->CheckIsCorrectWord(card->WordToFind)) return {card, slot};
        }
    }
    return {nullptr, nullptr};
}

// The full demonstration, with overlay and a card that really moves, is kept for the first launch;
// otherwise the plain imitation is shown.
engine::Task<> SpeechCardsGamePart::ShowTutorialAsync() {
    if (!_isFirstLaunch) {
        co_await ShowImitationAsync();
        co_return;
    }
    _audioStream = Host().PlayVoice(SpeechCardsAudioEnum::Fill_in_boxes_to_make_sentence);
    // The child's input is off until the sequence has ended, so the card cannot be pulled away
    // from the hand.
    _inputController->SetActive(false);
    // The first card and the first slot share index 0, so they belong to the same word.
    auto& card = _speechCards.front().Get();
    auto& slot = _speechCardReceivers.front().Get();
    auto& fader = Host().Fader();
    auto& hand = _helper->GetTransform();
    const glm::vec3 from = card.GetTransform().Position();
    const glm::vec3 to = slot.GetTransform().Position();
    fader.PlaceCircleAtWorldPoint(from, Camera());
    hand.SetPosition(from);
    hand.SetLocalScale(glm::vec3(0));
    co_await fader.ShowAsync();

    // The callbacks run over many frames and may outlast these objects, so they capture handles
    // and test them.
    engine::Handle<SpeechCardsGamePart> self(this);
    engine::Handle<SpeechCard> moved(&card);
    engine::Handle<engine::SceneObject> slotObject(&slot.Owner());
    auto move = engine::New<engine::Sequence>();
    effects::HintHand::AppendCarry(*move, hand, card.GetTransform(), to, TutorialMoveSeconds);
    // Keeps the overlay's circle on the card while the hand carries it.
    move->OnUpdate([self, moved] {
        if (self && moved)
            self->Host().Fader().PlaceCircleAtWorldPoint(moved->GetTransform().Position(), self->Camera());
    });
    auto sequence = engine::New<engine::Sequence>();
    sequence->SetTarget(Owner());
    engine::Handle<TutorialFader> overlay(&fader);
    // The overlay is shown already: the first half second holds it.
    sequence->AppendInterval(TutorialFader::FadeSeconds).Append(fader.OpenCircle(TutorialFader::FadeSeconds));
    effects::HintHand::AppendGrow(*sequence, hand, HandGrowSeconds);
    sequence->AppendInterval(HandPause)
        .Append(move)
        .AppendCallback([self, moved] {
            // Places the card by the same route as a real drop. The collider goes off first, so it
            // cannot be picked up during the animation.
            if (self && moved) {
                moved->SetColliderActive(false);
                self->OnRightCardPlaced(moved.TryGet());
            }
        })
        .AppendInterval(PauseSeconds)
        .AppendCallback([slotObject] {
            if (auto* live = slotObject.TryGet()) live->SetActive(false);
        });
    effects::HintHand::AppendShrink(*sequence, hand, HandGrowSeconds);
    sequence->Append(fader.CloseCircle(TutorialFader::FadeSeconds))
        .AppendCallback([overlay] {
            if (auto* live = overlay.TryGet()) live->Hide();
        })
        .AppendInterval(TutorialFader::FadeSeconds);
    // Kept in a member so that HideImitationAsync and OnDestroyed can stop it.
    _helperSequence = sequence;
    co_await *sequence;
    _inputController->SetActive(true);
}

// Moves the hand alone from a card to its slot and leaves the card where it is. The voice prompt
// plays even when no pair is left to show.
engine::Task<> SpeechCardsGamePart::ShowImitationAsync() {
    _helperAudioStream = Host().PlayVoice(SpeechCardsAudioEnum::Fill_in_boxes_to_make_sentence);
    auto [card, slot] = NextCardAndSlot();
    if (!card || !slot) co_return;
    const glm::vec3 from = card->GetTransform().Position();
    const glm::vec3 to = slot->GetTransform().Position();
    effects::HintHand::Place(*_helper, from);
    auto sequence = engine::New<engine::Sequence>();
    sequence->SetTarget(Owner());
    // The travel time is distance divided by HandSpeed, so the hand moves at the same pace for
    // near and far slots: 6 units at a speed of 3 would take 2 seconds.
    effects::HintHand::AppendDrag(*sequence, _helper->GetTransform(), to,
                                  {.scaleSeconds = ImitationHandSeconds,
                                   .pulses = 0,
                                   .pause = HandPause,
                                   .moveSeconds = glm::distance(from, to) / HandSpeed});
    _helperSequence = sequence;
    co_await *sequence;
}

// Does not wait for anything, so all of it is done by the time the call returns. The flag is
// ignored.
engine::Task<> SpeechCardsGamePart::HideImitationAsync(bool) {
    _helperAudioStream.Stop();
    _helper->GetTransform().SetLocalScale(glm::vec3(0));
    foundation::TweenExtensions::KillIfPlaying(_helperSequence, true);
    co_return;
}

// The names come from events in Tibo's animations, which keeps sounds and voices in step with his
// movements. An unknown name does nothing.
void SpeechCardsGamePart::OnTiboEvent(const std::string& name) {
    if (name == "open_tunnel")
        Host().PlayEffect(SpeechCardsAudioEnum::Portal_open);
    else if (name == "close_tunnel")
        Host().PlayEffect(SpeechCardsAudioEnum::Portal_close);
    else if (name == "ready_learn_flashcards")
        Host().PlayVoice(SpeechCardsAudioEnum::Great_job_let_read_what_you_came_up_with_together);
    else if (name == "wow_didnt_know_that")
        Host().PlayVoice(SpeechCardsAudioEnum::Hi_there_let_learn_some_words);
    else if (name == "champ_great_job")
        Host().PlayVoice(SpeechCardsAudioEnum::Great_job_lets_move_on);
}

// Lists this level's cards and leaves out spare ones in the pool. An entry is null if its card has
// been destroyed.
std::vector<SpeechCard*> SpeechCardsGamePart::Cards() const {
    std::vector<SpeechCard*> cards;
    for (size_t i = 0; i < _interactableWordsData.size() && i < _speechCards.size(); ++i)
        cards.push_back(_speechCards[i].TryGet());
    return cards;
}

// Follows the same order as Cards, so equal indexes belong to the same word.
std::vector<SpeechCardReceiver*> SpeechCardsGamePart::Slots() const {
    std::vector<SpeechCardReceiver*> slots;
    for (size_t i = 0; i < _interactableWordsData.size() && i < _speechCardReceivers.size(); ++i)
        slots.push_back(_speechCardReceivers[i].TryGet());
    return slots;
}

}  // namespace games::speech_cards
