#include "games/tracing/common/tracing_game.hpp"

#include "engine/scene_loading/scene_document.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "games/framework/symbols_audio.hpp"

#include <fmt/format.h>

namespace games::tracing {

void TracingGame::Fields(engine::FieldTable<TracingGame>& t) {
    t.Add("backgroundEnvironmentTypes", &TracingGame::_backgroundEnvironmentTypes).Required();
    t.Add("tracingEnvironmentsStorage", &TracingGame::_tracingEnvironmentsStorage).Required();
    t.Add("traceSymbolsParticlesSystem", &TracingGame::_traceSymbolsParticlesSystem).Required();
    t.Add("playerSystem", &TracingGame::_playerSystem).Required();
}

std::string TracingGame::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<TraceSymbolsAudioEnum>() && !localized) return fmt::format("TraceSymbols_{}", key.Name());
    if (key.Is<NumbersAudioEnum>()) return key.Value() < 0 ? std::string() : fmt::format("Word_number_{}", key.Value());
    return key.Name();
}

void TracingGame::SetGlyphs(std::shared_ptr<const StrokeGlyphs> glyphs) { _glyphs = std::move(glyphs); }

void TracingGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    if (!_className.empty()) _environments.emplace(_className, _backgroundEnvironmentTypes);
    auto guides = _tracingEnvironmentsStorage.GetAllAvailablePlayersData(_backgroundEnvironmentTypes);
    _touchController = engine::New<TracingTouchController>(&Hints(), Services.GamePlayInput);
    TouchController = _touchController;
    _traceSymbolsParticlesSystem->Initialize();
    _playerSystem->Initialize(Parts().Audio, guides, _traceSymbolsParticlesSystem);
}

void TracingGame::InitializeHelpers() {
    Game::InitializeHelpers();
    RegisterHint(TracingHints::Tutorial, *this, &TracingGame::ShowTutorialHelpAsync,
                 CanHideTutorial() ? &TracingGame::HideTutorialHelpAsync : nullptr);
    RegisterHint(TracingHints::Finger, *this, &TracingGame::ShowFingerHelpAsync, &TracingGame::HideFingerHelpAsync);
    RegisterHint(TracingHints::Cursor, *this, &TracingGame::ShowCursorHelpAsync, &TracingGame::HideCursorHelpAsync);
}

engine::Task<> TracingGame::ShowTutorialHelpAsync() { co_await Guided().ShowTutorialAsync(); }

engine::Task<> TracingGame::ShowFingerHelpAsync() {
    _helpAudioStream = PlayVoice(InstructionVoice());
    co_await BothAsync(TracedShapes().ShowHelpAsync(1, 2), UntilEnded(_helpAudioStream));
}

engine::Task<> TracingGame::HideFingerHelpAsync() {
    co_await TracedShapes().HideHelpAsync();
    StopStream(_helpAudioStream);
}

engine::Task<> TracingGame::ShowCursorHelpAsync() {
    co_await BothAsync(Guided().ShowCursorHelpAsync(), UntilEnded(_helpAudioStream));
}

engine::Task<> TracingGame::HideCursorHelpAsync() {
    co_await Guided().HideCursorHelpAsync();
    StopStream(_helpAudioStream);
}

void TracingGame::OnDestroyed() {
    Game::OnDestroyed();
    if (_touchController) _touchController->Dispose();
}

bool TracingGame::IsTracing() const {
    auto* path = TracedShapes().CurrentPath();
    return _tracing && _touchController && _touchController->Enabled() && !IsChangingPath() && path &&
           !path->IsPathCompleted;
}

TracingEnvironmentData& TracingGame::SetUpEnvironment() {
    _levelEnding = false;
    auto* environment = _tracingEnvironmentsStorage.GetEnvironmentData(CurrentEnvironment());
    if (!environment)
        throw std::runtime_error("There is no tracing environment " + engine::EnumName(CurrentEnvironment()));
    foundation::ListExtensions::Shuffle(environment->PlayersData);
    if (!environment->PlayersData.empty()) _playerSystem->SetPlayerType(environment->PlayersData.front().Type);
    _environmentTrackColor = environment->TrackColor;
    DestroyBackground();
    if (auto* background = environment->BackgroundPrefab.TryGet()) {
        // Under the game's own object, so that it is in the game's scene whichever scene is active.
        auto& copy = engine::CloneSceneObject(*background, &Owner());
        copy.SetActive(true);
        _currentBackground = &copy;
    }
    return *environment;
}

void TracingGame::DestroyBackground() {
    if (auto* background = _currentBackground.TryGet()) background->Destroy();
    _currentBackground = {};
}

std::shared_ptr<const ShapeTemplate> TracingGame::ShapeOf(const TracingSymbolData& symbol,
                                                          const GlyphLook& look) const {
    const auto* glyph = _glyphs ? _glyphs->Find(symbol.Set, symbol.Character) : nullptr;
    if (!glyph) throw std::runtime_error("The stroke file has no " + symbol.Set + " " + symbol.Character);
    GlyphLook shown = look;
    if (_environmentTrackColor) shown.TrackColor = *_environmentTrackColor;
    return std::make_shared<GlyphShape>(*glyph, std::move(shown));
}

std::vector<PositionedShapeData> TracingGame::ShapesOf(const std::vector<PositionedTraceSymbol>& symbols,
                                                       const GlyphLook& capital, const GlyphLook& small) const {
    std::vector<PositionedShapeData> shapes;
    for (const auto& symbol : symbols)
        shapes.emplace_back(ShapeOf(symbol.Symbol, symbol.UpperCase ? capital : small), symbol.Position,
                            symbol.SizeModificator, symbol.UpperCase, symbol.Descender);
    return shapes;
}

engine::Task<> TracingGame::UnlockWhenGuideStandsAsync() {
    // A demonstrated stroke sends the guide on to the next: the child takes it where it lands.
    engine::Handle<TracingGame> self(this);
    co_await engine::Until([self] { return !self || !self->IsChangingPath(); });
    if (_levelEnding) co_return;
    _tracing = true;
    UnlockInputAndHelpers();
}

void TracingGame::BeginLevelEnd() {
    _levelEnding = true;
    _tracing = false;
    Hints().SetEnabled(false);
    LockInputAndHelpers();
}

void TracingGame::OnSwipeStarted() { Vibrate(); }

void TracingGame::PlayDragSound(TraceSymbolsAudioEnum key) {
    Hints().ResetAll();
    if (_playerAudioStream && _playerAudioStream->IsValid()) return;
    _playerAudioStream = PlayEffect(key);
}

void TracingGame::PlayMistakeSound(bool stopHelpVoice) {
    VibrateError();
    if (stopHelpVoice) StopStream(_helpAudioStream);
    StopStream(_playerAudioStream);
    _playerAudioStream = PlayEffect(_mistakeSounds.Get());
}

engine::Task<> TracingGame::WaitLength(engine::Ref<services::audio::IAudioStream> stream) {
    float length = LengthOf(stream);
    if (length > 0) co_await engine::Delay(length);
}

}  // namespace games::tracing
