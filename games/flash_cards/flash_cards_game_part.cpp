/*
 * Runs a carousel in which a few card views circulate over a longer ring of cards. Initialize
 * pairs the cards with gift wraps and starts GamePlayRoutine, which plays the intro, deals the
 * first three views and gives the tutorial before it opens input. From then on taps arrive through
 * OnCardClicked: one at the centre opens and names the card, one at the side turns the carousel by
 * a place. Wrap state lives in _contents, shared with the views, so a card keeps its progress
 * while out of sight. Cleared wraps lead to AllCardsOpened.
 */
#include "games/flash_cards/flash_cards_game_part.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/event_system.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/decor/decor_item.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "services/audio/audio_stream.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace games::flash_cards {
namespace {

using cards::Direction;
using cards::FlashCard;
using cards::GiftState;
using foundation::TweenExtensions;

// Width over height, with 4:3 as the fallback when there is no event system or the screen's height
// is zero, so the side positions can still be computed without a division by zero.
float ScreenAspect() {
    if (!engine::EventSystem::Exists()) return 4.0f / 3;
    const glm::ivec2 screen = engine::EventSystem::Current().ScreenSize();
    return screen.y > 0 ? float(screen.x) / float(screen.y) : 4.0f / 3;
}

// Depth is left out, so two points that differ in z alone count as the same place when a tapped
// card is matched to its position.
float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a) - glm::vec2(b)); }

engine::Ref<engine::Sprite> PictureOf(const engine::AssetRef<engine::Sprite>& sprite) {
    return engine::ObjectOf(sprite);
}

}  // namespace

// The camera and the wrapper-breaking animation may be left out of the data. Initialize still
// refuses to run without a camera; the animation's absence instead changes how
// ClickedOnCentralCard and PlayTutorial proceed.
void FlashCardsGamePart::Fields(engine::FieldTable<FlashCardsGamePart>& t) {
    t.Add("camera", &FlashCardsGamePart::_camera);
    t.Add("objectNameHolder", &FlashCardsGamePart::_objectNameHolder).Required();
    t.Add("objectName", &FlashCardsGamePart::_objectName).Required();
    t.Add("skipIntro", &FlashCardsGamePart::_skipIntro).Required();
    t.Add("helperHand", &FlashCardsGamePart::_helperHand).Required();
    t.Add("flashCards", &FlashCardsGamePart::_flashCards).Required();
    t.Add("tiboSkeleton", &FlashCardsGamePart::_tiboSkeleton).Required();
    t.Add("touchSwipeDetector", &FlashCardsGamePart::_touchSwipeDetector).Required();
    t.Add("wrapperBreakingAnimation", &FlashCardsGamePart::_wrapperBreakingAnimation);
    t.Add("giftColors", &FlashCardsGamePart::_giftColors).Required();
    t.Add("damagedWrappers", &FlashCardsGamePart::_damagedWrappers).Required();
    t.Add("intactWrapper", &FlashCardsGamePart::_intactWrapper).Required();
}

GamePartHost& FlashCardsGamePart::Host() const {
    if (!_host) throw std::logic_error("FlashCardsGamePart is used before Initialize gave it its game");
    return _host.Get();
}

engine::SceneObject& FlashCardsGamePart::Hand() const { return _helperHand->Owner(); }

// The idle time given here is a starting value: Initialize sets it again once it can tell whether
// the tutorial has been passed.
void FlashCardsGamePart::RegisterHints(GameHints& hints) {
    hints.Register(IdleHint, *this, &FlashCardsGamePart::ShowHelpAsync, &FlashCardsGamePart::HideHelpAsync);
    hints.ShowAfterIdle(IdleHint, IdleSeconds);
}

// The checks run before any member changes, so a call that throws leaves the part as it was.
// Called once per level; the last level's listeners are dropped here too if they are still
// attached.
void FlashCardsGamePart::Initialize(engine::Handle<GamePartHost> host,
                                    const std::vector<std::shared_ptr<BaseFlashCardData>>& cards) {
    if (_flashCards.size() < 3) throw std::logic_error("FlashCardsGamePart needs three card views at least");
    if (cards.empty()) throw std::invalid_argument("FlashCardsGamePart: a level without cards");
    if (!_camera || !_touchSwipeDetector->_camera)
        throw std::logic_error(
            "FlashCardsGamePart or its swipe detector has no camera: the scene builder gives the game's");
    // The random picks below and in ClickedOnCentralCard index into these lists, so neither may be
    // empty.
    if (_giftColors.empty() || _damagedWrappers.empty())
        throw std::logic_error("FlashCardsGamePart has no wrap colours or torn wraps");
    std::set<const BaseFlashCardData*> seen;
    for (const auto& card : cards)
        if (!card || !seen.insert(card.get()).second)
            throw std::invalid_argument("FlashCardsGamePart: a card given twice, or none");
    _host = std::move(host);
    // Has to precede the clearing of _contents: the wrap listeners are removed by index from the
    // wraps held there, and the old wraps would be out of reach afterwards.
    UnSubscribeEvents();
    _contents.clear();
    for (const auto& card : cards) {
        const auto& colors =
            _giftColors[static_cast<size_t>(foundation::PelloRandom::Range(0, int(_giftColors.size())))];
        // Each wrap is shared between this list and whichever view shows the card at the time, so
        // a view can be given another card without losing how far the first was opened.
        _contents.push_back({card, std::make_shared<cards::GiftWrapData>(PictureOf(_intactWrapper), colors)});
    }
    _isTutorialPassed.emplace(TutorialStatePrefsKey, false);
    for (auto& view : _flashCards) view->Initialize(Host().SceneAudio());
    _skipIntro->GetTransform().SetLocalScale(glm::vec3(0));

    // Places follow the camera's size and the screen's shape. With a size of 5 on a 4:3 screen the
    // width is about 6.67, which puts the side cards at x = -4.83 and 4.83, y = -3.625, and the
    // centre card at y = 1.25.
    const float size = _camera->OrthographicSize();
    const float width = size * ScreenAspect();
    _leftSidePosition = {-0.725f * width, -0.725f * size, 0};
    _rightSidePosition = {0.725f * width, -0.725f * size, 0};
    _centerPosition = {0, 0.25f * size, 0};
    _tiboPositions = foundation::RandomList<glm::vec3>({{-0.6f * width, 0, 0}, {0.6f * width, 0, 0}});

    // The touches the game's input reads, wherever they come from.
    if (auto input = std::dynamic_pointer_cast<GamePlayInput>(Host().SharedInput()))
        _touchSwipeDetector->SetTouchSource(input->GetTouchSource());
    SubscribeEvents();
    auto& hints = Host().Hints();
    hints.ShowAfterIdle(IdleHint, IsTutorialPassed() ? IdleSeconds : IdleSecondsTutorial);
    // Hints stay off through the intro and the dealing of the cards. PlayStartCardsAnimation turns
    // them on if the tutorial was passed before, and otherwise PlayTutorial does so at its end.
    hints.SetRulesEnabled(false);
    foundation::FrameTaskExtensions::Run(GamePlayRoutine());
}

// The game calls this at the switch to the second scene and again before the next level; the
// second call finds the events already removed and does nothing more to them.
void FlashCardsGamePart::ResetValues() {
    _objectNameHolder->GetTransform().SetLocalScale(glm::vec3(0));
    _soundsPlayedByTypeAmount.clear();
    UnSubscribeEvents();
}

void FlashCardsGamePart::CompleteGamePart() { SetInput(false); }

// The flag keeps a repeated call from attaching the handlers twice. Wrap listeners are stored in
// the order of _contents, which is what lets UnSubscribeEvents pair them by index.
void FlashCardsGamePart::SubscribeEvents() {
    if (_subscribed) return;
    _subscribed = true;
    _cardClicks = _touchSwipeDetector->ClickOnCard.Add(this, [this](FlashCard* view) { OnCardClicked(view); });
    _tiboEvents = _tiboSkeleton->State().EventFired.Add(
        this, [this](engine::TrackEntry& entry, const engine::SkeletonEvent& event) { OnTiboEvent(entry, event); });
    _skipClicks = _skipIntro->OnClick.Add(this, [this] { OnIntroSkip(); });
    // Whenever a wrap clears, by a tap's pop or at the end of its fade, whatever routine runs then.
    for (const auto& content : _contents)
        _wrapListeners.push_back(content.wrap->Cleared.Add(this, [this] { CheckIsAllCardsOpened(); }));
}

void FlashCardsGamePart::UnSubscribeEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    // The handles are tested as well as the listener ids because this also runs from OnDestroyed,
    // and the skeleton's state is asked for only while it has data.
    if (_cardClicks && _touchSwipeDetector) _touchSwipeDetector->ClickOnCard.Remove(*_cardClicks);
    if (_tiboEvents && _tiboSkeleton && _tiboSkeleton->HasData())
        _tiboSkeleton->State().EventFired.Remove(*_tiboEvents);
    if (_skipClicks && _skipIntro) _skipIntro->OnClick.Remove(*_skipClicks);
    for (size_t i = 0; i < _wrapListeners.size() && i < _contents.size(); ++i)
        _contents[i].wrap->Cleared.Remove(_wrapListeners[i]);
    _wrapListeners.clear();
    _cardClicks.reset();
    _tiboEvents.reset();
    _skipClicks.reset();
}

void FlashCardsGamePart::OnDestroyed() {
    UnSubscribeEvents();
    StopAudioAndAnimations();
}

// An index out of range throws std::out_of_range. A negative one does too, since the cast turns -1
// into the largest size_t.
const FlashCardsGamePart::Content& FlashCardsGamePart::ContentAt(int index) const {
    return _contents.at(static_cast<size_t>(index));
}

const BaseFlashCardData& FlashCardsGamePart::ContentOf(const FlashCard& view) const {
    return *ContentAt(view.ContentIndex()).card;
}

const cards::GiftWrapData& FlashCardsGamePart::WrapOf(const FlashCard& view) const {
    return *ContentAt(view.ContentIndex()).wrap;
}

// False until Initialize has created the stored flag.
bool FlashCardsGamePart::IsTutorialPassed() const { return _isTutorialPassed && _isTutorialPassed->Value(); }

bool FlashCardsGamePart::TakesTaps() const { return _touchSwipeDetector->InputActive(); }

// The test for an empty list is needed because all_of is true for no elements, which would report
// a part without cards as finished.
bool FlashCardsGamePart::AllOpened() const {
    return !_contents.empty() && std::ranges::all_of(_contents, [](const Content& content) {
        return content.wrap->State == GiftState::Clear;
    });
}

void FlashCardsGamePart::SetInput(bool active) { _touchSwipeDetector->SetActiveInput(active); }

// A missing skeleton or an unknown animation name counts as 0 seconds, so the waits built on this
// pass straight on instead of failing.
float FlashCardsGamePart::TiboAnimationSeconds(const std::string& animation) const {
    if (!_tiboSkeleton->HasData()) return 0;
    const auto* data = _tiboSkeleton->GetSkeleton().Data().FindAnimation(animation);
    return data ? data->duration : 0;
}

// Waits for the stream's length, taken once at the start, rather than for its end. Stopping the
// stream does not shorten the wait; a tap that interrupts has to cancel the waiting routine
// itself.
engine::Task<> FlashCardsGamePart::WaitFor(engine::Ref<services::audio::IAudioStream> stream) {
    co_await engine::Delay(services::audio::LengthOf(stream));
}

// Views are first moved out of sight, since they still stand where the last level left them. Input
// stays off until the last step, so no tap can meet a half-dealt carousel. The intro runs once for
// this object: the flag is cleared after it and later levels begin with the cards.
engine::Task<> FlashCardsGamePart::GamePlayRoutine() {
    for (auto& view : _flashCards) view->GetTransform().SetPosition(OffScreen);
    SetInput(false);
    if (_firstLaunch) {
        co_await PlayIntro();
        _firstLaunch = false;
    }
    co_await PlayStartCardsAnimation();
    if (!IsTutorialPassed()) co_await PlayTutorial();
    SetInput(true);
}

// The intro ends either when OnIntroSkip sets _isIntroPlayed or when the animation's length has
// run out. Both lead through the same clean-up; a skip then also silences the line being spoken
// and plays the interruption animation to its end before the cards come.
engine::Task<> FlashCardsGamePart::PlayIntro() {
    co_await engine::Delay(2.5f);
    _isIntroPlayed = _isIntroInterrupted = false;
    _tiboSkeleton->State().SetAnimation(0, TiboIntroAnimation, false);
    const float introSeconds = TiboAnimationSeconds(TiboIntroAnimation);
    auto& button = _skipIntro->GetTransform();
    auto buttonTween = engine::New<engine::Sequence>();
    buttonTween->Append(engine::DoScale(button, 1.0f, 0.5f));
    buttonTween->Append(TweenExtensions::DoPulsation(button, {0.85f, 0.85f}, 1, 5));
    co_await engine::UntilOrTimeout([this] { return _isIntroPlayed; }, introSeconds);
    _isIntroPlayed = true;
    // A skeleton without tracks stands in its setup pose: Tibo keeps the pose he went back into
    // his tunnel with.
    RestTibo();
    TweenExtensions::KillIfPlaying(buttonTween, false);
    auto shrink = engine::DoScale(button, 0.0f, 0.5f);
    if (_isIntroInterrupted) {
        _audioStream.Stop(true);
        _tiboSkeleton->State().SetAnimation(0, TiboInterruptAnimation, false);
        co_await engine::Delay(TiboAnimationSeconds(TiboInterruptAnimation));
    }
}

// Two flags because they answer two questions in PlayIntro: the first ends its wait, the second
// tells it that the end was a skip and not the animation running out.
void FlashCardsGamePart::OnIntroSkip() {
    _isIntroPlayed = true;
    _isIntroInterrupted = true;
}

// Sounds are triggered by events in the skeleton's animation, so they stay in step with it. They
// all go to _audioStream, through which a tap or a skip can stop the latest one. Event names not
// listed here are ignored.
void FlashCardsGamePart::OnTiboEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) {
    const std::string& name = event.data->name;
    if (name == "open_tunnel")
        _audioStream = Host().PlayEffect(FlashCardsAudioEnum::Portal_Open);
    else if (name == "close_tunnel")
        _audioStream = Host().PlayEffect(FlashCardsAudioEnum::Portal_Close);
    else if (name == "ready_learn_flashcards")
        _audioStream = Host().PlayVoice(FlashCardsAudioEnum::Ready_to_learn_new_words_Lets_go);
    else if (name == "hm_that_interesting")
        _audioStream = Host().PlayVoice(FlashCardsAudioEnum::Hm_that_interesting);
    else if (name == "wow_didnt_know_that" || name == "champ_great_job") {
        // These two events are shared by several reactions, so the line is picked by the name of
        // the animation that fired them; one without an entry stays silent.
        const auto* animation = entry.Animation();
        if (animation == nullptr) return;
        auto lines = _soundsOnTiboReaction.find(animation->name);
        if (lines != _soundsOnTiboReaction.end()) _audioStream = Host().PlayVoice(lines->second.Get());
    }
}

// Puts a card into a view and grows it from nothing at the given place; the task ends when the
// growth does. The content index may lie one step outside the list and wraps round: with 6 cards,
// 6 becomes 0 and -1 becomes 5. A level with fewer cards than views shows the same card, with the
// same shared wrap, in more than one view.
engine::Task<> FlashCardsGamePart::PlaceCardWithData(engine::Handle<FlashCard> view, glm::vec3 start, glm::vec3 scale,
                                                     int contentIndex) {
    const int count = static_cast<int>(_contents.size());
    if (contentIndex >= count) contentIndex = 0;
    if (contentIndex < 0) contentIndex = count - 1;
    const Content& content = ContentAt(contentIndex);
    view->SetData(content.card->ActionAudioKey, contentIndex, content.wrap, content.card->BackgroundColor,
                  _wrapperBreakingAnimation);
    if (auto* picture = dynamic_cast<const SpriteFlashCardData*>(content.card.get()))
        view->SetSprite(engine::ObjectOf(picture->CardSprite));
    else if (auto* animal = dynamic_cast<const SpineFlashCardData*>(content.card.get()))
        view->SetSpineAnimation(engine::ObjectOf(animal->SkeletonDataAsset));
    auto& transform = view->GetTransform();
    transform.SetPosition(start);
    transform.SetLocalScale(glm::vec3(0));
    Host().PlayEffect(FlashCardsAudioEnum::Tap_14);
    co_await *engine::DoScale(transform, scale, CardAnimationTime);
}

// Deals cards 0, 1 and 2 from the left, each pushing the earlier ones on, while the hand sweeps
// from left to right. It leaves view 0 on the right, 1 in the centre and 2 on the left, and the
// indices set at the end must match that, for MoveOneCard starts from them.
engine::Task<> FlashCardsGamePart::PlayStartCardsAnimation() {
    auto& v0 = _flashCards[0];
    auto& v1 = _flashCards[1];
    auto& v2 = _flashCards[2];
    co_await engine::Delay(0.5f);
    co_await PlaceCardWithData(v0, _leftSidePosition, SmallScale, 0);
    auto& hand = *_helperHand;
    effects::HintHand::Place(hand.Owner(), _leftSidePosition + glm::vec3(1.5f, 0, 0));
    hand.Owner().GetTransform().SetLocalScale(glm::vec3(1));
    auto handMove = engine::New<engine::Sequence>();
    effects::HintHand::AppendMove(*handMove, hand.Owner().GetTransform(), _rightSidePosition - glm::vec3(1.5f, 0, 0),
                                  1.5f);
    // The completion callback runs later, so it holds a handle it can test instead of a reference
    // to a hand that may be gone by then.
    engine::Handle<effects::HintHand> handHandle(&hand);
    handMove->OnComplete([handHandle] {
        if (handHandle) handHandle->Hide();
    });
    // Tweens that are not awaited run side by side: the card moves and grows at once, and the
    // delay after them sets the pace.
    engine::DoMove(v0->GetTransform(), _centerPosition, CardAnimationTime);
    engine::DoScale(v0->GetTransform(), BigScale, CardAnimationTime);
    co_await engine::Delay(TimeBetweenCardsAnimation);
    co_await PlaceCardWithData(v1, _leftSidePosition, SmallScale, 1);
    engine::DoMove(v0->GetTransform(), _rightSidePosition, CardAnimationTime);
    engine::DoScale(v0->GetTransform(), SmallScale, CardAnimationTime);
    engine::DoMove(v1->GetTransform(), _centerPosition, CardAnimationTime);
    engine::DoScale(v1->GetTransform(), BigScale, CardAnimationTime);
    _centerCard = v1;
    co_await engine::Delay(TimeBetweenCardsAnimation);
    co_await PlaceCardWithData(v2, _leftSidePosition, SmallScale, 2);
    _sideCard = v2;
    _leftCardOnSceneIndex = 2;
    _rightCardOnSceneIndex = 0;
    if (IsTutorialPassed()) Host().Hints().SetRulesEnabled(true);
}

// Shows the taps on the centre card, view 1, by calling ClickedOnCentralCard directly, so input
// can stay off throughout. With a wrapper-breaking animation a second press follows, and the hole
// in the dimming then moves to the written name.
engine::Task<> FlashCardsGamePart::PlayTutorial() {
    auto& fader = Host().Fader();
    auto& hand = *_helperHand;
    auto v1 = _flashCards[1];
    // The card to open stays bright through the dimming's hole.
    auto dim = fader.Show(TutorialFadeSeconds, TutorialDimAlpha);
    // The background's size is multiplied by BigScale because the centre card stands enlarged. The
    // hole opens while the dimming fades in, as only the latter is awaited, and after both have
    // started.
    fader.OpenCircleAround(_centerPosition, v1->_background->style.size.value_or(glm::vec2(0)) * BigScale.x, *_camera,
                           TutorialFadeSeconds);
    co_await *dim;
    auto pressOnce = [&] {
        effects::HintHand::Place(hand.Owner(), v1->GetTransform().Position() + HandOffset);
        hand.Owner().GetTransform().SetLocalScale(glm::vec3(1));
        return TweenExtensions::DoPulsation(hand.Owner().GetTransform(), {1.15f, 1.15f}, 0.9f, 1);
    };
    co_await *pressOnce();
    hand.Hide();
    co_await ClickedOnCentralCard(v1);
    const Content& content = ContentAt(v1->ContentIndex());
    if (_wrapperBreakingAnimation) {
        co_await *pressOnce();
        hand.Hide();
        co_await ClickedOnCentralCard(v1);
        SetObjectName(content.card->LocalizationKey);
        co_await engine::NextFrame();
        const auto* label = _objectNameHolder->GetComponent<engine::SpriteRenderer>();
        fader.OpenCircleAround(_objectNameHolder->GetTransform().Position(),
                               label ? label->style.size.value_or(glm::vec2(0)) : glm::vec2(0), *_camera,
                               TutorialFadeSeconds);
        ShowObjectName(true);
        _voiceOverStream = Host().PlayVoice(content.card->VoiceOverAudioKey);
        co_await WaitFor(_voiceOverStream);
        if (dynamic_cast<const SpineFlashCardData*>(content.card.get()))
            co_await engine::Delay(v1->PlayActiveAnimation());
    }
    co_await fader.HideAsync(TutorialFadeSeconds);
    _currentObjectLocalizationKey = content.card->LocalizationKey;
    // Set after the last step, so a tutorial that does not get this far is not marked as passed.
    _isTutorialPassed->SetValue(true);
    Host().Hints().SetRulesEnabled(true);
    // Makes the first idle hint point at the side card, as it would after a real tap on the centre
    // one.
    _userTappedOnCentralCard = true;
}

void FlashCardsGamePart::OnCardClicked(FlashCard* view) {
    if (view == nullptr) return;
    // The view's current position decides, not its index, because the views change places with
    // each turn.
    _userTappedOnCentralCard = FlatDistance(view->GetTransform().Position(), _centerPosition) < SamePlace;
    // Comes before the new routine is started: it cancels the one left from the last centre tap,
    // which would otherwise go on to speak and show its name over the new one.
    StopAudioAndAnimations();
    Host().Hints().Touched();
    if (_userTappedOnCentralCard)
        _clickedOnCentralCardRoutine = ClickedOnCentralCard(engine::Handle<FlashCard>(view));
    else
        ClickedOnSideCard(*view);
}

// Cancelling comes first, so that the old routine cannot start another sound after the streams are
// stopped. A turn kept in _turn is left alone; it has to reach its end to give input back.
void FlashCardsGamePart::StopAudioAndAnimations() {
    if (_clickedOnCentralCardRoutine) {
        _clickedOnCentralCardRoutine->Cancel();
        _clickedOnCentralCardRoutine.reset();
    }
    _audioStream.Stop(true);
    _voiceOverStream.Stop(true);
    _actionAudioStream.Stop(true);
    _pointSoundStream.Stop(true);
    TweenExtensions::KillIfPlaying(_objectNameSequence, false);
    TweenExtensions::KillIfPlaying(_helperTween, false);
    RestTibo();
}

void FlashCardsGamePart::RestTibo() {
    if (!_tiboSkeleton || !_tiboSkeleton->HasData()) return;
    auto& state = _tiboSkeleton->State();
    state.ClearTracks();
    // The interruption's last pose, at once: Tibo back in his tunnel.
    if (auto entry = state.SetAnimation(0, TiboInterruptAnimation, false)) entry->SetTrackTime(entry->Duration());
}

// The tapped card is brought to the centre: one on the right turns the carousel left, and one
// anywhere else off the centre turns it right.
void FlashCardsGamePart::ClickedOnSideCard(FlashCard& view) {
    Host().PlayEffect(FlashCardsAudioEnum::Tap_13);
    Host().Vibrate();
    const auto direction = FlatDistance(view.GetTransform().Position(), _rightSidePosition) < SamePlace
                               ? Direction::Left
                               : Direction::Right;
    _turn = MoveOneCard(direction);
}

// One view shrinks away, the next goes from the centre to the side, the next comes to the centre,
// and the last enters with a new card. From the opening layout, turning right shrinks view 0,
// sends 1 to the right and 2 to the centre, then brings view 0 back on the left with card 3, the
// one after the centre's card 2. Input is off meanwhile, since a second turn would work from
// indices not yet updated.
engine::Task<> FlashCardsGamePart::MoveOneCard(Direction direction) {
    HideHelp();
    co_await InterruptTiboReaction();
    ShowObjectName(false);
    SetInput(false);
    const int views = static_cast<int>(_flashCards.size());
    const int d = direction == Direction::Right ? 1 : -1;
    int i = direction == Direction::Right ? _rightCardOnSceneIndex : _leftCardOnSceneIndex;
    const glm::vec3 start = direction == Direction::Right ? _leftSidePosition : _rightSidePosition;
    const glm::vec3 end = direction == Direction::Right ? _rightSidePosition : _leftSidePosition;
    // Adding the count before the second remainder keeps the index positive, as the remainder of a
    // negative number is negative in C++: from 0 going left with three views, -1 becomes 2.
    auto step = [&] { i = ((i + d) % views + views) % views; };

    engine::DoScale(_flashCards[size_t(i)]->GetTransform(), 0.0f, CardAnimationTime);
    step();
    co_await engine::Delay(TimeBetweenCardsAnimation);
    const int firstMoved = i;
    engine::DoMove(_flashCards[size_t(i)]->GetTransform(), end, CardAnimationTime);
    engine::DoScale(_flashCards[size_t(i)]->GetTransform(), SmallScale, CardAnimationTime);
    step();
    co_await engine::Delay(TimeBetweenCardsAnimation);
    auto& center = _flashCards[size_t(i)];
    engine::DoMove(center->GetTransform(), _centerPosition, CardAnimationTime);
    engine::DoScale(center->GetTransform(), BigScale, CardAnimationTime);
    _centerCard = center;
    const int c = center->ContentIndex();
    co_await engine::Delay(TimeBetweenCardsAnimation);
    step();
    // With three views this is the one shrunk at the start. Its card is the neighbour of the
    // centre's in the direction of the turn, and PlaceCardWithData wraps the index at the ends.
    co_await PlaceCardWithData(_flashCards[size_t(i)], start, SmallScale, c + d);
    _sideCard = _flashCards[size_t(i)];
    if (direction == Direction::Right) {
        _rightCardOnSceneIndex = firstMoved;
        _leftCardOnSceneIndex = i;
    } else {
        _rightCardOnSceneIndex = i;
        _leftCardOnSceneIndex = firstMoved;
    }
    SetInput(true);
}

engine::Task<> FlashCardsGamePart::ClickedOnCentralCard(engine::Handle<FlashCard> view) {
    // A copy instead of a reference into _contents: the routine is suspended several times below,
    // and Initialize may refill the list in between.
    const Content content = ContentAt(view->ContentIndex());
    const GiftState before = content.wrap->State;
    // The wrap's state and the tap count change before the first wait, so a tap whose routine is
    // cancelled by the next one has still been counted.
    content.wrap->DecreaseGiftState(PictureOf(
        _damagedWrappers[static_cast<size_t>(foundation::PelloRandom::Range(0, int(_damagedWrappers.size())))]));
    const int taps = ++_soundsPlayedByTypeAmount[content.card->Type];
    co_await *view->UpdateGiftWrap(content.wrap, true);
    HideHelp();
    Host().Vibrate();
    // A wrap this tap cleared has said so already; a tap on an open card says it again.
    if (before == GiftState::Clear) CheckIsAllCardsOpened();
    // True for a tap on a card that was already open, which skips the pointing sound. That sound
    // also gives way when a wrapper-breaking animation is set.
    const bool clearBefore = before == GiftState::Clear && content.wrap->State == GiftState::Clear;
    if (!clearBefore && !_wrapperBreakingAnimation) {
        _pointSoundStream = Host().PlayEffect(FlashCardsAudioEnum::Point_3);
        co_await WaitFor(_pointSoundStream);
    }
    SetObjectName(content.card->LocalizationKey);
    ShowObjectName(true);
    // Reactions start with the second tap on a card type, since the count is kept by type. The
    // first tap goes straight to the name.
    if (taps > 1) co_await PlayTiboReaction(_tiboTapCardReactions.Get());
    co_await PlaySoundOnClick(content, taps);
    _currentObjectLocalizationKey = content.card->LocalizationKey;
}

// The name is spoken on each tap that gets this far. The animal's animation or the picture's sound
// follows on the first one alone, so for taps = 2 the routine ends after the name.
engine::Task<> FlashCardsGamePart::PlaySoundOnClick(Content content, int taps) {
    _voiceOverStream = Host().PlayVoice(content.card->VoiceOverAudioKey);
    co_await WaitFor(_voiceOverStream);
    if (taps != 1) co_return;
    if (dynamic_cast<const SpineFlashCardData*>(content.card.get())) {
        if (_centerCard) co_await engine::Delay(_centerCard->PlayActiveAnimation());
        co_await WaitFor(_voiceOverStream);
    } else {
        _actionAudioStream = Host().PlayEffect(content.card->ActionAudioKey);
        co_await WaitFor(_actionAudioStream);
    }
}

// May raise the event more than once in a level, because a tap on an open card checks again.
// Listeners must bear repeats; the game merely sets a flag.
void FlashCardsGamePart::CheckIsAllCardsOpened() {
    if (AllOpened()) AllCardsOpened.Raise();
}

void FlashCardsGamePart::SetObjectName(const std::string& key) { _objectName->Label().SetText(Host().Text(key)); }

void FlashCardsGamePart::ShowObjectName(bool shown) {
    // The running tween is stopped first, or showing and hiding would pull the same scale in
    // opposite directions.
    TweenExtensions::KillIfPlaying(_objectNameSequence, false);
    _objectNameSequence = engine::DoScale(_objectNameHolder->GetTransform(), shown ? 1.0f : 0.0f, LabelSeconds);
}

// Only the movement is started here; the spoken line comes from OnTiboEvent when the animation
// reaches its event. The flag tells a turn that there is a reaction to interrupt.
engine::Task<> FlashCardsGamePart::PlayTiboReaction(std::string animation) {
    _tiboReactionPlaying = true;
    auto& tibo = _tiboSkeleton->GetTransform();
    tibo.SetPosition(_tiboPositions.Get());
    tibo.SetLocalScale(glm::vec3(0.5f));
    _tiboSkeleton->State().SetAnimation(0, animation, false);
    co_await engine::Delay(TiboAnimationSeconds(animation));
    _tiboReactionPlaying = false;
}

engine::Task<> FlashCardsGamePart::InterruptTiboReaction() {
    // A side tap cancels the reaction's routine before it can clear this flag, so the flag is
    // still set here and the interruption gets played. Without a reaction the turn goes on at
    // once.
    if (!_tiboReactionPlaying) co_return;
    _audioStream.Stop(true);
    SetInput(false);
    _tiboSkeleton->State().SetAnimation(0, TiboInterruptAnimation, false);
    co_await engine::Delay(TiboAnimationSeconds(TiboInterruptAnimation));
    _tiboReactionPlaying = false;
}

// Points at what the child has not just done: the side card after a tap on the centre one,
// otherwise the centre card. Hints alternate between two forms, the pulsing hand first and then a
// shake of the card itself.
engine::Task<> FlashCardsGamePart::ShowHelpAsync() {
    // Its rule runs on while the other scene plays, where it shows nothing.
    if (!Owner().ActiveInHierarchy()) co_return;
    TweenExtensions::KillIfPlaying(_helperTween, false);
    engine::Handle<FlashCard> target = _userTappedOnCentralCard ? _sideCard : _centerCard;
    if (!target) co_return;
    _helperTween = engine::New<engine::Sequence>();
    auto& hand = *_helperHand;
    if (!_isFirstHelpShown) {
        glm::vec3 at = target->GetTransform().Position();
        // The offset is meant for the large centre card; on a side card the hand is placed at the
        // card's own position.
        if (target == _centerCard) at += HandOffset;
        effects::HintHand::Place(hand.Owner(), at);
        hand.Owner().GetTransform().SetLocalScale(glm::vec3(1));
        _helperTween->Append(TweenExtensions::DoPulsation(hand.Owner().GetTransform(), {1.15f, 1.15f}, 1, 2));
    } else {
        auto& card = target->GetTransform();
        _helperTween->Join(engine::DoShakePosition(card, glm::vec3(0.45f), 1, 3, 90));
        _helperTween->Join(TweenExtensions::DoPulsation(card, glm::vec2(card.LocalScale()) * 0.95f, 0.5f, 2));
    }
    _isFirstHelpShown = !_isFirstHelpShown;
    // The local reference holds on to the awaited sequence even if _helperTween is given another
    // one during the wait.
    auto tween = _helperTween;
    co_await *tween;
    hand.Hide();
    Host().Hints().ResetRules();
}

engine::Task<> FlashCardsGamePart::HideHelpAsync(bool) {
    HideHelp();
    co_return;
}

void FlashCardsGamePart::HideHelp() {
    _helperHand->Hide();
    TweenExtensions::KillIfPlaying(_helperTween, false);
    // Host() throws before Initialize, and the hints can ask for hiding as soon as they are
    // registered, so the handle is tested first.
    if (_host) Host().Hints().ResetRules();
}

}  // namespace games::flash_cards
