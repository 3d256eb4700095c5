#pragma once
// The smashing letters game: a small building of lettered wooden blocks and a crane driven by a
// cactus. The ball shows the asked letter; the child taps the blocks that carry it and the crane
// knocks each out, until the building collapses in a cloud of smoke. Each level asks one letter,
// through the alphabet of the game's language in order, remembered across runs.

#include "core/play_counters/letters_storage.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/framework/learning/authored_alphabet.hpp"
#include "games/smashing_letters/asked_letters.hpp"
#include "games/smashing_letters/smashing_game_part.hpp"

#include <optional>

namespace games::smashing_letters {

class SmashingLettersGame final : public Game {
public:
    static constexpr float WinSoundDelay = 0.5f;
    static constexpr float CompleteDelay = 4;

    static void Fields(engine::FieldTable<SmashingLettersGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;
    std::string LevelId() const override { return _compiledLevelId; }

    // For players and tests.
    SmashingGamePart& Part() const { return _smashingGamePart.Get(); }
    const AskedLetters& Letters() const { return *_askedLetters; }
    bool IsCompleting() const noexcept { return _isCompleting; }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    void MenuButtonClicked() override;
    AnalyticsParameters GetBaseLevelAnalyticsData() const override;
    void OnDestroyed() override;

private:
    engine::Task<> StartProcessAsync(LevelRef levelData);
    engine::Task<> GameRoutineAsync(DifficultyType difficulty);
    void OnUserMadeAction(RateType rate);

    // Authored.
    engine::Handle<SmashingGamePart> _smashingGamePart;
    // Confetti and Tibo's cheer from the last letter smashed to the next level.
    engine::Handle<effects::WinCelebration> _winCelebration;
    std::vector<AuthoredAlphabet> _alphabets;

    foundation::RandomList<SmashingLettersAudioEnum> _winSounds{
        {SmashingLettersAudioEnum::Win_2, SmashingLettersAudioEnum::Win_14, SmashingLettersAudioEnum::Win_13}};
    std::optional<core::play_counters::LettersStorage> _lettersStorage;
    std::optional<AskedLetters> _askedLetters;
    std::string _currentLevelId;
    std::string _compiledLevelId;
    bool _isFirstHistoricalLaunch = false;
    bool _isCompleting = false;
};

}  // namespace games::smashing_letters
