#pragma once
// The catch-it game: each level shows an environment (garden, jungle or desert) with a few
// coloured baskets, each with a row of empty star places. Coloured creatures run across the
// field; the child drags each into the basket of its colour, where it hides and a star flies into
// the next place. A full basket closes and its colour is named; when every basket is closed the
// creatures run off, confetti falls and the level is won.

#include "core/audio/audio_enums.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/catch_it/baskets.hpp"
#include "games/catch_it/catch_it_data.hpp"
#include "games/catch_it/catch_it_helpers.hpp"
#include "games/catch_it/catch_it_touch_controller.hpp"
#include "games/catch_it/characters_control.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/game/game_base.hpp"

#include <optional>
#include <vector>

namespace games::catch_it {

// How a colour is named: the title's text key and colour, and the spoken name.
struct ColorData {
    std::string ColorLocalization;
    core::audio::ColorsAudioEnum ColorAudioEnum = core::audio::ColorsAudioEnum::None;
    glm::vec4 Color{1};
    static void Fields(engine::FieldTable<ColorData>& t);
};

class CatchItGameController final : public Game {
public:
    static constexpr float BasketsDelay = 0.5f;
    static constexpr float CharactersDelay = 0.5f;
    static constexpr float HelpersDelay = 1;
    static constexpr float RunAwaySeconds = 1.5f;
    static constexpr float CompletionPause = 1.5f;
    static constexpr float CelebrationSeconds = 4.5f;
    static constexpr float TitleGrowSeconds = 0.5f;
    static constexpr float TitleStaySeconds = 1.5f;
    static constexpr int HandSortingOrder = 9500;

    static void Fields(engine::FieldTable<CatchItGameController>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    // For players and tests.
    BasketsControl& Baskets() const { return *_basketsControl; }
    CharactersControl& Characters() const { return *_charactersControl; }
    CatchItTouchCharacterController& Touches() const { return *_catchItTouchCharacterController; }
    EnvironmentData* CurrentEnvironment() const { return _currentEnvironmentData.TryGet(); }
    const LevelsDataStorage& Levels() const noexcept { return _levelsDataStorage; }
    engine::RectTransform& ColorTitleHolder() const { return *_colorTitleHolder; }
    engine::UiText& ColorTitleText() const { return *_colorTitleText; }
    bool TakesTouches() const { return TouchController && TouchController->Enabled(); }
    bool IsLevelOutroStarted() const noexcept { return _outroStarted; }
    bool IsInputLocked() const { return Services.GamePlayInput && Services.GamePlayInput->IsLock(); }

    // Shows and says the colour's name.
    void SetActiveColorTitleHolder(ColorType color);

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    void OnDestroyed() override;

private:
    engine::Task<> StartProcessAsync(LevelRef levelData);
    void UpdateLevelData();
    void DataUpdate(EnvironmentType environment);
    // The template of the environment's levels; throws std::invalid_argument when none has it.
    EnvironmentData& TemplateOf(EnvironmentType environment) const;
    // Under the transition between levels: the last level goes, and the last environment with its
    // pictures when the next level is played elsewhere, before the next one's are read ahead, so
    // that two environments' pictures are never held together.
    engine::Task<> PrepareLevelAsync(EnvironmentType next);
    // Holds the environment's pictures, read ahead, while it is in use, and lets the last one's go.
    engine::Task<> HoldEnvironmentPicturesAsync(EnvironmentType environment);
    void CreateCharacters();
    engine::Task<> CreateCharactersAsync(std::vector<engine::Handle<BasketBehaviour>> baskets, glm::vec2 top,
                                         glm::vec2 bottom);
    void DisposeGameLevel();
    engine::Task<> BasketClosedAsync(ColorType color);
    engine::Task<> MoveStarAsync(ColorType color);

    void OnCharacterHidingHandler(ColorType color);
    void OnCharacterHidingInBasketHandler(ColorType color);
    void OnCharacterCorrectChooseHandler(ColorType color);
    void OnCharacterActionHandler(DragResult result);
    void OnTapOnCharacter();
    void OnBasketClosed(ColorType color);

    // Authored.
    CatchItGameDataHolder _dataHolder;
    engine::Handle<CatchItParticleSystem> _catchItParticleSystem;
    LevelsDataStorage _levelsDataStorage;
    engine::Handle<engine::RectTransform> _colorTitleHolder;
    engine::Handle<engine::UiText> _colorTitleText;
    engine::OrderedMap<std::string, ColorData> _colorTypeData;
    engine::Handle<effects::WinCelebration> _winCelebration;

    foundation::RandomList<CatchItAudioEnum> _randomPositiveEnums{
        {CatchItAudioEnum::Woo_hoo, CatchItAudioEnum::Yoo_hoo_0, CatchItAudioEnum::Yay_1}};
    engine::Handle<fun::SpawnSystem> _spawnSystem;
    engine::Ref<CharactersControl> _charactersControl;
    engine::Ref<BasketsControl> _basketsControl;
    engine::Ref<CatchItTouchCharacterController> _catchItTouchCharacterController;
    engine::Ref<CatchItHelpersManager> _catchItHelpersManager;
    std::unique_ptr<EnvironmentSpawner> _environmentSpawner;
    const LevelDifficultyData* _currentLevelDifficultyData = nullptr;
    CharacterType _currentCharacter = CharacterType::None;
    engine::Handle<EnvironmentData> _currentEnvironmentData;
    std::vector<engine::LazyAssetRef<engine::Sprite>> _heldEnvironmentPictures;
    engine::Ref<engine::Sequence> _colorTitleHolderSequence;
    bool _outroStarted = false;
};

}  // namespace games::catch_it
