/*
 * Moves the game between the room with the tree and the workshop where a toy is decorated. A tap
 * on a place stores its index and opens the workshop through a transition; finishing there saves
 * the toy, shows the room again and has the elf throw the toy to that place, and landing completes
 * the level. Quitting returns to the room without a throw. The flags for being in the room and for
 * a toy in flight, together with the transition's input lock, decide which taps count. The chosen
 * index also gives the level its id, so it must be set before the id is read.
 */
#include "games/elf_workshop/elf_workshop_game.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/tween_await.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::elf_workshop {

// --- ChristmasTouchController

void ChristmasTouchController::SubscribeInputEvents() {
    engine::Handle<ChristmasTouchController> self(this);
    _fingerDown = InputController->FingerDown().Add([self](GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
        if (auto* controller = self.TryGet()) controller->OnFingerDownHandler(hit2D);
    });
}

void ChristmasTouchController::UnsubscribeInputEvents() {
    if (_fingerDown) InputController->FingerDown().Remove(_fingerDown);
    _fingerDown = 0;
}

// A press on empty space is reported as a mistap, which counts towards the help hand. A press on
// an object that takes no taps just now, such as the elf in the middle of a reaction, is neither a
// mistap nor a tap.
void ChristmasTouchController::OnFingerDownHandler(const GameRaycastHit2D& hit2D) {
    Touched();
    if (!hit2D.HasObject()) return MisTapped();
    auto* clickable = hit2D.Object->GetComponent<IClickable>();
    if (!clickable || !clickable->IsClickable()) return;
    _clickable = clickable;
    clickable->OnTapDown();
}

// --- ChristmasDataHolder

void ChristmasDataHolder::Fields(engine::FieldTable<ChristmasDataHolder>& t) {
    t.Add("decorationPoolTask", &ChristmasDataHolder::_decorationPoolTask).Required();
    t.Add("toyPoolTask", &ChristmasDataHolder::_toyPoolTask).Required();
    t.Add("decorationsStorage", &ChristmasDataHolder::_decorationsStorage).Required();
    t.Add("toysStorage", &ChristmasDataHolder::_toysStorage).Required();
    t.Add("environmentRoom", &ChristmasDataHolder::_environmentRoom).Required();
    t.Add("environmentWorkflow", &ChristmasDataHolder::_environmentWorkflow).Required();
    t.Add("throwPath", &ChristmasDataHolder::_throwPath).Required();
    t.Add("resetButton", &ChristmasDataHolder::_resetButton).Required();
}

// The order of the authored list is kept. Saved toys refer to positions in the catalogues, so
// reordering the list would change which toy a save means.
ChristmasToyDecorationController::Toys ChristmasDataHolder::ToysStorage() const {
    ChristmasToyDecorationController::Toys toys;
    for (const auto& storage : _toysStorage) toys.push_back(storage.Shared());
    return toys;
}

ChristmasToyDecorationController::Decorations ChristmasDataHolder::DecorationsStorage() const {
    ChristmasToyDecorationController::Decorations decorations;
    for (const auto& storage : _decorationsStorage) decorations.push_back(storage.Shared());
    return decorations;
}

// --- ElfWorkshopGame

void ElfWorkshopGame::Fields(engine::FieldTable<ElfWorkshopGame>& t) {
    // The two entries not marked as required may be left unset: InitializeGamePlay takes the hand
    // from Parts instead, and ShowWinParticles passes over empty entries.
    t.Add("objectsPoolController", &ElfWorkshopGame::_objectsPoolController).Required();
    t.Add("dataHolder", &ElfWorkshopGame::_dataHolder).Required();
    t.Add("decorationBehaviour", &ElfWorkshopGame::_decorationBehaviour).Required();
    t.Add("treeBehaviour", &ElfWorkshopGame::_treeBehaviour).Required();
    t.Add("elfBehaviour", &ElfWorkshopGame::_elfBehaviour).Required();
    t.Add("particleSystem", &ElfWorkshopGame::_particleSystem).Required();
    t.Add("helpHand", &ElfWorkshopGame::_helpHand);
    t.Add("ui", &ElfWorkshopGame::_ui).Required();
    t.Add("winParticles", &ElfWorkshopGame::_winParticles);
}

std::optional<std::string> ElfWorkshopGame::BackgroundMusicKey() const {
    return engine::EnumKey(ChristmasAudioEnum::Background_Music_8).ToString();
}

// Indexes start at 0 and ids at 1, so index 0 gives TreeToy1. The result follows the current
// selection and changes with it.
std::string ElfWorkshopGame::LevelId() const { return fmt::format("TreeToy{}", _selectedToyIndex + 1); }

// The pointers are tested before they are used, so this answers false, rather than failing, before
// InitializeGamePlay has made the fading and the touch controller.
bool ElfWorkshopGame::IsRoomInteractive() const {
    return _inRoom && !_flyingToy && _transitionFading && !_transitionFading->InTransition() &&
           _transitionFading->IsInputEnabled() && TouchController && TouchController->Enabled();
}

// The parts are built in order of need: the toy factory takes the decoration factory, the
// controller takes both, and the behaviours take references to the controller, fading and hand.
// Moving a behaviour's Initialize up would dereference an empty pointer. The subscriptions at the
// end are removed in OnDestroyed.
void ElfWorkshopGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    TouchController = engine::New<ChristmasTouchController>(&Hints(), SharedInput());
    if (!_helpHand) _helpHand = Parts().Hand;
    _hand = std::make_unique<HandHint>(_helpHand);
    _decorationFactory = std::make_unique<DecorationFactory>();
    _decorationFactory->Initialize(_dataHolder->DecorationPoolTasks(), _objectsPoolController);
    _toyFactory = std::make_unique<ToyFactory>();
    _toyFactory->Initialize(_dataHolder->ToyPoolTasks(), _objectsPoolController, *_decorationFactory);
    _toyDecorationController = std::make_unique<ChristmasToyDecorationController>();
    _toyDecorationController->Initialize(_toyFactory.get(), _decorationFactory.get(), _dataHolder->ToysStorage(),
                                         _dataHolder->DecorationsStorage());
    _transitionFading = engine::New<TransitionFading>(*this, _ui, TouchController);
    _particleSystem->Initialize();
    _decorationBehaviour->Initialize(*_toyDecorationController, *_transitionFading, *this, *_particleSystem, *_hand);
    _treeBehaviour->Initialize(*_toyDecorationController, *_particleSystem);
    _elfBehaviour->Initialize();
    _treeBehaviour->OnTreeObjectSelected().Add(this, &ElfWorkshopGame::OnTreeObjectSelected);
    _decorationBehaviour->OnDecoratingComplete().Add(this, &ElfWorkshopGame::OnToyDecoratingComplete);
    _decorationBehaviour->OnQuit().Add(this, &ElfWorkshopGame::CameOutFromDecoration);
}

void ElfWorkshopGame::InitializeHelpers() {
    Game::InitializeHelpers();
    Hints().SetEnabled(true);
    RegisterHint(TutorialHint, &ElfWorkshopGame::ShowTutorial, &ElfWorkshopGame::HideHelp);
    RegisterHint(TreeHandHint, &ElfWorkshopGame::ShowHelp, &ElfWorkshopGame::HideHelp);
    RegisterHint(PulseHint, &ElfWorkshopGame::ScaleTree);
    Hints().ShowAfterIdle(TreeHandHint, HelpSeconds);
    Hints().ShowAfterIdle(PulseHint, PulseSeconds);
    Hints().ShowAfterMisTaps(TreeHandHint, HelpMisTaps);
    // ShowRoom enters this group and OpenWorkshop leaves it, so the tree's hand and pulse belong
    // to the room. The tutorial hint is not part of it.
    Hints().DefineGroup(HintGroup, {TreeHandHint, PulseHint});
    _decorationBehaviour->InitializeHelpers();
}

void ElfWorkshopGame::OnDestroyed() {
    Game::OnDestroyed();
    if (_transitionFading) _transitionFading->ReleaseFader();
    StopHandleResetChangesButtonAvailable();
    if (_treeBehaviour) _treeBehaviour->OnTreeObjectSelected().RemoveAll(this);
    if (_decorationBehaviour) {
        _decorationBehaviour->OnDecoratingComplete().RemoveAll(this);
        _decorationBehaviour->OnQuit().RemoveAll(this);
    }
    if (_dataHolder && _resetListener) _dataHolder->ResetButton().Clicked.Remove(_resetListener);
}

engine::Task<> ElfWorkshopGame::StartGameAsync() {
    co_await Game::StartGameAsync();
    ShowRoom();
    _elfBehaviour->Hello();
    // The stream is kept because ShowTutorial waits for the greeting to end and OpenWorkshop cuts
    // it short.
    _actionAudioStream = PlayVoice(ChristmasAudioEnum::Choose_a_toy_and_decorate_it);
}

// A level is the next toy for the tree: it is under way while the room waits for a tap, and won
// when the toy is on the tree.
engine::Task<> ElfWorkshopGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty()) throw std::logic_error("levelData");
    co_await Game::StartLevelAsync(std::move(levelData));
    if (IsFirstLaunch() || IsFirstLevelInSession()) Hints().Report(IntroTutorial);
}

// Serves the start, a quit and a finished toy. With unlockInput false the input stays as the
// caller left it: OnToyDecoratingComplete locks it beforehand, and OnToyLanded unlocks it with the
// same two calls as at the end here.
void ElfWorkshopGame::ShowRoom(bool unlockInput) {
    StopHandleResetChangesButtonAvailable();
    RegisterHelpers();
    _treeBehaviour->ScalePlacesAnimationReset();
    _dataHolder->EnvironmentRoom().SetActive(true);
    _dataHolder->EnvironmentWorkflow().SetActive(false);
    _treeBehaviour->ShowTree();
    auto& reset = _dataHolder->ResetButton();
    if (_resetListener) reset.Clicked.Remove(_resetListener);
    _resetListener = 0;
    reset.Owner().SetActive(false);
    _elfBehaviour->Show();
    _inRoom = true;
    if (!unlockInput) return;
    _transitionFading->ResetInput();
    _transitionFading->SetInputEnable(true);
}

void ElfWorkshopGame::OnTreeObjectSelected(int index) {
    // The index is read again when decorating completes, so a tap during a transition or a flight
    // must not replace it.
    if (!IsRoomInteractive()) return;
    _selectedToyIndex = index;
    _tappedToyHung = false;
    StartDecorating();
    Vibrate();
    PlayEffect(ChristmasAudioEnum::Choose_Done_Music);
    SendLevelStartedEvent();
}

void ElfWorkshopGame::StartDecorating() {
    engine::Handle<ElfWorkshopGame> self(this);
    _transitionFading->Transition(
        [self] {
            if (self) self->OpenWorkshop();
        },
        OpenWorkshopWait);
}

void ElfWorkshopGame::OpenWorkshop() {
    ShowWinParticles(false);
    _decorationBehaviour->Hide();
    StopActionAudio();
    _hand->Hide();
    UnRegisterHelpers();
    _treeBehaviour->ScalePlacesAnimationReset();
    _elfBehaviour->Hide();
    _treeBehaviour->Reset();
    _inRoom = false;
    _dataHolder->EnvironmentRoom().SetActive(false);
    _dataHolder->EnvironmentWorkflow().SetActive(true);
    auto& reset = _dataHolder->ResetButton();
    // Any earlier listener goes first, so that one click resets the changes once.
    if (_resetListener) reset.Clicked.Remove(_resetListener);
    reset.Owner().SetActive(true);
    _resetListener = reset.Clicked.Add(this, &ElfWorkshopGame::OnResetClicked);
    _decorationBehaviour->StartDecorating();
    // This must follow the activation of the reset button above: the routine's loop runs only
    // while the button is active, and would end at its first check otherwise.
    StartHandleResetChangesButtonAvailable();
}

void ElfWorkshopGame::OnResetClicked() {
    if (_transitionFading->IsInputEnabled()) _decorationBehaviour->ResetChanges();
}

void ElfWorkshopGame::StartHandleResetChangesButtonAvailable() {
    StopHandleResetChangesButtonAvailable();
    _handleResetChangesButtonAvailable = StartRoutine(HandleResetChangesButtonAvailable());
}

void ElfWorkshopGame::StopHandleResetChangesButtonAvailable() {
    if (_handleResetChangesButtonAvailable) StopRoutine(*_handleResetChangesButtonAvailable);
    _handleResetChangesButtonAvailable.reset();
}

// Checks once a frame, so the button follows the decorating state without being told of changes.
// Hiding the button ends the loop, and ShowRoom also stops it outright.
engine::Task<> ElfWorkshopGame::HandleResetChangesButtonAvailable() {
    auto& reset = _dataHolder->ResetButton();
    while (reset.Owner().ActiveSelf()) {
        reset.SetInteractable(_decorationBehaviour->IsResetChangesAvailable());
        co_await engine::NextFrame();
    }
}

// In the workshop the button leaves decorating rather than the game, and the room returns through
// OnQuit and CameOutFromDecoration. In the room or during a transition the base class handles it.
// The click sound is played here because this branch skips the base handler.
void ElfWorkshopGame::MenuButtonClicked() {
    if (_inRoom || !_decorationBehaviour || !_transitionFading || _transitionFading->InTransition())
        return Game::MenuButtonClicked();
    PlayButtonClickSound();
    _decorationBehaviour->Quit();
}

// The reason carries the step reached: at step 2 it reads MenuButtonStep2.
void ElfWorkshopGame::CameOutFromDecoration() {
    SendLevelInterruptedEvent(fmt::format("{}Step{}", engine::EnumName(InterruptionReason::MenuButton),
                                          _decorationBehaviour->CurrentDecorationStep()));
    ShowRoom();
}

// The toy is kept at once, under the place that was tapped; the room comes back behind the black
// screen and the elf throws the toy there, the input locked until it has landed.
void ElfWorkshopGame::OnToyDecoratingComplete(ChristmasDecorationBehaviour::FinishedToy finished) {
    const int index = _selectedToyIndex;
    _toyDecorationController->SaveDecoratedToy(index, finished.first, finished.second);
    _transitionFading->SetInputEnable(false);
    _flyingToy = true;
    ShowRoom(false);
    // The toy was saved before ShowRoom showed the tree, and the place may also have held an older
    // toy. Emptying it leaves the spot free for the toy in flight until OnToyLanded adds it.
    _treeBehaviour->RemoveToyFromTree(index);
    auto toy = _toyDecorationController->CreateDecoratedToy(finished.first, finished.second);
    if (toy) toy->SetClickable(false);
    // An index outside the list throws here; a negative one becomes a huge size_t and throws as
    // well.
    auto& place = *_treeBehaviour->ToyPlaces().at(static_cast<size_t>(index));
    engine::Handle<ElfWorkshopGame> self(this);
    _elfBehaviour->ThrowToy(place.ToyPlace(), toy, _dataHolder->ThrowPath(), [self, index, toy] {
        if (self) self->OnToyLanded(index, toy);
    });
}

void ElfWorkshopGame::OnToyLanded(int index, engine::Handle<ToyView> toy) {
    _treeBehaviour->AddToyToTree(index, toy);
    _selectedToyIndex = 0;
    _flyingToy = false;
    ++_toysHung;
    _tappedToyHung = true;
    _transitionFading->ResetInput();
    _transitionFading->SetInputEnable(true);
    PlayEffect(ChristmasAudioEnum::Choose_Done_Music);
    ReportRatePoint(RateType::CompleteLevel);
    // Asked after AddToyToTree, so the toy that has just landed counts and the last one starts the
    // celebration.
    if (_treeBehaviour->FreeToyPlaces().empty())
        Celebrate();
    else
        _treeBehaviour->ScalePlacesAnimation(PulseDelay);
    // The level's id is the place's: it is read as the level completes.
    _selectedToyIndex = index;
    // With index 2 LevelId reads TreeToy3 here; after the reset below it reads TreeToy1 until
    // another place is chosen.
    foundation::FrameTaskExtensions::Run(Game::CompleteLevelAsync());
    _selectedToyIndex = 0;
}

void ElfWorkshopGame::Celebrate() {
    _elfBehaviour->Win();
    PlayEffect(ChristmasAudioEnum::Correct_6);
    ShowWinParticles(true);
    CelebrateWin();
    engine::Handle<ElfWorkshopGame> self(this);
    foundation::FrameTaskExtensions::Run(foundation::CoroutineRunner::Invoke(CelebrationSeconds, [self] {
        if (self) self->ShowWinParticles(false);
    }));
}

// Switching off first makes showing a fresh activation even if the effect is still active from an
// earlier win.
void ElfWorkshopGame::ShowWinParticles(bool shown) {
    for (const auto& particles : _winParticles)
        if (particles) {
            particles->SetActive(false);
            particles->SetActive(shown);
        }
}

void ElfWorkshopGame::StopActionAudio() { _actionAudioStream.Stop(false); }

void ElfWorkshopGame::RegisterHelpers() {
    Hints().EnterGroup(HintGroup);
    Hints().ResetRules();
}

void ElfWorkshopGame::UnRegisterHelpers() { Hints().LeaveGroups(); }

engine::Task<> ElfWorkshopGame::ScaleTree() {
    _treeBehaviour->ScalePlacesAnimation(0);
    co_return;
}

// Points at the first free place, or at a random one when the tree is full. The random index
// relies on Range leaving out its upper bound. The free list stays in a local because the chosen
// place may refer into it.
engine::Task<> ElfWorkshopGame::ShowHelp() {
    const auto& places = _treeBehaviour->ToyPlaces();
    if (places.empty() || !_inRoom) co_return;
    auto free = _treeBehaviour->FreeToyPlaces();
    const auto& place =
        free.empty()
            ? places[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(places.size())))]
            : free.front();
    if (auto tap = _hand->Show(place->GetTransform().Position())) co_await *tap;
}

// The first toy ever: the greeting is said while the hand taps the first free place.
engine::Task<> ElfWorkshopGame::ShowTutorial() {
    // Leaving the room also ends the wait, so the task does not hang on the voice; ShowHelp then
    // sees that the room is gone and shows no hand.
    co_await engine::Until([this] { return !_actionAudioStream.IsPlaying() || !_inRoom; });
    co_await ShowHelp();
}

engine::Task<> ElfWorkshopGame::HideHelp(bool) {
    _hand->Hide();
    co_return;
}

}  // namespace games::elf_workshop
