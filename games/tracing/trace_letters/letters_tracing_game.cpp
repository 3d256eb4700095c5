/*
 * Connects the two-letter shape system to the sounds and the end of a level. CreateLetters fills
 * the level's letter list and builds the shapes from it, and IntroduceLettersAsync then brings in
 * the guide and unlocks tracing. From there the shape system's events drive the play: a completed
 * shape names its letter, and the last one starts the derived game's EndLevelAsync. The list must
 * stay as it was when the shapes were made, because completed shapes are matched to it by index.
 */
#include "games/tracing/trace_letters/letters_tracing_game.hpp"

namespace games::tracing {

void LettersTracingGame::Fields(engine::FieldTable<LettersTracingGame>& t) {
    t.Inherit<TracingGame>();
    // The storage and the shape system are used below without a null check, so content has to
    // supply both; a look left out keeps its default.
    t.Add("levelsStorage", &LettersTracingGame::_levelsStorage).Required();
    t.Add("shapeSystem", &LettersTracingGame::_shapeSystem).Required();
    t.Add("capitalLook", &LettersTracingGame::_capitalLook);
    t.Add("smallLook", &LettersTracingGame::_smallLook);
}

std::optional<std::string> LettersTracingGame::BackgroundMusicKey() const {
    return engine::EnumKey(TraceSymbolsAudioEnum::Background_music_30).ToString();
}

void LettersTracingGame::InitializeGamePlay() {
    TracingGame::InitializeGamePlay();
    _shapeSystem->_wayVisualization->_audioController = Parts().Audio;
    _shapeSystem->Initialize(_touchController, _playerSystem, _traceSymbolsParticlesSystem, &Hints(),
                             engine::EnumKey(TraceSymbolsAudioEnum::Tap_5), true);
    // Each subscription made here has its RemoveAll in OnDestroyed; an event added to one list
    // belongs in the other too.
    _shapeSystem->SwipeStarted().Add(this, &LettersTracingGame::OnSwipeStarted);
    _shapeSystem->ShapeCompleted().Add(this, &LettersTracingGame::PlayLetterSound);
    _shapeSystem->ShapesCompleted().Add(this, &LettersTracingGame::OnShapesCompleted);
    _shapeSystem->SwipeReactionRequested().Add(this, &LettersTracingGame::OnSwipeReactionRequested);
    _shapeSystem->SwipeInterrupted().Add(this, &LettersTracingGame::PlayMistake);
}

AnalyticsParameters LettersTracingGame::GetBaseLevelAnalyticsData() const {
    auto parameters = TracingGame::GetBaseLevelAnalyticsData();
    parameters.Set("language", engine::EnumName(GameLanguage()));
    return parameters;
}

void LettersTracingGame::OnDestroyed() {
    TracingGame::OnDestroyed();
    // The shape system may already be destroyed when the game is, hence TryGet instead of a plain
    // dereference.
    if (auto* system = _shapeSystem.TryGet()) {
        system->SwipeStarted().RemoveAll(this);
        system->ShapeCompleted().RemoveAll(this);
        system->ShapesCompleted().RemoveAll(this);
        system->SwipeReactionRequested().RemoveAll(this);
        system->SwipeInterrupted().RemoveAll(this);
    }
}

void LettersTracingGame::CreateLetters(const std::string& levelId, const TracingEnvironmentData& environment) {
    _levelData = _levelsStorage->GetTracingLettersData(levelId);
    _shapeSystem->CreateShapes(ShapesOf(_levelData, _capitalLook, _smallLook),
                               _levelsStorage->GetFillSpriteByEnvironmentType(environment.Environment));
}

engine::Task<> LettersTracingGame::IntroduceLettersAsync() {
    co_await _shapeSystem->ShowPlayerAsync();
    co_await engine::Delay(1);
    PlayVoice(InstructionVoice());
    Hints().SetEnabled(true);
    co_await Hints().TryAsync(IntroTutorialTrigger);
    co_await UnlockWhenGuideStandsAsync();
}

engine::Task<> LettersTracingGame::GuideOutAsync() {
    auto rocket = PlayEffect(TraceSymbolsAudioEnum::Rocket_3);
    // A looping sound does not end by itself, so it is held here and stopped once the guide is
    // out.
    if (rocket) rocket->SetLoop(true);
    co_await _shapeSystem->PlayerOutAsync();
    StopSound(rocket);
}

void LettersTracingGame::OnSwipeReactionRequested(glm::vec2) { PlayDragSound(TraceSymbolsAudioEnum::Rocket_4); }

void LettersTracingGame::PlayLetterSound(int index) {
    // Stops the help voice first, so that it does not talk over the letter's name.
    _helpAudioStream.Stop();
    if (auto key = LetterVoice(static_cast<size_t>(index))) PlayVoice(*key);
}

// An event handler cannot await, so the end of the level runs as a task of its own.
void LettersTracingGame::OnShapesCompleted() { foundation::FrameTaskExtensions::Run(EndLevelAsync()); }

std::optional<engine::EnumKey> LettersTracingGame::LetterVoice(size_t index) {
    // With two letters, indices 0 and 1 have a voice and 2 has none. A negative index from
    // PlayLetterSound turns into a huge size_t and is turned away here as well.
    if (index >= _levelData.size()) return std::nullopt;
    return _levelData[index].Symbol.AudioKey.GetAudioEnum(GameLanguage());
}

}  // namespace games::tracing
