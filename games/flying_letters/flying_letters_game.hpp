#pragma once
// The flying letters game: each level is one word. The child first flies through a scrolling
// location collecting the word's letters, then drags them into the word's slots in order. The
// locations take turns from one completed level to the next, remembered across runs; a lost flight
// is flown again in the same place, behind a fade.

#include "engine/data/asset_ref.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/flying_letters/flappy_game_part.hpp"
#include "games/flying_letters/flying_letters_data.hpp"
#include "games/flying_letters/spelling_part.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/game/game_base.hpp"

#include <memory>
#include <optional>
#include <string>

namespace games::flying_letters {

class RoruduRireGame final : public Game {
public:
    static constexpr float FadeWorkSeconds = 0.5f;
    static constexpr const char* LocationKey = "FlappyLocation";

    static void Fields(engine::FieldTable<RoruduRireGame>& t);

    std::string LevelId() const override;
    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;
    void ResetInput() override;

    // For players and tests.
    FlappyGamePart& Flight() const { return *_flappyGame; }
    SpellingGamePart& Spelling() const { return *_spelling; }
    LocationType CurrentLocationType() const noexcept { return _currentLocationType; }
    const PoopWordData* CurrentWord() const { return _currentWordData ? &*_currentWordData : nullptr; }
    LocationType SavedLocation() const;
    LocationType NextLocationType() const;
    bool IsCompleting() const noexcept { return _isCompleting; }

protected:
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    void MenuButtonClicked() override;
    void OnDestroyed() override;

private:
    engine::Task<> LevelProcessAsync(LevelRef levelData);
    void StartFlappyGame();
    void OnPlayerDied();
    void OnFlightFinished();
    void OnWordFinished();
    // Fades the game's black cover to the alpha, in Game::FadeDuration.
    engine::Task<> CoverAsync(float alpha);
    engine::Task<> DeathFadeWorkAsync();
    engine::Task<> FlightFinishedFadeWorkAsync();

    // Authored.
    engine::AssetRef<PoopWordsDataStorage> _poopWordsDataStorageData;
    engine::AssetRef<DifficultySettingsStorage> _difficultySettingsStorage;
    engine::Handle<FlappyGamePart> _flappyGame;
    engine::Handle<SpellingGamePart> _spelling;
    float _cameraWidthMultiplayer = 1.5f;
    engine::Handle<engine::UiImage> _cover;

    std::unique_ptr<foundation::PlayerPrefsString> _lastPlayedLocationType;
    std::vector<LocationType> _availableLocations;
    LocationType _currentLocationType = LocationType::None;
    float _generationWidth = 0;
    float _cameraMaxPosY = 0;
    std::optional<PoopWordData> _currentWordData;
    bool _isCompleting = false;
};

}  // namespace games::flying_letters
