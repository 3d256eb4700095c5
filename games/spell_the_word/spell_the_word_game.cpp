/*
 * Runs one word per level and leaves the spelling itself to the spelling part. A start goes
 * through StartLevelAsync, then the prologue with PrepareLevelAsync, then StartProcessAsync, which
 * initialises the part, gives it the word and starts the base level. The part answers through two
 * events: a wrong placement is reported as a mistake, and a finished word leads to the celebration
 * and then the level's completion. The handlers are added in InitializeGamePlay and removed in
 * OnDestroyed, so the two lists must stay matched.
 */
#include "games/spell_the_word/spell_the_word_game.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <stdexcept>

namespace games::spell_the_word {

void SpellTheWordGame::Fields(engine::FieldTable<SpellTheWordGame>& t) {
    t.Add("spellingGamePart", &SpellTheWordGame::_spellingGamePart).Required();
    t.Add("wordsStorage", &SpellTheWordGame::_wordsStorage).Required();
    t.Add("winCelebration", &SpellTheWordGame::_winCelebration).Required();
}

std::optional<std::string> SpellTheWordGame::BackgroundMusicKey() const {
    return engine::EnumKey(SpellingAudioEnum::Background_music_28).ToString();
}

void SpellTheWordGame::InitializeGamePlay() {
    if (!Services.GamePlayInput) throw std::logic_error("The spell the word game needs the gameplay input");
    _spellingGamePart->WordFinished().Add(this, &SpellTheWordGame::OnWordFinished);
    _spellingGamePart->WrongPlacement().Add(this, &SpellTheWordGame::OnWrongPlacement);
    Game::InitializeGamePlay();
    _winCelebration->End();
}

void SpellTheWordGame::InitializeHelpers() {
    Game::InitializeHelpers();
    _spellingGamePart->RegisterHelpers(Hints());
}

engine::Task<> SpellTheWordGame::StartLevelAsync(LevelRef levelData) {
    _levelId = levelData->Id();
    _completing = false;
    engine::Handle<SpellTheWordGame> self(this);
    // The id is copied into the callback, which leaves levelData whole for StartProcessAsync
    // below. The extra pause is made only when the prologue returns true.
    if (co_await LevelPrologueAsync([self, id = _levelId] { return self->PrepareLevelAsync(id); }))
        co_await engine::Delay(LevelPauseSeconds);
    co_await StartProcessAsync(std::move(levelData));
}

engine::Task<> SpellTheWordGame::StartProcessAsync(LevelRef levelData) {
    PlayBackgroundMusic(MusicFadeSeconds);
    // Read before the base start clears it: only the first level ever played sees it set.
    engine::Handle<SpellTheWordGame> self(this);
    _spellingGamePart->Initialize(self, GameLanguage(), CurrentDifficulty(), IsFirstLaunch());
    // Comes after Initialize, which makes the letters placer: StartWord throws without one.
    _spellingGamePart->StartWord(_wordsStorage->GetData(levelData->Id()));
    co_await Game::StartLevelAsync(std::move(levelData));
}

void SpellTheWordGame::OnWordFinished() { foundation::FrameTaskExtensions::Run(WordFinishedSequenceAsync()); }

engine::Task<> SpellTheWordGame::WordFinishedSequenceAsync() {
    // Set before the first wait, so that IsCompleting holds during the whole celebration; the next
    // StartLevelAsync clears it.
    _completing = true;
    _winCelebration->Begin(*this);
    ReportRatePoint(RateType::CompleteLevel);
    co_await engine::Delay(WordFinishedSeconds);
    co_await CompleteLevelAsync();
}

void SpellTheWordGame::OnWrongPlacement() { ReportMistake(); }

// The clean-up must end before the prefetch: it releases the storage's pictures, and one read
// ahead earlier would be released with them.
engine::Task<> SpellTheWordGame::PrepareLevelAsync(std::string wordId) {
    co_await PrepareNextLevelAsync();
    _wordsStorage->PrefetchPicture(wordId);
}

engine::Task<> SpellTheWordGame::PrepareNextLevelAsync() {
    co_await engine::Delay(LevelPauseSeconds);
    _winCelebration->End();
    // Goes before ReleasePictures, as it takes the sprite off the word's renderer; the storage
    // then releases a picture that is no longer drawn.
    _spellingGamePart->Reset();
    _spellingGamePart->ResetInput();
    // The last word's picture is shown no more.
    _wordsStorage->ReleasePictures();
    co_await engine::Delay(LevelPauseSeconds);
    co_await Game::PrepareNextLevelAsync();
}

AnalyticsParameters SpellTheWordGame::GetBaseLevelAnalyticsData() const {
    auto parameters = Game::GetBaseLevelAnalyticsData();
    parameters.Set("language", engine::EnumName(GameLanguage()));
    return parameters;
}

void SpellTheWordGame::OnDestroyed() {
    // The fields are checked because the object may be destroyed before they were filled.
    if (_spellingGamePart) {
        _spellingGamePart->WordFinished().Remove(this, &SpellTheWordGame::OnWordFinished);
        _spellingGamePart->WrongPlacement().Remove(this, &SpellTheWordGame::OnWrongPlacement);
    }
    // The storage may outlive the scene: its fields let the pictures go with the game, the word's
    // renderer first, so that the pack frees the picture now.
    if (_spellingGamePart) _spellingGamePart->ClearWordPicture();
    if (_wordsStorage) _wordsStorage->ReleasePictures();
    Game::OnDestroyed();
}

}  // namespace games::spell_the_word
