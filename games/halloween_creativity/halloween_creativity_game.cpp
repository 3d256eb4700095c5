/*
 * Drives the game through the ghost house, the pick panel and the editor. A tapped place is
 * remembered while the panel is open; a pick starts that character's level and opens the editor.
 * When the mediator reports the character complete, it is parked on the remembered place and the
 * house returns with a celebration. Each scene has its own help controller and hint group, which
 * are exchanged together. Longer steps run as detached coroutines, so opening the editor checks
 * _currentState again after its waits. InitializeGamePlay comes first, as it wires the stores and
 * events the rest depends on.
 */
#include "games/halloween_creativity/halloween_creativity_game.hpp"

#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/drag/drag_touch_controller.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::halloween_creativity {

namespace {

// The two scenes, each with its hints.
constexpr std::string_view GhostHouseGroup = "ghost_house";
constexpr std::string_view EditorGroup = "editor";

// The two intro triggers are tried and awaited. The next three are reported when something
// happens, and Idle is only reset here, each time the child does something.
constexpr HintTrigger IntroFirstScene{IntroTutorialFirstSceneAction};
constexpr HintTrigger IntroSecondScene{IntroTutorialSecondSceneAction};
constexpr HintTrigger GameSelection{GameSelectionAction};
constexpr HintTrigger PickPanelOpened{PickPanelOpenedAction};
constexpr HintTrigger ItemPlaced{ItemPlacedAction};
constexpr HintTrigger Idle{TimeWithoutAction};

}  // namespace

// The places, the pick panel and the editor's mediator have to be in the scene's data. The sky,
// the props, the hand, the confetti and Tibo can be missing, and the code that uses them allows
// for that.
void HalloweenCreativity::Fields(engine::FieldTable<HalloweenCreativity>& t) {
    t.Add("characterPlaceholders", &HalloweenCreativity::_characterPlaceholders).Required();
    t.Add("interactiveItems", &HalloweenCreativity::_interactiveItems);
    t.Add("cloudsParticles", &HalloweenCreativity::_cloudsParticles);
    t.Add("starsParticles", &HalloweenCreativity::_starsParticles);
    t.Add("charactersPickPanel", &HalloweenCreativity::_charactersPickPanel).Required();
    t.Add("characterScreenMediator", &HalloweenCreativity::_characterScreenMediator).Required();
    t.Add("handHelper", &HalloweenCreativity::_handHelper);
    t.Add("winParticles", &HalloweenCreativity::_winParticles);
    t.Add("tibo", &HalloweenCreativity::_tibo);
}

std::optional<std::string> HalloweenCreativity::BackgroundMusicKey() const {
    return engine::EnumKey(HalloweenCreativityAudioEnum::Background_music_15).ToString();
}

// The scene's own hand goes before the shared one. Both can be missing, so the result may be null.
engine::Handle<engine::SceneObject> HalloweenCreativity::HandHelper() const {
    return _handHelper ? _handHelper : Parts().Hand;
}

void HalloweenCreativity::InitializeGamePlay() {
    Game::InitializeGamePlay();
    // Stops before anything is wired, since the mediator, the props and the hand-over of touches
    // are all built on these parts.
    if (!Services.GamePlayInput || !Parts().Audio || !Parts().Camera)
        throw std::logic_error("The Halloween creator needs the gameplay input, the scene's audio and the camera");
    _firstLaunch = IsFirstLaunch();
    for (auto* sky : {_cloudsParticles.TryGet(), _starsParticles.TryGet()}) {
        if (!sky) continue;
        // The particles are run ahead first, so the sky is already filled when the scene appears.
        sky->Simulate(SkyPrewarmSeconds);
        sky->Play();
    }
    auto& panel = PickPanel();
    panel.Owner().SetActive(false);
    auto& mediator = Mediator();
    mediator.Initialize(*Parts().Audio);
    mediator.Owner().SetActive(false);
    _completeListener = mediator.OnCharacterComplete.Add(this, &HalloweenCreativity::CharacterCompleteHandler);
    for (size_t i = 0; i < _characterPlaceholders.size(); ++i) {
        auto* placeholder = _characterPlaceholders[i].TryGet();
        if (!placeholder) continue;
        // The index in the list is the number of the store. Reordering the places in the scene's
        // data would therefore show the stored characters on other places. A missing place leaves
        // a gap and doesn't shift the numbers after it.
        placeholder->UseStore(static_cast<int>(i));
        _placeholderListeners.push_back(
            placeholder->OnClick.Add(this, &HalloweenCreativity::CharacterPlaceholderClickHandler));
    }
    for (const auto& item : _interactiveItems)
        if (auto* alive = item.TryGet()) alive->Initialize(*Parts().Audio);
    // Has to follow the loop above, because a place can read its stored creation only once it has
    // its store.
    RestoreCreations();
    TouchController = engine::New<drag::DragTouchController>(engine::Handle<GameHints>(&Hints()), SharedInput());
    TouchController->SetEnabled(true);
    _currentState = GameState::MainLocation;
    SetEventSubscription(true);
}

// Each stored character is rebuilt by the behaviour of its own type and then handed to its place.
// A place with nothing stored, or whose character can't be rebuilt, is left as it is.
void HalloweenCreativity::RestoreCreations() {
    auto& mediator = Mediator();
    for (const auto& held : _characterPlaceholders) {
        auto* placeholder = held.TryGet();
        if (!placeholder) continue;
        auto creation = placeholder->StoredCreation();
        if (!creation) continue;
        const auto type = static_cast<CharacterType>(creation->Kind);
        auto* character = mediator.BehaviourOf(type).RestoreCharacter(*creation);
        if (character) placeholder->RestoreCharacter(*character);
    }
}

void HalloweenCreativity::InitializeHelpers() {
    Game::InitializeHelpers();
    // The callbacks are the same for both scenes: they pass the call on to whichever help
    // controller is current.
    auto tutorial = &HalloweenCreativity::ShowTutorialAsync;
    auto tap = &HalloweenCreativity::ShowTapImitationHelperAsync;
    auto specific = &HalloweenCreativity::ShowSceneSpecificHelperAsync;
    auto hideTap = &HalloweenCreativity::HideTapHelperAsync;
    auto hideSpecific = &HalloweenCreativity::HideSceneSpecificHelperAsync;
    // The tutorials are registered without a hide callback. What one leaves behind when it is cut
    // short is put right by EndCutTutorial.
    RegisterHint(TutorialFirstSceneHint, tutorial);
    RegisterHint(TapFirstSceneHint, tap, hideTap);
    RegisterHint(PulsationFirstSceneHint, specific, hideSpecific);
    RegisterHint(TapFirstSceneIntroHint, tap, hideTap);
    RegisterHint(TutorialSecondSceneHint, tutorial);
    RegisterHint(DragNotPlacedHint, specific, hideSpecific);
    RegisterHint(DragPlacedHint, specific, hideSpecific);
    RegisterHint(TapPlacedHint, tap, hideTap);
    RegisterHint(DragIntroHint, specific, hideSpecific);
    Hints().DefineGroup(GhostHouseGroup,
                        {TutorialFirstSceneHint, TapFirstSceneHint, PulsationFirstSceneHint, TapFirstSceneIntroHint});
    Hints().DefineGroup(EditorGroup,
                        {TutorialSecondSceneHint, DragNotPlacedHint, DragPlacedHint, TapPlacedHint, DragIntroHint});
    Hints().SetEnabled(true);
}

engine::Task<> HalloweenCreativity::StartGameAsync() {
    co_await Game::StartGameAsync();
    PlayBackgroundMusic(MusicFadeSeconds);
    // Run on its own, so the start of the game isn't held up by the greeting and the intro.
    foundation::FrameTaskExtensions::Run(PlayStartRoutineAsync());
}

engine::Task<> HalloweenCreativity::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty()) throw std::invalid_argument("The Halloween creator's level has no id");
    // Until a character is picked the level goes by the launcher's id.
    _analyticLevelId.clear();
    co_await Game::StartLevelAsync(std::move(levelData));
}

// The picked character and the index of its place: a monster on the third place gives "monster_2".
// LevelIdOf builds the same form, so the two have to change together. A place that isn't in the
// list counts as index 0.
std::string HalloweenCreativity::LevelId() const {
    if (_analyticLevelId.empty()) return Game::LevelId();
    const auto& places = _characterPlaceholders;
    auto found = std::ranges::find(places, _currentCharacterPlaceholder);
    const size_t index = found == places.end() ? 0 : static_cast<size_t>(found - places.begin());
    return fmt::format("{}_{}", _analyticLevelId, index);
}

engine::Task<> HalloweenCreativity::PlayStartRoutineAsync() {
    auto& input = Input();
    // Locked until the greeting has been spoken, so that no tap opens the panel before the ghosts
    // have appeared.
    input.SetIsLock(true);
    co_await engine::Delay(StartPause);
    for (const auto& placeholder : _characterPlaceholders)
        if (auto* alive = placeholder.TryGet()) alive->Show();
    auto greeting = PlayVoice(engine::EnumKey(foundation::ListExtensions::Random(_startVoiceOvers)));
    // Waits for as long as the chosen voice line lasts, which differs from line to line.
    co_await engine::Delay(LengthOf(greeting));
    input.SetIsLock(false);
    _started = true;
    // The controller and the hint group have to be there before the intro is tried, as its hints
    // act through them.
    RegisterHelpersForFirstScene();
    co_await Hints().TryAsync(IntroFirstScene);
    // Cleared only after the intro has ended; until then OnCharactersPickPanelOpened leaves the
    // hints alone.
    _firstLaunch = false;
}

// One place that takes taps is enough. The pick panel's state isn't ruled out by itself, but a tap
// on a place has by then switched all the places off.
bool HalloweenCreativity::IsHouseInteractive() const {
    if (!_started || _currentState == GameState::CharacterEditor || Input().IsLock()) return false;
    return std::ranges::any_of(_characterPlaceholders,
                               [](const auto& place) { return place.IsAlive() && place->IsInteractable(); });
}

// Both lists skip dead places in step, so an index into one fits the other. With the first and
// third places alive, index 1 means the third.
CharacterPlaceholder* HalloweenCreativity::GetRandomGhost() const {
    std::vector<bool> occupied;
    std::vector<CharacterPlaceholder*> places;
    for (const auto& held : _characterPlaceholders)
        if (auto* place = held.TryGet()) {
            places.push_back(place);
            occupied.push_back(place->HasCharacter());
        }
    // Returns before PickGhostIndex, which throws for an empty list.
    if (places.empty()) return nullptr;
    return places[PickGhostIndex(occupied)];
}

void HalloweenCreativity::SetMainLocationInteractable(bool interactable) {
    for (const auto& place : _characterPlaceholders)
        if (auto* alive = place.TryGet()) alive->SetInteractable(interactable);
    for (const auto& item : _interactiveItems)
        if (auto* alive = item.TryGet()) alive->SetInteractable(interactable);
}

// Reached by a real tap and by the house's tutorial alike, so both open the panel in the same way.
// The remembered place later receives the finished character and gives LevelId its index.
void HalloweenCreativity::CharacterPlaceholderClickHandler(CharacterPlaceholder& placeholder) {
    Vibrate();
    PlayEffect(engine::EnumKey(HalloweenCreativityAudioEnum::Appearance_0));
    SetMainLocationInteractable(false);
    _currentCharacterPlaceholder = &placeholder;
    _currentState = GameState::PickCharacter;
    auto& panel = PickPanel();
    foundation::FrameTaskExtensions::Run(panel.ShowAsync(PanelPointOf(placeholder)));
}

// Finds where on its canvas the panel should open for a place in the world. Without a canvas, or
// while no screen size is known, it falls back to the place's world position.
glm::vec2 HalloweenCreativity::PanelPointOf(const CharacterPlaceholder& placeholder) const {
    auto& panel = PickPanel();
    auto* canvas = panel.Owner().GetComponentInParent<engine::Canvas>();
    auto* canvasRect = canvas ? canvas->Owner().GetComponent<engine::RectTransform>() : nullptr;
    if (!canvasRect) return glm::vec2(placeholder.GetTransform().Position());
    // The canvas laid out for the screen as it is now, before it is first drawn too.
    glm::ivec2 pixels =
        engine::EventSystem::Exists() ? engine::EventSystem::Current().ScreenSize() : canvas->ScreenSize();
    // The event system may not have a size yet, so the canvas's own is tried next. The second
    // check also keeps the division below from dividing by zero.
    if (pixels.x <= 0 || pixels.y <= 0) pixels = canvas->ScreenSize();
    if (pixels.x <= 0 || pixels.y <= 0) return glm::vec2(placeholder.GetTransform().Position());
    // The rectangle read below is right only after the canvas has been fitted to this screen.
    if (canvas->NeedsFit(pixels)) {
        canvas->Fit(pixels);
        canvas->UpdateLayout();
    }
    // The place's screen pixel in the canvas's units, from its lower left corner.
    const glm::vec2 screen(pixels);
    const glm::vec2 size = canvasRect->Rect().Size();
    // On a 1920 by 1080 screen with a 1280 by 720 canvas, pixel (960, 270) is half across and a
    // quarter up, which gives (640, 180).
    const glm::vec2 pixel = Camera().WorldToScreen(placeholder.GetTransform().Position(), pixels);
    glm::vec2 at = pixel / screen * size;
    // The whole panel stays on the screen, beside a place near an edge.
    if (auto* body = panel.Container()) {
        const glm::vec2 half = body->SizeDelta() / 2.0f;
        // A panel 400 wide on a canvas 1280 wide keeps its centre between 200 and 1080. The inner
        // max matters when the panel is wider than the canvas: the upper bound would fall below
        // the lower one, so both become half the panel.
        at = glm::clamp(at, half, glm::max(half, size - half));
    }
    return at;
}

void HalloweenCreativity::OnCharactersPickPanelOpened() {
    // In the first launch's intro the panel can be opened by the tutorial itself, and resetting
    // here would take away the help it is showing.
    if (!_firstLaunch) {
        ResetHelpers();
        Hints().Reset(Idle);
    }
    Hints().Report(GameSelection);
    Hints().Report(PickPanelOpened);
}

// Closing undoes what the tap did: the house takes taps again, the idle time starts over and the
// hint for an open panel is withdrawn.
void HalloweenCreativity::OnCharactersPickPanelClosed() {
    ResetHelpers();
    SetMainLocationInteractable(true);
    Hints().Reset(Idle);
    Hints().Reset(PickPanelOpened);
}

void HalloweenCreativity::CharacterPickHandler(CharacterType type) {
    // Comes first for two reasons: an unknown type throws before any state has changed, and
    // LevelId already names the character when the started event is sent.
    _analyticLevelId = std::string(AnalyticLevelId(type));
    // The level's clock and its started event belong to the character from its pick.
    SendLevelStartedEvent();
    // Set before the coroutine starts, since OpenEditorAsync gives up when it finds any other
    // state.
    _currentState = GameState::CharacterEditor;
    // What is left in the air of the last win falls no further over the new character's editor.
    if (auto* confetti = _winParticles.TryGet()) confetti->SetActive(false);
    foundation::FrameTaskExtensions::Run(OpenEditorAsync(type));
}

engine::Task<> HalloweenCreativity::OpenEditorAsync(CharacterType type) {
    co_await PickPanel().HideAsync();
    // The house's tutorial that picked for the child ends first, its dimming gone and the input
    // given back: switching to the editor's hints would cut it short.
    while (Hints().IsShowing(TutorialFirstSceneHint)) co_await engine::NextFrame();
    // The menu button may have closed the editor meanwhile.
    if (_currentState != GameState::CharacterEditor) co_return;
    Vibrate();
    PlayEffect(engine::EnumKey(HalloweenCreativityAudioEnum::Transition_1));
    // The editor's controller and hints are in place before the mediator shows, so events raised
    // during the show reach them and not the house's.
    RegisterHelpersForSecondScene();
    _editorIntroDone = false;
    co_await Mediator().ShowAsync(type);
    // The child may also have left during the show; the editor's intro must not begin over the
    // ghost house.
    if (_currentState != GameState::CharacterEditor) co_return;
    co_await Hints().TryAsync(IntroSecondScene);
    _editorIntroDone = true;
}

// A drag counts as activity: the help on the screen goes away and the wait for the next idle hint
// starts again.
void HalloweenCreativity::OnDecorItemDragged() {
    ResetHelpers();
    Hints().Reset(Idle);
}

void HalloweenCreativity::OnCompleteButtonShown() { Hints().Report(ItemPlaced); }

void HalloweenCreativity::CharacterCompleteHandler(CharacterAbstract& character) {
    if (auto* placeholder = _currentCharacterPlaceholder.TryGet()) {
        // The place is emptied first, as it may still hold the character of an earlier round.
        placeholder->ClearCharacter();
        placeholder->SetCharacter(character);
    }
    ++_parkedCount;
    ResetHelpers();
    Hints().Reset(Idle);
    // The house stays closed to taps here; CelebrateAsync opens it at its end.
    ExitCharacterEditorState(false);
    ReportRatePoint(RateType::DoCorrect);
    foundation::FrameTaskExtensions::Run(CelebrateAsync());
}

// The confetti object stays active after its last piece has fallen, so being active isn't enough:
// at least one of its systems must still have a live particle.
bool HalloweenCreativity::IsWinConfettiShown() const {
    const auto* confetti = _winParticles.TryGet();
    if (!confetti || !confetti->ActiveInHierarchy()) return false;
    return std::ranges::any_of(confetti->GetComponentsInChildren<engine::ParticleSystem>(),
                               [](const engine::ParticleSystem* particles) { return particles->ParticleCount() > 0; });
}

// The character parked, the confetti falls and Tibo cheers; the house takes taps again once the
// level of that character has ended.
engine::Task<> HalloweenCreativity::CelebrateAsync() {
    if (auto* confetti = _winParticles.TryGet()) {
        // Switched off and on again, because an object still active from the last win wouldn't
        // start over.
        confetti->SetActive(false);
        confetti->SetActive(true);
    }
    CelebrateWin();
    if (auto* tibo = _tibo.TryGet(); tibo && tibo->HasData()) {
        // Win and Dance play once each, and Idle then loops, all queued on the same track.
        tibo->State().SetAnimation(0, "Win", false);
        tibo->State().AddAnimation(0, "Dance", false, 0);
        tibo->State().AddAnimation(0, "Idle", true, 0);
    }
    co_await engine::Delay(CelebrationSeconds);
    // The rain of confetti stops; what is in the air falls on.
    if (auto* confetti = _winParticles.TryGet())
        for (auto* particles : confetti->GetComponentsInChildren<engine::ParticleSystem>()) particles->Stop(false);
    co_await CompleteLevelAsync();
    SetMainLocationInteractable(true);
}

// Shared by a finished character and by the menu button. Changing the state also tells an
// OpenEditorAsync that is still waiting to stop.
void HalloweenCreativity::ExitCharacterEditorState(bool houseInteractable) {
    // Asked before ResetAll, after which no hint would be showing and a cut tutorial would go
    // unnoticed.
    const bool tutorialCut = Hints().IsShowing(TutorialFirstSceneHint) || Hints().IsShowing(TutorialSecondSceneHint);
    Hints().ResetAll();
    if (tutorialCut) EndCutTutorial();
    RegisterHelpersForFirstScene();
    _currentState = GameState::MainLocation;
    PlayEffect(engine::EnumKey(HalloweenCreativityAudioEnum::Transition_1));
    foundation::FrameTaskExtensions::Run(Mediator().HideAsync());
    SetMainLocationInteractable(houseInteractable);
}

// A tutorial cut short gives back what it took: the dimming, the hand, the panel and the input.
void HalloweenCreativity::EndCutTutorial() {
    foundation::FrameTaskExtensions::Run(Fader().HideAsync(0));
    if (auto hand = HandHelper()) hand->SetActive(false);
    PickPanel().SetInteractable(true);
    Input().SetIsLock(false);
}

void HalloweenCreativity::MenuButtonClicked() {
    // In the editor the menu button leads back to the house and reports the level as interrupted,
    // with no character parked. Anywhere else the base class handles it.
    if (_currentState != GameState::CharacterEditor) return Game::MenuButtonClicked();
    PlayButtonClickSound();
    ExitCharacterEditorState();
    Mediator().InterruptDecoration();
    InterruptLevel(InterruptionReason::MenuButton);
}

void HalloweenCreativity::ResetHelpers() {
    // No controller exists until the start routine has registered the first one.
    if (!_helpController) return;
    foundation::FrameTaskExtensions::Run(_helpController->HideTapHelperAsync());
    foundation::FrameTaskExtensions::Run(_helpController->HideSceneSpecificHelperAsync());
}

// The callbacks hold a handle and not this, so a controller that outlives the game finds nothing
// to call. Through them the tutorial's taps and picks run the same handlers as the child's own.
void HalloweenCreativity::RegisterHelpersForFirstScene() {
    engine::Handle<HalloweenCreativity> self(this);
    _helpController = engine::New<GhostHouseSceneHelpController>(
        *this, HandHelper(), HalloweenCreativityAudioEnum::Halloween__voice_helper_2,
        HalloweenCreativityAudioEnum::Halloween__voice_helper_1, _charactersPickPanel,
        [self] { return self ? self->GetRandomGhost() : nullptr; },
        [self](CharacterPlaceholder& ghost) {
            if (self) self->CharacterPlaceholderClickHandler(ghost);
        },
        [self](CharacterType type) {
            if (self) self->CharacterPickHandler(type);
        });
    // Entered after the new controller is in place, so a hint that starts at once doesn't reach
    // the old scene's controller.
    Hints().EnterGroup(GhostHouseGroup);
}

void HalloweenCreativity::RegisterHelpersForSecondScene() {
    _helpController = engine::New<CharacterEditorSceneHelpController>(
        *this, HandHelper(), HalloweenCreativityAudioEnum::Halloween__voice_helper_3,
        HalloweenCreativityAudioEnum::Halloween__voice_helper_4, _characterScreenMediator);
    Hints().EnterGroup(EditorGroup);
}

// The local reference keeps the controller alive through the wait, even when a change of scene
// replaces _helpController meanwhile. The four callbacks below do the same.
engine::Task<> HalloweenCreativity::ShowTutorialAsync() {
    if (auto help = _helpController) co_await help->ShowTutorialAsync();
}

engine::Task<> HalloweenCreativity::ShowTapImitationHelperAsync() {
    if (auto help = _helpController) co_await help->ShowTapImitationHelperAsync();
}

engine::Task<> HalloweenCreativity::ShowSceneSpecificHelperAsync() {
    if (auto help = _helpController) co_await help->ShowSceneSpecificHelperAsync();
}

engine::Task<> HalloweenCreativity::HideTapHelperAsync(bool) {
    if (auto help = _helpController) co_await help->HideTapHelperAsync();
}

engine::Task<> HalloweenCreativity::HideSceneSpecificHelperAsync(bool) {
    if (auto help = _helpController) co_await help->HideSceneSpecificHelperAsync();
}

void HalloweenCreativity::SetEventSubscription(bool subscribed) {
    // A repeated call changes nothing, so no listener is added twice and the stored ids stay those
    // of the live listeners.
    if (subscribed == _subscribed) return;
    _subscribed = subscribed;
    auto* panel = _charactersPickPanel.TryGet();
    auto* mediator = _characterScreenMediator.TryGet();
    if (subscribed) {
        if (panel) {
            _openedListener = panel->PanelOpened.Add(this, &HalloweenCreativity::OnCharactersPickPanelOpened);
            _closedListener = panel->PanelClosed.Add(this, &HalloweenCreativity::OnCharactersPickPanelClosed);
            _pickedListener = panel->CharacterPicked.Add(this, &HalloweenCreativity::CharacterPickHandler);
        }
        if (mediator) {
            _draggedListener = mediator->Dragged.Add(this, &HalloweenCreativity::OnDecorItemDragged);
            _buttonShownListener = mediator->CompleteButtonShown.Add(this, &HalloweenCreativity::OnCompleteButtonShown);
        }
        return;
    }
    if (panel) {
        panel->PanelOpened.Remove(_openedListener);
        panel->PanelClosed.Remove(_closedListener);
        panel->CharacterPicked.Remove(_pickedListener);
    }
    if (mediator) {
        mediator->Dragged.Remove(_draggedListener);
        mediator->CompleteButtonShown.Remove(_buttonShownListener);
    }
}

void HalloweenCreativity::OnDestroyed() {
    SetEventSubscription(false);
    for (size_t i = 0; i < _characterPlaceholders.size() && i < _placeholderListeners.size(); ++i)
        if (auto* place = _characterPlaceholders[i].TryGet()) place->OnClick.Remove(_placeholderListeners[i]);
    _placeholderListeners.clear();
    // This listener is added directly in InitializeGamePlay, so SetEventSubscription doesn't cover
    // it.
    if (auto* mediator = _characterScreenMediator.TryGet()) mediator->OnCharacterComplete.Remove(_completeListener);
    // The controller was built with a reference to this game, so it is released before the base
    // class tears down.
    _helpController = {};
    Game::OnDestroyed();
}

}  // namespace games::halloween_creativity
