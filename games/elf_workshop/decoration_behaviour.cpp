/*
 * Drives the toy-making bench as a small state machine with the bell as its confirm button. A
 * SetState method clears the bench through Reset, builds the choices for its step and hooks the
 * bell to the matching Complete method; taps change the preview toy meanwhile. The first two
 * Complete methods reach the next state through a screen fade, while CompleteDecorating is rung
 * once per point before it fades out and raises the finished toy. _selectedToy outlives Reset and
 * carries the choice between steps; _addedDecorations lists what the preview is meant to wear.
 * Initialize, then InitializeHelpers, must precede StartDecorating.
 */
#include "games/elf_workshop/decoration_behaviour.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/tween_await.hpp"
#include "foundation/collections/pello_random.hpp"

#include <algorithm>

namespace games::elf_workshop {

namespace {

// One cheer or the other as a coin falls.
constexpr float CheerChance = 0.5f;

template <class View>
View* ViewOf(engine::SceneObject* object) {
    return object ? object->GetComponent<View>() : nullptr;
}

}  // namespace

DecorationPoint NextPoint(DecorationPoint point) {
    switch (point) {
        case DecorationPoint::Top:
            return DecorationPoint::Middle;
        case DecorationPoint::Middle:
            return DecorationPoint::Bottom;
        default:
            return DecorationPoint::None;
    }
}

void ChristmasDecorationBehaviour::Fields(engine::FieldTable<ChristmasDecorationBehaviour>& t) {
    t.Add("decoratingView", &ChristmasDecorationBehaviour::_decoratingView).Required();
    t.Add("bellButton", &ChristmasDecorationBehaviour::_bellButton).Required();
    t.Add("elfHand", &ChristmasDecorationBehaviour::_elfHand).Required();
    t.Add("toysHolder", &ChristmasDecorationBehaviour::_toysHolder).Required();
    t.Add("decorationsHolder", &ChristmasDecorationBehaviour::_decorationsHolder).Required();
    t.Add("decoratedToyPlace", &ChristmasDecorationBehaviour::_decoratedToyPlace).Required();
    t.Add("emptyToy", &ChristmasDecorationBehaviour::_emptyToy).Required();
}

// The controller, the transition and the hand are kept as plain pointers, so they have to outlive
// the bench's use of them.
void ChristmasDecorationBehaviour::Initialize(ChristmasToyDecorationController& controller,
                                              TransitionFading& transition, GamePartHost& game,
                                              ChristmasParticleSystem& particles, HandHint& hand) {
    _currentDecorationStep = 0;
    _toyDecorationController = &controller;
    _transitionFading = &transition;
    _game = &game;
    _particleSystem = &particles;
    _helpHand = &hand;
    _maxDecorationCount = MaxDecorationCount;
    _toysTemplates.clear();
    _decorationsIcons.clear();
    _addedDecorations.clear();
    _toysHolder->Owner().SetActive(false);
    _decorationsHolder->Owner().SetActive(false);
}

// Needs the game that Initialize stores. The call hint has no hide method: its task starts an
// animation and ends, while the hand's task can wait for a tap and is taken down by HideHelp.
void ChristmasDecorationBehaviour::InitializeHelpers() {
    auto& hints = _game->Hints();
    hints.Register(HandHintId, *this, &ChristmasDecorationBehaviour::ShowHelp, &ChristmasDecorationBehaviour::HideHelp);
    hints.Register(CallHintId, *this, &ChristmasDecorationBehaviour::AnimateHolders);
    hints.ShowAfterIdle(HandHintId, HelpSeconds);
    hints.ShowAfterIdle(CallHintId, CallSeconds);
    hints.ShowAfterMisTaps(HandHintId, HelpMisTaps);
    hints.DefineGroup(HintGroup, {HandHintId, CallHintId});
}

void ChristmasDecorationBehaviour::StartDecorating() {
    _decoratingView->SetActive(true);
    _transitionFading->ResetInput();
    // CompleteDecorating switches input off, so starting a new toy has to switch it back on.
    _transitionFading->SetInputEnable(true);
    RegisterHelpers();
    SetStateToySelection();
}

void ChristmasDecorationBehaviour::Hide() { _decoratingView->SetActive(false); }

// Shared by the steps and by leaving the bench. It keeps _decorationState, _selectedToy and
// _selectedDecoration, which the callers set or clear themselves, but it empties _addedDecorations
// and destroys the preview, so a caller needing either must copy the data beforehand.
void ChristmasDecorationBehaviour::Reset() {
    _emptyToy->SetActive(false);
    UnhookBell();
    _bellButton->Hide();
    _elfHand->Hide();
    _decorationPoint = DecorationPoint::None;
    for (const auto& icon : _decorationsIcons) {
        if (!icon) continue;
        icon->OnSelected().Remove(this, &ChristmasDecorationBehaviour::OnDecorationSelected);
        icon->Destroy();
    }
    _decorationsIcons.clear();
    for (const auto& toy : _toysTemplates)
        if (toy) toy->Destroy();
    _toysTemplates.clear();
    _toysHolder->Reset();
    _decorationsHolder->Reset();
    if (_previewToy) {
        for (const auto& decoration : _addedDecorations) _previewToy->RemoveDecoration(decoration);
        _previewToy->RemoveDecorations();
        _previewToy->Destroy();
    }
    _addedDecorations.clear();
    _previewToy = {};
    _game->Hints().ResetRules();
}

// Replaces the handle without destroying the toy it held; callers clear the old preview first,
// through Reset or in ChangeView. An empty handle leaves no preview, which the decoration methods
// test for.
void ChristmasDecorationBehaviour::SetPreviewToy(engine::Handle<ToyView> toy) {
    _previewToy = std::move(toy);
    if (!_previewToy) return;
    _previewToy->Owner().SetParent(_decoratedToyPlace.TryGet(), false);
    _previewToy->Reset();
    _previewToy->SetClickable(false);
}

void ChristmasDecorationBehaviour::ChangeView(const ToyView& tapped) {
    if (_previewToy) _previewToy->Destroy();
    _previewToy = {};
    SetPreviewToy(_toyDecorationController->CreateToy(tapped.Data().ToyType, tapped.Data().DecorationType));
}

void ChristmasDecorationBehaviour::SetStateToySelection() {
    _currentDecorationStep = 1;
    // Goes before the rest because it hides the placeholder, unhooks the bell and clears the lists
    // filled below.
    Reset();
    _decorationState = DecorationState::ToySelection;
    _selectedToy.reset();
    _selectedDecoration.reset();
    _emptyToy->SetActive(true);
    _toysHolder->Owner().SetActive(true);
    _decorationsHolder->Owner().SetActive(false);
    _toysTemplates = _toyDecorationController->CreateToys();
    for (const auto& toy : _toysTemplates) toy->OnSelected().Add(this, &ChristmasDecorationBehaviour::OnToySelected);
    _toysHolder->SetObjects(_toysTemplates);
    _toysHolder->ResetColors();
    _toysHolder->SetAllObjectsClickable(true);
    HookBell(&ChristmasDecorationBehaviour::CompleteToySelection);
}

void ChristmasDecorationBehaviour::SetStateToyTemplateSelection(ToyData toy, bool resetPattern) {
    _currentDecorationStep = 2;
    Reset();
    _decorationState = DecorationState::ToyTemplateSelection;
    _selectedDecoration.reset();
    _toysHolder->Owner().SetActive(true);
    _decorationsHolder->Owner().SetActive(false);
    _toysTemplates = _toyDecorationController->CreateTemplateToys(toy.ToyType);
    for (const auto& offered : _toysTemplates)
        offered->OnSelected().Add(this, &ChristmasDecorationBehaviour::OnToyTemplateSelected);
    // Until a pattern is tapped, the bell stays hidden and _selectedToy still holds the earlier
    // pick.
    SetPreviewToy(
        _toyDecorationController->CreateToy(toy.ToyType, resetPattern ? DecorationType::None : toy.DecorationType));
    _toysHolder->SetObjects(_toysTemplates);
    _toysHolder->ResetColors();
    _toysHolder->SetAllObjectsClickable(true);
    HookBell(&ChristmasDecorationBehaviour::CompleteTemplateSelection);
}

// Also rebuilds the step after an undo, with the decorations and marks that remain. The lists are
// taken by value because RemoveLastDecoration passes _addedDecorations itself, which Reset empties
// before the loop below reads it.
void ChristmasDecorationBehaviour::SetStateDecorateSelection(ToyData toy, std::vector<DecorationData> decorations,
                                                             std::vector<int> marked) {
    _currentDecorationStep = 3;
    Reset();
    _decorationState = DecorationState::DecorationsSelection;
    _toysHolder->Owner().SetActive(false);
    _decorationsHolder->Owner().SetActive(true);
    _decorationsIcons = _toyDecorationController->CreateDecorationIconViews(toy.DecorationType);
    for (const auto& icon : _decorationsIcons)
        icon->OnSelected().Add(this, &ChristmasDecorationBehaviour::OnDecorationSelected);
    SetPreviewToy(_toyDecorationController->CreateToy(toy.ToyType, toy.DecorationType));
    _decorationsHolder->SetObjects(_decorationsIcons);
    _decorationsHolder->ResetColors();
    if (!decorations.empty()) {
        for (const auto& decoration : decorations) AddDecorationToPreview(decoration, true);
        for (int index : marked)
            if (index >= 0 && static_cast<size_t>(index) < _decorationsIcons.size())
                _decorationsHolder->SetSelection(_decorationsIcons[static_cast<size_t>(index)].TryGet());
        // The point to fill follows from how many are worn: one left means the top is done and
        // Middle is next, two means Bottom, and three or more leaves none to light.
        _decorationPoint = decorations.size() == 1   ? DecorationPoint::Middle
                           : decorations.size() == 2 ? DecorationPoint::Bottom
                                                     : DecorationPoint::None;
    } else {
        _decorationPoint = DecorationPoint::Top;
    }
    HookBell(&ChristmasDecorationBehaviour::CompleteDecorating);
    ShowActivePoint();
    // With no current decoration, the next tap adds to the restored ones instead of swapping one
    // of them out.
    _selectedDecoration.reset();
}

void ChristmasDecorationBehaviour::ShowActivePoint() {
    if (_decorationPoint == DecorationPoint::None)
        _decorationsHolder->DeactivateAllObjects();
    else
        _decorationsHolder->ActiveOnlyPointsObject(_decorationPoint);
    // Comes last, so that neither branch above overrides the state of the marked icons.
    _decorationsHolder->SetSelectedActive();
}

void ChristmasDecorationBehaviour::OnToySelected(engine::SceneObject* tapped) {
    _emptyToy->SetActive(false);
    SelectToy(tapped);
}

void ChristmasDecorationBehaviour::OnToyTemplateSelected(engine::SceneObject* tapped) { SelectToy(tapped); }

void ChristmasDecorationBehaviour::SelectToy(engine::SceneObject* tapped) {
    auto* toy = ViewOf<ToyView>(tapped);
    if (!toy) return;
    // The earlier pick is matched by data, not by handle, since it may date from the previous
    // step, whose views are destroyed. With no match, nothing is unmarked.
    if (_selectedToy)
        for (const auto& offered : _toysTemplates)
            if (offered && offered->Data() == *_selectedToy) _toysHolder->SetUnSelected(offered.TryGet());
    _selectedToy = toy->Data();
    ChangeView(*toy);
    _toysHolder->SetSelection(toy);
    _toysHolder->StopAnimations();
    if (!_bellButton->IsShown()) _bellButton->Show();
    StopHelp();
}

void ChristmasDecorationBehaviour::OnDecorationSelected(engine::SceneObject* tapped) {
    auto* icon = ViewOf<DecorationView>(tapped);
    // A second tap on the current icon does nothing, while a tap on another swaps it. Picking A
    // and then B before the bell removes A and adds B, leaving the count of added decorations as
    // it was.
    if (!icon || (_selectedDecoration && icon->Data() == *_selectedDecoration)) return;
    UnSelectCurrentDecoration();
    AddDecorationToPreview(icon->Data(), false);
    _selectedDecoration = icon->Data();
    _decorationsHolder->StopAnimations();
    _decorationsHolder->SetSelection(icon);
    StopHelp();
    // The lines past here run for the first pick since the bell was hidden, so swapping the third
    // decoration does not repeat the stars.
    if (_bellButton->IsShown()) return;
    _bellButton->Show();
    if (static_cast<int>(_addedDecorations.size()) >= _maxDecorationCount && _previewToy)
        _particleSystem->PlayParticle(ChristmasParticleType::ToyStars, _previewToy->GetTransform().Position());
}

void ChristmasDecorationBehaviour::UnSelectCurrentDecoration() {
    if (!_selectedDecoration) return;
    for (const auto& icon : _decorationsIcons)
        if (icon && icon->Data() == *_selectedDecoration) _decorationsHolder->SetUnSelected(icon.TryGet());
    RemoveDecorationFromPreview(*_selectedDecoration, true);
    _selectedDecoration.reset();
}

// Returns without calling completion when there is no preview, when the decoration is already
// listed or when no view is made. Otherwise completion runs at once with noFade, and is handed to
// the fade without it.
void ChristmasDecorationBehaviour::AddDecorationToPreview(const DecorationData& decoration, bool noFade,
                                                          std::function<void()> completion) {
    if (!_previewToy || std::ranges::find(_addedDecorations, decoration) != _addedDecorations.end()) return;
    auto view = _toyDecorationController->CreateToyDecorationView(decoration);
    if (!view) return;
    _addedDecorations.push_back(view->Data());
    _previewToy->AddDecoration(view);
    view->SetClickable(false);
    if (noFade) {
        if (completion) completion();
        return;
    }
    view->SetColorTransparent(0);
    view->SetColorTransparent(1, FadeInSeconds, std::move(completion));
}

void ChristmasDecorationBehaviour::RemoveDecorationFromPreview(const DecorationData& decoration, bool noFade,
                                                               std::function<void()> completion) {
    if (!_previewToy) return;
    const auto& worn = _previewToy->Decorations();
    auto found = std::ranges::find_if(
        worn, [&](const engine::Handle<DecorationView>& view) { return view && view->Data() == decoration; });
    // The list entry goes at once even when the view has yet to fade, so counts and undo already
    // leave it out.
    std::erase(_addedDecorations, decoration);
    if (found == worn.end()) {
        if (completion) completion();
        return;
    }
    if (noFade) {
        _previewToy->RemoveDecoration(decoration);
        if (completion) completion();
        return;
    }
    engine::Handle<ChristmasDecorationBehaviour> self(this);
    // The toy is held by its own handle because _previewToy may be another toy, or empty, when the
    // fade ends.
    engine::Handle<ToyView> toy = _previewToy;
    (*found)->SetColorTransparent(0, FadeInSeconds, [self, toy, decoration, completion = std::move(completion)] {
        // Taking the decoration off ends the fade that calls this, and this closure with it.
        auto bench = self;
        auto worn = toy;
        auto off = decoration;
        auto done = completion;
        if (worn) worn->RemoveDecoration(off);
        if (bench && done) done();
    });
}

// One handler is hooked at a time, since the old listener goes first. The lambda tests a handle to
// the bench, so a ring after the bench is gone does nothing.
void ChristmasDecorationBehaviour::HookBell(void (ChristmasDecorationBehaviour::*handler)()) {
    UnhookBell();
    _bellHandler = handler;
    engine::Handle<ChristmasDecorationBehaviour> self(this);
    _bellListener = _bellButton->OnSelected().Add([self, handler] {
        if (self) (self.Get().*handler)();
    });
}

void ChristmasDecorationBehaviour::UnhookBell() {
    if (_bellListener) _bellButton->OnSelected().Remove(_bellListener);
    _bellListener = 0;
    _bellHandler = nullptr;
}

void ChristmasDecorationBehaviour::BellButtonClicked() {
    StopHelp();
    // Unhooking here keeps a second ring during the wait before the fade from completing the step
    // again. A caller that stays on the same step has to hook the bell anew.
    UnhookBell();
    _game->Vibrate();
    _game->PlayEffect(foundation::PelloRandom::Range01() > CheerChance ? ChristmasAudioEnum::Correct_6
                                                                       : ChristmasAudioEnum::Correct_7);
    _particleSystem->PlayParticle(ChristmasParticleType::BellStars, _bellButton->GetTransform().Position());
}

void ChristmasDecorationBehaviour::CompleteToySelection() {
    BellButtonClicked();
    engine::Handle<ChristmasDecorationBehaviour> self(this);
    _transitionFading->Transition(
        [self] {
            // Runs later, so both the bench and the selection are tested at that time.
            if (self && self->_selectedToy) self->SetStateToyTemplateSelection(*self->_selectedToy, true);
        },
        StepWait);
}

void ChristmasDecorationBehaviour::CompleteTemplateSelection() {
    BellButtonClicked();
    engine::Handle<ChristmasDecorationBehaviour> self(this);
    _transitionFading->Transition(
        [self] {
            if (self && self->_selectedToy) self->SetStateDecorateSelection(*self->_selectedToy, {}, {});
        },
        StepWait);
}

void ChristmasDecorationBehaviour::CompleteDecorating() {
    // The count includes the pick awaiting confirmation, because a tap adds it at once. Ringing
    // after the top icon finds 1 < 3 and moves on to Middle; ringing after the bottom one finds 3
    // and finishes the toy.
    if (static_cast<int>(_addedDecorations.size()) < _maxDecorationCount) {
        _decorationPoint =
            _selectedDecoration ? NextPoint(_selectedDecoration->IconData.DecorationPoint) : DecorationPoint::None;
        ShowActivePoint();
        // Forgetting the current pick settles it: the next tap adds at the new point instead of
        // replacing it. This must follow the lines above, which read the pick's point.
        _selectedDecoration.reset();
        BellButtonClicked();
        _bellButton->Hide(std::function<void()>{});
        // Hooked after BellButtonClicked, which has just removed the listener.
        HookBell(&ChristmasDecorationBehaviour::CompleteDecorating);
        return;
    }
    _transitionFading->SetInputEnable(false);
    _decorationState = DecorationState::Complete;
    UnRegisterHelpers();
    BellButtonClicked();
    _bellButton->Hide(std::function<void()>{});
    _elfHand->Show(_previewToy, {});
    engine::Handle<ChristmasDecorationBehaviour> self(this);
    _transitionFading->Transition(
        [self] {
            if (!self) return;
            self->Hide();
            // Copied before Reset, which destroys the preview and clears the list. The event comes
            // last, so listeners find the bench already emptied.
            FinishedToy finished{self->_previewToy ? std::optional<ToyData>(self->_previewToy->Data()) : std::nullopt,
                                 self->_addedDecorations};
            self->Reset();
            self->_onDecoratingComplete.Raise(std::move(finished));
        },
        CompleteWait);
}

// Hands over no toy: Reset discards the unfinished one, and the quit event is raised after that.
void ChristmasDecorationBehaviour::Quit() {
    engine::Handle<ChristmasDecorationBehaviour> self(this);
    _transitionFading->Transition(
        [self] {
            if (!self) return;
            self->Hide();
            self->Reset();
            self->UnRegisterHelpers();
            self->_onQuit.Raise();
        },
        StepWait);
}

// Fades the last decoration off, then rebuilds the whole step from what is left. With A, B and C
// worn, undo keeps A and B, drops the last mark and returns to Bottom.
void ChristmasDecorationBehaviour::RemoveLastDecoration() {
    if (_addedDecorations.empty() || !_selectedToy) return;
    // A copy, because the removal erases this very entry from the list.
    auto last = _addedDecorations.back();
    auto marks = _decorationsHolder->SelectedIndexes();
    // Takes the last mark to be the last decoration's, as the bar runs in the order the points are
    // filled.
    if (!marks.empty()) marks.pop_back();
    engine::Handle<ChristmasDecorationBehaviour> self(this);
    RemoveDecorationFromPreview(last, false, [self, marks] {
        if (!self || !self->_selectedToy) return;
        self->SetStateDecorateSelection(*self->_selectedToy, self->_addedDecorations, marks);
    });
}

void ChristmasDecorationBehaviour::ResetChanges() {
    engine::Handle<ChristmasDecorationBehaviour> self(this);
    switch (_decorationState) {
        case DecorationState::ToySelection:
            // A hidden bell means nothing has been picked in this step, so there is nothing to
            // undo. The rebuild is left to the bell's hide callback.
            if (_bellButton->IsShown())
                _bellButton->Hide([self] {
                    if (self) self->SetStateToySelection();
                });
            break;
        case DecorationState::ToyTemplateSelection:
            if (_bellButton->IsShown())
                _bellButton->Hide([self] {
                    if (self && self->_selectedToy) self->SetStateToyTemplateSelection(*self->_selectedToy, true);
                });
            break;
        case DecorationState::DecorationsSelection:
            RemoveLastDecoration();
            break;
        case DecorationState::Complete:
            // The rebuild that follows the removal puts the state back to DecorationsSelection.
            _bellButton->Hide([self] {
                if (self) self->RemoveLastDecoration();
            });
            break;
        default:
            break;
    }
    _game->PlayEffect(ChristmasAudioEnum::Undo_Button);
}

// Has to agree with ResetChanges about when there is something to undo. A decoration counts from
// its tap, before the bell confirms it.
bool ChristmasDecorationBehaviour::IsResetChangesAvailable() const {
    switch (_decorationState) {
        case DecorationState::ToySelection:
        case DecorationState::ToyTemplateSelection:
            return _bellButton->IsShown();
        case DecorationState::DecorationsSelection:
            return !_addedDecorations.empty();
        case DecorationState::Complete:
            return true;
        default:
            return false;
    }
}

void ChristmasDecorationBehaviour::RegisterHelpers() {
    _game->Hints().EnterGroup(HintGroup);
    _game->Hints().ResetRules();
}

void ChristmasDecorationBehaviour::UnRegisterHelpers() { _game->Hints().LeaveGroups(); }

engine::Task<> ChristmasDecorationBehaviour::AnimateHolders() {
    // A shown bell means a pick is waiting to be confirmed, so the choices need not call.
    if (_bellButton->IsShown()) co_return;
    if (_decorationState == DecorationState::ToySelection || _decorationState == DecorationState::ToyTemplateSelection)
        _toysHolder->AnimateCallingAndShake(0, 0);
    else if (_decorationState == DecorationState::DecorationsSelection)
        _decorationsHolder->AnimateCallingAndShakeForPoint(_decorationPoint, 0, 0);
}

// Points the hand at the bell when it is shown, otherwise at a random choice of the current step.
// In a state with no choices, or with an empty row, no point is set and no hand appears.
engine::Task<> ChristmasDecorationBehaviour::ShowHelp() {
    std::optional<glm::vec3> point;
    if (_bellButton->IsShown()) {
        point = _bellButton->GetTransform().Position();
    } else if ((_decorationState == DecorationState::ToySelection ||
                _decorationState == DecorationState::ToyTemplateSelection) &&
               !_toysTemplates.empty()) {
        const auto& toy = _toysTemplates[static_cast<size_t>(
            foundation::PelloRandom::Range(0, static_cast<int32_t>(_toysTemplates.size())))];
        if (toy) point = toy->GetTransform().Position();
    } else if (_decorationState == DecorationState::DecorationsSelection) {
        // Limited to the point being filled, so the hand does not lead to an icon of another
        // point.
        auto icons = _decorationsHolder->GetViewForPoint(_decorationPoint);
        if (!icons.empty()) {
            const auto& icon =
                icons[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(icons.size())))];
            if (icon) point = icon->GetTransform().Position();
        }
    }
    if (!point) co_return;
    // Show may give no tap to wait for, and then the hint ends here.
    if (auto tap = _helpHand->Show(*point)) co_await *tap;
}

engine::Task<> ChristmasDecorationBehaviour::HideHelp(bool) {
    StopHelp();
    co_return;
}

// Runs after picks and rings as well as from HideHelp, so it stops both holders without testing
// which step is on.
void ChristmasDecorationBehaviour::StopHelp() {
    _helpHand->Hide();
    _toysHolder->StopAnimations();
    _decorationsHolder->StopAnimations();
}

}  // namespace games::elf_workshop
