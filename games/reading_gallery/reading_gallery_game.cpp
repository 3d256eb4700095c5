/*
 * Runs the gallery's levels by joining the columns' game part to the hints, the rating and the
 * base game's level flow. InitializeGamePlay subscribes to the part's events and to finger
 * touches; from then on the part's events drive the game: a drag resets the hints, a correct stop
 * reports a rate point and a finished picture starts the completion. The listener ids are kept so
 * that OnDestroyed can take the listeners off again.
 */
#include "games/reading_gallery/reading_gallery_game.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/input/touch_listeners.hpp"

#include <stdexcept>

namespace games::reading_gallery {

void ReadingGalleryGame::Fields(engine::FieldTable<ReadingGalleryGame>& t) {
    t.Add("verticalScrollsGamePart", &ReadingGalleryGame::_verticalScrollsGamePart).Required();
    t.Add("winCelebration", &ReadingGalleryGame::_winCelebration).Required();
    t.Add("columnsCanvas", &ReadingGalleryGame::_columnsCanvas).Required();
}

std::optional<std::string> ReadingGalleryGame::BackgroundMusicKey() const {
    return engine::EnumKey(ReadingGalleryAudioEnum::Background_Music_30).ToString();
}

void ReadingGalleryGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    // Checked before anything is subscribed, as the finger listener below cannot do without it.
    if (!Services.GamePlayInput) throw std::logic_error("The reading gallery needs the gameplay input");
    // The columns stand in the world beside the characters: their canvas is seen through the game
    // camera.
    if (Parts().Camera) _columnsCanvas->camera = Parts().Camera;
    auto& part = *_verticalScrollsGamePart;
    // An event listener cannot wait for a task, so the completion is started here and runs on over
    // later frames.
    _completed = part.Completed.Add(this, [this] { foundation::FrameTaskExtensions::Run(CompleteLevelAsync()); });
    _correct = part.Correct.Add(this, [this] { ReportRatePoint(RateType::DoCorrect); });
    _drag = part.DragStarted.Add(this, [this] { Hints().ResetAll(); });
    _opened = part.Opened.Add(this, &ReadingGalleryGame::OnColumnsOpened);
    _fingerDown = Services.GamePlayInput->FingerDown().Add(this, &ReadingGalleryGame::OnFingerDown);
    // Comes last, so that the listeners are in place for whatever the part raises from here on.
    part.Initialize(engine::Handle<GamePartHost>(this));
}

void ReadingGalleryGame::InitializeHelpers() {
    Game::InitializeHelpers();
    auto& part = *_verticalScrollsGamePart;
    // Each hint pairs the task that shows it with the call that takes it away.
    RegisterHint(TutorialHint, part, &VerticalScrollsGamePart::ShowTutorialHelpAsync,
                 &VerticalScrollsGamePart::HideTutorialHelp);
    RegisterHint(SwipeHint, part, &VerticalScrollsGamePart::ShowSwipeHelpAsync,
                 &VerticalScrollsGamePart::HideSwipeHelp);
    RegisterHint(PulsationHint, part, &VerticalScrollsGamePart::ShowSlotPulsationAsync,
                 &VerticalScrollsGamePart::HideSlotPulsation);
}

void ReadingGalleryGame::OnFingerDown(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    // Only the 2D hit counts. A touch that hits nothing, or an object without a click listener,
    // does nothing.
    auto* object = hit2D.Object.TryGet();
    if (!object) return;
    if (auto* listener = object->GetComponent<IClickListener>()) listener->OnSingleTapHandler();
}

engine::Task<> ReadingGalleryGame::StartLevelAsync(LevelRef levelData) {
    co_await LevelPrologueAsync();
    PlayBackgroundMusic(MusicFadeSeconds);
    auto& part = *_verticalScrollsGamePart;
    part.StartLevel(CurrentDifficulty(), IsFirstLevelInSession());
    // Read only once StartLevel has run, so that it names this level's word, and set before the
    // base game starts the level.
    _currentLevelId = part.RightWordName();
    co_await Game::StartLevelAsync(std::move(levelData));
}

// The hints are off while the cactus and Tibo play the opening: the intro is reported when the
// columns open, where the hints can take it.
void ReadingGalleryGame::OnColumnsOpened() { Hints().Report(IntroTutorial); }

engine::Task<> ReadingGalleryGame::CompleteLevelAsync() {
    _winCelebration->Begin(*this);
    // Each wait lasts as long as the sound just started, so the voice line follows the effect, and
    // the level is reported complete only after both.
    co_await engine::Delay(LengthOf(PlayEffect(ReadingGalleryAudioEnum::Win_8)));
    co_await engine::Delay(
        LengthOf(PlayVoice(ReadingGalleryAudioEnum::Great_job_detective_the_pictures_perfect_again)));
    ReportRatePoint(RateType::CompleteLevel);
    co_await Game::CompleteLevelAsync();
}

engine::Task<> ReadingGalleryGame::PrepareNextLevelAsync() {
    _winCelebration->End();
    _verticalScrollsGamePart->ResetData();
    co_await Game::PrepareNextLevelAsync();
    // The next level's columns are made under the cover, their pictures sent a column a frame,
    // rather than all in the first frame it shows.
    co_await _verticalScrollsGamePart->MakeLevelAsync(CurrentDifficulty());
}

AnalyticsParameters ReadingGalleryGame::GetBaseLevelAnalyticsData() const {
    auto parameters = Game::GetBaseLevelAnalyticsData();
    parameters.Set("language", engine::EnumName(GameLanguage()));
    return parameters;
}

void ReadingGalleryGame::OnDestroyed() {
    Game::OnDestroyed();
    // The id is set in InitializeGamePlay, so a game destroyed before that has no finger listener
    // to remove.
    if (Services.GamePlayInput && _fingerDown) Services.GamePlayInput->FingerDown().Remove(_fingerDown);
    // The part may be destroyed before the game; TryGet then gives null and there is nothing left
    // to unsubscribe from.
    if (auto* part = _verticalScrollsGamePart.TryGet()) {
        part->Completed.Remove(_completed);
        part->Correct.Remove(_correct);
        part->DragStarted.Remove(_drag);
        part->Opened.Remove(_opened);
    }
}

}  // namespace games::reading_gallery
