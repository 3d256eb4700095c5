#pragma once
// The colour pop game: each level is a picture whose items pop into letters; the child drags the
// matching tiles onto them, each match colours a part of the picture, and a finished picture plays
// its closing animation before confetti, a win sound and a word of praise.

#include "games/color_pop/color_pop_data.hpp"
#include "games/color_pop/symbols_game_part.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/game/game_base.hpp"

#include <optional>
#include <string>
#include <vector>

namespace games::color_pop {

class ColorPopGame final : public Game {
public:
    static constexpr float MusicFadeSeconds = 1;
    static constexpr float MotivationDelay = 3.5f;

    static void Fields(engine::FieldTable<ColorPopGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    // For players and tests.
    SymbolsGamePart& Part() const { return _symbolsGamePart.Get(); }
    bool IsCompleting() const noexcept { return _completing; }
    const std::vector<LetterData>& UniqueLetters() const noexcept { return _uniqueLettersData; }
    AnalyticsParameters BaseAnalytics() const { return GetBaseAnalyticsData(); }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    AnalyticsParameters GetBaseAnalyticsData() const override;
    void OnDestroyed() override;

private:
    // While the transition covers the screen: the last level goes and the next picture is readied
    // with the items it will show.
    engine::Task<> SwapLevelAsync(std::string nextScene, std::vector<LetterData> nextItems);
    void OnSymbolsGamePartCompleted();

    engine::AssetRef<LevelsDataStorage> _levelsDataStorage;
    engine::Handle<SymbolsGamePart> _symbolsGamePart;
    engine::Handle<engine::SceneObject> _endConfettiParticle;
    // Plays the end confetti as the app's celebration: already fallen into view, beneath the
    // coloured picture's letters and Tibo, who cheers.
    engine::Handle<effects::WinCelebration> _winCelebration;
    foundation::RandomList<ColorPopAudioEnum> _winSounds{{ColorPopAudioEnum::Win_7, ColorPopAudioEnum::Win_8}};
    foundation::RandomList<ColorPopAudioEnum> _motivationVoiceOvers{
        {ColorPopAudioEnum::Wow_you_are_doing_a_greate_job, ColorPopAudioEnum::Good_job_let_see_what_we_have_here}};
    std::vector<LetterData> _uniqueLettersData;
    bool _completing = false;
};

}  // namespace games::color_pop
