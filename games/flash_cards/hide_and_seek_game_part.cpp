/*
 * Runs the search as a chain of coroutines. Initialize starts InitializeDataHoldersAsync, which
 * places the items, and SetFleshCardDataAsync then takes a target off the card list shared with
 * the game. A touch on a matching item leads through FlyToCardAsync and CloudLocationSequenceAsync
 * to OnFlashCardClickedAsync, which asks for the next target until the list is empty. _busy drops
 * touches while a stage plays, and _inCloudMode decides whether a touch means an item or the card.
 * The idle hint runs beside this chain and points at the same _itemToSearch.
 */
#include "games/flash_cards/hide_and_seek_game_part.hpp"

#include "engine/data/field_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/event_system.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"

#include <cmath>
#include <stdexcept>

namespace games::flash_cards {
namespace {

using cards::FlashCardsAudioEnum;
using foundation::TweenExtensions;

// With neither system running the size is (0, 0), so callers get a value and not an exception.
glm::ivec2 SeekScreenPixels() {
    if (engine::EventSystem::Exists()) return engine::EventSystem::Current().ScreenSize();
    if (engine::RenderSystem::Exists()) return engine::RenderSystem::Current().ScreenSize();
    return glm::ivec2(0);
}

// Zero counts as positive, so a scale multiplied by the result does not collapse: -0.8 gives -1, 0
// gives 1.
float SignOf(float value) { return value < 0 ? -1.0f : 1.0f; }

}  // namespace

// Only the locations are required; SetActiveLocationIfRight tests the background handle before
// using it.
void LocationsHolder::Fields(engine::FieldTable<LocationsHolder>& t) {
    t.Add("locationBg", &LocationsHolder::LocationBg);
    t.Add("locations", &LocationsHolder::Locations).Required();
}

// The lookup comes first, so a holder without the id leaves its objects as they were. A null
// result means the id is absent; an id that is present with an empty handle still hides the others
// and shows the background.
void LocationsHolder::SetActiveLocationIfRight(const std::string& locationId) const {
    const auto* shown = Locations.Find(locationId);
    if (shown == nullptr) return;
    for (const auto& [id, location] : Locations)
        if (location) location->SetActive(false);
    if (LocationBg) LocationBg->SetActive(true);
    if (*shown) (*shown)->SetActive(true);
}

// The entries not marked as required are lists. Initialize checks the item holders against the
// number of cards, and the loops over locations and clouds simply do nothing when those are empty.
void HideAndSeekGamePart::Fields(engine::FieldTable<HideAndSeekGamePart>& t) {
    t.Add("spineItems", &HideAndSeekGamePart::_spineItems);
    t.Add("spriteItems", &HideAndSeekGamePart::_spriteItems);
    t.Add("locations", &HideAndSeekGamePart::_locations);
    t.Add("flashCard", &HideAndSeekGamePart::_flashCard).Required();
    t.Add("flashCardSpine", &HideAndSeekGamePart::_flashCardSpine).Required();
    t.Add("flashCardSprite", &HideAndSeekGamePart::_flashCardSprite).Required();
    t.Add("flashCardBackground", &HideAndSeekGamePart::_flashCardBackground).Required();
    t.Add("flashCardPositionInSky", &HideAndSeekGamePart::_flashCardPositionInSky).Required();
    t.Add("flashCardPositionOnLocation", &HideAndSeekGamePart::_flashCardPositionOnLocation).Required();
    t.Add("starsExplosion", &HideAndSeekGamePart::_starsExplosion).Required();
    t.Add("clouds", &HideAndSeekGamePart::_clouds);
    t.Add("helperHand", &HideAndSeekGamePart::_helperHand).Required();
    t.Add("textPanel", &HideAndSeekGamePart::_textPanel).Required();
    t.Add("text", &HideAndSeekGamePart::_text).Required();
}

// HideHelp tests _host itself before coming here, because the registered hint can reach it without
// a level having been set up.
GamePartHost& HideAndSeekGamePart::Host() const {
    if (!_host) throw std::logic_error("HideAndSeekGamePart is used before Initialize gave it its game");
    return _host.Get();
}

// The idle time given here holds until Initialize calls ShowAfterIdle again with the time for its
// level.
void HideAndSeekGamePart::RegisterHints(GameHints& hints) {
    hints.Register(IdleHint, *this, &HideAndSeekGamePart::ShowHelpAsync, &HideAndSeekGamePart::HideHelpAsync);
    hints.ShowAfterIdle(IdleHint, IdleSeconds);
}

// Both checks throw before any member is written, so a refused level leaves the part in its
// earlier state.
void HideAndSeekGamePart::Initialize(engine::Handle<GamePartHost> host, const std::string& locationId,
                                     std::shared_ptr<std::vector<std::shared_ptr<BaseFlashCardData>>> cards,
                                     bool firstLaunch) {
    if (!cards || cards->empty()) throw std::invalid_argument("HideAndSeekGamePart: a level without cards");
    // The first card decides the kind for the whole level, so the cards must not be mixed: a
    // holder throws when it is given a card of the other kind.
    const bool pictures = dynamic_cast<const SpriteFlashCardData*>(cards->front().get()) != nullptr;
    const size_t holders = pictures ? _spriteItems.size() : _spineItems.size();
    // Five cards with four holders throw; five cards with six holders pass, and the spare one is
    // switched off in InitializeDataHoldersAsync.
    if (holders < cards->size())
        throw std::invalid_argument("HideAndSeekGamePart has fewer item holders than the level has cards");
    _host = std::move(host);
    _flashCardsData = std::move(cards);
    _firstLaunch = firstLaunch;
    _inCloudMode = false;
    // Touches are subscribed below, before the items stand in place. This makes OnFingerDown drop
    // them until SetFleshCardDataAsync unlocks the input.
    _busy = true;
    _allFound = false;
    _foundCount = 0;
    auto& hints = Host().Hints();
    hints.ShowAfterIdle(IdleHint, _firstLaunch ? IdleSecondsFirstLevel : IdleSeconds);
    // The rules stay off until a first target is chosen, since a hint would have no item of this
    // level to point at.
    hints.SetRulesEnabled(false);
    SubscribeEvents();
    foundation::FrameTaskExtensions::Run(InitializeDataHoldersAsync(locationId));
}

// The zero scale lasts only until the next set-up, where SetItemPosition writes the card's scale
// back.
void HideAndSeekGamePart::ResetValues() {
    UnsubscribeEvents();
    for (auto& holder : _currentItemDataHolders)
        if (holder) holder->GetTransform().SetLocalScale(glm::vec3(0));
}

// The early return keeps a single listener when a level is set up without ResetValues in between;
// a second one would handle each touch twice. The input is remembered so that the listener is
// removed from the same object it was added to.
void HideAndSeekGamePart::SubscribeEvents() {
    if (_fingerDown) return;
    _input = &Host().Input();
    _fingerDown = _input->FingerDown().Add(
        this, [this](GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) { OnFingerDown(hit, hit2D, ray); });
}

// Clearing the id makes a second call do nothing, and makes Searching and TakesTouches report
// false.
void HideAndSeekGamePart::UnsubscribeEvents() {
    if (_fingerDown && _input) _input->FingerDown().Remove(*_fingerDown);
    _fingerDown.reset();
}

// The listener captures this, so it must not outlive the part.
void HideAndSeekGamePart::OnDestroyed() { UnsubscribeEvents(); }

bool HideAndSeekGamePart::Searching() const { return !_busy && !_inCloudMode && _fingerDown.has_value(); }

void HideAndSeekGamePart::LockInput(bool locked) { _busy = locked; }

// Item i is paired with card i, so the list must stay whole until the loop ends;
// SetFleshCardDataAsync starts removing cards only after that.
engine::Task<> HideAndSeekGamePart::InitializeDataHoldersAsync(std::string locationId) {
    for (const auto& locations : _locations) locations.SetActiveLocationIfRight(locationId);
    co_await engine::Delay(1);
    const auto& cards = *_flashCardsData;
    _currentItemDataHolders.clear();
    if (dynamic_cast<const SpriteFlashCardData*>(cards.front().get()) != nullptr)
        for (auto& holder : _spriteItems) _currentItemDataHolders.emplace_back(holder.TryGet());
    else
        for (auto& holder : _spineItems) _currentItemDataHolders.emplace_back(holder.TryGet());
    // The spare holders are switched off before the resize drops their handles. With four cards
    // and six holders, 4 and 5 go dark and the list keeps 0 to 3.
    for (size_t i = cards.size(); i < _currentItemDataHolders.size(); ++i)
        _currentItemDataHolders[i]->Owner().SetActive(false);
    _currentItemDataHolders.resize(cards.size());
    SetItemsTouchable(true);
    for (size_t i = 0; i < cards.size(); ++i) {
        auto& holder = *_currentItemDataHolders[i];
        holder.Initialize(cards[i]);
        // The scale is read after Initialize has written the card's own; read earlier, it could be
        // the zero left by ResetValues. The growth is not awaited, so items overlap: with five
        // cards the last starts about 0.28 s after the first and grows for 0.5 s.
        const glm::vec3 scale = holder.GetTransform().LocalScale();
        holder.GetTransform().SetLocalScale(glm::vec3(0));
        engine::DoScale(holder.GetTransform(), scale, 0.5f);
        co_await engine::Delay(0.07f);
    }
    co_await SetFleshCardDataAsync();
    Host().Hints().SetRulesEnabled(true);
}

// Runs once more than there are cards: with three, the first three calls set a target and the
// fourth finds the list empty and ends the level. That path does not unlock the input, so touches
// stay dropped. _allFound is set before the event, so listeners already see it.
engine::Task<> HideAndSeekGamePart::SetFleshCardDataAsync() {
    auto& cards = *_flashCardsData;
    if (cards.empty()) {
        Host().Hints().SetRulesEnabled(false);
        _allFound = true;
        AllItemsOpened.Raise();
        co_return;
    }
    // _target shares ownership of the card, which keeps it alive once it is erased from the list.
    _target = cards.front();
    cards.erase(cards.begin());
    _itemTypeToLook = _target->Type;
    _flashCardBackground->style.tint = _target->BackgroundColor;
    if (auto* animal = dynamic_cast<const SpineFlashCardData*>(_target.get())) {
        _flashCardSpine->SetData(engine::ObjectOf(animal->SkeletonDataAsset));
        _flashCardSpine->State().SetAnimation(0, SpineItemDataHolder::IdleAnimationName, false);
        _flashCardSpine->Owner().SetActive(true);
        _flashCardSprite->Owner().SetActive(false);
        // Remembers which of the two pictures is on show, as FlyToCardAsync takes the end point
        // and size of the flight from it.
        _flashCardItem = &_flashCardSpine->Owner();
    } else {
        auto* picture = dynamic_cast<const SpriteFlashCardData*>(_target.get());
        _flashCardSprite->sprite = engine::ObjectOf(picture->CardSprite);
        _flashCardSprite->Owner().SetActive(true);
        _flashCardSpine->Owner().SetActive(false);
        _flashCardItem = &_flashCardSprite->Owner();
    }
    co_await engine::Delay(0.5f);
    auto& card = _flashCard->GetTransform();
    // From the second target on, the card has been shrunk to zero by now, so its jump down from
    // the sky is not seen.
    card.SetPosition(_flashCardPositionOnLocation->GetTransform().Position());
    // The card is mirrored like the item in the scene: a scene scale of -0.8 in x gives (-1, 1,
    // 1). Touches are let in only once it has grown.
    co_await *engine::DoScale(card, glm::vec3(SignOf(_target->SceneScale().x), 1, 1), 0.6f);
    LockInput(false);
    _inCloudMode = false;
    _itemToSearch = {};
    for (auto& holder : _currentItemDataHolders)
        if (holder && holder->CardType() == _itemTypeToLook) {
            // With two items of one type the hint points at the first; OnRightItemSelected
            // replaces it with the one tapped.
            _itemToSearch = holder;
            break;
        }
}

void HideAndSeekGamePart::OnFingerDown(const GameRaycastHit&, const GameRaycastHit2D& hit2D, const engine::Ray3&) {
    if (_busy) return;
    HideHelp();
    auto& hints = Host().Hints();
    // A touch that hits no object counts as a mistap in both modes.
    if (!hit2D.HasObject()) {
        hints.MisTapped();
        hints.Touched();
        return;
    }
    if (_inCloudMode) {
        foundation::FrameTaskExtensions::Run(OnFlashCardClickedAsync());
        return;
    }
    // The hit object may be a child of the holder, hence the search upwards. Types are compared,
    // not objects, so any item of the wanted type is right. An object outside the holders only
    // resets the hint rules.
    if (auto* holder = hit2D.Object->GetComponentInParent<BaseItemDataHolder>()) {
        if (holder->CardType() != _itemTypeToLook) {
            OnWrongItemSelected();
            hints.MisTapped();
            hints.Touched();
            return;
        }
        OnRightItemSelected(*holder);
    }
    hints.ResetRules();
}

void HideAndSeekGamePart::SetItemsTouchable(bool touchable) {
    for (auto& holder : _currentItemDataHolders)
        if (holder)
            for (auto* collider : holder->Owner().GetComponentsInChildren<engine::Collider>(true))
                collider->SetEnabled(touchable);
}

void HideAndSeekGamePart::OnWrongItemSelected() {
    Host().PlayEffect(FlashCardsAudioEnum::Mistake_10);
    Host().VibrateError();
}

// The input is locked before the flight starts, so a second tap cannot launch another. The count
// rises at the tap, not when the item lands.
void HideAndSeekGamePart::OnRightItemSelected(BaseItemDataHolder& holder) {
    Host().Vibrate();
    Host().PlayEffect(FlashCardsAudioEnum::Tap_13);
    _itemToSearch = &holder;
    ++_foundCount;
    LockInput(true);
    foundation::FrameTaskExtensions::Run(FlyToCardAsync(engine::Handle<BaseItemDataHolder>(&holder)));
}

engine::Task<> HideAndSeekGamePart::FlyToCardAsync(engine::Handle<BaseItemDataHolder> holder) {
    glm::vec3 end = _flashCardItem->GetTransform().Position();
    if (auto* animal = dynamic_cast<SpineItemDataHolder*>(holder.TryGet())) {
        // A skeleton aims above the card picture's position by a quarter of its lower edge's world
        // height: a world y of -2 raises the end point by 0.5.
        const float world = Host().Camera().ScreenToWorld({0, animal->GetScreenHeight()}, SeekScreenPixels()).y;
        end.y += std::abs(world) / 4;
    }
    holder->SetLayerOrder(FlyingOrder);
    auto& item = holder->GetTransform();
    const glm::vec3 cardScale = _flashCardItem->GetTransform().LocalScale();
    // Takes the size of the card's picture but keeps the item's own direction: item x -0.5 and
    // picture x 0.8 give -0.8. With the sign lost, a mirrored item would shrink through zero width
    // and flip in flight.
    const glm::vec3 itemScale{std::abs(cardScale.x) * SignOf(item.LocalScale().x), cardScale.y, cardScale.z};
    auto flight = engine::New<engine::Sequence>();
    flight->Append(engine::DoMove(item, end, FlightSeconds));
    flight->Join(engine::DoRotate(item, glm::vec3(0), FlightSeconds));
    flight->Join(engine::DoScale(item, itemScale, FlightSeconds));
    flight->AppendInterval(0.4f);
    co_await *flight;
    Host().Vibrate();
    Host().PlayEffect(FlashCardsAudioEnum::Tap_14);
    auto& card = _flashCard->GetTransform();
    // Read before the pulse, so the last step grows from the resting size; a mirrored (-1, 1, 1)
    // ends at (-1.2, 1.2, 1.2).
    const glm::vec3 scale = card.LocalScale();
    auto rise = engine::New<engine::Sequence>();
    rise->Append(engine::DoScale(item, 0.0f, 0.2f));
    rise->Append(TweenExtensions::DoPulsation(card, glm::vec2(scale) * 1.1f, 0.4f, 1));
    rise->Append(engine::DoMove(card, _flashCardPositionInSky->GetTransform().Position(), 0.5f));
    rise->Append(engine::DoScale(card, scale * 1.2f, 0.5f));
    co_await *rise;
    Host().PlayEffect(FlashCardsAudioEnum::Adding_1);
    holder->SetLayerOrder(RestingOrder);
    co_await CloudLocationSequenceAsync();
}

// The flag is cleared first so that a tap from the previous round does not count. It is checked
// after the wait and again after the pulse, because a tap in either has already started
// OnFlashCardClickedAsync, and a second run would take another target off the list.
engine::Task<> HideAndSeekGamePart::CloudLocationSequenceAsync() {
    _skyWaitCancelled = false;
    co_await SetCloudsActiveAsync(true);
    SetItemsTouchable(false);
    _inCloudMode = true;
    LockInput(false);
    const bool tapped = co_await engine::UntilOrTimeout([this] { return _skyWaitCancelled; }, SkyWaitSeconds);
    if (tapped) co_return;
    auto& card = _flashCard->GetTransform();
    _cloudLocationSequence = TweenExtensions::DoPulsation(card, glm::vec2(card.LocalScale()) * 1.2f, 1, 2);
    // The local reference holds on to the awaited tween whatever happens to the member meanwhile.
    auto pulse = _cloudLocationSequence;
    co_await *pulse;
    if (_skyWaitCancelled) co_return;
    co_await OnFlashCardClickedAsync();
}

// Works on a copy, so shuffling leaves the authored order alone: clouds close in random order and
// open in the authored one. Cloud i starts at i * 0.03 s, so ten take 0.27 + 0.25 = 0.52 s. Empty
// handles leave no gap.
engine::Task<> HideAndSeekGamePart::SetCloudsActiveAsync(bool active) {
    auto clouds = _clouds;
    if (active)
        foundation::ListExtensions::Shuffle(clouds);
    else
        Host().PlayEffect(FlashCardsAudioEnum::Adding_1);
    auto sequence = engine::New<engine::Sequence>();
    float at = 0;
    for (auto& cloud : clouds) {
        if (!cloud) continue;
        sequence->Insert(at, engine::DoScale(cloud->GetTransform(), active ? 1.0f : 0.0f, CloudSeconds));
        at += CloudStagger;
    }
    co_await *sequence;
}

// Reached from a tap or when the sky wait runs out. The input is locked before the first wait and
// stays so until the next target is up.
engine::Task<> HideAndSeekGamePart::OnFlashCardClickedAsync() {
    Host().PlayEffect(FlashCardsAudioEnum::Tap_13);
    TweenExtensions::KillIfPlaying(_cloudLocationSequence, false);
    _skyWaitCancelled = true;
    _starsExplosion->Play();
    LockInput(true);
    auto& card = _flashCard->GetTransform();
    engine::DoScale(card, card.LocalScale() * 1.2f, 0.6f);
    _text->Label().SetText(Host().Text(_target->LocalizationKey));
    engine::DoScale(_textPanel->GetTransform(), 1.0f, 0.5f);
    co_await engine::Delay(0.7f);
    _voiceOver = Host().PlayVoice(_target->VoiceOverAudioKey);
    // Waits out the voice line and a short pause: a line of 1.25 s holds the card for 2 s.
    co_await engine::Delay(_voiceOver.Length() + 0.75f);
    engine::DoScale(card, 0.0f, 0.6f);
    co_await *engine::DoScale(_textPanel->GetTransform(), 0.0f, 0.6f);
    // Done while the clouds are still closed, so the found item returns to its place and size out
    // of sight.
    if (_itemToSearch) _itemToSearch->ResetItem();
    co_await SetCloudsActiveAsync(false);
    SetItemsTouchable(true);
    co_await SetFleshCardDataAsync();
    // Needed after the last card, when SetFleshCardDataAsync returns early without clearing the
    // mode.
    _inCloudMode = false;
    Host().Hints().ResetRules();
}

engine::Task<> HideAndSeekGamePart::PulseAsync(engine::Handle<engine::SceneObject> target, bool withHand) {
    if (!target) co_return;
    if (withHand) effects::HintHand::Place(_helperHand->Owner(), target->GetTransform().Position());
    auto& pulsed = withHand ? _helperHand->Owner().GetTransform() : target->GetTransform();
    // Starts the hand from full size, so a pulse stopped midway does not carry into the next one.
    if (withHand) pulsed.SetLocalScale(glm::vec3(1));
    _helperSequence = TweenExtensions::DoPulsation(pulsed, glm::vec2(pulsed.LocalScale()) * 1.15f, 0.5f, 4);
    auto tween = _helperSequence;
    co_await *tween;
    if (withHand) _helperHand->Hide();
    Host().Hints().ResetRules();
}

engine::Task<> HideAndSeekGamePart::ShowHelpAsync() {
    // Its rule runs on while the carousel plays, where it shows nothing.
    if (!Owner().ActiveInHierarchy()) co_return;
    if (_inCloudMode || !_itemToSearch) {
        Host().Hints().ResetRules();
        co_return;
    }
    TweenExtensions::KillIfPlaying(_helperSequence, false);
    const bool shownBefore = _firstHelpShown;
    // Flips on each help, so the kinds alternate. On a first launch the first help is the hand
    // without voice, the second a plain pulse, the third the voice with the hand. Initialize does
    // not reset the flag, so the alternation runs on across levels.
    _firstHelpShown = !_firstHelpShown;
    engine::Handle<engine::SceneObject> item(&_itemToSearch->Owner());
    if (_firstLaunch) {
        _firstLaunch = false;
        co_await PulseAsync(item, true);
    } else if (!shownBefore) {
        co_await HelpTapImitationAsync();
    } else {
        co_await PulseAsync(item, false);
    }
}

engine::Task<> HideAndSeekGamePart::HelpTapImitationAsync() {
    if (_inCloudMode || !_itemToSearch) {
        Host().Hints().ResetRules();
        co_return;
    }
    // Stops the earlier prompt so that two do not overlap.
    _tapImitationSound.Stop(true);
    _tapImitationSound = Host().PlayVoice(FlashCardsAudioEnum::Can_you_find_the_match);
    co_await PulseAsync(engine::Handle<engine::SceneObject>(&_itemToSearch->Owner()), true);
}

engine::Task<> HideAndSeekGamePart::HideHelpAsync(bool) {
    HideHelp();
    co_return;
}

// Runs on each accepted touch as well as from the hint system, so it must cope with no help being
// shown.
void HideAndSeekGamePart::HideHelp() {
    _helperHand->Hide();
    TweenExtensions::KillIfPlaying(_helperSequence, false);
    _tapImitationSound.Stop(true);
    if (_host) Host().Hints().ResetRules();
}

}  // namespace games::flash_cards
