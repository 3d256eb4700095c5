/*
 * Runs the form that asks why the app is being deleted: the view turns taps and edits of its
 * widgets into events, and the controller keeps the chosen reason and text, updates the view and
 * sends the analytics. A tap on a reason goes from the row's button through the row's own event to
 * the view's ReasonSelected and on to the controller, which calls back into the view. Listeners
 * come in pairs: Show connects the widgets and Hide disconnects them, Initialize subscribes to the
 * view and Complete unsubscribes. Show leaves the continue button and the wrong-input marks alone,
 * so Initialize must call Refresh after it.
 */
#include "screens/feedback/delete_feedback_screen.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/core/feedback_screen_data.hpp"
#include "ui/shared_screens/we_will_contact_you_soon.hpp"
#include "ui/tools/state_button.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace screens::feedback {
namespace {

using ui::core::ScreenType;

// The free-text block's size counts for the layout only from the next frames on.
constexpr float LayoutRebuildDelay = 0.02f;

// A free text shown is scrolled to, below the reasons, where the parent may not see it come.
engine::Task<> RebuildLayoutLater(engine::Handle<engine::RectTransform> holder,
                                  engine::Handle<engine::ScrollRect> scroll, bool toInput) {
    // Both objects may be destroyed during the wait, so handles are passed and looked up only
    // afterwards. The rebuild comes before the scroll, so that the bottom, position 0, is that of
    // the new layout.
    co_await engine::Delay(LayoutRebuildDelay);
    if (auto* rect = holder.TryGet()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    if (auto* list = scroll.TryGet(); list && toInput) list->SetNormalizedPosition({list->NormalizedPosition().x, 0});
}

}  // namespace

void ReasonSelector::Fields(engine::FieldTable<ReasonSelector>& t) {
    t.Add("reason", &ReasonSelector::_reason);
    t.Add("button", &ReasonSelector::_button).Required();
}

// Takes over the reason and the button but keeps this row's own handlers. The listener must leave
// the old button before the handle is replaced, or it could no longer be removed; it is then put
// on the new button if anyone is listening.
ReasonSelector& ReasonSelector::operator=(const ReasonSelector& other) {
    if (this == &other) return *this;
    Follow(false);
    _reason = other._reason;
    _button = other._button;
    Follow(_handlers > 0);
    return *this;
}

// The button's listener holds a pointer to this row, so it must not outlive it.
ReasonSelector::~ReasonSelector() { Follow(false); }

engine::ListenerId ReasonSelector::AddReasonClicked(
    std::function<void(ReasonSelector&, const ReasonSelectorEventArgs&)> handler) {
    auto id = _reasonClicked.Add(std::move(handler));
    // Only the first handler attaches to the button. With two handlers added, the button still has
    // one listener; removing one leaves the count at 1 and the listener in place, removing the
    // other detaches it.
    if (_handlers++ == 0) Follow(true);
    return id;
}

void ReasonSelector::RemoveReasonClicked(engine::ListenerId id) {
    // An id that the event did not hold must not lower the count, which is unsigned and would wrap
    // around below 0.
    if (!_reasonClicked.Remove(id)) return;
    if (--_handlers == 0) Follow(false);
}

// A listener id of 0 means not following, so repeated calls in the same direction change nothing.
// If the button is already gone, the id is just forgotten.
void ReasonSelector::Follow(bool follow) {
    auto* button = _button.TryGet();
    if (follow && !_buttonListener && button) {
        // The reason is read at the tap, not when the listener is added.
        _buttonListener = button->OnClicked.Add([this] { _reasonClicked.Raise(*this, {_reason}); });
    } else if (!follow && _buttonListener) {
        if (button) button->OnClicked.Remove(_buttonListener);
        _buttonListener = 0;
    }
}

void ReasonSelector::SetState(bool selected) {
    if (auto* button = _button.TryGet()) button->SetState(selected, 0, true);
}

// Only the continue button is required. The other widgets may be absent: their handles are tested
// at each use, and a missing one just skips its step.
void DeleteFeedbackScreenView::Fields(engine::FieldTable<DeleteFeedbackScreenView>& t) {
    t.Add("scrollView", &DeleteFeedbackScreenView::_scrollView);
    t.Add("continueButton", &DeleteFeedbackScreenView::_continueButton).Required();
    t.Add("selectors", &DeleteFeedbackScreenView::_selectors);
    t.Add("selectorsToRandomize", &DeleteFeedbackScreenView::_selectorsToRandomize);
    t.Add("inputForm", &DeleteFeedbackScreenView::_inputForm);
    t.Add("inputField", &DeleteFeedbackScreenView::_inputField);
    t.Add("wrongInputIndicators", &DeleteFeedbackScreenView::_wrongInputIndicators);
    t.Add("maxInputCharacters", &DeleteFeedbackScreenView::_maxInputCharacters);
    t.Add("charactersText", &DeleteFeedbackScreenView::_charactersText);
    t.Add("closeButton", &DeleteFeedbackScreenView::_closeButton);
    t.Add("feddbackView", &DeleteFeedbackScreenView::_feddbackView);
    t.Add("thanksView", &DeleteFeedbackScreenView::_thanksView);
    t.Add("contentHolder", &DeleteFeedbackScreenView::_contentHolder);
}

void DeleteFeedbackScreenView::OnCreated() {
    BaseScreenView::OnCreated();
    // The field never takes more than the counter shows as the most.
    if (auto* field = _inputField.TryGet(); field && _maxInputCharacters > 0)
        field->characterLimit = _maxInputCharacters;
}

// A view can be destroyed without having been hidden, so the listeners, which point to this view,
// and the pending rebuild are dropped here as well.
void DeleteFeedbackScreenView::OnDestroyed() {
    Disconnect();
    StopLayoutRebuild();
    BaseScreenView::OnDestroyed();
}

void DeleteFeedbackScreenView::Connect() {
    // A second Show without a Hide would otherwise add every listener twice, and one tap would be
    // raised twice.
    Disconnect();
    // The listener ids are stored in the order of the rows, and Disconnect matches them by
    // position. The rows must not be reordered or resized while connected; a copied row comes
    // without its handlers.
    for (size_t i = 0; i < _selectors.size(); ++i)
        _selectorListeners.push_back(_selectors[i].AddReasonClicked(
            [this, i](ReasonSelector&, const ReasonSelectorEventArgs& args) { ReasonSelected.Raise(i, args.Reason); }));
    if (auto* button = _continueButton.TryGet())
        _continueListener = button->OnClicked.Add([this] { ContinueClicked.Raise(); });
    // Each id is kept with the button that gave it, so absent buttons leave no gap to account for
    // when the listeners are removed.
    for (auto& close : _closeButton)
        if (auto* button = close.TryGet())
            _closeListeners.emplace_back(close, button->OnClicked.Add([this] { CloseClicked.Raise(); }));
    // The counter follows every change of the text, while the text itself is passed on only when
    // editing ends.
    if (auto* field = _inputField.TryGet()) {
        _endEditListener = field->EditEnded.Add([this](const std::string& text) { InputEndEdit.Raise(text); });
        _changeListener = field->ValueChanged.Add([this](const std::string& text) { ShowCounter(text.size()); });
    }
}

void DeleteFeedbackScreenView::Disconnect() {
    for (size_t i = 0; i < _selectorListeners.size() && i < _selectors.size(); ++i)
        _selectors[i].RemoveReasonClicked(_selectorListeners[i]);
    _selectorListeners.clear();
    if (auto* button = _continueButton.TryGet(); button && _continueListener)
        button->OnClicked.Remove(_continueListener);
    _continueListener = 0;
    for (auto& [close, id] : _closeListeners)
        if (auto* button = close.TryGet()) button->OnClicked.Remove(id);
    _closeListeners.clear();
    if (auto* field = _inputField.TryGet()) {
        if (_endEditListener) field->EditEnded.Remove(_endEditListener);
        if (_changeListener) field->ValueChanged.Remove(_changeListener);
    }
    // Cleared even when the field is gone, so that a further call finds nothing to remove.
    _endEditListener = _changeListener = 0;
}

void DeleteFeedbackScreenView::Show() {
    BaseScreenView::Show();
    if (auto* form = _feddbackView.TryGet()) form->SetActive(true);
    if (auto* thanks = _thanksView.TryGet()) thanks->SetActive(false);
    // The text is emptied without raising ValueChanged, so the counter has to be reset by hand.
    if (auto* field = _inputField.TryGet()) field->SetTextWithoutNotify("");
    ShowCounter(0);
    UnselectAll();
    if (auto* scroll = _scrollView.TryGet()) scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, 1});
    // Also starts a layout rebuild, but one that leaves the scroll position at the top, where it
    // was just put.
    SetInputFormVisible(false);
    ShuffleRows();
    // Connected last, once the form is in its starting state.
    Connect();
}

void DeleteFeedbackScreenView::Hide() {
    Disconnect();
    StopLayoutRebuild();
    BaseScreenView::Hide();
}

void DeleteFeedbackScreenView::StopLayoutRebuild() {
    // Only a rebuild still waiting is cancelled. The task is then emptied, so calling this again
    // does nothing.
    if (_layoutRebuild.IsValid() && !_layoutRebuild.IsDone()) _layoutRebuild.Cancel();
    _layoutRebuild = {};
}

void DeleteFeedbackScreenView::UnselectAll() {
    for (auto& selector : _selectors) selector.SetState(false);
}

void DeleteFeedbackScreenView::SelectReason(size_t index) {
    // All rows are released first, since a selected row stays locked until unselected. An index
    // beyond the rows leaves none selected.
    UnselectAll();
    if (index < _selectors.size()) _selectors[index].SetState(true);
}

void DeleteFeedbackScreenView::SetInputFormVisible(bool visible) {
    if (auto* form = _inputForm.TryGet()) form->SetActive(visible);
    // The last choice wins. If a parent picks the technical issues and then another reason within
    // the delay, the first rebuild would otherwise still scroll down to a block that is now
    // hidden.
    StopLayoutRebuild();
    if (_contentHolder.TryGet()) _layoutRebuild = RebuildLayoutLater(_contentHolder, _scrollView, visible);
}

void DeleteFeedbackScreenView::SetContinueAvailable(bool available) {
    if (auto* button = _continueButton.TryGet()) button->SetStateAndInteraction(available, 0, false);
}

void DeleteFeedbackScreenView::SetWrongInputShown(bool shown) {
    for (auto& indicator : _wrongInputIndicators)
        if (auto* object = indicator.TryGet()) object->SetActive(shown);
}

// The listeners stay connected, so a close button still works while the thanks are shown. The next
// Show brings the form back.
void DeleteFeedbackScreenView::ShowThanks() {
    if (auto* field = _inputField.TryGet()) field->DeactivateInputField();
    if (auto* form = _feddbackView.TryGet()) form->SetActive(false);
    if (auto* thanks = _thanksView.TryGet()) thanks->SetActive(true);
}

void DeleteFeedbackScreenView::ShowCounter(size_t length) {
    // For example, 12 typed with a maximum of 300 shows "12/300".
    if (auto* counter = _charactersText.TryGet()) counter->SetText(fmt::format("{0}/{1}", length, _maxInputCharacters));
}

// The rows trade their places among themselves; every other child of their parents keeps its own.
void DeleteFeedbackScreenView::ShuffleRows() {
    std::vector<engine::SceneObject*> rows;
    std::vector<size_t> places;
    for (auto& row : _selectorsToRandomize)
        if (auto* object = row.TryGet()) {
            // Both lists skip the same absent rows, so rows[i] and places[i] always belong
            // together.
            rows.push_back(object);
            places.push_back(object->SiblingIndex());
        }
    foundation::ListExtensions::Shuffle(places);
    // Lowest place first, so that moving one row does not shift a place given out before.
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Say rows A, B, C stand at 1, 2, 4 and the shuffled places are 4, 1, 2. The sorted order is
    // B, C, A: B goes to 1, C to 2 and A to 4, and the child at 3 that is not a row ends up at 3
    // again.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return places[a] < places[b]; });
    for (size_t i : order) rows[i]->SetSiblingIndex(places[i]);
}

DeleteFeedbackScreenController::DeleteFeedbackScreenController(
    std::shared_ptr<ui::core::IScreenViewFactory> viewFactory)
    : _viewFactory(std::move(viewFactory)) {
    if (!_viewFactory) throw std::invalid_argument("viewFactory");
}

DeleteFeedbackScreenView* DeleteFeedbackScreenController::CreateView() {
    return _viewFactory->Create<DeleteFeedbackScreenView>(ScreenKey());
}

void DeleteFeedbackScreenController::Initialize(const ui::core::ScreenDataPtr& screenData) {
    // Missing data is replaced by data with an empty origin, so the event below and Close can read
    // From() without a test.
    _screenData = screenData ? screenData : std::make_shared<ui::core::ScreenData>(std::string());
    _reason.clear();
    _input.clear();
    View()->Show();
    Subscribe();
    // With no reason and no text yet, this turns continue off and the wrong-input marks on.
    Refresh();
    integrations::Statistic::Send("delete_feedback_screen", {{"from", _screenData->From()}});
}

void DeleteFeedbackScreenController::Complete() {
    if (IsNullView()) return;
    View()->Hide();
    Unsubscribe();
}

void DeleteFeedbackScreenController::Subscribe() {
    // Dropping the earlier listeners first keeps one tap from being handled twice after a repeated
    // call.
    Unsubscribe();
    auto* view = View();
    if (!view) return;
    // The braces evaluate left to right, so the ids lie in the order written here. Unsubscribe
    // removes them by position, so a new event needs its place in both methods and a new count
    // there.
    _viewListeners = {
        view->ContinueClicked.Add([this] { Continue(); }),
        view->ReasonSelected.Add([this](size_t index, const std::string& reason) { ReasonSelected(index, reason); }),
        view->InputEndEdit.Add([this](const std::string& text) { InputEndEdit(text); }),
        view->CloseClicked.Add([this] { Close(); })};
}

void DeleteFeedbackScreenController::Unsubscribe() {
    if (_viewListeners.size() == 4 && !IsNullView()) {
        auto* view = View();
        view->ContinueClicked.Remove(_viewListeners[0]);
        view->ReasonSelected.Remove(_viewListeners[1]);
        view->InputEndEdit.Remove(_viewListeners[2]);
        view->CloseClicked.Remove(_viewListeners[3]);
    }
    _viewListeners.clear();
}

void DeleteFeedbackScreenController::ReasonSelected(size_t index, const std::string& reason) {
    // Set first, because the form's visibility and Refresh both depend on it. A row's reason must
    // equal the constants TechnicalIssues or ContactSupport to the letter to get their special
    // treatment.
    _reason = reason;
    auto* view = View();
    view->SelectReason(index);
    view->SetInputFormVisible(IsReasonToShownInputForm());
    Refresh();
}

void DeleteFeedbackScreenController::InputEndEdit(const std::string& text) {
    // Text typed earlier is kept when another reason is chosen, but Continue sends it only with
    // the technical issues.
    _input = text;
    Refresh();
}

void DeleteFeedbackScreenController::Refresh() {
    auto* view = View();
    // Continue depends on the reason alone. Empty text only shows the marks, so technical issues
    // can be submitted with an empty "text".
    view->SetContinueAvailable(!_reason.empty());
    view->SetWrongInputShown(_input.empty());
}

void DeleteFeedbackScreenController::Continue() {
    // Continue is off until a reason is chosen; a stray tap before then sends nothing.
    if (_reason.empty()) return;
    // The events sent from here carry this fixed origin, unlike the opening event and Close, which
    // use the origin the screen was given.
    const std::string from(FromDeleteFeedbackQuickAction);
    integrations::EventData submit{{"from", from}, {"answer", _reason}};
    if (IsReasonToShownInputForm()) submit["text"] = _input;
    integrations::Statistic::Send("delete_feedback_submit", submit);
    // This choice leads on to the contact form, so after the submit event neither the thanks are
    // shown nor the completed event is sent.
    if (_reason == ContactSupport) {
        RequestScreen(ScreenType::ContactSupport,
                      std::make_shared<ui::core::FeedbackScreenData>(
                          from, ScreenType::Information, ScreenType::DeleteFeedback, ScreenType::WeWillContactYouSoon,
                          std::make_shared<ui::shared_screens::WeWillContactYouSoonScreenData>(
                              engine::EnumName(ScreenType::DeleteFeedback), ScreenType::GameSelection,
                              ui::shared_screens::WeWillContactYouSoonCloseButtonType::Home)));
        return;
    }
    View()->ShowThanks();
    integrations::Statistic::Send("delete_feedback_completed", {{"from", from}});
}

void DeleteFeedbackScreenController::Close() {
    // Passes on the origin this screen was opened with, not this screen's own name.
    RequestScreen(ScreenType::GameSelection, std::make_shared<ui::core::ScreenData>(_screenData->From()));
}

void RegisterDeleteFeedbackTypes(engine::TypeRegistry& registry) {
    registry.Add<DeleteFeedbackScreenView>("DeleteFeedbackScreenView");
}

}  // namespace screens::feedback
