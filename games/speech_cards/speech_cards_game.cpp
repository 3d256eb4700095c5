/*
 * Runs a level as a chain of two parts: the sentence part first, then the colouring part, then the
 * celebration. StartLevelAsync prepares the level and returns once the cards are out, while
 * RunLevelLoopAsync goes on in the background and polls each part's finished flag to hand over to
 * the next. The parts share no state directly; the theme and the first-launch flags pass through
 * this class. PrepareNextLevelAsync must reset both parts before another level starts, because the
 * loop relies on their finished flags being down.
 */
#include "games/speech_cards/speech_cards_game.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <stdexcept>

namespace games::speech_cards {

void SpeechCardsGame::Fields(engine::FieldTable<SpeechCardsGame>& t) {
    t.Add("speechCardsGamePart", &SpeechCardsGame::_speechCardsGamePart).Required();
    t.Add("drawGamePart", &SpeechCardsGame::_drawGamePart).Required();
    t.Add("sentencesDataStorage", &SpeechCardsGame::_sentencesDataStorage).Required();
    t.Add("endConfetti", &SpeechCardsGame::_endConfetti).Required();
    t.Add("winCelebration", &SpeechCardsGame::_winCelebration).Required();
}

std::optional<std::string> SpeechCardsGame::BackgroundMusicKey() const {
    return engine::EnumKey(SpeechCardsAudioEnum::Background_music_22).ToString();
}

// The handlers are added before the parts are initialized, and OnDestroyed removes the same two.
void SpeechCardsGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    _speechCardsGamePart->CorrectAction().Add(this, &SpeechCardsGame::OnCorrectAction);
    _speechCardsGamePart->MistakeAction().Add(this, &SpeechCardsGame::OnMistakeAction);
    engine::Handle<GamePartHost> host(this);
    _speechCardsGamePart->Initialize(host);
    _drawGamePart->Initialize(host);
    _endConfetti->SetActive(false);
}

// Ties each hint name to the part's method that shows it and, for the imitations, to the one that
// hides it. The two tutorials are registered without a hide method.
void SpeechCardsGame::InitializeHelpers() {
    Game::InitializeHelpers();
    auto& sentence = _speechCardsGamePart.Get();
    RegisterHint(SpeechCardsGamePart::MoveItemTutorial, sentence, &SpeechCardsGamePart::ShowTutorialAsync);
    RegisterHint(SpeechCardsGamePart::MoveItemImitation, sentence, &SpeechCardsGamePart::ShowImitationAsync,
                 &SpeechCardsGamePart::HideImitationAsync);
    RegisterHint(SpeechCardsGamePart::MoveItemImitationOnError, sentence, &SpeechCardsGamePart::ShowImitationAsync,
                 &SpeechCardsGamePart::HideImitationAsync);
    auto& colouring = _drawGamePart.Get();
    RegisterHint(DrawGamePart::DrawTutorial, colouring, &DrawGamePart::ShowTutorialHelpAsync);
    RegisterHint(DrawGamePart::ImitateDraw, colouring, &DrawGamePart::ShowDrawImitationAsync,
                 &DrawGamePart::HideHelpAsync);
    // Each part offers its hints only while it runs.
    Hints().DefineGroup(SpeechCardsGamePart::HintGroup,
                        {SpeechCardsGamePart::MoveItemTutorial, SpeechCardsGamePart::MoveItemImitation,
                         SpeechCardsGamePart::MoveItemImitationOnError});
    Hints().DefineGroup(DrawGamePart::HintGroup, {DrawGamePart::DrawTutorial, DrawGamePart::ImitateDraw});
}

// The id is stored before anything is awaited, since LevelId, the analytics and the sentence part
// all read it.
engine::Task<> SpeechCardsGame::StartLevelAsync(LevelRef levelData) {
    _currentLevelId = levelData->Id();
    _completing = false;
    co_await LevelPrologueAsync();
    co_await StartProcessAsync(std::move(levelData));
}

engine::Task<> SpeechCardsGame::StartProcessAsync(LevelRef levelData) {
    PlayBackgroundMusic(MusicFadeSeconds);
    // Read before the base start clears it: only the first level ever played sees it set.
    const bool firstLaunch = IsFirstLaunch();
    const bool firstInSession = IsFirstLevelInSession();
    co_await Game::StartLevelAsync(std::move(levelData));
    // Must come before StartGameplayAsync, which works on the sentence, words and cards chosen
    // here.
    _speechCardsGamePart->SetLevelData(_currentLevelId, CurrentDifficulty(), firstLaunch, firstInSession);
    co_await _speechCardsGamePart->StartGameplayAsync();
    // Not awaited: the loop lasts until the child has finished both parts, and the level start
    // must not wait for that.
    foundation::FrameTaskExtensions::Run(RunLevelLoopAsync(firstLaunch));
}

engine::Task<> SpeechCardsGame::RunLevelLoopAsync(bool firstLaunch) {
    auto& sentence = _speechCardsGamePart.Get();
    auto& colouring = _drawGamePart.Get();
    // The theme is known as soon as the sentence is set, so the pictures can be read while the
    // child is still placing cards.
    colouring.PrefetchPictures(sentence.CurrentTheme());
    co_await engine::Until([&sentence] { return sentence.GamePartFinished(); });
    colouring.SetLevelData(sentence.CurrentTheme(), firstLaunch, IsFirstLevelInSession());
    co_await engine::Until([&colouring] { return colouring.GamePartFinished(); });
    co_await CompleteLevelAsync();
}

// Apart from the voice line, the waits add up to 1.5 + 1 + 3.5 = 6 seconds before the base class
// completes the level.
engine::Task<> SpeechCardsGame::CompleteLevelAsync() {
    _completing = true;
    co_await engine::Delay(PraiseDelay);
    // Waits as long as the chosen praise lasts, so the celebration starts after the voice has
    // ended.
    co_await engine::Delay(LengthOf(PlayVoice(_motivationVoiceOvers.Get())));
    // Switches the end confetti on and tells the host that the win is celebrated.
    _winCelebration->Begin(*this);
    co_await engine::Delay(ConfettiDelay);
    PlayEffect(SpeechCardsAudioEnum::Win_13);
    co_await engine::Delay(WinSeconds);
    co_await Game::CompleteLevelAsync();
}

// The celebration ends and both parts are reset before the base class moves on to the next level.
engine::Task<> SpeechCardsGame::PrepareNextLevelAsync() {
    _winCelebration->End();
    _speechCardsGamePart->Reset();
    _drawGamePart->Reset();
    co_await Game::PrepareNextLevelAsync();
}

void SpeechCardsGame::OnCorrectAction() { ReportRatePoint(RateType::DoCorrect); }

void SpeechCardsGame::OnMistakeAction() { ReportMistake(); }

// Looks the sentence up by the current level id, so it throws if that id is not in the storage.
AnalyticsParameters SpeechCardsGame::GetBaseLevelAnalyticsData() const {
    auto parameters = Game::GetBaseLevelAnalyticsData();
    parameters.Set("SentenceThemeType",
                   engine::EnumName(_sentencesDataStorage->GetSentenceData(_currentLevelId).SentenceThemeType));
    return parameters;
}

void SpeechCardsGame::OnDestroyed() {
    // The part may already be gone when the scene is torn down, so the handle is tested before its
    // events are touched.
    if (_speechCardsGamePart) {
        _speechCardsGamePart->CorrectAction().Remove(this, &SpeechCardsGame::OnCorrectAction);
        _speechCardsGamePart->MistakeAction().Remove(this, &SpeechCardsGame::OnMistakeAction);
    }
    Game::OnDestroyed();
}

}  // namespace games::speech_cards
