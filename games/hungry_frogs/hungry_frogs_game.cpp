/*
 * Runs a level as two halves in turn, beetles first and small frogs second, with one half's scene
 * objects active at a time. StartLevelAsync returns once the beetles can be played, and a separate
 * loop then waits for each half's FinishedAsync, changes them over in the dark and completes the
 * level. PrepareNextLevelAsync resets both halves and brings the beetles back for the next round.
 * Both halves read the same level record, which stays in the storage.
 */
#include "games/hungry_frogs/hungry_frogs_game.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <stdexcept>

namespace games::hungry_frogs {

void HungryFrogsGame::Fields(engine::FieldTable<HungryFrogsGame>& t) {
    t.Add("levelsDataStorage", &HungryFrogsGame::_levelsDataStorage).Required();
    t.Add("winCelebration", &HungryFrogsGame::_winCelebration).Required();
    t.Add("smallFrogsEnvironment", &HungryFrogsGame::_smallFrogsEnvironment).Required();
    t.Add("smallFrogsGamePart", &HungryFrogsGame::_smallFrogsGamePart).Required();
    t.Add("beetlesGamePart", &HungryFrogsGame::_beetlesGamePart).Required();
    t.Add("beetlesEnvironment", &HungryFrogsGame::_beetlesEnvironment).Required();
}

std::optional<std::string> HungryFrogsGame::BackgroundMusicKey() const {
    return engine::EnumKey(HungryFrogsAudioEnum::Background_music_29).ToString();
}

void HungryFrogsGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    if (!Services.GamePlayInput) throw std::logic_error("The hungry frogs game needs the gameplay input");
    engine::Handle<GamePartHost> host(this);
    _smallFrogsGamePart->Initialize(host);
    _beetlesGamePart->Initialize(host);
    // The listener is bound to this object, so OnDestroyed has to remove it again.
    _smallFrogsGamePart->MistakeMade().Add(this, &HungryFrogsGame::OnMistakeMade);
    ShowBeetlesPart(true);
    _winCelebration->End();
}

void HungryFrogsGame::InitializeHelpers() {
    Game::InitializeHelpers();
    _beetlesGamePart->RegisterHelpers(Hints());
    _smallFrogsGamePart->RegisterHelpers(Hints());
}

void HungryFrogsGame::ShowBeetlesPart(bool beetles) {
    _beetlesEnvironment->SetActive(beetles);
    _beetlesGamePart->Owner().SetActive(beetles);
    _smallFrogsEnvironment->SetActive(!beetles);
    _smallFrogsGamePart->Owner().SetActive(!beetles);
}

engine::Task<> HungryFrogsGame::StartGameAsync() {
    co_await Game::StartGameAsync();
    _backgroundSwampAudio = PlayAmbience(HungryFrogsAudioEnum::Background_swamp);
    _swampFade = _backgroundSwampAudio.Fade(SwampVolume, SwampFadeSeconds);
}

engine::Task<> HungryFrogsGame::StartLevelAsync(LevelRef levelData) {
    // Copied now because levelData is moved into the base start below, while the id is still
    // needed afterwards.
    const std::string id = levelData->Id();
    co_await LevelPrologueAsync();
    PlayBackgroundMusic(1);
    // Read before the base start clears it.
    const bool isFirstLevelLaunch = IsFirstLaunch();
    co_await Game::StartLevelAsync(std::move(levelData));
    const SpeechCardsData& level = _levelsDataStorage->GetLevelData(id);
    _completing = false;
    _beetlesGamePart->SetLevelData(level, IsFirstLevelInSession(), isFirstLevelLaunch);
    co_await _beetlesGamePart->StartGameplayAsync();
    // Not awaited: the loop lasts until the level is complete, and awaiting it would keep this
    // start from returning while the child plays.
    foundation::FrameTaskExtensions::Run(RunLevelLoopAsync(id, isFirstLevelLaunch));
}

// The id is taken by value because the loop outlives the call that started it; a reference would
// dangle after the first wait.
engine::Task<> HungryFrogsGame::RunLevelLoopAsync(std::string levelId, bool isFirstLevelLaunch) {
    co_await _beetlesGamePart->FinishedAsync();
    // The cards' pictures are read while the pond goes dark, not under the transition into the
    // level: the beetles part shows none of them, and held decoded they would stand beside the
    // transition's fading cover and the whole round of beetles.
    const SpeechCardsData& level = _levelsDataStorage->GetLevelData(levelId);
    level.PrefetchPictures();
    // The pond goes dark under the scene's own overlay while the parts change places.
    auto& fader = Fader();
    co_await fader.ShowAsync(SwitchFadeSeconds, 1);
    SwitchToSmallFrogs(level, isFirstLevelLaunch);
    co_await fader.HideAsync(SwitchFadeSeconds);
    co_await _smallFrogsGamePart->FinishedAsync();
    co_await CompleteLevelAsync();
}

void HungryFrogsGame::SwitchToSmallFrogs(const SpeechCardsData& level, bool isFirstLevelLaunch) {
    ShowBeetlesPart(false);
    _smallFrogsGamePart->SetLevelData(level, IsFirstLevelInSession(), isFirstLevelLaunch);
    // Started without waiting, so the caller can lift the darkness while the half begins. Awaiting
    // it would hold the pond dark until the start had finished.
    foundation::FrameTaskExtensions::Run(_smallFrogsGamePart->StartGameplayAsync());
}

// The waits add up: the jingle sounds WinJingleDelay after the celebration begins, and the music
// stops WinWaitSeconds after that. The base completion comes last, so the celebration gets its
// full time first.
engine::Task<> HungryFrogsGame::CompleteLevelAsync() {
    _completing = true;
    ReportRatePoint(RateType::CompleteLevel);
    _winCelebration->Begin(*this);
    co_await engine::Delay(WinJingleDelay);
    PlayEffect(HungryFrogsAudioEnum::Win_7);
    co_await engine::Delay(WinWaitSeconds);
    StopBackgroundMusic();
    co_await Game::CompleteLevelAsync();
}

engine::Task<> HungryFrogsGame::PrepareNextLevelAsync() {
    _winCelebration->End();
    ShowBeetlesPart(true);
    // Both halves are reset before the pictures are released, so that no card still shows one.
    _smallFrogsGamePart->Reset();
    _beetlesGamePart->Reset();
    // The pooled cards have let their pictures go.
    _levelsDataStorage->ReleasePictures();
    co_await Game::PrepareNextLevelAsync();
}

void HungryFrogsGame::OnMistakeMade() { ReportMistake(); }

void HungryFrogsGame::OnDestroyed() {
    // The handles below are checked first, since the objects they point at may already be gone
    // when the scene is torn down. The fade is null if the game never got as far as
    // StartGameAsync.
    Game::OnDestroyed();
    // The storage may outlive the scene: its fields let the pictures go with the game.
    if (_levelsDataStorage) _levelsDataStorage->ReleasePictures();
    if (_smallFrogsGamePart) _smallFrogsGamePart->MistakeMade().Remove(this, &HungryFrogsGame::OnMistakeMade);
    if (_swampFade) _swampFade->Kill(false);
    _backgroundSwampAudio.Stop(false);
}

}  // namespace games::hungry_frogs
