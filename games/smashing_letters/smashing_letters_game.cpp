/*
 * Runs one level after another: a letter is chosen, the smashing part plays it out, the win is
 * celebrated and the level is completed. InitializeGamePlay creates the alphabet storage and the
 * list of asked letters, which the level methods dereference unchecked, so it has to run before a
 * level starts. StartLevelAsync leads through StartProcessAsync to GameRoutineAsync, which runs
 * detached and itself starts CompleteLevelAsync. The part's moves come back through UserMadeAction
 * and are passed on as mistakes or rate points.
 */
#include "games/smashing_letters/smashing_letters_game.hpp"

#include "core/common/text_case.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/common/utf8.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <stdexcept>

namespace games::smashing_letters {

namespace {
using Audio = SmashingLettersAudioEnum;
}  // namespace

void SmashingLettersGame::Fields(engine::FieldTable<SmashingLettersGame>& t) {
    t.Add("smashingGamePart", &SmashingLettersGame::_smashingGamePart).Required();
    t.Add("winCelebration", &SmashingLettersGame::_winCelebration).Required();
    t.Add("alphabets", &SmashingLettersGame::_alphabets).Required();
}

std::optional<std::string> SmashingLettersGame::BackgroundMusicKey() const {
    return engine::EnumKey(Audio::Background_Music_35).ToString();
}

void SmashingLettersGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    _isFirstHistoricalLaunch = IsFirstLaunch();
    _lettersStorage.emplace(MakeLettersStorage(_alphabets));
    std::vector<std::string> lower;
    // Decoding first makes each code point one entry: ñ, two bytes in UTF-8, stays one letter.
    for (char32_t letter : foundation::DecodeUtf8(_lettersStorage->GetAlphabetByLanguage(GameLanguage())))
        lower.push_back(core::ToLower(foundation::EncodeUtf8(std::u32string(1, letter))));
    _askedLetters.emplace(std::move(lower));
    _smashingGamePart->UserMadeAction.Add(this, &SmashingLettersGame::OnUserMadeAction);
}

void SmashingLettersGame::InitializeHelpers() {
    Game::InitializeHelpers();
    auto& part = *_smashingGamePart;
    // The tutorial is registered without a hide method; the other three share HideHelpAsync.
    RegisterHint(SmashingGamePart::TutorialHint, part, &SmashingGamePart::ShowTutorialHelpAsync);
    RegisterHint(SmashingGamePart::TapImitationHint, part, &SmashingGamePart::ShowTapHelpImitationAsync,
                 &SmashingGamePart::HideHelpAsync);
    RegisterHint(SmashingGamePart::PulsationHint, part, &SmashingGamePart::ShowPulsationHelpAsync,
                 &SmashingGamePart::HideHelpAsync);
    RegisterHint(SmashingGamePart::ErrorTapImitationHint, part, &SmashingGamePart::ShowErrorTapImitationAsync,
                 &SmashingGamePart::HideHelpAsync);
    Hints().DefineGroup(SmashingGamePart::HintGroup,
                        {SmashingGamePart::TutorialHint, SmashingGamePart::TapImitationHint,
                         SmashingGamePart::PulsationHint, SmashingGamePart::ErrorTapImitationHint});
}

void SmashingLettersGame::OnDestroyed() {
    // The part may already be gone when the game is destroyed, so its handle is tested before the
    // listener is taken off.
    if (_smashingGamePart) _smashingGamePart->UserMadeAction.RemoveAll(this);
    Game::OnDestroyed();
}

void SmashingLettersGame::OnUserMadeAction(RateType rate) {
    if (rate == RateType::DoMistake)
        ReportMistake();
    else
        ReportRatePoint(rate);
}

engine::Task<> SmashingLettersGame::StartLevelAsync(LevelRef levelData) {
    _isCompleting = false;
    _currentLevelId = levelData ? levelData->Id() : std::string();
    // Chosen before the prologue, so LevelId() already names the new level while the prologue
    // runs; the letter a in English gives a_English.
    const std::string& letter = _askedLetters->StartLevel(_currentLevelId);
    _compiledLevelId = AskedLetters::LevelIdOf(letter, GameLanguage());
    co_await LevelPrologueAsync();
    co_await StartProcessAsync(std::move(levelData));
}

engine::Task<> SmashingLettersGame::StartProcessAsync(LevelRef levelData) {
    PlayBackgroundMusic(1);
    co_await Game::StartLevelAsync(std::move(levelData));
    // Detached, so starting the level finishes without waiting for the child to win. The
    // difficulty is read here and stays the same for the whole routine.
    foundation::FrameTaskExtensions::Run(GameRoutineAsync(CurrentDifficulty()));
}

engine::Task<> SmashingLettersGame::GameRoutineAsync(DifficultyType difficulty) {
    SmashingGamePart::Settings settings;
    settings.Difficulty = difficulty;
    settings.FirstLevelInSession = IsFirstLevelInSession();
    settings.FirstVisitEver = _isFirstHistoricalLaunch;
    settings.AskedLetter = _askedLetters->Current();
    _smashingGamePart->Initialize(engine::Handle<GamePartHost>(this), *_lettersStorage, settings);
    co_await _smashingGamePart->PlaySequenceAsync();
    // The celebration begins at once, its sound follows after 0.5 seconds and completion 4 seconds
    // later, 4.5 in all.
    _winCelebration->Begin(*this);
    co_await engine::Delay(WinSoundDelay);
    PlayEffect(_winSounds.Get());
    co_await engine::Delay(CompleteDelay);
    foundation::FrameTaskExtensions::Run(CompleteLevelAsync());
}

engine::Task<> SmashingLettersGame::CompleteLevelAsync() {
    // Set before anything is awaited, so a player polling IsCompleting stops ahead of the base
    // class's completion work.
    _isCompleting = true;
    _askedLetters->CompleteLevel();
    co_await Game::CompleteLevelAsync();
}

void SmashingLettersGame::MenuButtonClicked() {
    Game::MenuButtonClicked();
    if (_smashingGamePart) _smashingGamePart->StopWreckingMachinePhysics();
}

engine::Task<> SmashingLettersGame::PrepareNextLevelAsync() {
    _smashingGamePart->ResetData();
    _winCelebration->End();
    co_await Game::PrepareNextLevelAsync();
}

AnalyticsParameters SmashingLettersGame::GetBaseLevelAnalyticsData() const {
    auto parameters = GetBaseAnalyticsData();
    parameters.Set("language", engine::EnumName(GameLanguage()));
    return parameters;
}

}  // namespace games::smashing_letters
