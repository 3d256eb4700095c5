/*
 * Runs a digit level from the background and shape to the closing celebration. The shape system
 * reports the child's swipes through events, and the completed shape starts the final sequence,
 * which ends by calling CompleteLevelAsync. _levelData, fetched at the start, serves that sequence
 * again for the digit's name. The celebration and background outlive the level and are cleared
 * when the next one is prepared.
 */
#include "games/tracing/trace_numbers/trace_numbers_game.hpp"

namespace games::tracing {

void TraceNumbersGame::Fields(engine::FieldTable<TraceNumbersGame>& t) {
    t.Inherit<TracingGame>();
    t.Add("numbersStorage", &TraceNumbersGame::_numbersStorage).Required();
    t.Add("singleTraceSymbolShapeSystem", &TraceNumbersGame::_singleTraceSymbolShapeSystem).Required();
    // Not marked required, unlike the other fields here.
    t.Add("digitLook", &TraceNumbersGame::_digitLook);
    t.Add("winCelebration", &TraceNumbersGame::_winCelebration).Required();
}

std::optional<std::string> TraceNumbersGame::BackgroundMusicKey() const {
    return engine::EnumKey(TraceSymbolsAudioEnum::Background_music_30).ToString();
}

void TraceNumbersGame::InitializeGamePlay() {
    TracingGame::InitializeGamePlay();
    _singleTraceSymbolShapeSystem->_wayVisualization->_audioController = Parts().Audio;
    _singleTraceSymbolShapeSystem->Initialize(_touchController, _playerSystem, _traceSymbolsParticlesSystem, &Hints(),
                                              engine::EnumKey(TraceSymbolsAudioEnum::Tap_5), true);
    SubscribeGameEvents();
}

// Each subscription here has its removal in UnSubscribeGameEvents; a new event needs both.
void TraceNumbersGame::SubscribeGameEvents() {
    auto& system = *_singleTraceSymbolShapeSystem;
    system.SwipeStarted().Add(this, &TraceNumbersGame::OnSwipeStarted);
    system.SwipeReactionRequested().Add(this, &TraceNumbersGame::OnSwipeReactionRequested);
    system.ShapeCompleted().Add(this, &TraceNumbersGame::OnShapeCompleted);
    system.SwipeInterrupted().Add(this, &TraceNumbersGame::PlayMistake);
}

void TraceNumbersGame::UnSubscribeGameEvents() {
    // The shape system may already be gone when the game is destroyed, so it is looked up, not
    // assumed.
    if (auto* system = _singleTraceSymbolShapeSystem.TryGet()) {
        system->SwipeStarted().RemoveAll(this);
        system->SwipeReactionRequested().RemoveAll(this);
        system->ShapeCompleted().RemoveAll(this);
        system->SwipeInterrupted().RemoveAll(this);
    }
}

void TraceNumbersGame::OnDestroyed() {
    TracingGame::OnDestroyed();
    UnSubscribeGameEvents();
}

engine::Task<> TraceNumbersGame::StartLevelAsync(LevelRef level) {
    if (!level || level->Id().empty()) throw std::runtime_error("A digit level needs its id");
    ReadMasksAhead(_numbersStorage->GetTracingLettersData(level->Id()));
    co_await TracingPrologueAsync();
    co_await LevelProcessAsync(std::move(level));
}

engine::Task<> TraceNumbersGame::LevelProcessAsync(LevelRef level) {
    auto& environment = SetUpEnvironment();
    _levelData = _numbersStorage->GetTracingLettersData(level->Id());
    auto& system = *_singleTraceSymbolShapeSystem;
    // The fill sprite is chosen by the environment, so the background has to be set up before the
    // shape.
    system.CreateShape(*ShapeOf(_levelData, _digitLook),
                       _numbersStorage->GetFillSpriteByEnvironmentType(environment.Environment));
    // The digit grows in from nothing; its strokes were taken at full size.
    if (auto* shape = system.CurrentShape()) shape->GetTransform().SetLocalScale(glm::vec3(0));
    // The level is moved away here; whatever needs its id has to come earlier.
    co_await TracingGame::StartLevelAsync(std::move(level));
    PlayEffect(_playerSystem->GetPlayerFlySound());
    co_await system.ShowShapeAsync();
    co_await system.ShowPlayerAsync();
    // Not awaited: the hints are enabled and the intro tutorial is tried while the instruction may
    // still be sounding.
    PlayVoice(InstructionVoice());
    Hints().SetEnabled(true);
    co_await Hints().TryAsync(IntroTutorialTrigger);
    co_await UnlockWhenGuideStandsAsync();
}

void TraceNumbersGame::OnSwipeReactionRequested(glm::vec2) {
    PlayDragSound(_playerSystem->GetPlayerSwipeReactionSound());
}

// An event handler can't be awaited by its caller, so the sequence is started as a task of its
// own.
void TraceNumbersGame::OnShapeCompleted() { foundation::FrameTaskExtensions::Run(FinalAnimationSequenceAsync()); }

engine::Task<> TraceNumbersGame::FinalAnimationSequenceAsync() {
    BeginLevelEnd();
    auto& system = *_singleTraceSymbolShapeSystem;
    auto rocket = PlayEffect(TraceSymbolsAudioEnum::Rocket_3);
    // Looped because the guide's flight may last longer than the sound; StopSound cuts it once
    // PlayerOutAsync is done. There may be no sound to loop, hence the check.
    if (rocket) rocket->SetLoop(true);
    co_await system.PlayerOutAsync();
    StopSound(rocket);
    // A digit with no name for the game's language skips both the voice and its wait.
    if (auto name = _levelData.AudioKey.GetAudioEnum(GameLanguage())) co_await WaitLength(PlayVoice(*name));
    auto win = PlayEffect(TraceSymbolsAudioEnum::Win_16);
    _winCelebration->Begin(*this);
    // The celebration has begun under the win sound; the closing praise waits until that sound's
    // length has passed.
    co_await WaitLength(win);
    co_await WaitLength(PlayVoice(engine::EnumKey(TraceSymbolsAudioEnum::Fantastic_do_know_this_number)));
    co_await system.WinAnimationAsync();
    system.Complete();
    _playerSystem->DisposePlayer();
    co_await CompleteLevelAsync();
}

engine::Task<> TraceNumbersGame::CompleteLevelAsync() {
    // Moves the environment on for the next level; the background shown now stays until
    // PrepareNextLevelAsync.
    AdvanceEnvironment();
    co_await TracingGame::CompleteLevelAsync();
}

engine::Task<> TraceNumbersGame::PrepareNextLevelAsync() {
    _winCelebration->End();
    DestroyBackground();
    co_await TracingGame::PrepareNextLevelAsync();
}

engine::Task<> TraceNumbersGame::ShowTutorialHelpAsync() {
    // The stream is kept in a field, and the tutorial runs alongside the voice. Only the tutorial
    // is awaited, so the voice may outlast this call.
    _helpAudioStream = PlayVoice(InstructionVoice());
    co_await _singleTraceSymbolShapeSystem->ShowTutorialAsync();
}

}  // namespace games::tracing
