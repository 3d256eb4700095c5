/*
 * Runs one letter level as two coroutine chains: the start builds background and letters,
 * introduces them and only then calls the base start, while the end awaits each animation in turn
 * before the base completes the level. The celebration begun at the end is stopped when the next
 * level is prepared, together with the old background.
 */
#include "games/tracing/trace_letters/trace_letters_game.hpp"

namespace games::tracing {

void TraceLettersGame::Fields(engine::FieldTable<TraceLettersGame>& t) {
    t.Inherit<LettersTracingGame>();
    t.Add("winCelebration", &TraceLettersGame::_winCelebration).Required();
}

engine::Task<> TraceLettersGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty()) throw std::runtime_error("A letter level needs its id");
    std::string id = levelData->Id();
    ReadMasksAhead(_levelsStorage->GetTracingLettersData(id));
    co_await TracingPrologueAsync();
    co_await LevelProcessAsync(id);
    co_await TracingGame::StartLevelAsync(std::move(levelData));
}

engine::Task<> TraceLettersGame::LevelProcessAsync(std::string levelId) {
    CreateLetters(levelId, SetUpEnvironment());
    co_await IntroduceLettersAsync();
}

engine::Task<> TraceLettersGame::CompleteLevelAsync() {
    BeginLevelEnd();
    co_await GuideOutAsync();
    // A letter without a voice key skips its name. The name isn't awaited, so it sounds while the
    // letters scale up.
    if (auto key = LetterVoice(0)) PlayVoice(*key);
    co_await _shapeSystem->ScaleUpAsync();
    co_await engine::Delay(0.75f);
    auto praise = PlayVoice(engine::EnumKey(_levelCompleteSounds.Get()));
    _winCelebration->Begin(*this);
    // The burst waits for the praise to end.
    co_await UntilEnded(praise);
    PlayEffect(TraceSymbolsAudioEnum::Win_16);
    co_await _shapeSystem->HideAnimationAsync();
    _shapeSystem->Complete();
    _playerSystem->DisposePlayer();
    AdvanceEnvironment();
    co_await TracingGame::CompleteLevelAsync();
}

engine::Task<> TraceLettersGame::PrepareNextLevelAsync() {
    _winCelebration->End();
    DestroyBackground();
    co_await TracingGame::PrepareNextLevelAsync();
}

}  // namespace games::tracing
