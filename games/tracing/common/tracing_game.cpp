#include "games/tracing/common/tracing_game.hpp"

#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/when.hpp"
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

void TracingGame::SetSceneParts(engine::Handle<core::audio::AudioController> audio,
                                std::shared_ptr<const StrokeGlyphs> glyphs) {
    _audio = std::move(audio);
    _glyphs = std::move(glyphs);
}

void TracingGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    _environments.emplace(_className, _backgroundEnvironmentTypes);
    auto guides = _tracingEnvironmentsStorage.GetAllAvailablePlayersData(_backgroundEnvironmentTypes);
    _touchController = engine::New<TracingTouchController>(&Helpers(), Services.GamePlayInput);
    TouchController = _touchController;
    _traceSymbolsParticlesSystem->Initialize();
    _playerSystem->Initialize(_audio, guides, _traceSymbolsParticlesSystem);
}

void TracingGame::InitializeHelpers() {
    Game::InitializeHelpers();
    engine::Handle<TracingGame> self(this);
    auto bind = [self](engine::Task<> (TracingGame::*show)()) {
        return [self, show]() -> engine::Task<> {
            return self.IsAlive() ? (self.Get().*show)() : engine::Task<>::Completed();
        };
    };
    auto bindHide = [self](engine::Task<> (TracingGame::*hide)()) {
        // The manager hides its hints as the game goes, when the game may already be gone.
        return [self, hide](bool) -> engine::Task<> {
            return self.IsAlive() ? (self.Get().*hide)() : engine::Task<>::Completed();
        };
    };
    Helpers().RegisterHelper(engine::New<HelperAction>(TutorialHelperId, bind(&TracingGame::ShowTutorialHelpAsync)));
    Helpers().RegisterHelper(engine::New<HelperAction>(FingerHelperId, bind(&TracingGame::ShowFingerHelpAsync),
                                                       bindHide(&TracingGame::HideFingerHelpAsync)));
    Helpers().RegisterHelper(engine::New<HelperAction>(CursorHelperId, bind(&TracingGame::ShowCursorHelpAsync),
                                                       bindHide(&TracingGame::HideCursorHelpAsync)));
}

engine::Task<> TracingGame::ShowTutorialHelpAsync() { co_await Guided().ShowTutorialAsync(); }

engine::Task<> TracingGame::ShowFingerHelpAsync() {
    _helpAudioStream = PlayVoice(InstructionVoice());
    std::vector<engine::Task<>> both;
    both.push_back(TracedShapes().ShowHelpAsync(1, 2));
    both.push_back(UntilEnded(_helpAudioStream));
    co_await engine::WhenAll(std::move(both));
}

engine::Task<> TracingGame::HideFingerHelpAsync() {
    co_await TracedShapes().HideHelpAsync();
    StopStream(_helpAudioStream);
}

engine::Task<> TracingGame::ShowCursorHelpAsync() {
    std::vector<engine::Task<>> both;
    both.push_back(Guided().ShowCursorHelpAsync());
    both.push_back(UntilEnded(_helpAudioStream));
    co_await engine::WhenAll(std::move(both));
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
    return _tracing && _touchController && _touchController->Enabled() && !IsChangingPath() &&
           TracedShapes().CurrentPath();
}

TracingEnvironmentData& TracingGame::SetUpEnvironment() {
    _levelEnding = false;
    auto* environment = _tracingEnvironmentsStorage.GetEnvironmentData(_environments->Current());
    if (!environment)
        throw std::runtime_error("There is no tracing environment " + engine::EnumName(_environments->Current()));
    foundation::ListExtensions::Shuffle(environment->PlayersData);
    if (!environment->PlayersData.empty()) _playerSystem->SetPlayerType(environment->PlayersData.front().Type);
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
    return std::make_shared<GlyphShape>(*glyph, look);
}

engine::Task<> TracingGame::UnlockWhenGuideStandsAsync() {
    // A demonstrated stroke sends the guide on to the next: the child takes it where it lands.
    engine::Handle<TracingGame> self(this);
    co_await GameTaskExtensions::Until([self] { return !self || !self->IsChangingPath(); });
    if (_levelEnding) co_return;
    _tracing = true;
    UnlockInputAndHelpers();
}

void TracingGame::BeginLevelEnd() {
    _levelEnding = true;
    _tracing = false;
    Helpers().SetEnabled(false);
    LockInputAndHelpers();
}

void TracingGame::OnSwipeStarted() {
    if (Services.Vibration) Services.Vibration->VibrateInteraction();
}

void TracingGame::PlayDragSound(TraceSymbolsAudioEnum key) {
    Helpers().ResetAllActions();
    if (_playerAudioStream && _playerAudioStream->IsValid()) return;
    _playerAudioStream = PlayEffect(key);
}

void TracingGame::PlayMistakeSound(bool stopHelpVoice) {
    if (Services.Vibration) Services.Vibration->VibrateError();
    if (stopHelpVoice) StopStream(_helpAudioStream);
    StopStream(_playerAudioStream);
    _playerAudioStream = PlayEffect(_mistakeSounds.Get());
}

void TracingGame::StopStream(engine::Ref<services::audio::IAudioStream>& stream) {
    if (stream && stream->IsValid()) stream->Stop(true);
    stream = {};
}

engine::Ref<services::audio::IAudioStream> TracingGame::PlayVoice(engine::EnumKey key) {
    if (!_audio || !key.IsSet()) return {};
    return _audio->PlayLocalizedSound(key, GameLanguage());
}

engine::Ref<services::audio::IAudioStream> TracingGame::PlayEffect(TraceSymbolsAudioEnum key) {
    if (!_audio || key == TraceSymbolsAudioEnum::None) return {};
    return _audio->PlaySound(engine::EnumKey(key));
}

engine::Task<> TracingGame::UntilEnded(engine::Ref<services::audio::IAudioStream> stream) {
    if (!stream) co_return;
    co_await GameTaskExtensions::Until([stream] { return !stream->IsValid(); });
}

engine::Task<> TracingGame::WaitLength(engine::Ref<services::audio::IAudioStream> stream) {
    float length = stream ? stream->Length() : 0;
    if (length > 0) co_await GameTaskExtensions::Delay(length);
}

}  // namespace games::tracing
