#pragma once
// The numbers order game: each level gives the child a handful of numbers to put in ascending
// order onto clouds (the board), then the clouds merge into a big smiling cloud that laughs and
// rains (the reward scene), and the level ends with confetti, a win sound and praise. Right and
// wrong placements are the adaptive difficulty's points; a completed level moves the stored
// progress through the numbers on. Each level plays the first difficulty its data lists.

#include "foundation/collections/random_list.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/numbers_order/animations_part.hpp"
#include "games/numbers_order/numbers_part.hpp"

namespace games::numbers_order {

class NumbersOrderGame final : public Game {
public:
    static constexpr float NextLevelDelay = 0.2f;
    static constexpr float AfterPraiseSeconds = 4;

    static void Fields(engine::FieldTable<NumbersOrderGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    // For players and tests.
    NumbersPart& Board() const { return *_numbersPart; }
    AnimationsPart& Reward() const { return *_animationsPart; }
    DifficultyType CurrentDifficulty() const override { return _currentDifficulty; }
    bool IsCompleting() const noexcept { return _completing; }
    const effects::WinCelebration& Celebration() const { return _winCelebration.Get(); }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    AnalyticsParameters GetBaseLevelAnalyticsData() const override;
    void OnDestroyed() override;

private:
    engine::Task<> StartProcessAsync(LevelRef levelData);
    engine::Task<> LevelLoopAsync();
    void OnRightNumber();
    void OnWrongNumber();
    void OnRewardCompleted();

    engine::Handle<NumbersPart> _numbersPart;
    engine::Handle<AnimationsPart> _animationsPart;
    // Confetti and Tibo's cheer from the last number to the next level.
    engine::Handle<effects::WinCelebration> _winCelebration;
    foundation::RandomList<NumbersOrderAudioEnum> _randomWinSounds{
        {NumbersOrderAudioEnum::Win_14, NumbersOrderAudioEnum::Win_13}};
    foundation::RandomList<NumbersOrderAudioEnum> _randomWinVoiceOvers{
        {NumbersOrderAudioEnum::Fantastik_you_are_doing_greate_v2,
         NumbersOrderAudioEnum::Wow_you_are_doing_a_greate_job}};
    DifficultyType _currentDifficulty = DifficultyType::Easy;
    bool _completing = false;
    engine::ListenerId _rightListener = 0;
    engine::ListenerId _wrongListener = 0;
    engine::ListenerId _rewardListener = 0;
};

}  // namespace games::numbers_order
