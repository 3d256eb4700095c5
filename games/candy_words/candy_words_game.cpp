/*
 * Runs a candy words level as two parts in a row, the words and then the piñata, followed by a
 * celebration and the base game's completion. Starting a level draws one piñata type, which both
 * parts and the analytics share. A loop started without being awaited then polls each part's
 * finished flag and moves the level on. The words part reports right and wrong actions through
 * events, which become rate points and mistakes here. Preparing the next level resets both parts
 * and ends the celebration.
 */
#include "games/candy_words/candy_words_game.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/candy_words/words_rules.hpp"

namespace games::candy_words {

namespace {
using Audio = CandyWordsAudioEnum;
}  // namespace

// All three are required, so the level methods use them without a null check; OnDestroyed alone
// tests the two parts before touching them.
void CandyWordsGame::Fields(engine::FieldTable<CandyWordsGame>& t) {
    t.Add("wordsGamePart", &CandyWordsGame::_wordsGamePart).Required();
    t.Add("pinataGamePart", &CandyWordsGame::_pinataGamePart).Required();
    t.Add("winCelebration", &CandyWordsGame::_winCelebration).Required();
}

std::optional<std::string> CandyWordsGame::BackgroundMusicKey() const {
    return engine::EnumKey(Audio::Background_music_22).ToString();
}

void CandyWordsGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    // Both parts know the game only as their GamePartHost.
    engine::Handle<GamePartHost> host(this);
    _wordsGamePart->Initialize(host);
    _pinataGamePart->Initialize(host);
    // These subscriptions are keyed by this game, and OnDestroyed removes them by the same key. A
    // new subscription here needs its removal there.
    _wordsGamePart->WrongAction.Add(this, &CandyWordsGame::OnWrongAction);
    _wordsGamePart->CorrectAction.Add(this, &CandyWordsGame::OnCorrectAction);
}

void CandyWordsGame::InitializeHelpers() {
    Game::InitializeHelpers();
    auto& words = *_wordsGamePart;
    // Registered with a show method only, as is the piñata's tutorial; the other hints also pass
    // HideHelpAsync.
    RegisterHint(WordsGamePart::TutorialHint, words, &WordsGamePart::ShowTutorialHelpAsync);
    RegisterHint(WordsGamePart::TapImitationHint, words, &WordsGamePart::ShowItemTapImitationAsync,
                 &WordsGamePart::HideHelpAsync);
    RegisterHint(WordsGamePart::PulsationHint, words, &WordsGamePart::ShowItemPulsationAsync,
                 &WordsGamePart::HideHelpAsync);
    auto& pinata = *_pinataGamePart;
    RegisterHint(PinataGamePart::TutorialHint, pinata, &PinataGamePart::ShowTutorialHelpAsync);
    RegisterHint(PinataGamePart::TapImitationHint, pinata, &PinataGamePart::ShowTapImitationAsync,
                 &PinataGamePart::HideHelpAsync);
    // Each part offers its hints while it runs.
    Hints().DefineGroup(WordsGamePart::HintGroup,
                        {WordsGamePart::TutorialHint, WordsGamePart::TapImitationHint, WordsGamePart::PulsationHint});
    // The tutorial hint belongs to two groups, so the words part can offer it alone or together
    // with the tap imitation and the pulsation.
    Hints().DefineGroup(WordsGamePart::TutorialHintGroup, {WordsGamePart::TutorialHint});
    Hints().DefineGroup(PinataGamePart::HintGroup, {PinataGamePart::TutorialHint, PinataGamePart::TapImitationHint});
}

void CandyWordsGame::OnDestroyed() {
    if (_wordsGamePart) {
        _wordsGamePart->WrongAction.RemoveAll(this);
        _wordsGamePart->CorrectAction.RemoveAll(this);
        // The piñatas' pictures go with the game, while their renderers still stand: a later visit
        // with a piñata of another type would otherwise leave these in the pack for good.
        _wordsGamePart->SmallPinata().ReleaseLooks();
    }
    if (_pinataGamePart) _pinataGamePart->ReleasePictures();
    Game::OnDestroyed();
}

void CandyWordsGame::OnCorrectAction() { ReportRatePoint(RateType::DoCorrect); }
void CandyWordsGame::OnWrongAction() { ReportMistake(); }

engine::Task<> CandyWordsGame::StartLevelAsync(LevelRef levelData) {
    // CompleteLevelAsync sets this flag, so it is cleared before the prologue of the next level.
    _isCompleting = false;
    co_await LevelPrologueAsync();
    co_await StartProcessAsync(std::move(levelData));
}

engine::Task<> CandyWordsGame::StartProcessAsync(LevelRef levelData) {
    PlayBackgroundMusic(1);
    // Read before the base start is awaited, so the words part is told how things stood before
    // this level began.
    const bool firstLevelLaunch = IsFirstLaunch();
    // Drawn ahead of the base start because GetBaseLevelAnalyticsData reads it; drawn later,
    // analytics gathered during that start would carry the previous level's type.
    _currentPinataType = _pinataTypes.Get();
    co_await Game::StartLevelAsync(levelData);
    WordsGamePart::LevelSettings settings;
    // A null level is accepted and gives the words part an empty id.
    settings.LevelId = levelData ? levelData->Id() : std::string();
    settings.Difficulty = CurrentDifficulty();
    settings.FirstLevelInSession = IsFirstLevelInSession();
    settings.FirstLevelLaunch = firstLevelLaunch;
    settings.Pinata = _currentPinataType;
    _wordsGamePart->SetLevelData(settings);
    co_await _wordsGamePart->StartLevelAsync();
    // Not awaited: starting the level ends once the words part has started, while the loop goes on
    // for as long as the child plays.
    foundation::FrameTaskExtensions::Run(RunLevelLoopAsync());
}

engine::Task<> CandyWordsGame::RunLevelLoopAsync() {
    engine::Handle<CandyWordsGame> self(this);
    co_await engine::Until([self] { return !self || self->_wordsGamePart->GamePartFinished(); });
    // The piñata part gets its data only after the words part has finished, and its own finished
    // flag is waited on after that. Swapping these steps would test the flag before the part has
    // been set up for this level.
    _pinataGamePart->SetData(_currentPinataType, IsFirstLevelInSession());
    co_await engine::Until([self] { return !self || self->_pinataGamePart->GamePartFinished(); });
    co_await CompleteLevelAsync();
}

engine::Task<> CandyWordsGame::CompleteLevelAsync() {
    _isCompleting = true;
    PlayEffect(engine::EnumKey(Audio::Win_8));
    _winCelebration->Begin(*this);
    // Gives the win sound and the celebration their time before the base completion runs.
    co_await engine::Delay(CompleteDelay);
    co_await Game::CompleteLevelAsync();
}

engine::Task<> CandyWordsGame::PrepareNextLevelAsync() {
    _wordsGamePart->Reset();
    _pinataGamePart->Reset();
    // The celebration begun in CompleteLevelAsync ends here, so it lasts through the base
    // completion until the next level is prepared.
    _winCelebration->End();
    co_await Game::PrepareNextLevelAsync();
}

AnalyticsParameters CandyWordsGame::GetBaseLevelAnalyticsData() const {
    auto parameters = Game::GetBaseLevelAnalyticsData();
    parameters.Set("type", engine::EnumName(_currentPinataType));
    // The word is worked out from the level id, not from what was tapped, so it is the same for
    // every play of a level.
    parameters.Set("word", ArticleOfLevel(LevelId()));
    return parameters;
}

}  // namespace games::candy_words
