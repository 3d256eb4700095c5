/*
 * Deals picture cards from a pool into fixed holders and turns touches into picking up, dragging
 * and dropping them. The controller draws records whose letter is still in a list shared with its
 * caller, and one holder keeps one card object that is refilled in place rather than swapped. The
 * input controller tracks a single held card and reports through events; it never refills or
 * returns a card itself, so listeners must call the cards controller for that. Initialize must run
 * before StartGameplay, because it builds the factory. Waiting tasks compare a deal counter after
 * their delay and give up once it has moved on.
 */
#include "games/hungry_frogs/speech_cards.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/hungry_frogs/small_frog.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::hungry_frogs {

void SpeechCard::Fields(engine::FieldTable<SpeechCard>& t) {
    t.Add("image", &SpeechCard::_image).Required();
    t.Add("background", &SpeechCard::_background).Required();
    t.Add("imageBackground", &SpeechCard::_imageBackground).Required();
    t.Add("collider", &SpeechCard::_collider).Required();
}

// The scale goes back to 1 because a popped card was shrunk to 0. The language has to be stored
// before ChangeCardAppearance, which uses it to look up the letter.
void SpeechCard::SetData(const SpeechCardData& data, Language language,
                         engine::Handle<effects::ParticlePlayer> particles, engine::Handle<GamePartHost> host) {
    GetTransform().SetLocalScale(glm::vec3(1));
    _language = language;
    _particlePlayer = particles;
    _host = host;
    _status = SpeechCardPlayerInteractionStatus::Idle;
    ChangeCardAppearance(data);
}

void SpeechCard::ChangeCardAppearance(const SpeechCardData& data) {
    // The letter is looked up first, so a record that throws here leaves the old picture and
    // record in place.
    _currentLetter = data.GetLetterByLanguage(_language);
    _data = &data;
    _image->sprite = engine::ObjectOf(data.Sprite);
    _imageBackground->style.tint = data.BackgroundColor;
}

void SpeechCard::SetColliderActive(bool active) { _collider->SetEnabled(active); }
bool SpeechCard::IsColliderActive() const { return _collider->Enabled(); }

// Keeps the three layers in order within a card: at rest background 101, picture background 102,
// picture 103; raised 151, 152, 153. The gap between the two bases keeps a dragged card above all
// the layers of resting ones.
void SpeechCard::SetHighestSortingOrder(bool highest) {
    int base = highest ? HighestSortingOrder : BaseSortingOrder;
    _background->SetSortingOrder(base);
    _imageBackground->SetSortingOrder(base + 1);
    _image->SetSortingOrder(base + 2);
}

int SpeechCard::SortingOrder() const { return _background->SortingOrder(); }

// Stops an earlier hide first, so two sequences never scale the same card. Shrinking and shaking
// run together for the same 0.5 seconds, and the burst follows on completion. The callback holds a
// handle instead of a bare pointer because the card may be destroyed before the sequence ends.
void SpeechCard::PlayHideAnimation() {
    if (_hideAnimationSequence) _hideAnimationSequence->Kill(false);
    auto& transform = GetTransform();
    auto pop = engine::New<engine::Sequence>();
    pop->Append(engine::DoScale(transform, glm::vec3(0), PopSeconds))
        .Join(engine::DoShakePosition(transform, glm::vec3(PopShakeStrength), PopSeconds, 10, 90));
    engine::Handle<SpeechCard> self(this);
    pop->OnComplete([self] {
        if (self.IsAlive()) self->OnPopped();
    });
    pop->SetTarget(Owner());
    _hideAnimationSequence = pop;
}

// The particles and the sound are checked separately, so one still plays when the other's handle
// is empty.
void SpeechCard::OnPopped() {
    if (_particlePlayer) _particlePlayer->PlayRegularParticle(GetTransform().Position());
    if (_host) _host->PlayEffect(HungryFrogsAudioEnum::Balloon_destroy);
}

// The hide sequence is stopped before anything else, so it cannot go on shrinking a card that the
// pool has handed out again. The scale is not restored here; SetData does that on the next use.
// Data() must not be called between this reset and the next SetData, as the record pointer is
// null.
void SpeechCard::ResetPoolItem() {
    if (_hideAnimationSequence) _hideAnimationSequence->Kill(false);
    _hideAnimationSequence = {};
    _status = SpeechCardPlayerInteractionStatus::Idle;
    SetHighestSortingOrder(false);
    SetColliderActive(true);
    // A card in the pool shows nothing, so that its level's picture can go.
    _image->sprite = {};
    _data = nullptr;
    Owner().SetActive(false);
}

void SpeechCardHolderData::Fields(engine::FieldTable<SpeechCardHolderData>& t) {
    t.Add("speechCardHolder", &SpeechCardHolderData::SpeechCardHolder).Required();
}

SpeechCardsFactory::SpeechCardsFactory(engine::SceneObject& prefab, engine::SceneObject& container)
    : _factory(prefab, 0, container) {}

SpeechCard& SpeechCardsFactory::CreateSpeechCard(glm::vec2 position, const SpeechCardData& data, Language language,
                                                 engine::Handle<GamePartHost> host,
                                                 engine::Handle<effects::ParticlePlayer> particles) {
    // The pool hands out its general item type, and the cast gives null when the prefab carries
    // some other poolable.
    auto* card = dynamic_cast<SpeechCard*>(&_factory.GetFreeObject());
    if (!card)
        throw std::logic_error(foundation::LogTags::Game() +
                               " SpeechCard item is null! Maybe prefab is null or wrong!");
    card->Owner().SetActive(true);
    card->GetTransform().SetPosition(glm::vec3(position, 0));
    card->SetData(data, language, particles, host);
    return *card;
}

void SpeechCardsFactory::ReleaseAllCards() { _factory.ReturnAllItemsToPool(); }

void SpeechCardsController::Fields(engine::FieldTable<SpeechCardsController>& t) {
    t.Add("speechCardPrefab", &SpeechCardsController::_speechCardPrefab).Required();
    t.Add("speechCardHoldersData", &SpeechCardsController::_speechCardHoldersData).Required();
    t.Add("particlePlayer", &SpeechCardsController::_particlePlayer).Required();
}

// The controller's own object becomes the container of the pool, which is why cards taken out for
// dragging are later parented back to it.
void SpeechCardsController::Initialize(engine::Handle<GamePartHost> host) {
    _host = host;
    _particlePlayer->Initialize();
    _speechCardsFactory = std::make_unique<SpeechCardsFactory>(_speechCardPrefab->Owner(), Owner());
}

void SpeechCardsController::StartGameplay(const SpeechCardsData& data, Language language,
                                          std::shared_ptr<std::vector<std::string>> letters) {
    _language = language;
    _lettersToFind = std::move(letters);
    std::vector<const SpeechCardData*> shuffled;
    for (const auto& card : data.SpeechCards) shuffled.push_back(&card);
    foundation::ListExtensions::Shuffle(shuffled);
    // Only cards of the game's language are dealt, so that every card has a frog to go to.
    ++_deal;
    _correctSpeechCards.clear();
    // HasLetterIn is asked first, so the letter is only looked up for records that have one in
    // this language.
    for (const auto* card : shuffled)
        if (card->HasLetterIn(language) &&
            std::ranges::find(*_lettersToFind, card->GetLetterByLanguage(language)) != _lettersToFind->end())
            _correctSpeechCards.push_back(card);
    // The random draw below needs at least one record to index, so an empty selection stops the
    // deal here.
    if (_correctSpeechCards.empty())
        throw std::invalid_argument("Level " + data.LevelId + " has no card of the letters to find");
    for (auto& holder : _speechCardHoldersData) {
        // Each holder draws independently, so pictures can repeat: with two matching records and
        // four holders, at least one must appear twice.
        const auto& record = *_correctSpeechCards[static_cast<size_t>(
            foundation::PelloRandom::Range(0, static_cast<int32_t>(_correctSpeechCards.size())))];
        glm::vec3 place = holder.SpeechCardHolder->GetTransform().Position();
        auto& card = _speechCardsFactory->CreateSpeechCard(glm::vec2(place), record, language, _host, _particlePlayer);
        // SetData has just set full size; the card starts at 0 so that ShowCardsAsync can grow it.
        card.GetTransform().SetLocalScale(glm::vec3(0));
        holder.Initialize(card);
    }
    // Not awaited: StartGameplay returns while the cards are still growing.
    foundation::FrameTaskExtensions::Run(ShowCardsAsync());
}

// Starts overlap, since the 0.3 second stagger is shorter than the 0.5 second growth: three cards
// start at 0, 0.3 and 0.6 seconds and the last is full at about 1.1. The handles are copied first,
// so the loop does not walk the holders across its waits.
engine::Task<> SpeechCardsController::ShowCardsAsync() {
    std::vector<engine::Handle<SpeechCard>> cards;
    for (const auto& holder : _speechCardHoldersData) cards.push_back(holder.Card);
    for (const auto& card : cards) {
        if (card) engine::DoScale(card->GetTransform(), glm::vec3(1), GrowSeconds);
        co_await engine::Delay(ShowStaggerSeconds);
    }
}

engine::Task<> SpeechCardsController::ShowNextCardAsync(float delay, engine::Handle<SpeechCard> card) {
    // Remembered before the wait; StartGameplay and Reset both raise the counter, so a refill from
    // an earlier deal ends without touching a card that may be in use again.
    const int deal = _deal;
    co_await engine::Delay(delay);
    if (deal != _deal || !_lettersToFind || _lettersToFind->empty() || !card) co_return;
    auto* holder = HolderOf(card.Get());
    if (!holder) co_return;
    card->GetTransform().SetPosition(holder->SpeechCardHolder->GetTransform().Position());
    foundation::ListExtensions::Shuffle(_correctSpeechCards);
    const SpeechCardData* next = nullptr;
    // The selection still holds records of letters removed since the deal, so each is checked
    // again. Shuffling first makes the first match a random one.
    for (const auto* record : _correctSpeechCards)
        if (std::ranges::find(*_lettersToFind, record->GetLetterByLanguage(_language)) != _lettersToFind->end()) {
            next = record;
            break;
        }
    // Letters can remain without any record: if the list was A and B but only A had cards,
    // removing A leaves nothing to deal, and the holder keeps its state.
    if (!next) co_return;
    card->SetData(*next, _language, _particlePlayer, _host);
    card->GetTransform().SetLocalScale(glm::vec3(0));
    // Undoes what the last use left behind: dragging raised the sorting order and detached the
    // card from its parent, and popping switched its collider off.
    card->SetHighestSortingOrder(false);
    card->SetColliderActive(true);
    card->Owner().SetParent(&Owner(), true);
    holder->IsEmpty = false;
    engine::DoScale(card->GetTransform(), glm::vec3(1), GrowSeconds);
}

engine::Task<> SpeechCardsController::ReturnCardToStartPlaceAsync(engine::Handle<SpeechCard> card) {
    const int deal = _deal;
    co_await engine::Delay(ReturnDelaySeconds);
    if (deal != _deal || !card) co_return;
    auto* holder = HolderOf(card.Get());
    if (!holder) co_return;
    // The card cannot be picked up while it flies. Growth runs from 0 to 0.7 seconds and the jump
    // from 0.3 to 0.8, so the collider stays off for about 0.8 seconds.
    card->SetColliderActive(false);
    auto& transform = card->GetTransform();
    auto back = engine::New<engine::Sequence>();
    back->Append(engine::DoScale(transform, glm::vec3(1), ReturnGrowSeconds))
        .Insert(ReturnJumpStart, engine::DoJump(transform, holder->SpeechCardHolder->GetTransform().Position(),
                                                ReturnJumpPower, 1, ReturnJumpSeconds));
    back->SetTarget(card->Owner());
    co_await *back;
    // The card may have been destroyed during the animation, so its handle is checked again and
    // its holder looked up afresh.
    if (!card) co_return;
    card->SetColliderActive(true);
    card->Owner().SetParent(&Owner(), true);
    if ((holder = HolderOf(card.Get()))) holder->IsEmpty = false;
}

// Only the flag changes. The holder keeps its card, because a refill or a return finds the holder
// through that link.
void SpeechCardsController::SetSpeechCardEmpty(const SpeechCard& card) {
    if (auto* holder = HolderOf(card)) holder->IsEmpty = true;
}

// Removes one entry from the shared list, so the caller sees the change too. With A listed twice,
// one call leaves the other A and its cards are still dealt; an unknown letter changes nothing.
void SpeechCardsController::AddLetterToHide(const std::string& letter) {
    if (!_lettersToFind) return;
    if (auto found = std::ranges::find(*_lettersToFind, letter); found != _lettersToFind->end())
        _lettersToFind->erase(found);
}

SpeechCard* SpeechCardsController::GetRandomSpeechCard() const {
    std::vector<SpeechCard*> cards;
    for (const auto& holder : _speechCardHoldersData)
        if (!holder.IsEmpty && holder.Card) cards.push_back(holder.Card.TryGet());
    if (cards.empty()) return nullptr;
    return cards[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(cards.size())))];
}

// Ignores IsEmpty, unlike GetRandomSpeechCard, so the card returned may be away from its holder.
SpeechCard* SpeechCardsController::FirstSpeechCard() const {
    if (_speechCardHoldersData.empty()) return nullptr;
    return _speechCardHoldersData.front().Card.TryGet();
}

// Only shrinks the cards; they stay active and out of the pool until Reset.
void SpeechCardsController::HideCards() {
    for (const auto& holder : _speechCardHoldersData)
        if (holder.Card) engine::DoScale(holder.Card->GetTransform(), glm::vec3(0), GrowSeconds);
}

void SpeechCardsController::Reset() {
    // Raising the counter makes refills and returns still in their delay give up. Cards are then
    // parented back before release, since a dragged one has no parent. The holders keep their old
    // handles until the next deal replaces them.
    ++_deal;
    for (auto& holder : _speechCardHoldersData)
        if (holder.Card) holder.Card->Owner().SetParent(&Owner(), true);
    if (_speechCardsFactory) _speechCardsFactory->ReleaseAllCards();
}

void SpeechCardsController::OnDestroyed() { _speechCardsFactory.reset(); }

// Compares by address, so a card that no holder was dealt gives null, and callers must check for
// it.
SpeechCardHolderData* SpeechCardsController::HolderOf(const SpeechCard& card) {
    for (auto& holder : _speechCardHoldersData)
        if (holder.Card.TryGet() == &card) return &holder;
    return nullptr;
}

SpeechCardsInputController::SpeechCardsInputController(engine::Ref<engine::TaskScope> scope,
                                                       engine::Handle<GamePartHost> host)
    : ScopedObject(std::move(scope)), _host(host) {
    auto& input = _host->Input();
    // The listeners capture a handle and test it, so a touch arriving after this object is gone
    // does nothing. Their ids are kept for Dispose to remove.
    engine::Handle<SpeechCardsInputController> self(this);
    _downListener = input.FingerDown().Add([self](GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
        if (self.IsAlive()) self->OnFingerDown(hit, hit2D, ray);
    });
    _dragListener =
        input.Drag().Add([self](float distance, GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
            if (self.IsAlive()) self->OnDrag(distance, hit, hit2D, ray);
        });
    _upListener = input.FingerUp().Add([self](GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
        if (self.IsAlive()) self->OnFingerUp(hit, hit2D, ray);
    });
}

SpeechCardsInputController::~SpeechCardsInputController() = default;

void SpeechCardsInputController::Dispose() {
    if (_host) {
        auto& input = _host->Input();
        input.FingerDown().Remove(_downListener);
        input.Drag().Remove(_dragListener);
        input.FingerUp().Remove(_upListener);
    }
    _downListener = _dragListener = _upListener = 0;
    // A pop still waiting is called off, so it cannot hide a card or raise CardPopped after
    // disposal.
    if (_pendingPop.IsValid() && !_pendingPop.IsDone()) _pendingPop.Cancel();
}

// The lock belongs to the host's input, not to this object, so IsActive also reflects a lock set
// elsewhere.
void SpeechCardsInputController::SetActive(bool active) { _host->Input().SetIsLock(!active); }
bool SpeechCardsInputController::IsActive() const { return !_host->Input().IsLock(); }

// Without a runtime the time stays 0, so no press ever reaches the minimum duration and no drag
// begins.
double SpeechCardsInputController::Now() {
    return engine::Runtime::Exists() ? engine::Runtime::Current().Time().time : 0.0;
}

void SpeechCardsInputController::OnFingerDown(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    _startDragTime = Now();
    _host->Hints().Reset(HintTrigger::Idle);
    auto* card = hit2D.HasObject() ? hit2D.Object->GetComponent<SpeechCard>() : nullptr;
    if (!card) return;
    // A dropped card stays the held one while it waits to pop. Touching a different card pops it
    // at once; touching the same card keeps it.
    if (_draggedSpeechCard && _draggedSpeechCard.TryGet() != card) HideSpeechCard();
    // The waiting pop acts on whichever card is held when it fires, so left running it would burst
    // the card just picked up.
    if (_pendingPop.IsValid() && !_pendingPop.IsDone()) _pendingPop.Cancel();
    _pendingPop = {};
    _draggedSpeechCard = card;
    _dragStartRaised = false;
    card->Owner().SetAsLastSibling();
}

void SpeechCardsInputController::OnDrag(float, GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
    // With a press at 10.0 seconds, movement at 10.1 is ignored and movement at 10.25 moves the
    // card.
    if (!_draggedSpeechCard || Now() - _startDragTime < MinimalTimeForDragDetection) return;
    auto* card = _draggedSpeechCard.TryGet();
    // DragStarted is raised once per press, before the card first moves. The handle is checked
    // again afterwards because a listener may have made the card go away.
    if (!_dragStartRaised) {
        _dragStartRaised = true;
        _dragStarted.Raise(card);
        if (!_draggedSpeechCard) return;
    }
    _isDragging = true;
    _host->Hints().ResetAll();
    card->Owner().SetParent(nullptr, true);
    // Only the ray's origin is used, with z set to 0, so the card follows the finger in the plane
    // of the scene.
    card->GetTransform().SetPosition(glm::vec3(ray.origin.x, ray.origin.y, 0));
    card->ChangeInteractionStatus(SpeechCardPlayerInteractionStatus::Drag);
    card->SetHighestSortingOrder(true);
}

void SpeechCardsInputController::OnFingerUp(GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
    if (!_draggedSpeechCard) return;
    const bool dragged = _isDragging;
    // Raised for every finished drag, before it is known whether a frog was hit, so listeners
    // cannot tell the outcome from it.
    if (dragged) _dragEnded.Raise(_draggedSpeechCard.TryGet());
    _isDragging = false;
    // A press that never moved the card leaves it in its holder.
    if (!dragged || Now() - _startDragTime < MinimalTimeForDragDetection || !_draggedSpeechCard) {
        _draggedSpeechCard = {};
        return;
    }
    _host->Hints().Reset(HintTrigger::Idle);
    auto* card = _draggedSpeechCard.TryGet();
    glm::vec3 at = card->GetTransform().Position();
    // What counts is where the card lies, not where the finger's ray hit. The first collider whose
    // owner is a frog takes the card; the others are skipped.
    for (auto* collider : engine::PhysicsWorld::Current().OverlapBox(glm::vec2(at), DropBox)) {
        auto* frog = collider->Owner().GetComponent<SmallFrogBehaviour>();
        if (!frog) continue;
        // The frog gets the card before CardPlaced is raised, so listeners find it already judged.
        // The card is then let go without popping, and what becomes of it is up to them.
        frog->SetLetter(*card);
        _cardPlaced.Raise(card, frog);
        _draggedSpeechCard = {};
        return;
    }
    // The card stays held during the wait, which lets the next press either rescue it or pop it
    // early.
    _pendingPop = DragTimeOutAsync();
    _pendingPop.Forget();
}

engine::Task<> SpeechCardsInputController::DragTimeOutAsync() {
    co_await engine::Delay(EndDragTimeOut);
    HideSpeechCard();
}

void SpeechCardsInputController::HideSpeechCard() {
    if (!_draggedSpeechCard) return;
    auto* card = _draggedSpeechCard.TryGet();
    card->PlayHideAnimation();
    card->ChangeInteractionStatus(SpeechCardPlayerInteractionStatus::Drop);
    card->SetColliderActive(false);
    // Cleared before the event, so listeners see no dragged card. CardPopped is raised as the 0.5
    // second shrink begins, so a refill started from it needs a longer delay than that, or the
    // shrink would still be scaling the new card.
    _draggedSpeechCard = {};
    _cardPopped.Raise(card);
}

}  // namespace games::hungry_frogs
