/*
 * Runs a level from the paper's entrance to the named drawing. StartLevelAsync picks the drawing
 * and leaves LevelShowAsync running on its own; that creates the shape and opens the input. The
 * shape system's ShapeCompleted event then starts EndSequenceAsync, which finishes with
 * CompleteLevelAsync, and PrepareNextLevelAsync puts the scene back. These steps share
 * _shapeObject, the drawing of the level, and _endGameSequence, which holds first the growth tween
 * and then the bounce.
 */
#include "games/tracing/magical_drawing/magical_drawing_game.hpp"

#include "games/tracing/common/tracing_game_steps.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::tracing {

void MagicalDrawingGame::Fields(engine::FieldTable<MagicalDrawingGame>& t) {
    t.Add("shapesObjectsStorage", &MagicalDrawingGame::_shapesObjectsStorage).Required();
    t.Add("singleShapeSystem", &MagicalDrawingGame::_singleShapeSystem).Required();
    t.Add("shapeObjectRenderer", &MagicalDrawingGame::_shapeObjectRenderer).Required();
    t.Add("backSprite", &MagicalDrawingGame::_backSprite).Required();
    t.Add("backColors", &MagicalDrawingGame::_backColors);
    t.Add("paperBack", &MagicalDrawingGame::_paperBack).Required();
    t.Add("paperShowTime", &MagicalDrawingGame::_paperShowTime);
    t.Add("paperShowEase", &MagicalDrawingGame::_paperShowEase);
    t.Add("winParticles", &MagicalDrawingGame::_winParticles).Required();
    t.Add("winCelebration", &MagicalDrawingGame::_winCelebration).Required();
    t.Add("clickParticles", &MagicalDrawingGame::_clickParticles).Required();
    t.Add("shapeLook", &MagicalDrawingGame::_shapeLook);
}

// Reaction_1 as an effect gives "MagicalDrawing_Reaction_1"; the same key asked for as localized
// gives "Reaction_1". Keys of other enums, such as It_is_a_Pizza, keep their plain name either
// way, and an unset key gives an empty string.
std::string MagicalDrawingGame::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<MagicalDrawingAudioEnum>() && !localized) return fmt::format("MagicalDrawing_{}", key.Name());
    return key.Name();
}

// Must be called before a level starts, because LevelShowAsync dereferences the pointer.
void MagicalDrawingGame::SetGlyphs(std::shared_ptr<const StrokeGlyphs> glyphs) { _glyphs = std::move(glyphs); }

std::optional<std::string> MagicalDrawingGame::BackgroundMusicKey() const {
    return engine::EnumKey(MagicalDrawingAudioEnum::Background_music_21).ToString();
}

void MagicalDrawingGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    _save = std::make_unique<foundation::SavableBase>(SaveName);
    _touchController = engine::New<TracingTouchController>(&Hints(), Services.GamePlayInput);
    _touchController->PointerReleased().Add(this, &MagicalDrawingGame::OnPointerReleased);
    TouchController = _touchController;
    auto& system = *_singleShapeSystem;
    system.Initialize(_touchController, &Hints());
    system.SwipeStarted().Add(this, &MagicalDrawingGame::OnSwipeStarted);
    system.ShapeCompleted().Add(this, &MagicalDrawingGame::OnShapeCompleted);
    system.TapReactionRequested().Add(this, &MagicalDrawingGame::OnTapReaction);
    system.SwipeReactionRequested().Add(this, &MagicalDrawingGame::OnSwipeReaction);
    _randomBackColors.emplace(_backColors);
    auto& drawing = _shapeObjectRenderer->GetTransform();
    // The authored place and scale are read before any tween touches the renderer. The growth, the
    // bounce and PrepareNextLevelAsync all return to these values.
    _shapeObjectStartPos = glm::vec2(drawing.Position());
    _shapeObjectOriginalSize = glm::vec2(drawing.LocalScale());
    _shapeObjectRenderer->SetEnabled(false);
}

void MagicalDrawingGame::InitializeHelpers() {
    Game::InitializeHelpers();
    RegisterHint(TutorialHint, &MagicalDrawingGame::ShowTutorialAsync);
    RegisterHint(FingerHint, &MagicalDrawingGame::ShowFingerHelpAsync, &MagicalDrawingGame::HideFingerHelpAsync);
    auto& system = ShapeSystem();
    RegisterHint(PointsHint, system, &MagicalDrawingSingleShapeSystem::ShowPointHelpAsync,
                 &MagicalDrawingSingleShapeSystem::HidePointHelpAsync);
    RegisterHint(CursorHint, system, &MagicalDrawingSingleShapeSystem::ShowCursorHelpAsync,
                 &MagicalDrawingSingleShapeSystem::HideCursorHelpAsync);
}

engine::Task<> MagicalDrawingGame::ShowTutorialAsync() { co_await ShapeSystem().ShowTutorialAsync(); }

engine::Task<> MagicalDrawingGame::ShowFingerHelpAsync() { co_await ShapeSystem().ShowHelpAsync(2, 2); }

engine::Task<> MagicalDrawingGame::HideFingerHelpAsync() { co_await ShapeSystem().HideHelpAsync(); }

void MagicalDrawingGame::Unsubscribe() {
    if (_touchController) {
        _touchController->PointerReleased().RemoveAll(this);
        // OnClicked is attached only during EndSequenceAsync, so this matters when the game goes
        // away in the middle of that sequence.
        _touchController->Clicked().RemoveAll(this);
    }
    if (auto* system = _singleShapeSystem.TryGet()) {
        system->SwipeStarted().RemoveAll(this);
        system->ShapeCompleted().RemoveAll(this);
        system->TapReactionRequested().RemoveAll(this);
        system->SwipeReactionRequested().RemoveAll(this);
    }
}

// Listeners are removed while the touch controller still exists, and routines are stopped before
// the tweens and the drawing they use are let go. The release at the end covers a level that never
// reached its own.
void MagicalDrawingGame::OnDestroyed() {
    Game::OnDestroyed();
    Unsubscribe();
    StopAllRoutines();
    foundation::TweenExtensions::KillIfPlaying(_endGameSequence, false);
    foundation::TweenExtensions::KillIfPlaying(_paperSequence, false);
    if (_touchController) _touchController->Dispose();
    ReleaseLevelDrawing();
}

// The _tracing flag alone is not enough: the controller must be enabled, the system must not be
// gliding and a path must be left to trace.
bool MagicalDrawingGame::IsTracing() const {
    return _tracing && _touchController && _touchController->Enabled() && !_singleShapeSystem->IsGliding() &&
           _singleShapeSystem->CurrentPath();
}

// Each call takes a drawing out of the saved bag, so it can't be used just to look ahead. A
// temporary DrawingBag is enough, because its state lives in _save.
const DrawingObject* MagicalDrawingGame::GetLevelDrawingObject(const ShapeData& record) {
    return DrawingBag(*_save).Next(record);
}

// The level's id must name a ShapeType other than None, for example "Circle". The id and the
// record are checked before a drawing is taken, so a bad level doesn't use one up.
engine::Task<> MagicalDrawingGame::StartLevelAsync(LevelRef level) {
    if (!level) throw std::logic_error("levelData");
    auto type = engine::TryParseEnum<ShapeType>(level->Id());
    if (!type || *type == ShapeType::None)
        throw std::invalid_argument("Level id for MagicalDrawingGame need to be type of ShapeType");
    const auto* record = _shapesObjectsStorage->Find(*type);
    if (!record || record->DrawingObjects.empty())
        throw std::runtime_error(fmt::format("The magical drawings have no drawings of the shape {}", level->Id()));
    _shapeObject = GetLevelDrawingObject(*record);
    // Decoded while the child traces, shown when the shape is done.
    if (_shapeObject) _shapeObject->Image.Prefetch();
    co_await LevelPrologueAsync();
    // Not awaited, so the base class starts the level while the paper is still growing. The record
    // points into the storage and doesn't depend on the level reference, which is moved away next.
    foundation::FrameTaskExtensions::Run(LevelShowAsync(record));
    co_await Game::StartLevelAsync(std::move(level));
}

engine::Task<> MagicalDrawingGame::LevelShowAsync(const ShapeData* record) {
    if (_randomBackColors && !_backColors.empty()) _backSprite->style.tint = _randomBackColors->Get();
    auto& paper = *_paperBack;
    paper.SetActive(true);
    // Set before the tween starts, so the paper grows from nothing. The delay below lasts as long
    // as the tween, and the shape is created only after it.
    paper.GetTransform().SetLocalScale(glm::vec3(0));
    auto grow = engine::DoScale(paper.GetTransform(), glm::vec3(1), _paperShowTime);
    grow->SetEase(_paperShowEase);
    _paperSequence = grow;
    co_await engine::Delay(_paperShowTime);

    auto& system = *_singleShapeSystem;
    system.CreateShape(*ShapesObjectsStorage::ShapeOf(*record, *_glyphs, _shapeLook),
                       _shapesObjectsStorage->RandomFill());
    co_await system.StartShapeSequenceAsync();
    PlayVoice(engine::EnumKey(MagicalDrawingAudioEnum::Magical_Drawings_Start));
    Hints().SetEnabled(true);
    co_await Hints().TryAsync(IntroTutorialTrigger);
    // The tutorial may have drawn the whole shape already.
    if (!system.CurrentPath()) co_return;
    // Reached only while a path is left, so a shape finished in the tutorial doesn't turn tracing
    // and input on during its end sequence.
    _tracing = true;
    UnlockInputAndHelpers();
}

void MagicalDrawingGame::OnSwipeStarted() {
    if (Services.Vibration) Services.Vibration->VibrateInteraction();
}

// Tap and swipe reactions share one held stream, so a swipe reaction is skipped while a tap
// reaction still sounds. Releasing the pointer or completing the shape stops either.
void MagicalDrawingGame::PlayReaction(MagicalDrawingAudioEnum key) {
    if (_reactionAudioStream.IsPlaying()) return;
    _reactionAudioStream = PlayEffect(key);
}

void MagicalDrawingGame::StopReaction() { _reactionAudioStream.Stop(); }

// A length of 1.5 waits 1.5 seconds; zero or less returns at once, so a sound without a length
// doesn't hold up the end sequence.
engine::Task<> MagicalDrawingGame::WaitLength(engine::Ref<services::audio::IAudioStream> stream) {
    float length = LengthOf(stream);
    if (length > 0) co_await engine::Delay(length);
}

void MagicalDrawingGame::OnShapeCompleted() {
    // Cleared first, so IsTracing is already false when the end sequence begins.
    _tracing = false;
    foundation::FrameTaskExtensions::Run(EndSequenceAsync());
}

void MagicalDrawingGame::OnClicked(glm::vec2 position) {
    PlayEffect(MagicalDrawingAudioEnum::Reaction_3);
    if (auto* particles = _clickParticles.TryGet()) {
        auto& transform = particles->GetTransform();
        transform.SetPosition({position, 0});
        particles->Owner().SetActive(true);
        particles->Play();
    }
}

// The steps run strictly in turn: the shape leaves, the drawing grows, then it bounces while the
// effect and the voice line play one after the other. With an effect of 1.5 seconds and a voice
// line of 1, the drawing stays for 2.7 seconds after the bounce begins, counting the closing 0.2.
engine::Task<> MagicalDrawingGame::EndSequenceAsync() {
    Hints().SetEnabled(false);
    _touchController->Clicked().Add(this, &MagicalDrawingGame::OnClicked);
    StopReaction();
    _winParticles->Owner().SetActive(true);
    _winParticles->Play();
    PlayVoice(engine::EnumKey(MagicalDrawingAudioEnum::Good_job_let_see_what_we_have_here));
    auto& system = *_singleShapeSystem;
    co_await system.EndShapeCoroutineAsync();
    system.Complete();

    auto& renderer = *_shapeObjectRenderer;
    // Without a drawing the renderer gets an empty sprite, which also replaces whatever it showed
    // before.
    renderer.sprite = _shapeObject ? engine::ObjectOf(_shapeObject->Image) : engine::Ref<engine::Sprite>();
    renderer.SetEnabled(true);
    auto& transform = renderer.GetTransform();
    // This is an absolute scale, not a share of the authored one: with an authored scale of 1 the
    // drawing grows from 0.2 to 1 in 0.4 seconds.
    transform.SetLocalScale(glm::vec3(DrawingStartScale, DrawingStartScale, 1));
    auto grow = engine::New<engine::Sequence>();
    grow->Append(engine::DoScale(transform, glm::vec3(_shapeObjectOriginalSize, 1), DrawingGrowTime));
    grow->SetTarget(renderer.Owner());
    _endGameSequence = grow;
    // Waits for the growth to finish, because StartBounce kills the tween in _endGameSequence and
    // would cut it short.
    co_await engine::Delay(grow->Duration());

    StartBounce();
    _winCelebration->Begin(*this);
    co_await WaitLength(PlayEffect(MagicalDrawingAudioEnum::Reaction_4));
    if (_shapeObject) co_await WaitLength(PlayVoice(engine::EnumKey(_shapeObject->Shape)));
    co_await engine::Delay(0.2f);

    // Taken off before the level completes; otherwise taps while tracing the next shape would play
    // the click effect, and the next end sequence would add the listener again.
    _touchController->Clicked().RemoveAll(this);
    LockInputAndHelpers();
    StopBackgroundMusic();
    renderer.SetEnabled(false);
    ReleaseLevelDrawing();
    co_await CompleteLevelAsync();
}

// The renderer drops the sprite before the image is released. The _shapeObject pointer stays, so
// LevelDrawing still names the last drawing until the next level picks one.
void MagicalDrawingGame::ReleaseLevelDrawing() {
    if (auto* renderer = _shapeObjectRenderer.TryGet()) renderer->sprite = {};
    if (_shapeObject) _shapeObject->Image.Release();
}

// Each Append starts a step and the Join after it runs alongside, so scale and position change
// together. Four steps of 0.4 seconds make a cycle of 1.6. The low and high points are fixed
// positions, not offsets from the start position.
void MagicalDrawingGame::StartBounce() {
    foundation::TweenExtensions::KillIfPlaying(_endGameSequence, false);
    auto& transform = _shapeObjectRenderer->GetTransform();
    glm::vec3 squash(1.15f, 0.95f, 1), stretch(0.95f, 1.05f, 1);
    glm::vec3 low(0, -0.32f, 0), high(0, 0.5f, 0);
    auto bounce = engine::New<engine::Sequence>();
    bounce->Append(engine::DoScale(transform, squash, BounceStepTime));
    bounce->Join(engine::DoMove(transform, low, BounceStepTime));
    bounce->Append(engine::DoScale(transform, stretch, BounceStepTime));
    bounce->Join(engine::DoMove(transform, high, BounceStepTime));
    bounce->Append(engine::DoScale(transform, squash, BounceStepTime));
    bounce->Join(engine::DoMove(transform, low, BounceStepTime));
    // The last step returns to the authored scale and place, so every cycle ends at rest and the
    // next starts from there.
    bounce->Append(engine::DoScale(transform, glm::vec3(_shapeObjectOriginalSize, 1), BounceStepTime));
    bounce->Join(engine::DoMove(transform, glm::vec3(_shapeObjectStartPos, 0), BounceStepTime));
    bounce->SetLoops(BounceLoops);
    bounce->SetTarget(_shapeObjectRenderer->Owner());
    _endGameSequence = bounce;
}

engine::Task<> MagicalDrawingGame::PrepareNextLevelAsync() {
    co_await Game::PrepareNextLevelAsync();
    _winCelebration->End();
    _paperBack->SetActive(false);
    auto& renderer = *_shapeObjectRenderer;
    renderer.SetEnabled(false);
    // The bounce may be cut off anywhere in its cycle, so place and scale are set back by hand. No
    // await lies between this and the kill below, so the tween gets no frame in which to move the
    // drawing again.
    renderer.GetTransform().SetPosition(glm::vec3(_shapeObjectStartPos, 0));
    renderer.GetTransform().SetLocalScale(glm::vec3(_shapeObjectOriginalSize, 1));
    foundation::TweenExtensions::KillIfPlaying(_endGameSequence, false);
    _endGameSequence = {};
    co_await engine::Delay(1);
    co_await engine::NextFrame();
}

}  // namespace games::tracing
