#pragma once
// Spell the word: each level is one word, spelled by the spelling part. The game runs the levels,
// looks the word up, celebrates the finished word and reports mistakes and finished words to the
// adaptive difficulty.

#include "engine/data/asset_ref.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/spell_the_word/spelling_game_part.hpp"
#include "games/spell_the_word/words_storage.hpp"

#include <string>

namespace games::spell_the_word {

class SpellTheWordGame final : public Game {
public:
    static constexpr float LevelPauseSeconds = 0.1f;
    static constexpr float WordFinishedSeconds = 5;
    static constexpr float MusicFadeSeconds = 1;

    static void Fields(engine::FieldTable<SpellTheWordGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> PrepareNextLevelAsync() override;
    // The level being started or played: known from the first moment of its start.
    std::string LevelId() const override { return _levelId; }

    // For players and tests.
    SpellingGamePart& Spelling() const { return _spellingGamePart.Get(); }
    const WordsStorage& Words() const { return *_wordsStorage; }
    const effects::WinCelebration& Celebration() const { return _winCelebration.Get(); }
    bool IsCompleting() const noexcept { return _completing; }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    AnalyticsParameters GetBaseLevelAnalyticsData() const override;
    void OnDestroyed() override;

private:
    engine::Task<> StartProcessAsync(LevelRef levelData);
    // Under the transition between words: the last word goes, then the next one's picture is read
    // ahead.
    engine::Task<> PrepareLevelAsync(std::string wordId);
    engine::Task<> WordFinishedSequenceAsync();
    void OnWordFinished();
    void OnWrongPlacement();

    engine::Handle<SpellingGamePart> _spellingGamePart;
    engine::AssetRef<WordsStorage> _wordsStorage;
    // Confetti and Tibo's cheer from the word's last letter to the next word.
    engine::Handle<effects::WinCelebration> _winCelebration;
    std::string _levelId;
    bool _completing = false;
};

}  // namespace games::spell_the_word
