#include "games/tracing/trace_letters/trace_letters_game.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/when.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/game_cancellation.hpp"

namespace games::tracing {
namespace {

template <class T>
engine::Task<T> Bound(engine::Task<T> task) {
    return GameTaskExtensions::AttachGameCancellation(std::move(task));
}

engine::Task<> UntilEnded(engine::Ref<services::audio::IAudioStream> stream) {
    if (!stream) co_return;
    co_await GameTaskExtensions::Until([stream] { return !stream->IsValid(); });
}

}  // namespace

void TraceLettersGame::Fields(engine::FieldTable<TraceLettersGame>& t) {
    t.Add("backgroundEnvironmentTypes", &TraceLettersGame::_backgroundEnvironmentTypes).Required();
    t.Add("tracingEnvironmentsStorage", &TraceLettersGame::_tracingEnvironmentsStorage).Required();
    t.Add("levelsStorage", &TraceLettersGame::_levelsStorage).Required();
    t.Add("traceSymbolsParticlesSystem", &TraceLettersGame::_traceSymbolsParticlesSystem).Required();
    t.Add("playerSystem", &TraceLettersGame::_playerSystem).Required();
    t.Add("shapeSystem", &TraceLettersGame::_shapeSystem).Required();
    t.Add("capitalLook", &TraceLettersGame::_capitalLook);
    t.Add("smallLook", &TraceLettersGame::_smallLook);
}

void TraceLettersGame::SetSceneParts(engine::Handle<core::audio::AudioController> audio,
                                     std::shared_ptr<const StrokeGlyphs> glyphs) {
    _audio = std::move(audio);
    _glyphs = std::move(glyphs);
}

std::optional<std::string> TraceLettersGame::BackgroundMusicKey() const {
    return engine::EnumKey(TraceSymbolsAudioEnum::Background_music_30).ToString();
}

void TraceLettersGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    _environments.emplace(ClassName, _backgroundEnvironmentTypes);
    auto guides = _tracingEnvironmentsStorage.GetAllAvailablePlayersData(_backgroundEnvironmentTypes);
    _touchController = engine::New<TracingTouchController>(&Helpers(), Services.GamePlayInput);
    TouchController = _touchController;
    _traceSymbolsParticlesSystem->Initialize();
    _playerSystem->Initialize(_audio, guides, _traceSymbolsParticlesSystem);
    _shapeSystem->_wayVisualization->_audioController = _audio;
    _shapeSystem->Initialize(_touchController, _playerSystem, _traceSymbolsParticlesSystem, &Helpers(),
                             engine::EnumKey(TraceSymbolsAudioEnum::Tap_5), true);
    _shapeSystem->SwipeStarted().Add(this, &TraceLettersGame::OnSwipeStarted);
    _shapeSystem->ShapeCompleted().Add(this, &TraceLettersGame::PlayLetterSound);
    _shapeSystem->ShapesCompleted().Add(this, &TraceLettersGame::OnShapesCompleted);
    _shapeSystem->SwipeReactionRequested().Add(this, &TraceLettersGame::OnSwipeReactionRequested);
    _shapeSystem->SwipeInterrupted().Add(this, &TraceLettersGame::PlayMistake);
}

void TraceLettersGame::InitializeHelpers() {
    Game::InitializeHelpers();
    engine::Handle<TraceLettersGame> self(this);
    auto bind = [self](engine::Task<> (TraceLettersGame::*show)()) {
        return [self, show]() -> engine::Task<> {
            return self.IsAlive() ? (self.Get().*show)() : engine::Task<>::Completed();
        };
    };
    auto bindHide = [self](engine::Task<> (TraceLettersGame::*hide)()) {
        // The manager hides its hints as the game goes, when the game may already be gone.
        return [self, hide](bool) -> engine::Task<> {
            return self.IsAlive() ? (self.Get().*hide)() : engine::Task<>::Completed();
        };
    };
    Helpers().RegisterHelper(
        engine::New<HelperAction>(TutorialHelperId, bind(&TraceLettersGame::ShowTutorialHelpAsync)));
    Helpers().RegisterHelper(engine::New<HelperAction>(FingerHelperId, bind(&TraceLettersGame::ShowFingerHelpAsync),
                                                       bindHide(&TraceLettersGame::HideFingerHelpAsync)));
    Helpers().RegisterHelper(engine::New<HelperAction>(CursorHelperId, bind(&TraceLettersGame::ShowCursorHelpAsync),
                                                       bindHide(&TraceLettersGame::HideCursorHelpAsync)));
}

AnalyticsParameters TraceLettersGame::GetBaseLevelAnalyticsData() const {
    auto parameters = Game::GetBaseLevelAnalyticsData();
    parameters.Set("language", engine::EnumName(GameLanguage()));
    return parameters;
}

void TraceLettersGame::OnDestroyed() {
    Game::OnDestroyed();
    if (auto* system = _shapeSystem.TryGet()) {
        system->SwipeStarted().RemoveAll(this);
        system->ShapeCompleted().RemoveAll(this);
        system->ShapesCompleted().RemoveAll(this);
        system->SwipeReactionRequested().RemoveAll(this);
        system->SwipeInterrupted().RemoveAll(this);
    }
    if (_touchController) _touchController->Dispose();
}

bool TraceLettersGame::IsTracing() const {
    return _tracing && _touchController && _touchController->Enabled() && !_shapeSystem->IsChangingPath() &&
           _shapeSystem->CurrentPath();
}

std::shared_ptr<const ShapeTemplate> TraceLettersGame::ShapeOf(const PositionedTraceSymbol& symbol) const {
    const auto* glyph = _glyphs ? _glyphs->Find(symbol.Symbol.Set, symbol.Symbol.Character) : nullptr;
    if (!glyph) throw std::runtime_error("The stroke file has no " + symbol.Symbol.Set + " " + symbol.Symbol.Character);
    return std::make_shared<GlyphShape>(*glyph, symbol.UpperCase ? _capitalLook : _smallLook);
}

engine::Task<> TraceLettersGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty()) throw std::runtime_error("A letter level needs its id");
    std::string id = levelData->Id();
    if (!IsFirstLevelInSession()) {
        engine::Handle<TraceLettersGame> self(this);
        co_await ShowTransitionAsync([self] { return self->PrepareNextLevelAsync(); });
    }
    co_await Bound(LevelProcessAsync(id));
    co_await Bound(Game::StartLevelAsync(std::move(levelData)));
}

engine::Task<> TraceLettersGame::LevelProcessAsync(std::string levelId) {
    auto* environment = _tracingEnvironmentsStorage.GetEnvironmentData(_environments->Current());
    if (!environment) throw std::runtime_error("The letters game has no environment to show");
    foundation::ListExtensions::Shuffle(environment->PlayersData);
    if (!environment->PlayersData.empty()) _playerSystem->SetPlayerType(environment->PlayersData.front().Type);
    if (auto* background = environment->BackgroundPrefab.TryGet()) {
        // Under the game's own object, so that it is in the game's scene whichever scene is active.
        auto& copy = engine::CloneSceneObject(*background, &Owner());
        copy.SetActive(true);
        _currentBackground = &copy;
    }
    _levelData = _levelsStorage->GetTracingLettersData(levelId);
    std::vector<PositionedShapeData> shapes;
    for (const auto& symbol : _levelData)
        shapes.emplace_back(ShapeOf(symbol), symbol.Position, symbol.SizeModificator, symbol.UpperCase,
                            symbol.Descender);
    _shapeSystem->CreateShapes(shapes, _levelsStorage->GetFillSpriteByEnvironmentType(environment->Environment));
    co_await Bound(_shapeSystem->ShowPlayerAsync());
    co_await GameTaskExtensions::Delay(1);
    PlayVoice(engine::EnumKey(TraceSymbolsAudioEnum::Follow_the_stars_and_trace_the_letter));
    Helpers().SetEnabled(true);
    co_await Bound(Helpers().TryToInvokeActionAsync("intro_tutorial"));
    // A demonstrated stroke sends the guide on to the next: the child takes it where it lands.
    engine::Handle<TwoTraceSymbolsShapeSystem> system = _shapeSystem;
    co_await GameTaskExtensions::Until([system] { return !system || !system->IsChangingPath(); });
    _tracing = true;
    UnlockInputAndHelpers();
}

engine::Task<> TraceLettersGame::CompleteLevelAsync() {
    _tracing = false;
    Helpers().SetEnabled(false);
    LockInputAndHelpers();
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
    _environments->Advance();
    co_await Bound(Game::CompleteLevelAsync());
}

engine::Task<> TraceLettersGame::PrepareNextLevelAsync() {
    if (auto* background = _currentBackground.TryGet()) background->Destroy();
    _currentBackground = {};
    co_await Game::PrepareNextLevelAsync();
}

engine::Task<> TraceLettersGame::ShowTutorialHelpAsync() { co_await _shapeSystem->ShowTutorialAsync(); }

engine::Task<> TraceLettersGame::ShowFingerHelpAsync() {
    _helpAudioStream = PlayVoice(engine::EnumKey(TraceSymbolsAudioEnum::Follow_the_stars_and_trace_the_letter));
    std::vector<engine::Task<>> both;
    both.push_back(_shapeSystem->ShowHelpAsync(1, 2));
    both.push_back(UntilEnded(_helpAudioStream));
    co_await engine::WhenAll(std::move(both));
}

engine::Task<> TraceLettersGame::HideFingerHelpAsync() {
    co_await _shapeSystem->HideHelpAsync();
    StopStream(_helpAudioStream);
}

engine::Task<> TraceLettersGame::ShowCursorHelpAsync() {
    std::vector<engine::Task<>> both;
    both.push_back(_shapeSystem->ShowCursorHelpAsync());
    both.push_back(UntilEnded(_helpAudioStream));
    co_await engine::WhenAll(std::move(both));
}

engine::Task<> TraceLettersGame::HideCursorHelpAsync() {
    co_await _shapeSystem->HideCursorHelpAsync();
    StopStream(_helpAudioStream);
}

void TraceLettersGame::OnSwipeStarted() {
    if (Services.Vibration) Services.Vibration->VibrateInteraction();
}

void TraceLettersGame::OnSwipeReactionRequested(glm::vec2) {
    Helpers().ResetAllActions();
    if (_playerAudioStream && _playerAudioStream->IsValid()) return;
    _playerAudioStream = PlayEffect(_playerSystem->GetPlayerSwipeReactionSound());
}

void TraceLettersGame::PlayMistake() {
    if (Services.Vibration) Services.Vibration->VibrateError();
    StopStream(_helpAudioStream);
    StopStream(_playerAudioStream);
    _playerAudioStream = PlayEffect(_mistakeSounds.Get());
}

void TraceLettersGame::PlayLetterSound(int index) {
    StopStream(_helpAudioStream);
    if (auto key = LetterVoice(static_cast<size_t>(index))) PlayVoice(*key);
}

void TraceLettersGame::OnShapesCompleted() { foundation::FrameTaskExtensions::Run(Bound(CompleteLevelAsync())); }

std::optional<engine::EnumKey> TraceLettersGame::LetterVoice(size_t index) {
    if (index >= _levelData.size()) return std::nullopt;
    return _levelData[index].Symbol.AudioKey.GetAudioEnum(GameLanguage());
}

void TraceLettersGame::StopStream(engine::Ref<services::audio::IAudioStream>& stream) {
    if (stream && stream->IsValid()) stream->Stop(true);
    stream = {};
}

engine::Ref<services::audio::IAudioStream> TraceLettersGame::PlayVoice(engine::EnumKey key) {
    if (!_audio || !key.IsSet()) return {};
    return _audio->PlayLocalizedSound(key, GameLanguage());
}

engine::Ref<services::audio::IAudioStream> TraceLettersGame::PlayEffect(TraceSymbolsAudioEnum key) {
    if (!_audio || key == TraceSymbolsAudioEnum::None) return {};
    return _audio->PlaySound(engine::EnumKey(key));
}

}  // namespace games::tracing
