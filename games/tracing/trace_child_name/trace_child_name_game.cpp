/*
 * Runs a level in which the child traces its name twice and then says it. In the first phase each
 * letter leaves the row at the top, is traced in the centre and goes back; in the second the whole
 * name is traced in the centre. The shape system's events drive the flow: OnShapeCompleted starts
 * the sequence that picks the next step, and OnShapesCompleted starts the level's end.
 * _currentLetterIndex and _firstPhase say where the level stands, and _tracing is off from a
 * letter's completion until the next one is ready.
 */
#include "games/tracing/trace_child_name/trace_child_name_game.hpp"

#include "engine/scene/scene.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/common/utf8.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/tracing/common/tracing_game_steps.hpp"

#include <algorithm>
#include <limits>

namespace games::tracing {
namespace {

constexpr float AppearDelay = 0.5f;
constexpr float LetterGrowTime = 0.5f;
constexpr float MoveTime = 1.0f;
constexpr float MinLetterGrowth = 1;
constexpr float MaxLetterGrowth = 5;
constexpr float NamePulseScale = 1.1f;
constexpr float NamePulseTime = 1;
constexpr float CelebrationTime = 3.5f;
// Listening starts on the frame after the pulse starts.
constexpr float ListenStartDelay = 0.00025f;

engine::Task<> Together(engine::Ref<engine::Tween> first, engine::Ref<engine::Tween> second) {
    co_await BothAsync(AwaitTween(std::move(first)), AwaitTween(std::move(second)));
}

}  // namespace

void TraceChildNameAlphabet::Fields(engine::FieldTable<TraceChildNameAlphabet>& t) {
    t.Add("language", &TraceChildNameAlphabet::Language).Required();
    t.Add("alphabet", &TraceChildNameAlphabet::Alphabet).Required();
}

void TraceChildNameGame::Fields(engine::FieldTable<TraceChildNameGame>& t) {
    t.Inherit<TracingGame>();
    t.Add("alphabets", &TraceChildNameGame::_alphabets).Required();
    // The animations, ground particles and confetti may be missing from a scene, so the code that
    // uses them checks each for null.
    t.Add("playerAnimations", &TraceChildNameGame::_playerAnimations);
    t.Add("levelsStorage", &TraceChildNameGame::_levelsStorage).Required();
    t.Add("shapeSystem", &TraceChildNameGame::_shapeSystem).Required();
    t.Add("shapeFillSprite", &TraceChildNameGame::_shapeFillSprite).Required();
    t.Add("groundParticles", &TraceChildNameGame::_groundParticles);
    t.Add("confettiPrefabs", &TraceChildNameGame::_confettiPrefabs);
    t.Add("shapesPlaceHolder", &TraceChildNameGame::_shapesPlaceHolder).Required();
    t.Add("topShapesPosition", &TraceChildNameGame::_topShapesPosition).Required();
    t.Add("centerShapesPosition", &TraceChildNameGame::_centerShapesPosition).Required();
    t.Add("capitalLook", &TraceChildNameGame::_capitalLook);
    t.Add("smallLook", &TraceChildNameGame::_smallLook);
}

std::optional<std::string> TraceChildNameGame::BackgroundMusicKey() const {
    return engine::EnumKey(TraceChildNameAudioEnum::Background_music_32).ToString();
}

void TraceChildNameGame::InitializeGamePlay() {
    TracingGame::InitializeGamePlay();
    std::vector<core::play_counters::LanguageAlphabet> alphabets;
    for (const auto& alphabet : _alphabets) alphabets.push_back({alphabet.Language, alphabet.Alphabet});
    _lettersStorage.emplace("", std::move(alphabets));
    // The child says its name through the app's recognizer, which tells whether it may listen now;
    // a scene given none never listens.
    _speechRecognitionController =
        MakeGameSpeechRecognitionController(Services.SpeechRecognition, Services.ConnectionChecker);
    _shapeSystem->_wayVisualization->_audioController = Parts().Audio;
    _shapeSystem->Initialize(_touchController, _playerSystem, &Hints(), engine::EnumKey(TraceChildNameAudioEnum::Tap_4),
                             false);
    _speechRecognitionController->Initialize();

    // Each subscription made here, on the shape system and on the animations, has its
    // RemoveAll(this) in OnDestroyed; a new one needs the same there.
    _shapeSystem->PathCompleted().Add(this, &TraceChildNameGame::OnPathCompleted);
    _shapeSystem->SwipeStarted().Add(this, &TraceChildNameGame::OnFingerDown);
    // The names cross over: the system's SwipeInterrupted is a mistake and goes to PlayMistake,
    // while lifting the finger goes to this class's SwipeInterrupted, which makes no mistake
    // sound.
    _shapeSystem->SwipeInterrupted().Add(this, &TraceChildNameGame::PlayMistake);
    _shapeSystem->PointerReleased().Add(this, &TraceChildNameGame::SwipeInterrupted);
    _shapeSystem->SwipeReactionRequested().Add(this, &TraceChildNameGame::OnSwipeReactionRequested);
    _shapeSystem->ParticlesPlayed().Add(this, &TraceChildNameGame::PlayConfettiSound);
    _shapeSystem->ShapeCompleted().Add(this, &TraceChildNameGame::OnShapeCompleted);
    _shapeSystem->ShapesCompleted().Add(this, &TraceChildNameGame::OnShapesCompleted);
    for (auto& animation : _playerAnimations) {
        if (!animation) continue;
        animation->ScaledUp().Add(this, &TraceChildNameGame::OnScaledUp);
        animation->ScaledDown().Add(this, &TraceChildNameGame::OnScaledDown);
    }
}

AnalyticsParameters TraceChildNameGame::GetBaseLevelAnalyticsData() const {
    auto parameters = TracingGame::GetBaseLevelAnalyticsData();
    parameters.Set("language", engine::EnumName(GameLanguage()));
    // With a result, speech_state tells whether speech was recognized: hearing "Ana" gives true
    // and the text, a failed recognizer gives false and no text. Without a result, as before the
    // level's end or when the game could not listen, it tells whether listening is possible now.
    if (_speechResult) {
        parameters.Set("speech_state", _speechResult->IsSuccess);
        if (_speechResult->IsSuccess) parameters.Set("recognized_speech", _speechResult->RecognizedSpeech);
    } else {
        parameters.Set("speech_state",
                       _speechRecognitionController && _speechRecognitionController->IsSpeechAvailable());
    }
    return parameters;
}

void TraceChildNameGame::OnDestroyed() {
    TracingGame::OnDestroyed();
    // The shape system and the animations may be destroyed before the game, so they are reached
    // through TryGet.
    if (auto* system = _shapeSystem.TryGet()) {
        system->PathCompleted().RemoveAll(this);
        system->SwipeStarted().RemoveAll(this);
        system->SwipeInterrupted().RemoveAll(this);
        system->PointerReleased().RemoveAll(this);
        system->SwipeReactionRequested().RemoveAll(this);
        system->ParticlesPlayed().RemoveAll(this);
        system->ShapeCompleted().RemoveAll(this);
        system->ShapesCompleted().RemoveAll(this);
    }
    for (auto& animation : _playerAnimations)
        if (auto* live = animation.TryGet()) {
            live->ScaledUp().RemoveAll(this);
            live->ScaledDown().RemoveAll(this);
        }
    if (_speechRecognitionController) _speechRecognitionController->Dispose();
}

std::vector<PositionedShapeData> TraceChildNameGame::GetTracingLettersShapeData(const std::string& name) {
    const auto& levels = *_levelsStorage;
    // Keeping just the keys that have a level means Symbols is not asked for a letter without one.
    // LetterVoice later reads _letters by the index of the shape view, so the order here must stay
    // that of the shapes.
    _letters = ChildNameLetters::Traceable(name, [&levels](const std::string& key) {
        return std::any_of(levels._lettersLessons.begin(), levels._lettersLessons.end(),
                           [&key](const auto& level) { return level.Id == key; });
    });
    _levelData = ChildNameLetters::Symbols(_letters, levels);
    return ShapesOf(_levelData, _capitalLook, _smallLook);
}

engine::Task<> TraceChildNameGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData) throw std::runtime_error("The name game needs its level");
    // A finished level leaves _firstPhase false and may leave a speech result, which would
    // otherwise be reported for this level too. The letter index is reset elsewhere, in
    // PrepareNextLevelAsync.
    _firstPhase = true;
    _speechResult.reset();
    // The level's id is the name to trace.
    _word = levelData->Id();
    auto shapes = GetTracingLettersShapeData(_word);
    if (shapes.empty()) {
        // No name, or nothing of it can be traced (the menu offers the game only for a name with
        // letters): the child goes back to choose another game.
        MenuButtonClicked();
        co_return;
    }
    co_await TracingPrologueAsync();
    co_await StartProcessAsync(std::move(levelData));
}

engine::Task<> TraceChildNameGame::StartProcessAsync(LevelRef levelData) {
    SetUpEnvironment();
    _shapeSystem->CreateShapes(GetTracingLettersShapeData(_word), _levelsStorage->GetRandomFillSprite());
    co_await StartAppearanceAnimationAsync();
    // The base class starts the level once the letters have appeared. A name with nothing to trace
    // returns from StartLevelAsync before this point, so its level does not count as started.
    co_await TracingGame::StartLevelAsync(std::move(levelData));
    co_await FirstPhaseStepAsync();
}

ShapeView* TraceChildNameGame::Letter(int index) const {
    const auto& views = _shapeSystem->ShapeViews();
    if (index < 0 || index >= static_cast<int>(views.size())) return nullptr;
    return views[static_cast<size_t>(index)].TryGet();
}

engine::Task<> TraceChildNameGame::StartAppearanceAnimationAsync() {
    std::vector<glm::vec3> scales;
    for (const auto& view : _shapeSystem->ShapeViews()) {
        // A missing view still adds a scale, which keeps scales[i] matched to Letter(i) in the
        // loop below.
        scales.push_back(view ? view->GetTransform().LocalScale() : glm::vec3(1));
        if (view) view->GetTransform().SetLocalScale(glm::vec3(0));
    }
    co_await engine::Delay(AppearDelay);
    for (size_t i = 0; i < scales.size(); ++i) {
        // Looked up again on each round, since a view may be destroyed while the previous letter
        // is still growing.
        auto* letter = Letter(static_cast<int>(i));
        if (!letter) continue;
        PlayEffect(TraceChildNameAudioEnum::Tap_7);
        co_await AwaitTween(engine::DoScale(letter->GetTransform(), scales[i], LetterGrowTime));
    }
    co_await engine::Delay(1);
    if (IsFirstLevelInSession())
        co_await engine::Delay(
            LengthOf(PlayVoice(engine::EnumKey(TraceChildNameAudioEnum::Lets_learn_to_spell_your_name))));
    float tallest = 0;
    // Starting from the opposite extremes lets the first view set both edges. With no views the
    // width comes out negative and the tallest stays 0, so both limits below are skipped and the
    // scale is 1.
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (const auto& view : _shapeSystem->ShapeViews()) {
        if (!view) continue;
        auto bounds = view->SpriteBounds();
        tallest = std::max(tallest, bounds.Size.y);
        left = std::min(left, bounds.Min().x);
        right = std::max(right, bounds.Max().x);
    }
    auto& holder = _shapesPlaceHolder->GetTransform();
    float scale = tallest > 0 ? RowHeight / tallest : 1;
    // A long name is made smaller so that it stays clear of the home button beside it at the top;
    // on a screen wider than 4:3 it keeps to the middle as at 4:3, clear of the sun at the side.
    const auto* camera = _shapeSystem->_camera.TryGet();
    glm::vec2 screen(ScreenPixels());
    // With TopRowAspect at 4:3, a screen of 2000 by 900 counts as 1200 wide.
    screen.x = std::min(screen.x, screen.y * TopRowAspect);
    // Without a camera the free width is 0, which turns the width limit off and leaves the scale
    // set by height.
    float free = camera ? FreeRowWidth(screen, camera->OrthographicSize()) - TopRowMargins : 0;
    float width = right - left;
    // The width was measured at the holder's present scale, so that scale is part of the sum: at
    // scale 1, a row 12 wide with 9 free gets 0.75. The smaller of the two scales wins, so a short
    // name is not stretched to fill the row.
    if (free > 0 && width > 0) scale = std::min(scale, holder.LocalScale().x * free / width);
    co_await Together(engine::DoMove(holder, _topShapesPosition->GetTransform().Position(), MoveTime),
                      engine::DoScale(holder, glm::vec3(scale), MoveTime));
}

engine::Task<> TraceChildNameGame::FirstPhaseStepAsync() {
    co_await engine::Delay(1);
    auto* letter = Letter(_currentLetterIndex);
    if (!letter) co_return;
    auto& transform = letter->GetTransform();
    // Kept so that ShapeCompletedSequenceAsync can put the letter back in its place in the row.
    // They must be read before the tweens below change them.
    _activeShapeStartPosition = transform.Position();
    _activeShapeStartScale = transform.LocalScale();
    // Divided by the holder's scale, which also applies to the letter, so that letters are traced
    // at the same scale however small the row was made: a holder at 0.5 doubles the growth.
    float growth = TracedLetterScale / _shapesPlaceHolder->GetTransform().LocalScale().x;
    // The limits of 1 and 5 hold for tall letters alone: a growth of 6 becomes 5 for them, while a
    // shorter letter keeps the 6.
    if (letter->SpriteBounds().Size.y >= TallLetter) growth = std::clamp(growth, MinLetterGrowth, MaxLetterGrowth);
    PlayEffect(TraceChildNameAudioEnum::Tap_7);
    co_await Together(engine::DoMove(transform, _centerShapesPosition->GetTransform().Position(), MoveTime),
                      engine::DoScale(transform, glm::vec3(growth), MoveTime));
    _shapeSystem->InitializeShape(_currentLetterIndex, engine::ObjectOf(_shapeFillSprite));
    // Skipped for the first letter, which has no completed letter before it.
    if (_currentLetterIndex > 0) _shapeSystem->CompleteShape();
    co_await _shapeSystem->ShowPlayerAsync();
    Hints().SetEnabled(true);
    UnlockInputAndHelpers();
    // The count tells whether the demonstration finishes the letter. _currentLetterIndex could
    // not: OnShapeCompleted raises the count at once, but the index moves on only after the voice
    // and the letter's way back.
    int completed = _completedLetters;
    co_await Hints().TryAsync(IntroTutorialTrigger);
    // A demonstrated stroke sends the guide on to the next: the child takes it where it lands,
    // unless the demonstration finished the letter and the game moves on by itself.
    engine::Handle<WordWithSecondPhaseShapeSystem> system = _shapeSystem;
    // The wait also ends when the shape system is destroyed, which would otherwise hold this task
    // for good.
    co_await engine::Until([system] { return !system || !system->IsChangingPath(); });
    if (completed == _completedLetters) _tracing = true;
}

std::optional<engine::EnumKey> TraceChildNameGame::LetterVoice(int index) const {
    if (index < 0 || index >= static_cast<int>(_letters.size()) || !_lettersStorage) return std::nullopt;
    int place = _lettersStorage->GetLetterIndex(GameLanguage(), _letters[static_cast<size_t>(index)].Character);
    // Places count from 1, and 0 or less means the language's alphabet lacks the letter.
    if (place <= 0) return std::nullopt;
    // Decoded first because the place counts letters, not bytes, and Ñ takes two bytes in UTF-8.
    // If the place is 1 and the alphabet begins with A, the clip's name is Letter_a_name.
    auto alphabet = foundation::DecodeUtf8(_lettersStorage->GetAlphabetByLanguage(GameLanguage()));
    char32_t letter = alphabet[static_cast<size_t>(place - 1)];
    std::string name =
        letter == U'\u00D1'
            ? "Letter_enye_name"
            : "Letter_" + std::string(1, static_cast<char>(std::tolower(static_cast<int>(letter)))) + "_name";
    auto voice = engine::TryParseEnum<TraceLettersVoiceEnum>(name);
    // A letter without a clip is no error: ShapeCompletedSequenceAsync then completes the shape
    // with a length of 0, and the level goes on.
    if (!voice) return std::nullopt;
    return engine::EnumKey(*voice);
}

engine::Task<> TraceChildNameGame::ShapeCompletedSequenceAsync() {
    float length = 0;
    if (auto voice = LetterVoice(_currentLetterIndex)) length = LengthOf(PlayVoice(*voice));
    co_await _shapeSystem->CompleteShapeAsync(length);
    // Only the first phase moves a single letter to the centre, so only there does one have to go
    // back.
    if (_firstPhase) {
        if (auto* letter = Letter(_currentLetterIndex)) {
            PlayEffect(TraceChildNameAudioEnum::Tap_8);
            auto& transform = letter->GetTransform();
            co_await Together(engine::DoMove(transform, _activeShapeStartPosition, MoveTime),
                              engine::DoScale(transform, _activeShapeStartScale, MoveTime));
        }
    }
    // Raised after the voice and the way back, which both use the index of the letter just traced.
    // For "Ana" the first phase goes on at 1 and 2, and at 3 the second phase starts from 0; there
    // 1 and 2 lead to SecondPhaseStepAsync and 3 to the last CompleteShape. The level's end is not
    // started here but by OnShapesCompleted.
    ++_currentLetterIndex;
    bool lettersLeft = _currentLetterIndex < static_cast<int>(_shapeSystem->ShapeViews().size());
    if (lettersLeft && _firstPhase) {
        co_await FirstPhaseStepAsync();
    } else if (lettersLeft) {
        co_await SecondPhaseStepAsync();
    } else if (_firstPhase) {
        _firstPhase = false;
        _currentLetterIndex = 0;
        co_await StartSecondPhaseAsync();
    } else {
        _shapeSystem->CompleteShape();
    }
}

engine::Task<> TraceChildNameGame::StartSecondPhaseAsync() {
    co_await engine::Delay(1);
    auto& holder = _shapesPlaceHolder->GetTransform();
    // The row was shrunk or grown to fit the top of the screen; the second phase needs it in the
    // centre at its full scale of 1.
    co_await Together(engine::DoMove(holder, _centerShapesPosition->GetTransform().Position(), MoveTime),
                      engine::DoScale(holder, glm::vec3(1), MoveTime));
    _shapeSystem->ActivateSecondPhase();
    co_await _shapeSystem->ShowPlayerAsync();
    // No demonstration is awaited in this phase, so tracing is on as soon as the player is shown.
    _tracing = true;
    UnlockInputAndHelpers();
}

engine::Task<> TraceChildNameGame::SecondPhaseStepAsync() {
    _shapeSystem->CompleteShape();
    co_await _shapeSystem->ShowPlayerAsync();
    _tracing = true;
}

engine::Task<> TraceChildNameGame::LevelEndAsync() {
    BeginLevelEnd();
    auto rocket = PlayEffect(TraceSymbolsAudioEnum::Rocket_3);
    // The sound loops because the player's way out sets how long it is needed; it has to be
    // stopped by hand afterwards.
    if (rocket) rocket->SetLoop(true);
    co_await _shapeSystem->PlayerOutAsync();
    StopSound(rocket);
    co_await UntilEnded(PlayVoice(engine::EnumKey(TraceChildNameAudioEnum::Repeat_after_me)));
    for (int i = 0; i < static_cast<int>(_shapeSystem->ShapeViews().size()); ++i) {
        // Stays null for a letter without a clip, which is still scaled up in its turn.
        engine::Ref<services::audio::IAudioStream> voice;
        if (auto key = LetterVoice(i)) voice = PlayVoice(*key);
        _shapeSystem->ScaleUpLetter(i, LengthOf(voice));
        co_await UntilEnded(voice);
    }
    co_await UntilEnded(PlayVoice(engine::EnumKey(TraceChildNameAudioEnum::Now_its_you_turn)));
    // Asked once, and the same answer decides on starting, stopping and reading the result. Asking
    // again later could leave a started turn running if the connection were lost meanwhile.
    bool listening = _speechRecognitionController->IsSpeechAvailable();
    // Not awaited, so the child's turn lasts ListeningTime whatever the recognizer does.
    if (listening) foundation::FrameTaskExtensions::Run(ListenAsync());
    co_await engine::Delay(ListeningTime);
    if (listening) _speechRecognitionController->StopListening();
    PlayEffect(_winSounds.Get());
    for (auto& confetti : _confettiPrefabs)
        if (auto* object = confetti.TryGet()) object->SetActive(true);
    CelebrateWin();
    co_await engine::Delay(CelebrationTime);
    _playerSystem->DisposePlayer();
    // Read 3.5 seconds after listening stops, yet before the base class completes the level,
    // because the report of the level's end takes its speech values from _speechResult.
    if (listening) _speechResult = _speechRecognitionController->Result();
    AdvanceEnvironment();
    co_await TracingGame::CompleteLevelAsync();
}

engine::Task<> TraceChildNameGame::ListenAsync() {
    co_await engine::Delay(ListenStartDelay);
    auto& holder = _shapesPlaceHolder->GetTransform();
    // The pulse is not awaited, so the name moves while the game listens. The holder is at scale 1
    // by now, which makes the peak 1.1.
    foundation::TweenExtensions::DoPulsation(holder, glm::vec2(holder.LocalScale()) * NamePulseScale, NamePulseTime, 1);
    _speechRecognitionController->StartListening();
}

// The shape system's last event arrives here. LevelEndAsync names the base class when it completes
// the level, so it does not call itself again through this override.
engine::Task<> TraceChildNameGame::CompleteLevelAsync() { co_await LevelEndAsync(); }

engine::Task<> TraceChildNameGame::PrepareNextLevelAsync() {
    DestroyBackground();
    for (auto& confetti : _confettiPrefabs)
        if (auto* object = confetti.TryGet()) object->SetActive(false);
    // After a level the index equals the number of letters. Left at 3 after "Ana", it would make
    // Letter return null for the next row of three, and FirstPhaseStepAsync would return without
    // showing a letter to trace.
    _currentLetterIndex = 0;
    _shapeSystem->Complete();
    co_await TracingGame::PrepareNextLevelAsync();
}

// May be null, as a scene need not have ground particles; callers check.
engine::SceneObject* TraceChildNameGame::FingerParticles() const {
    return _firstPhase ? _groundParticles.TryGet() : _shapeSystem->SecondPhaseParticles();
}

void TraceChildNameGame::OnPathCompleted() { _traceAudioStream.Stop(); }

void TraceChildNameGame::OnFingerDown() {
    if (auto* particles = FingerParticles()) particles->SetActive(true);
    OnSwipeStarted();
}

void TraceChildNameGame::SwipeInterrupted() {
    _traceAudioStream.Stop();
    // Switched off in both phases, since FingerParticles no longer returns the ground particles
    // once the second phase begins and nothing else would hide them.
    if (auto* ground = _groundParticles.TryGet()) ground->SetActive(false);
    if (!_firstPhase)
        if (auto* particles = _shapeSystem->SecondPhaseParticles()) particles->SetActive(false);
}

void TraceChildNameGame::PlayMistake() {
    if (Services.Vibration) Services.Vibration->VibrateError();
    // Stopped first so that quick mistakes in a row do not sound over each other.
    _playerAudioStream.Stop();
    _playerAudioStream = PlayEffect(_nameMistakeSounds.Get());
    _traceAudioStream.Stop();
    SwipeInterrupted();
}

void TraceChildNameGame::OnSwipeReactionRequested(glm::vec2 position) {
    Hints().ResetAll();
    if (auto* particles = FingerParticles()) particles->GetTransform().SetPosition({position, 0});
    // Requests keep coming while the finger moves, so a sound still playing is left alone and a
    // new one starts only after it ends or is stopped. The particles above follow the finger on
    // each request.
    if (_traceAudioStream.IsPlaying()) return;
    _traceAudioStream =
        PlayEffect(_firstPhase ? TraceChildNameAudioEnum::Earth_pour : TraceChildNameAudioEnum::Move_tubule);
}

void TraceChildNameGame::PlayConfettiSound() { PlayEffect(TraceSymbolsAudioEnum::Point_7); }

void TraceChildNameGame::OnShapeCompleted(int) {
    _tracing = false;
    // Raised before the sequence starts, so that FirstPhaseStepAsync, which may still be waiting
    // on a demonstration, sees that the letter is done and leaves _tracing off.
    ++_completedLetters;
    foundation::FrameTaskExtensions::Run(ShapeCompletedSequenceAsync());
}

void TraceChildNameGame::OnShapesCompleted() { foundation::FrameTaskExtensions::Run(CompleteLevelAsync()); }

void TraceChildNameGame::OnScaledUp() { PlayEffect(TraceChildNameAudioEnum::Portal_open); }
void TraceChildNameGame::OnScaledDown() { PlayEffect(TraceChildNameAudioEnum::Portal_close); }

engine::Task<> TraceChildNameGame::ShowTutorialHelpAsync() {
    // The voice is not awaited, so the instruction is heard while the tutorial is shown.
    _helpAudioStream = PlayVoice(InstructionVoice());
    co_await _shapeSystem->ShowTutorialAsync();
}

engine::Task<> TraceChildNameGame::HideTutorialHelpAsync() { co_await _shapeSystem->HideTutorialAsync(); }

}  // namespace games::tracing
