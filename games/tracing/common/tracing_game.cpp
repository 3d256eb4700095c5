/*
 * Runs the parts of a level that tracing games share: the background scene, the shapes' glyphs and
 * masks, the hints, the input lock and the sounds. InitializeGamePlay sets up the guides and reads
 * the first background ahead; SetUpEnvironment then loads it, and PrepareNextLevelAsync swaps the
 * pictures for the following one. `_backgroundScene` and `_aheadScene` record which scenes'
 * pictures are still to be released, and OnDestroyed releases what they name. `_tracing` and
 * `_levelEnding` decide when the child may trace: UnlockWhenGuideStandsAsync opens input and
 * BeginLevelEnd closes it.
 */
#include "games/tracing/common/tracing_game.hpp"

#include "core/scene_tools/scene_content.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/learning/symbols_audio.hpp"

#include <fmt/format.h>

namespace games::tracing {

// The particle system and the guide system are used in InitializeGamePlay without a null check,
// which relies on their being required here.
void TracingGame::Fields(engine::FieldTable<TracingGame>& t) {
    t.Add("backgroundEnvironmentTypes", &TracingGame::_backgroundEnvironmentTypes).Required();
    t.Add("tracingEnvironmentsStorage", &TracingGame::_tracingEnvironmentsStorage).Required();
    t.Add("traceSymbolsParticlesSystem", &TracingGame::_traceSymbolsParticlesSystem).Required();
    t.Add("playerSystem", &TracingGame::_playerSystem).Required();
}

// An unset key and a negative number give an empty name. Mistake_2 as an effect becomes
// "TraceSymbols_Mistake_2", but keeps its bare name when localized; the number 7 becomes
// "Word_number_7" either way.
std::string TracingGame::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<TraceSymbolsAudioEnum>() && !localized) return fmt::format("TraceSymbols_{}", key.Name());
    if (key.Is<NumbersAudioEnum>()) return key.Value() < 0 ? std::string() : fmt::format("Word_number_{}", key.Value());
    return key.Name();
}

void TracingGame::SetGlyphs(std::shared_ptr<const StrokeGlyphs> glyphs) { _glyphs = std::move(glyphs); }

void TracingGame::SetSceneKey(std::string key) { _sceneKey = std::move(key); }

namespace {

// The content the backgrounds' scenes are read from; none where no content is installed.
engine::ContentPack* BackgroundsPack() {
    return core::scene_tools::SceneContent::IsInstalled() ? &core::scene_tools::SceneContent::Pack() : nullptr;
}

// Lets a background scene's pictures go once its objects, destroyed in this frame, are freed at its
// end, but those the game's own scene names too (the stage's fire shows space's sparkle): the pack
// keeps those with the rest of the game's scene until the scene release lets unused content go, so
// that leaving after one environment or another leaves the same pictures behind.
engine::Task<> ReleaseBackgroundPicturesLater(engine::Ref<engine::ContentPack> pack, std::string key,
                                              std::string keptFor) {
    co_await engine::NextFrame();
    pack->ReleaseScenePictures(key, keptFor);
}

}  // namespace

void TracingGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    // Comes before the first CurrentEnvironment call below, which answers None while there is no
    // cycle.
    if (!_className.empty()) _environments.emplace(_className, _backgroundEnvironmentTypes);
    auto guides = _tracingEnvironmentsStorage.GetAllAvailablePlayersData(_backgroundEnvironmentTypes);
    _touchController = engine::New<TracingTouchController>(&Hints(), Services.GamePlayInput);
    // The base class gets the same controller, so both names refer to one object.
    TouchController = _touchController;
    _traceSymbolsParticlesSystem->Initialize();
    _playerSystem->Initialize(Parts().Audio, guides, _traceSymbolsParticlesSystem);
    _masks = std::make_shared<GlyphMasks>(engine::Ref<engine::ContentPack>(BackgroundsPack()));
    // The first level's background is read ahead while the game starts.
    auto* first = _tracingEnvironmentsStorage.GetEnvironmentData(CurrentEnvironment());
    if (auto* pack = BackgroundsPack(); pack && first && pack->HasScene(first->BackgroundScene)) {
        pack->PrefetchScene(first->BackgroundScene);
        // Noted at once, so that OnDestroyed releases these pictures if no level ever shows them.
        _aheadScene = first->BackgroundScene;
    }
}

void TracingGame::InitializeHelpers() {
    Game::InitializeHelpers();
    // Whether the demonstration can be hidden is asked once, here; a later change of
    // CanHideTutorial's answer has no effect on the registered hint.
    RegisterHint(TracingHints::Tutorial, *this, &TracingGame::ShowTutorialHelpAsync,
                 CanHideTutorial() ? &TracingGame::HideTutorialHelpAsync : nullptr);
    RegisterHint(TracingHints::Finger, *this, &TracingGame::ShowFingerHelpAsync, &TracingGame::HideFingerHelpAsync);
    RegisterHint(TracingHints::Cursor, *this, &TracingGame::ShowCursorHelpAsync, &TracingGame::HideCursorHelpAsync);
}

engine::Task<> TracingGame::ShowTutorialHelpAsync() { co_await Guided().ShowTutorialAsync(); }

engine::Task<> TracingGame::ShowFingerHelpAsync() {
    _helpAudioStream = PlayVoice(InstructionVoice());
    // The hint lasts until both the hand and the voice have ended, whichever takes longer.
    co_await BothAsync(TracedShapes().ShowHelpAsync(1, 2), UntilEnded(_helpAudioStream));
}

engine::Task<> TracingGame::HideFingerHelpAsync() {
    co_await TracedShapes().HideHelpAsync();
    _helpAudioStream.Stop();
}

engine::Task<> TracingGame::ShowCursorHelpAsync() {
    // Starts no voice of its own: it waits for what is left of the one in `_helpAudioStream`,
    // which the finger hint started.
    co_await BothAsync(Guided().ShowCursorHelpAsync(), UntilEnded(_helpAudioStream));
}

engine::Task<> TracingGame::HideCursorHelpAsync() {
    co_await Guided().HideCursorHelpAsync();
    _helpAudioStream.Stop();
}

void TracingGame::OnDestroyed() {
    Game::OnDestroyed();
    // There is no controller if the game goes before InitializeGamePlay has run.
    if (_touchController) _touchController->Dispose();
    // The background shown and one read ahead but never shown (the child left meanwhile), after
    // the game's scope has ended.
    engine::TaskScope::Outside outside;
    if (auto* pack = BackgroundsPack())
        for (const std::string& key : {_backgroundScene, _aheadScene})
            if (!key.empty())
                foundation::FrameTaskExtensions::Run(
                    ReleaseBackgroundPicturesLater(engine::Ref<engine::ContentPack>(pack), key, _sceneKey));
}

bool TracingGame::IsTracing() const {
    auto* path = TracedShapes().CurrentPath();
    return _tracing && _touchController && _touchController->Enabled() && !IsChangingPath() && path &&
           !path->IsPathCompleted;
}

// Call it before ShapeOf or ShapesOf, which take the level's track color from here. The returned
// data is the storage's own, and the shuffle below reorders its guides in place.
TracingEnvironmentData& TracingGame::SetUpEnvironment() {
    _levelEnding = false;
    auto* environment = _tracingEnvironmentsStorage.GetEnvironmentData(CurrentEnvironment());
    if (!environment)
        throw std::runtime_error("There is no tracing environment " + engine::EnumName(CurrentEnvironment()));
    foundation::ListExtensions::Shuffle(environment->PlayersData);
    if (!environment->PlayersData.empty()) _playerSystem->SetPlayerType(environment->PlayersData.front().Type);
    // Copied even when the environment has no color, so that the last level's tint does not stay
    // on.
    _environmentTrackColor = environment->TrackColor;
    DestroyBackground();
    // Under the game's own object, so that it is in the game's scene whichever scene is active.
    auto roots = core::scene_tools::SceneContent::Load(Owner().GetScene(), environment->BackgroundScene);
    // A background has to be a single object, since one handle is all that DestroyBackground
    // follows. Any other number is destroyed again before the throw, so nothing stray is left in
    // the game's scene.
    if (roots.size() != 1) {
        for (auto* root : roots) root->Destroy();
        throw std::runtime_error("The scene " + environment->BackgroundScene + " is not one background");
    }
    roots.front()->SetParent(&Owner(), true);
    roots.front()->SetActive(true);
    _currentBackground = roots.front();
    _backgroundScene = environment->BackgroundScene;
    // What was read ahead is now the background shown, and `_backgroundScene` answers for its
    // release.
    _aheadScene.clear();
    return *environment;
}

engine::Task<> TracingGame::PrepareNextLevelAsync() {
    co_await PrepareNextBackgroundAsync();
    if (_masks) co_await _masks->MakeAsync();
}

engine::Task<> TracingGame::PrepareNextBackgroundAsync() {
    co_await Game::PrepareNextLevelAsync();
    auto* pack = BackgroundsPack();
    const auto* environment = _tracingEnvironmentsStorage.GetEnvironmentData(CurrentEnvironment());
    // A copy, as it is used after several waits below.
    std::string next = environment ? environment->BackgroundScene : std::string();
    // Nothing to do without content, or when there is neither a next scene to read nor a last one
    // to release.
    if (!pack || (next.empty() && _backgroundScene.empty())) co_return;
    // The last background's objects are freed at the end of the frame that destroyed them.
    co_await engine::NextFrame();
    if (next.empty() || !pack->HasScene(next)) {
        pack->ReleaseScenePictures(_backgroundScene, _sceneKey);
        // Cleared so that OnDestroyed does not release the same pictures a second time.
        _backgroundScene.clear();
        co_return;
    }
    // The transition runs this in no game's scope: the reading ahead joins the game's, so that
    // it goes with its pictures, and stops making them, when the child leaves meanwhile.
    {
        // The braces end the scope before the next wait; held across it, the scope would still be
        // entered while other code runs.
        engine::TaskScope::Enter inGame(&Tasks());
        pack->PrefetchScene(next, _backgroundScene);
    }
    // Set before the waits that follow, so that leaving during them still releases the pictures.
    _aheadScene = next;
    co_await engine::NextFrame();
    // Declared outside the braces: the task is created inside the game's scope but awaited after
    // that scope has been left.
    engine::Task<> making;
    {
        engine::TaskScope::Enter inGame(&Tasks());
        making = pack->MakeScenePicturesAsync(next);
    }
    co_await making;
    co_await engine::NextFrame();
}

engine::Task<> TracingGame::TracingPrologueAsync() {
    co_await LevelPrologueAsync();
    if (_masks) co_await _masks->MakeAsync();
}

void TracingGame::DestroyBackground() {
    // The object may already be gone, or never made; then only the handle is cleared.
    // `_backgroundScene` stays as it is, because the release of the pictures still needs the key.
    if (auto* background = _currentBackground.TryGet()) background->Destroy();
    _currentBackground = {};
}

// Having no glyphs set counts as a missing glyph and throws too, so SetGlyphs has to come before
// any shape is made.
const StrokeGlyph& TracingGame::GlyphOf(const TracingSymbolData& symbol) const {
    const auto* glyph = _glyphs ? _glyphs->Find(symbol.Set, symbol.Character) : nullptr;
    if (!glyph) throw std::runtime_error("The stroke file has no " + symbol.Set + " " + symbol.Character);
    return *glyph;
}

void TracingGame::ReadMasksAhead(const std::vector<PositionedTraceSymbol>& symbols) {
    std::vector<const StrokeGlyph*> glyphs;
    // All glyphs are looked up before any mask is asked for, so a missing one throws with no
    // reading begun.
    for (const auto& symbol : symbols) glyphs.push_back(&GlyphOf(symbol.Symbol));
    if (_masks) _masks->ReadAhead(glyphs);
}

void TracingGame::ReadMasksAhead(const TracingSymbolData& symbol) {
    const StrokeGlyph* glyph = &GlyphOf(symbol);
    if (_masks) _masks->ReadAhead({&glyph, 1});
}

std::shared_ptr<const ShapeTemplate> TracingGame::ShapeOf(const TracingSymbolData& symbol, const GlyphLook& look) {
    const auto& glyph = GlyphOf(symbol);
    // The tint goes onto a copy, which leaves the caller's look as it was for the next symbol or
    // level. An environment's color wins over the look's own.
    GlyphLook shown = look;
    if (_environmentTrackColor) shown.TrackColor = *_environmentTrackColor;
    return std::make_shared<GlyphShape>(glyph, std::move(shown), _masks);
}

std::vector<PositionedShapeData> TracingGame::ShapesOf(const std::vector<PositionedTraceSymbol>& symbols,
                                                       const GlyphLook& capital, const GlyphLook& small) {
    // Asked for the whole level before the first shape is made, so that each shape finds its mask
    // already under way. The shapes keep the order of the symbols.
    ReadMasksAhead(symbols);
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
    // The level may have ended during the wait, when the demonstration traced the last stroke;
    // unlocking now would let the child into a finished level.
    if (_levelEnding) co_return;
    _tracing = true;
    UnlockInputAndHelpers();
}

void TracingGame::BeginLevelEnd() {
    // Also stops an UnlockWhenGuideStandsAsync that is still waiting from opening input again.
    // SetUpEnvironment clears it for the next level.
    _levelEnding = true;
    _tracing = false;
    Hints().SetEnabled(false);
    LockInputAndHelpers();
}

void TracingGame::OnSwipeStarted() { Vibrate(); }

void TracingGame::PlayDragSound(TraceSymbolsAudioEnum key) {
    // Before the test below, so that every call puts the hints off, even while the sound is still
    // playing.
    Hints().ResetAll();
    // Mistake sounds use the same stream, so one still playing holds the drag sound back as well.
    if (_playerAudioStream.IsPlaying()) return;
    _playerAudioStream = PlayEffect(key);
}

void TracingGame::PlayMistakeSound(bool stopHelpVoice) {
    VibrateError();
    if (stopHelpVoice) _helpAudioStream.Stop();
    _playerAudioStream.Stop();
    _playerAudioStream = PlayEffect(_mistakeSounds.Get());
}

engine::Task<> TracingGame::WaitLength(engine::Ref<services::audio::IAudioStream> stream) {
    float length = LengthOf(stream);
    // A stream with no length returns at once, without waiting even a frame.
    if (length > 0) co_await engine::Delay(length);
}

}  // namespace games::tracing
