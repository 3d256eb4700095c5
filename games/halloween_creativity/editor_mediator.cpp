/*
 * Coroutines fill the decor bar, show the view and place a character under the mediator, while
 * listeners on each subscribed item pass its drags to the current edit behaviour. ShowAsync picks
 * that behaviour, and later drag, complete and interrupt calls go through it. The coroutines are
 * static and hold a handle, looking the mediator up again after a wait, since it may be destroyed
 * meanwhile. Bar items share one drop target list, which is empty until a character stands ready.
 * Initialize has to follow the setting of the parts and precede the first show.
 */
#include "games/halloween_creativity/editor_mediator.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::halloween_creativity {

void CharacterEditorScreenMediator::Fields(engine::FieldTable<CharacterEditorScreenMediator>& t) {
    // The placeholder list alone is optional: a type without a record puts its character at the
    // mediator's own position.
    t.Add("view", &CharacterEditorScreenMediator::_view).Required();
    t.Add("placeholderData", &CharacterEditorScreenMediator::PlaceholderDataList);
    t.Add("monsterBehaviour", &CharacterEditorScreenMediator::_monsterBehaviour).Required();
    t.Add("pumpkinBehaviour", &CharacterEditorScreenMediator::_pumpkinBehaviour).Required();
    t.Add("cauldronBehaviour", &CharacterEditorScreenMediator::_cauldronBehaviour).Required();
}

// The three behaviours share one parameter type, so swapped arguments still compile; BehaviourOf
// would then serve the wrong character.
void CharacterEditorScreenMediator::SetParts(CharacterEditorScreen& view, CharacterEditBehaviourAbstract& monster,
                                             CharacterEditBehaviourAbstract& pumpkin,
                                             CharacterEditBehaviourAbstract& cauldron) {
    _view = &view;
    _monsterBehaviour = &monster;
    _pumpkinBehaviour = &pumpkin;
    _cauldronBehaviour = &cauldron;
}

// Parts that are missing are skipped here, and BehaviourOf throws later if a show needs one. Call
// this once: a second call would overwrite _completeListener, leaving the first listener
// impossible to remove.
void CharacterEditorScreenMediator::Initialize(services::audio::IAudioController& audio) {
    for (auto* behaviour : {&_monsterBehaviour, &_pumpkinBehaviour, &_cauldronBehaviour})
        if (auto* alive = behaviour->TryGet()) alive->Initialize(audio);
    if (auto* view = _view.TryGet()) {
        view->Initialize();
        _completeListener = view->OnCompleteClick.Add([this] { CompleteButtonClickHandler(); });
    }
}

// The listeners capture this, and pooled items or the view can outlive the mediator, so they are
// all detached here.
void CharacterEditorScreenMediator::OnDestroyed() {
    StopShow();
    if (_itemScaleTween) _itemScaleTween->Kill();
    _itemScaleTween = {};
    // Unsubscribe erases from _subscriptions, so the loop walks a copy.
    auto subscriptions = _subscriptions;
    for (auto& each : subscriptions)
        if (auto* item = each.item.TryGet()) Unsubscribe(*item);
    _subscriptions.clear();
    if (auto* view = _view.TryGet()) view->OnCompleteClick.Remove(_completeListener);
    Component::OnDestroyed();
}

CharacterEditBehaviourAbstract& CharacterEditorScreenMediator::BehaviourOf(CharacterType type) const {
    engine::Handle<CharacterEditBehaviourAbstract> behaviour;
    switch (type) {
        case CharacterType::Cauldron:
            behaviour = _cauldronBehaviour;
            break;
        case CharacterType::Monster:
            behaviour = _monsterBehaviour;
            break;
        case CharacterType::Pumpkin:
            behaviour = _pumpkinBehaviour;
            break;
        default:
            throw std::invalid_argument(fmt::format("No edit behaviour for {}", engine::EnumName(type)));
    }
    // A known type whose behaviour is gone gives std::logic_error, unlike an unknown type.
    auto* alive = behaviour.TryGet();
    if (!alive)
        throw std::logic_error(fmt::format("{}: the {} behaviour is missing", Owner().Path(), engine::EnumName(type)));
    return *alive;
}

void CharacterEditorScreenMediator::StopShow() {
    if (_show) _show->Cancel();
    _show.reset();
}

// BehaviourOf comes first and throws straight from this call, not through the task, so a bad type
// leaves the running show and the current behaviour as they were.
engine::Task<> CharacterEditorScreenMediator::ShowAsync(CharacterType type) {
    auto& behaviour = BehaviourOf(type);
    _currentCharacterBehaviour = &behaviour;
    StopShow();
    _show.emplace();
    return ShowProcessAsync(engine::Handle<CharacterEditorScreenMediator>(this), type, _show->Token());
}

engine::Task<> CharacterEditorScreenMediator::ShowProcessAsync(engine::Handle<CharacterEditorScreenMediator> self,
                                                               CharacterType type, engine::CancellationToken token) {
    // Items are added one after another, each waiting a frame, so the next pick sees the looks
    // already in the bar. An item that can't be made is passed over, and the bar then starts with
    // fewer.
    for (int i = 0; i < BarItemsNumber; ++i) {
        co_await AddNewItemToBarAsync(self, token);
        if (token.IsCancelled() || !self.TryGet()) co_return;
    }
    if (auto* view = self->_view.TryGet()) co_await view->ShowAsync();
    // The view's show takes time, so the mediator and the token are checked again before a
    // character leaves the pool.
    auto* mediator = self.TryGet();
    if (!mediator || token.IsCancelled()) co_return;
    auto* behaviour = mediator->_currentCharacterBehaviour.TryGet();
    if (!behaviour) co_return;
    auto* character = behaviour->CreateCharacter();
    if (!character) co_return;
    character->Owner().SetParent(&mediator->Owner(), false);
    const auto* record = FindPlaceholderData(mediator->PlaceholderDataList, type);
    character->GetTransform().SetLocalPosition(record ? glm::vec3(record->Offset, 0) : glm::vec3(0));
    // A collider that is no box gets a 2 by 2 target. Otherwise the box size is scaled to the
    // world, with abs keeping mirrored characters positive: a 3 by 2 box at scale (-0.5, 0.5)
    // gives 1.5 by 1.
    glm::vec2 size(2);
    glm::vec2 offset(0);
    if (auto* box = dynamic_cast<engine::BoxCollider2D*>(character->Collider())) {
        size = box->Size() * glm::abs(glm::vec2(character->GetTransform().LossyScale()));
        offset = box->Offset();
    }
    // The bar items already hold this same list, so it is refilled in place; a new list would
    // leave them without a target.
    mediator->_targets->Clear();
    mediator->_targets->Add(character->Owner(), size, offset);
    behaviour->StartDecoration();
    mediator->_show.reset();
}

engine::Task<> CharacterEditorScreenMediator::AddNewItemToBarAsync(engine::Handle<CharacterEditorScreenMediator> self,
                                                                   engine::CancellationToken token) {
    auto* mediator = self.TryGet();
    if (!mediator || token.IsCancelled()) co_return;
    auto* behaviour = mediator->_currentCharacterBehaviour.TryGet();
    auto* view = mediator->_view.TryGet();
    auto* bar = view ? view->Bar() : nullptr;
    if (!behaviour || !bar) co_return;
    auto* item = behaviour->CreateItem();
    if (!item) co_return;
    // The new item joins the exclusions: with three items left in the bar, four looks are ruled
    // out.
    auto excluded = bar->Items();
    excluded.push_back(item);
    if (!behaviour->InitializeCreatedItem(*item, excluded)) {
        item->ReturnToPool();
        co_return;
    }
    engine::Handle<decor::DecorItem> handle(item);
    // Both the mediator and the item may be gone after this frame, so the raw pointers are fetched
    // again. A cancelled item has no listeners yet and goes straight back to its pool.
    co_await engine::NextFrame();
    mediator = self.TryGet();
    item = handle.TryGet();
    if (!mediator || !item || token.IsCancelled()) {
        if (item) item->ReturnToPool();
        co_return;
    }
    view = mediator->_view.TryGet();
    bar = view ? view->Bar() : nullptr;
    if (bar) bar->SetItem(*item);
    item->Owner().SetActive(true);
    item->UpdateCollider();
    item->SetActiveShadow(true);
    item->SetDropTargets(mediator->_targets);
    mediator->Subscribe(*item);
    // Dragging is allowed last, once targets and listeners are in place, so no drag starts
    // unheard.
    item->SetDraggable(true);
}

void CharacterEditorScreenMediator::Subscribe(decor::DecorItem& item) {
    // Clears any earlier subscription, so a reused item never reports one drag twice.
    Unsubscribe(item);
    engine::Handle<decor::DecorItem> handle(&item);
    Subscription subscription{handle};
    subscription.started = item.DragStarted.Add([this, handle] {
        if (auto* alive = handle.TryGet()) ItemDragStartedHandler(*alive);
    });
    subscription.dragged = item.Dragged.Add([this] { Dragged.Raise(); });
    subscription.finished = item.DragFinished.Add([this, handle] {
        if (auto* alive = handle.TryGet()) ItemDragEndedHandler(*alive);
    });
    subscription.returned = item.OnReturnToPool().Add([this, handle](foundation::IPoolable*) {
        if (auto* alive = handle.TryGet()) Unsubscribe(*alive);
    });
    _subscriptions.push_back(subscription);
}

void CharacterEditorScreenMediator::Unsubscribe(decor::DecorItem& item) {
    auto found = std::ranges::find_if(_subscriptions, [&](const auto& each) { return each.item.TryGet() == &item; });
    if (found == _subscriptions.end()) return;
    // Copied because erase destroys the entry, while its listener ids are still needed below.
    const auto subscription = *found;
    _subscriptions.erase(found);
    item.DragStarted.Remove(subscription.started);
    item.Dragged.Remove(subscription.dragged);
    item.DragFinished.Remove(subscription.finished);
    item.OnReturnToPool().Remove(subscription.returned);
}

// The behaviour hears of every drag, but the rest is for items leaving the bar; one picked up
// again from elsewhere stops at the check.
void CharacterEditorScreenMediator::ItemDragStartedHandler(decor::DecorItem& item) {
    auto* behaviour = _currentCharacterBehaviour.TryGet();
    if (behaviour) behaviour->ItemDragStarted(item);
    auto* view = _view.TryGet();
    auto* bar = view ? view->Bar() : nullptr;
    if (!bar) return;
    const auto inBar = bar->Items();
    if (std::ranges::find(inBar, &item) == inBar.end()) return;
    item.SetActiveShadow(false);
    if (_itemScaleTween) _itemScaleTween->Kill();
    // Removal precedes the refill, so the dragged item neither takes up a place nor rules out its
    // own look.
    bar->RemoveItem(item);
    _itemScaleTween = engine::DoScale(item.GetTransform(), glm::vec3(1), ItemScaleDuration);
    _itemScaleTween->SetTarget(item.Owner());
    // The empty token is not tied to _show, so StopShow does not cancel a refill.
    foundation::FrameTaskExtensions::Run(AddNewItemToBarAsync(engine::Handle<CharacterEditorScreenMediator>(this), {}));
}

void CharacterEditorScreenMediator::ItemDragEndedHandler(decor::DecorItem& item) {
    // The behaviour handles the drop before contact is read. Listeners of CompleteButtonShown
    // still see FirstItemApplied as false; it stays true afterwards until the editor is hidden, so
    // the button is shown once per session.
    if (auto* behaviour = _currentCharacterBehaviour.TryGet()) behaviour->ItemDragReleased(item);
    if (item.HasContact() && !FirstItemApplied) {
        CompleteButtonShown.Raise();
        FirstItemApplied = true;
        if (auto* view = _view.TryGet()) view->ShowCompleteButton();
    }
}

void CharacterEditorScreenMediator::CompleteButtonClickHandler() {
    auto* behaviour = _currentCharacterBehaviour.TryGet();
    if (!behaviour) return;
    // Taken before finalizing, which may make the behaviour let go of its character.
    auto* character = behaviour->Character();
    behaviour->FinalizeDecoration();
    _targets->Clear();
    if (character) OnCharacterComplete.Raise(*character);
}

void CharacterEditorScreenMediator::InterruptDecoration() {
    // The show is stopped first, so one still waiting cannot create a character after the
    // interruption. The bar keeps its items until HideAsync.
    StopShow();
    _targets->Clear();
    if (auto* behaviour = _currentCharacterBehaviour.TryGet()) behaviour->InterruptDecoration();
}

engine::Task<> CharacterEditorScreenMediator::HideAsync() {
    return HideProcessAsync(engine::Handle<CharacterEditorScreenMediator>(this));
}

engine::Task<> CharacterEditorScreenMediator::HideProcessAsync(engine::Handle<CharacterEditorScreenMediator> self) {
    if (auto* view = self.TryGet() ? self->_view.TryGet() : nullptr) co_await view->HideAsync();
    auto* mediator = self.TryGet();
    if (!mediator) co_return;
    // Items leave only after the view has finished hiding.
    if (auto* bar = mediator->_view.TryGet() ? mediator->_view->Bar() : nullptr) bar->ReturnAllItemsToPool();
    mediator->FirstItemApplied = false;
}

decor::DecorItem* CharacterEditorScreenMediator::GetRandomBarItem() const {
    auto* view = _view.TryGet();
    auto* bar = view ? view->Bar() : nullptr;
    if (!bar) return nullptr;
    const auto items = bar->Items();
    if (items.empty()) return nullptr;
    // Relies on Range leaving out its upper bound: with four items the last valid index is 3.
    return items[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(items.size())))];
}

// Without a character this gives the mediator's position, where a character with no placeholder
// offset would stand.
glm::vec3 CharacterEditorScreenMediator::GetCharacterPosition() const {
    auto* behaviour = _currentCharacterBehaviour.TryGet();
    auto* character = behaviour ? behaviour->Character() : nullptr;
    return character ? character->GetTransform().Position() : GetTransform().Position();
}

glm::vec3 CharacterEditorScreenMediator::GetCompleteButtonPosition() const {
    auto* view = _view.TryGet();
    return view ? view->CompleteButtonPosition() : glm::vec3(0);
}

}  // namespace games::halloween_creativity
