/*
 * Runs a colour pop level from its start through the celebration to the clearing away before the
 * next one. Starting a level chooses its letters, readies the picture and hands both to the
 * symbols part; that part's completed event then leads into the win sequence. The chosen letters
 * are kept for the analytics until the next level is prepared, and a completing flag keeps one
 * level from being celebrated twice.
 */
#include "games/color_pop/color_pop_game.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::color_pop {

void ColorPopGame::Fields(engine::FieldTable<ColorPopGame>& t) {
    t.Add("levelsDataStorage", &ColorPopGame::_levelsDataStorage).Required();
    t.Add("symbolsGamePart", &ColorPopGame::_symbolsGamePart).Required();
    t.Add("endConfettiParticle", &ColorPopGame::_endConfettiParticle).Required();
    t.Add("winCelebration", &ColorPopGame::_winCelebration).Required();
}

std::optional<std::string> ColorPopGame::BackgroundMusicKey() const {
    return engine::EnumKey(ColorPopAudioEnum::Background_music_30).ToString();
}

void ColorPopGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    if (!Services.GamePlayInput) throw std::logic_error("The colour pop game needs the gameplay input");
    _symbolsGamePart->Initialize(engine::Handle<GamePartHost>(this));
    // Paired with the removal in OnDestroyed, which takes this object off the event again.
    _symbolsGamePart->PartCompleted().Add(this, &ColorPopGame::OnSymbolsGamePartCompleted);
    _endConfettiParticle->SetActive(false);
}

void ColorPopGame::InitializeHelpers() {
    Game::InitializeHelpers();
    auto& helpers = _symbolsGamePart->Helpers();
    RegisterHint(SymbolsGamePart::TutorialHint, helpers, &SymbolsHelperActionsHolder::ShowTutorialHelpAsync,
                 &SymbolsHelperActionsHolder::HideHelpersAsync);
    RegisterHint(SymbolsGamePart::ImitationHint, helpers, &SymbolsHelperActionsHolder::ShowItemMoveImitationHelpAsync,
                 &SymbolsHelperActionsHolder::HideHelpersAsync);
    // Both hints share one group and are hidden through the same helper method.
    Hints().DefineGroup(SymbolsGamePart::HintGroup, {SymbolsGamePart::TutorialHint, SymbolsGamePart::ImitationHint});
}

engine::Task<> ColorPopGame::StartLevelAsync(LevelRef levelData) {
    std::string id = levelData->Id();
    // Points into the storage asset, not into levelData, so it can still be used after levelData
    // is moved away below.
    const LevelData* level = _levelsDataStorage->GetLevelData(id);
    if (!level) throw std::invalid_argument(fmt::format("The colour pop levels have no level {}", id));
    // The items are chosen first, so that their pictures are read ahead with the level's picture.
    auto letters =
        ChooseUniqueLetters(level->LettersFor(GameLanguage()), level->Places,
                            [](std::vector<LetterData>& letters) { foundation::ListExtensions::Shuffle(letters); });
    engine::Handle<ColorPopGame> self(this);
    // The prologue is given the swap to run. When it reports false, the picture is prefetched here
    // instead, with the same scene and items. The lambda holds copies, so the letters are still
    // whole for the prefetch and for the move further down.
    if (!co_await LevelPrologueAsync(
            [self, key = level->SceneKey, letters] { return self->SwapLevelAsync(key, letters); }))
        _symbolsGamePart->PrefetchScene(level->SceneKey, letters);
    // Cleared after the prologue, so a completed event from the last level is still ignored while
    // that level is being swapped out.
    _completing = false;
    PlayBackgroundMusic(MusicFadeSeconds);
    const bool firstLaunch = IsFirstLaunch();
    _symbolsGamePart->SetupLaunchData(*level, IsFirstLevelInSession(), firstLaunch);
    // The letters were counted by Places before the picture was read. With 5 places declared and 6
    // in the picture, one symbol would be left without a letter, so a mismatch stops the start.
    if (_symbolsGamePart->SymbolsCount() != level->Places)
        throw std::invalid_argument(fmt::format("The colour pop level {} has {} places; its picture has {}", id,
                                                level->Places, _symbolsGamePart->SymbolsCount()));
    // Stored after the prologue, because the swap clears this list, and before the base start, so
    // that analytics gathered from then on name the new level's words.
    _uniqueLettersData = std::move(letters);
    co_await Game::StartLevelAsync(std::move(levelData));
    _symbolsGamePart->StartGameplay(_uniqueLettersData, *level);
}

// The event handler cannot wait, so the completion is set running as a task of its own.
void ColorPopGame::OnSymbolsGamePartCompleted() { foundation::FrameTaskExtensions::Run(CompleteLevelAsync()); }

engine::Task<> ColorPopGame::CompleteLevelAsync() {
    // Tested and set before the first wait, so a second call made during the celebration returns
    // at once.
    if (_completing) co_return;
    _completing = true;
    // Switches the end confetti on and tells the host that the win is celebrated.
    _winCelebration->Begin(*this);
    PlayEffect(_winSounds.Get());
    co_await engine::Delay(MotivationDelay);
    auto voice = PlayVoice(_motivationVoiceOvers.Get());
    // The base completion waits for the praise to end: a line of 2 seconds puts it about 5.5
    // seconds after the win sound.
    co_await engine::Delay(LengthOf(voice));
    co_await Game::CompleteLevelAsync();
}

// The arguments are taken by value because they are used after a wait, when a caller's own strings
// could be gone. The old level is cleared before the next scene replaces its picture.
engine::Task<> ColorPopGame::SwapLevelAsync(std::string nextScene, std::vector<LetterData> nextItems) {
    co_await PrepareNextLevelAsync();
    co_await _symbolsGamePart->SwapSceneAsync(std::move(nextScene), std::move(nextItems));
}

engine::Task<> ColorPopGame::PrepareNextLevelAsync() {
    _winCelebration->End();
    _symbolsGamePart->Reset();
    _uniqueLettersData.clear();
    co_await Game::PrepareNextLevelAsync();
}

AnalyticsParameters ColorPopGame::GetBaseAnalyticsData() const {
    auto parameters = Game::GetBaseAnalyticsData();
    // Between levels the list is empty, and so is this text.
    parameters.Set("words_list", WordsList(_uniqueLettersData));
    return parameters;
}

void ColorPopGame::OnDestroyed() {
    Game::OnDestroyed();
    // The handle can be unset if the object goes before its fields were filled, hence the test.
    if (_symbolsGamePart) _symbolsGamePart->PartCompleted().RemoveAll(this);
}

}  // namespace games::color_pop
