#pragma once
// The flash cards game: every level is played in two scenes on one set of pictures. First the
// carousel of gift-wrapped cards, which the child unwraps one by one and hears named; then the
// same pictures hidden in a location, each found in turn from the card that shows it. Between the
// two the confetti fly and the screen fades through black; the second scene's win ends the level,
// celebrated with the app's confetti across the whole view.
#include "engine/data/asset_ref.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/flash_cards/flash_cards_data.hpp"
#include "games/flash_cards/flash_cards_game_part.hpp"
#include "games/flash_cards/hide_and_seek_game_part.hpp"
#include "games/framework/game/game_base.hpp"

#include <memory>
#include <string>
#include <vector>

namespace games::flash_cards {

class FlashCardsGame final : public Game {
public:
    static constexpr float CarouselWinSeconds = 5, ConfettiSeconds = 5;
    static constexpr float FoundAllSeconds = 1, LastWinSeconds = 4;

    static void Fields(engine::FieldTable<FlashCardsGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    // For players and tests: 1 while the carousel runs, 2 from the switch to the hide-and-seek scene.
    int CurrentSceneNumber() const noexcept { return _currentSceneNumber; }
    FlashCardsGamePart& CarouselPart() const { return *_flashCardsGamePart; }
    HideAndSeekGamePart& HideAndSeekPart() const { return *_hideAndSeekGamePart; }
    // The level's cards still to find in the second scene (all of them before it).
    const std::vector<std::shared_ptr<BaseFlashCardData>>& LevelCards() const noexcept { return *_flashCardsData; }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    AnalyticsParameters GetBaseLevelAnalyticsData() const override;
    // The pictures of the level played last go with the game: the cards' records outlive it.
    void OnDestroyed() override;

private:
    engine::Task<> StartProcessAsync(std::string levelId);
    engine::Task<> GameRoutineAsync(std::string levelId, bool firstLaunch);
    engine::Task<> SwitchToHideAndSeekAsync(std::string levelId, bool firstLaunch);
    void OnAllCardsOpened() { _isFlashCardsGamePartPassed = true; }
    void OnAllItemsOpened() { _isHideAndSeekPartPassed = true; }

    // Authored.
    engine::AssetRef<FlashCardsDataStorage> _flashCardsDataStorage;
    engine::Handle<engine::SceneObject> _endConffettiParticles;
    // Rains the confetti at the end of each scene; at the level's end it tells that the win is being
    // celebrated, the found pictures seen whole through the rain.
    engine::Handle<effects::WinCelebration> _winCelebration;
    engine::Handle<FlashCardsGamePart> _flashCardsGamePart;
    engine::Handle<HideAndSeekGamePart> _hideAndSeekGamePart;

    // One list for both scenes: the hide-and-seek scene takes its targets from it.
    std::shared_ptr<std::vector<std::shared_ptr<BaseFlashCardData>>> _flashCardsData =
        std::make_shared<std::vector<std::shared_ptr<BaseFlashCardData>>>();
    // The level's cards as dealt, whose pictures the level holds until the next one is set up.
    std::vector<std::shared_ptr<BaseFlashCardData>> _levelCards;
    bool _isFlashCardsGamePartPassed = false;
    bool _isHideAndSeekPartPassed = false;
    int _currentSceneNumber = 1;
};

}  // namespace games::flash_cards
