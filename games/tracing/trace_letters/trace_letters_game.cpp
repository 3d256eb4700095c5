#include "games/tracing/trace_letters/trace_letters_game.hpp"

namespace games::tracing {

void TraceLettersGame::Fields(engine::FieldTable<TraceLettersGame>& t) {
    t.Inherit<TracingGame>();
    t.Add("levelsStorage", &TraceLettersGame::_levelsStorage).Required();
    t.Add("shapeSystem", &TraceLettersGame::_shapeSystem).Required();
    t.Add("capitalLook", &TraceLettersGame::_capitalLook);
    t.Add("smallLook", &TraceLettersGame::_smallLook);
}

std::optional<std::string> TraceLettersGame::BackgroundMusicKey() const {
    return engine::EnumKey(TraceSymbolsAudioEnum::Background_music_30).ToString();
}

void TraceLettersGame::InitializeGamePlay() {
    TracingGame::InitializeGamePlay();
    _shapeSystem->_wayVisualization->_audioController = _audio;
    _shapeSystem->Initialize(_touchController, _playerSystem, _traceSymbolsParticlesSystem, &Helpers(),
                             engine::EnumKey(TraceSymbolsAudioEnum::Tap_5), true);
    _shapeSystem->SwipeStarted().Add(this, &TraceLettersGame::OnSwipeStarted);
    _shapeSystem->ShapeCompleted().Add(this, &TraceLettersGame::PlayLetterSound);
    _shapeSystem->ShapesCompleted().Add(this, &TraceLettersGame::OnShapesCompleted);
    _shapeSystem->SwipeReactionRequested().Add(this, &TraceLettersGame::OnSwipeReactionRequested);
    _shapeSystem->SwipeInterrupted().Add(this, &TraceLettersGame::PlayMistake);
}

AnalyticsParameters TraceLettersGame::GetBaseLevelAnalyticsData() const {
    auto parameters = TracingGame::GetBaseLevelAnalyticsData();
    parameters.Set("language", engine::EnumName(GameLanguage()));
    return parameters;
}

void TraceLettersGame::OnDestroyed() {
    TracingGame::OnDestroyed();
    if (auto* system = _shapeSystem.TryGet()) {
        system->SwipeStarted().RemoveAll(this);
        system->ShapeCompleted().RemoveAll(this);
        system->ShapesCompleted().RemoveAll(this);
        system->SwipeReactionRequested().RemoveAll(this);
        system->SwipeInterrupted().RemoveAll(this);
    }
}

engine::Task<> TraceLettersGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty()) throw std::runtime_error("A letter level needs its id");
    std::string id = levelData->Id();
    if (!IsFirstLevelInSession()) {
        engine::Handle<TraceLettersGame> self(this);
        co_await ShowTransitionAsync([self] { return self->PrepareNextLevelAsync(); });
    }
    co_await Bound(LevelProcessAsync(id));
    co_await Bound(TracingGame::StartLevelAsync(std::move(levelData)));
}

engine::Task<> TraceLettersGame::LevelProcessAsync(std::string levelId) {
    auto& environment = SetUpEnvironment();
    _levelData = _levelsStorage->GetTracingLettersData(levelId);
    std::vector<PositionedShapeData> shapes;
    for (const auto& symbol : _levelData)
        shapes.emplace_back(ShapeOf(symbol.Symbol, symbol.UpperCase ? _capitalLook : _smallLook), symbol.Position,
                            symbol.SizeModificator, symbol.UpperCase, symbol.Descender);
    _shapeSystem->CreateShapes(shapes, _levelsStorage->GetFillSpriteByEnvironmentType(environment.Environment));
    co_await Bound(_shapeSystem->ShowPlayerAsync());
    co_await GameTaskExtensions::Delay(1);
    PlayVoice(InstructionVoice());
    Helpers().SetEnabled(true);
    co_await Bound(Helpers().TryToInvokeActionAsync("intro_tutorial"));
    co_await UnlockWhenGuideStandsAsync();
}

engine::Task<> TraceLettersGame::CompleteLevelAsync() {
    BeginLevelEnd();
    auto rocket = PlayEffect(TraceSymbolsAudioEnum::Rocket_3);
    if (rocket) rocket->SetLoop(true);
    co_await Bound(_shapeSystem->PlayerOutAsync());
    StopStream(rocket);
    if (auto key = LetterVoice(0)) PlayVoice(*key);
    co_await Bound(_shapeSystem->ScaleUpAsync());
    co_await GameTaskExtensions::Delay(0.75f);
    co_await Bound(UntilEnded(PlayVoice(engine::EnumKey(_levelCompleteSounds.Get()))));
    PlayEffect(TraceSymbolsAudioEnum::Win_16);
    co_await Bound(_shapeSystem->HideAnimationAsync());
    _shapeSystem->Complete();
    _playerSystem->DisposePlayer();
    AdvanceEnvironment();
    co_await Bound(TracingGame::CompleteLevelAsync());
}

engine::Task<> TraceLettersGame::PrepareNextLevelAsync() {
    DestroyBackground();
    co_await TracingGame::PrepareNextLevelAsync();
}

void TraceLettersGame::OnSwipeReactionRequested(glm::vec2) { PlayDragSound(TraceSymbolsAudioEnum::Rocket_4); }

void TraceLettersGame::PlayLetterSound(int index) {
    StopStream(_helpAudioStream);
    if (auto key = LetterVoice(static_cast<size_t>(index))) PlayVoice(*key);
}

void TraceLettersGame::OnShapesCompleted() { foundation::FrameTaskExtensions::Run(Bound(CompleteLevelAsync())); }

std::optional<engine::EnumKey> TraceLettersGame::LetterVoice(size_t index) {
    if (index >= _levelData.size()) return std::nullopt;
    return _levelData[index].Symbol.AudioKey.GetAudioEnum(GameLanguage());
}

}  // namespace games::tracing
