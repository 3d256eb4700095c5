/*
 * Handles taps on the choice elements of the onboarding answer pages and keeps their selected
 * states consistent. An element has already toggled itself when its Selected event arrives; the
 * view then corrects the other elements or the sender, and raises its own events, from which the
 * controllers store the answers. Those listeners exist only between SubscribeEvents and
 * UnsubscribeEvents, while the carousel's swipe listener lasts from start to destruction.
 * Shuffling changes only the sibling order in the scene, not the `choices` list, so selected keys
 * are still collected in list order.
 */
#include "screens/onboarding/choice_page_views.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "screens/onboarding/choice_elements.hpp"
#include "screens/onboarding/view_tweens.hpp"
#include "ui/tools/faded_scroll_view.hpp"

#include <algorithm>

namespace screens::onboarding {

namespace {

using ChoiceList = std::vector<engine::Handle<ChoiceElement>>;
using ChoiceListeners = std::vector<std::pair<engine::Handle<ChoiceElement>, engine::ListenerId>>;

// Adds a listener to each live element and records its id with the element's handle, so
// StopListening can remove exactly these. Empty handles are skipped. Callers check that their list
// is empty first, because a second call would register every element again and each tap would be
// handled twice.
template <class Handler>
void Listen(const ChoiceList& choices, ChoiceListeners& listeners, engine::Object* receiver, Handler handler) {
    for (auto& choice : choices)
        if (auto* element = choice.TryGet()) listeners.emplace_back(choice, element->Selected.Add(receiver, handler));
}

void StopListening(ChoiceListeners& listeners) {
    // An element may have been destroyed since it was registered, so its handle is resolved again
    // before the removal.
    for (auto& [choice, id] : listeners)
        if (auto* element = choice.TryGet()) element->Selected.Remove(id);
    // The empty list is what lets the next SubscribeEvents register again.
    listeners.clear();
}

// Puts each element last among its siblings, in turn, so they appear in this order.
void MoveToEnd(const ChoiceList& order) {
    for (auto& element : order) element->Owner().SetAsLastSibling();
}

// Each element in turn goes before the ones already moved, so the list ends up reversed on screen:
// A, B, C is shown as C, B, A. The first entry of `order` therefore lands lowest of them.
void MoveToFront(const ChoiceList& order) {
    for (auto& element : order) element->Owner().SetAsFirstSibling();
}

}  // namespace

void SingleChoicePageView::Fields(engine::FieldTable<SingleChoicePageView>& t) {
    // Names PageView, not the direct base class, as the parent: SingleChoiceBasePageView has no
    // fields of its own.
    t.Inherit<PageView>();
    t.Add("choices", &SingleChoicePageView::choices);
}

std::string SingleChoicePageView::GetSelectedVariant() {
    for (auto& choice : choices)
        if (choice->IsSelected()) return choice->ChoiceKey.Choice();
    return {};
}

void SingleChoicePageView::SetChoice(const std::string& selected) {
    // The check for an empty text keeps an element whose own key is empty from being selected when
    // the caller wants to clear everything.
    for (auto& choice : choices) choice->SetIsSelected(!selected.empty() && choice->ChoiceKey.Choice() == selected);
}

void SingleChoicePageView::OnElementChosen(ChoiceElement& sender) {
    const auto& key = sender.ChoiceKey.Choice();
    // The state is read before SetChoice, which rewrites every element. A tap that cleared the
    // sender passes the empty text on, so nothing stays selected and OnDeSelected is raised.
    bool selected = sender.IsSelected();
    SetChoice(selected ? key : std::string());
    if (selected)
        OnSelected(key);
    else
        OnDeSelected(key);
}

void SingleChoicePageView::SubscribeEvents() {
    SingleChoiceBasePageView::SubscribeEvents();
    if (_choiceListeners.empty())
        Listen(choices, _choiceListeners, this, [this](ChoiceElement& sender) { OnElementChosen(sender); });
}

void SingleChoicePageView::UnsubscribeEvents() {
    SingleChoiceBasePageView::UnsubscribeEvents();
    StopListening(_choiceListeners);
}

void SingleChoiceContinueOnChoicePageView::Fields(engine::FieldTable<SingleChoiceContinueOnChoicePageView>& t) {
    t.Inherit<SingleChoicePageView>();
}

void SingleChoiceContinueOnChoicePageView::OnElementChosen(ChoiceElement& sender) {
    SingleChoicePageView::OnElementChosen(sender);
    // Comes after the base call, so the pick or its clearing has been raised before the page is
    // asked to continue.
    OnContinueClicked();
}

void SingleChoiceWithDelayPageView::Fields(engine::FieldTable<SingleChoiceWithDelayPageView>& t) {
    t.Inherit<SingleChoicePageView>();
    t.Add("inputBlocker", &SingleChoiceWithDelayPageView::inputBlocker);
    t.Add("autoCompleteDelay", &SingleChoiceWithDelayPageView::autoCompleteDelay);
}

void SingleChoiceWithDelayPageView::Show() {
    SingleChoicePageView::Show();
    // AutoCompleteAsync leaves the input blocked when it continues, so a page shown again, for
    // example after going back, has to be unblocked here.
    SetInputBlocked(false);
}

void SingleChoiceWithDelayPageView::SetInputBlocked(bool blocked) {
    if (auto* blocker = inputBlocker.TryGet()) blocker->interactable = !blocked;
}

void SingleChoiceWithDelayPageView::OnElementChosen(ChoiceElement& sender) {
    SingleChoicePageView::OnElementChosen(sender);
    // A cleared answer does not start the delay, and a further pick while one is running neither
    // restarts it nor adds a second one.
    if (!sender.IsSelected() || _autoCompleteScheduled) return;
    _autoCompleteScheduled = true;
    SetInputBlocked(true);
    foundation::FrameTaskExtensions::Run(AutoCompleteAsync());
}

engine::Task<> SingleChoiceWithDelayPageView::AutoCompleteAsync() {
    // A member task ends cancelled once the view is destroyed.
    co_await WaitSeconds(autoCompleteDelay);
    // Reset before continuing, so that a pick made when the page is shown again can start a new
    // delay.
    _autoCompleteScheduled = false;
    OnContinueClicked();
}

void SingleShuffledChoicePageView::Fields(engine::FieldTable<SingleShuffledChoicePageView>& t) {
    t.Inherit<SingleChoicePageView>();
    t.Add("doNotShuffle", &SingleShuffledChoicePageView::doNotShuffle);
}

// Splits the positions in `choices` into two lists; every position lands in exactly one of them,
// which ShuffleChoices relies on. Pinned elements are recognised by handle, not by key.
SingleShuffledChoicePageView::Indexes SingleShuffledChoicePageView::FindShuffledIndexes() const {
    Indexes indexes;
    for (size_t i = 0; i < choices.size(); ++i) {
        bool pinned = std::ranges::any_of(doNotShuffle, [&](const auto& kept) { return kept == choices[i]; });
        (pinned ? indexes.DoNotShuffle : indexes.ToShuffle).push_back(static_cast<int32_t>(i));
    }
    return indexes;
}

void SingleShuffledChoicePageView::ShuffleChoices(Indexes indexes) {
    foundation::ListExtensions::Shuffle(indexes.ToShuffle);
    ChoiceList order;
    size_t next = 0;
    // Walks the authored positions: a pinned one keeps its element, any other takes the next
    // shuffled index. With A, B, C, D and C pinned, ToShuffle is 0, 1, 3; shuffled to 3, 0, 1 it
    // gives D, A, C, B. There are as many unpinned positions as shuffled indexes, so `next` stays
    // in range.
    for (size_t i = 0; i < choices.size(); ++i) {
        bool pinned = std::ranges::find(indexes.DoNotShuffle, static_cast<int32_t>(i)) != indexes.DoNotShuffle.end();
        order.push_back(pinned ? choices[i] : choices.at(static_cast<size_t>(indexes.ToShuffle.at(next++))));
    }
    MoveToEnd(order);
}

void SingleShuffledChoicePageView::OnCreated() {
    ShuffleChoices(FindShuffledIndexes());
    SingleChoicePageView::OnCreated();
}

void MultipleChoicesPageView::Fields(engine::FieldTable<MultipleChoicesPageView>& t) {
    t.Inherit<PageView>();
    t.Add("choices", &MultipleChoicesPageView::choices);
}

std::vector<std::string> MultipleChoicesPageView::GetSelectedVariants() {
    std::vector<std::string> keys;
    for (auto& choice : choices)
        if (choice->IsSelected()) keys.push_back(choice->ChoiceKey.Choice());
    return keys;
}

void MultipleChoicesPageView::SetChoice(const std::vector<std::string>& selected) {
    // With nothing stored, the selection the elements already have is left as it is.
    if (selected.empty()) return;
    for (auto& choice : choices)
        choice->SetIsSelected(std::ranges::find(selected, choice->ChoiceKey.Choice()) != selected.end());
}

void MultipleChoicesPageView::ChoiceSelected(ChoiceElement& sender) { Selected.Raise(sender.ChoiceKey.Choice()); }

int32_t MultipleChoicesPageView::SelectedCount() const {
    return static_cast<int32_t>(
        std::ranges::count_if(choices, [](const auto& choice) { return choice->IsSelected(); }));
}

void MultipleChoicesPageView::SubscribeEvents() {
    PageView::SubscribeEvents();
    if (_choiceListeners.empty())
        Listen(choices, _choiceListeners, this, [this](ChoiceElement& sender) { ChoiceSelected(sender); });
}

void MultipleChoicesPageView::UnsubscribeEvents() {
    PageView::UnsubscribeEvents();
    StopListening(_choiceListeners);
}

void LimitedMultipleChoicesPageView::Fields(engine::FieldTable<LimitedMultipleChoicesPageView>& t) {
    t.Inherit<MultipleChoicesPageView>();
    t.Add("choicesLimit", &LimitedMultipleChoicesPageView::choicesLimit);
}

void LimitedMultipleChoicesPageView::ChoiceSelected(ChoiceElement& sender) {
    // The count already includes the sender. With a limit of 2, a third pick makes 3 and is turned
    // off again without an event, so the controller does not save it; the second pick and every
    // deselection pass through.
    if (sender.IsSelected() && SelectedCount() > choicesLimit) {
        sender.SetIsSelected(false);
        return;
    }
    MultipleChoicesPageView::ChoiceSelected(sender);
}

void RestrictedMultipleChoicesPageView::Fields(engine::FieldTable<RestrictedMultipleChoicesPageView>& t) {
    t.Inherit<MultipleChoicesPageView>();
    t.Add("choicesToMakeBeforeRestriction", &RestrictedMultipleChoicesPageView::choicesToMakeBeforeRestriction);
    t.Add("choicesShuffle", &RestrictedMultipleChoicesPageView::choicesShuffle);
    t.Add("dontChangeLastChoiceOrder", &RestrictedMultipleChoicesPageView::dontChangeLastChoiceOrder);
}

void RestrictedMultipleChoicesPageView::OnStarted() {
    if (!choicesShuffle) return;
    ChoiceList order = choices;
    engine::Handle<ChoiceElement> last = order.empty() ? engine::Handle<ChoiceElement>() : order.back();
    foundation::ListExtensions::Shuffle(order);
    MoveToFront(order);
    // Runs after the shuffle has moved every element, this one included, and so puts the authored
    // last answer back at the bottom. The handle is empty when the page has no choices.
    if (dontChangeLastChoiceOrder && last) last->Owner().SetAsLastSibling();
}

void RestrictedMultipleChoicesPageView::SetChoice(const std::vector<std::string>& selected) {
    MultipleChoicesPageView::SetChoice(selected);
    // Setting the selection from code raises no tap event, so the lock has to be brought up to
    // date here for restored answers.
    CheckRestrictedChoiceNumber();
}

void RestrictedMultipleChoicesPageView::SubscribeEvents() {
    MultipleChoicesPageView::SubscribeEvents();
    // A second set of listeners with its own list, apart from the ones the base class uses to
    // report taps. It runs the check on deselection too, which is how the lock is lifted.
    if (_restrictionListeners.empty())
        Listen(choices, _restrictionListeners, this, [this](ChoiceElement&) { CheckRestrictedChoiceNumber(); });
}

void RestrictedMultipleChoicesPageView::UnsubscribeEvents() {
    MultipleChoicesPageView::UnsubscribeEvents();
    StopListening(_restrictionListeners);
}

void RestrictedMultipleChoicesPageView::CheckRestrictedChoiceNumber() {
    // Only the exact number locks. With 2 required and 2 picked, unpicked buttons go dead while
    // the picked ones stay tappable; taking one back leaves 1 and enables all buttons again.
    bool restricted = SelectedCount() == choicesToMakeBeforeRestriction;
    for (auto& choice : choices)
        if (auto* button = choice->Owner().GetComponent<engine::Button>())
            button->SetInteractable(!restricted || choice->IsSelected());
}

void ShuffledChoicesWithPinnedBottomPageView::Fields(engine::FieldTable<ShuffledChoicesWithPinnedBottomPageView>& t) {
    t.Inherit<RestrictedMultipleChoicesPageView>();
}

// Replaces the base class's shuffle, so `dontChangeLastChoiceOrder` has no effect here. The
// controller must have named the pinned key by now; if no element carries it, all answers are
// simply shuffled.
void ShuffledChoicesWithPinnedBottomPageView::OnStarted() {
    if (!choicesShuffle) return;
    ChoiceList order = choices;
    foundation::ListExtensions::Shuffle(order);
    auto pinned = std::ranges::find_if(
        order, [&](const auto& choice) { return choice->ChoiceKey.Choice() == _bottomChoiceType; });
    if (pinned != order.end()) {
        // Copied first, because erasing invalidates the iterator. The pinned answer goes to the
        // front of the list since MoveToFront reverses it: B, P, A becomes P, B, A and is shown as
        // A, B, P.
        auto element = *pinned;
        order.erase(pinned);
        order.insert(order.begin(), element);
    }
    MoveToFront(order);
}

void ShuffledChoicesWithPinnedBottomPageView::DeselectAll(const std::string& except) {
    for (auto& choice : choices) choice->SetIsSelected(choice->ChoiceKey.Choice() == except);
}

void MultipleChoicesWithFadedScrollPageView::Fields(engine::FieldTable<MultipleChoicesWithFadedScrollPageView>& t) {
    t.Inherit<MultipleChoicesPageView>();
    t.Add("scrollView", &MultipleChoicesWithFadedScrollPageView::scrollView);
}

void MultipleChoicesWithFadedScrollPageView::OnStarted() {
    MultipleChoicesPageView::OnStarted();
    if (auto* carousel = scrollView.TryGet(); carousel && !_swiped)
        _swiped = carousel->Swiped.Add(this, &MultipleChoicesWithFadedScrollPageView::OnSwiped);
}

void MultipleChoicesWithFadedScrollPageView::OnDestroyed() {
    // The carousel may already be gone when the view is destroyed, in which case there is nothing
    // to remove and only the id is dropped.
    if (auto* carousel = scrollView.TryGet(); carousel && _swiped) carousel->Swiped.Remove(*_swiped);
    _swiped.reset();
    MultipleChoicesPageView::OnDestroyed();
}

// Each derived view is registered after its parent view and names it as the second template
// argument.
void RegisterChoicePageViewTypes(engine::TypeRegistry& registry) {
    registry.Add<SingleChoicePageView>("SingleChoicePageView");
    registry.Add<SingleChoiceContinueOnChoicePageView, SingleChoicePageView>("SingleChoiceContinueOnChoicePageView");
    registry.Add<SingleChoiceWithDelayPageView, SingleChoicePageView>("SingleChoiceWithDelayPageView");
    registry.Add<SingleShuffledChoicePageView, SingleChoicePageView>("SingleShuffledChoicePageView");
    registry.Add<MultipleChoicesPageView>("MultipleChoicesPageView");
    registry.Add<LimitedMultipleChoicesPageView, MultipleChoicesPageView>("LimitedMultipleChoicesPageView");
    registry.Add<RestrictedMultipleChoicesPageView, MultipleChoicesPageView>("RestrictedMultipleChoicesPageView");
    registry.Add<ShuffledChoicesWithPinnedBottomPageView, RestrictedMultipleChoicesPageView>(
        "ShuffledChoicesWithPinnedBottomPageView");
    registry.Add<MultipleChoicesWithFadedScrollPageView, MultipleChoicesPageView>(
        "MultipleChoicesWithFadedScrollPageView");
}

}  // namespace screens::onboarding
