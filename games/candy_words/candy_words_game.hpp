#pragma once
// The candy words game: each level is a words part, where the child builds short sentences of
// word cards and each finished sentence fills a small piñata with candies, and then a piñata
// part, where the child taps a big piñata of the same kind until it bursts into a mountain of
// candies. The piñatas come in turn, a horse, a dino and a star in a shuffled order.

#include "foundation/collections/random_list.hpp"
#include "games/candy_words/pinata_part.hpp"
#include "games/candy_words/words_part.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/game/game_base.hpp"

#include <optional>

namespace games::candy_words {

class CandyWordsGame final : public Game {
public:
    static constexpr float CompleteDelay = 4.5f;

    static void Fields(engine::FieldTable<CandyWordsGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    // For players and tests.
    WordsGamePart& Words() const { return _wordsGamePart.Get(); }
    PinataGamePart& Pinata() const { return _pinataGamePart.Get(); }
    PinataType CurrentPinataType() const noexcept { return _currentPinataType; }
    bool IsCompleting() const noexcept { return _isCompleting; }
    bool IsConfettiShown() const { return _winCelebration && _winCelebration->IsCelebrating(); }
    AnalyticsParameters LevelAnalytics() const { return GetBaseLevelAnalyticsData(); }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    AnalyticsParameters GetBaseLevelAnalyticsData() const override;
    void OnDestroyed() override;

private:
    engine::Task<> StartProcessAsync(LevelRef levelData);
    engine::Task<> RunLevelLoopAsync();
    void OnCorrectAction();
    void OnWrongAction();

    // Authored.
    engine::Handle<WordsGamePart> _wordsGamePart;
    engine::Handle<PinataGamePart> _pinataGamePart;
    // Confetti and Tibo's cheer from the win to the next level.
    engine::Handle<effects::WinCelebration> _winCelebration;

    foundation::RandomList<PinataType> _pinataTypes{{PinataType::Dino, PinataType::Horse, PinataType::Star}};
    PinataType _currentPinataType = PinataType::None;
    bool _isCompleting = false;
};

}  // namespace games::candy_words
