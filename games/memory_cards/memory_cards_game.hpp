#pragma once
// The memory cards game: a level lays out face-down pairs, shows them all for a moment, and lets
// the child open two at a time. A pair flies to the middle, is named, and vanishes; two different
// cards close again. The last pair wins the level.

#include "engine/particles/particle_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_text.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/memory_cards/cards_factory.hpp"
#include "games/memory_cards/memory_cards_help_controller.hpp"

#include <optional>

namespace games::memory_cards {

class MemoryCardsGame final : public Game {
public:
    static constexpr float StartLevelDelay = 1.5f;
    static constexpr float ShowCardsDuration = 1.2f;  // the whole stagger of the cards' appearance
    static constexpr float CardsMatchFlyDuration = 0.5f;
    static constexpr float SecondCardOpenDelay = 0.6f;
    static constexpr int WiningCardSortingOrder = 10;
    static constexpr glm::vec3 MatchPoint{0, -0.8f, 0};
    static constexpr float MatchScale = 1.5f;
    static constexpr float LabelFadeSeconds = 0.3f;

    static constexpr HintId TutorialHint{"helper_tutorial_first_session"};
    static constexpr HintId HandHint{"helper_tap_on_random_card_imitation"};
    static constexpr HintId PulsationHint{"helper_pulsate_random_card"};
    static constexpr HintId IntroHandHint{"helper_tap_on_random_card_imitation_intro"};
    static constexpr HintTrigger IntroTutorial{"intro_tutorial"};

    struct BackgroundColorData {
        CardsBackType Type = CardsBackType::None;
        glm::vec4 Color{1};
        static void Fields(engine::FieldTable<BackgroundColorData>& t);
    };

    static void Fields(engine::FieldTable<MemoryCardsGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    // The pick reaction of a tap, and of the tutorial: hands back the pick process.
    engine::Task<> CheckPickedCard(engine::Handle<BaseCardItem> card);

    // For players and tests: the cards still on the board and the open ones.
    const CardList& CurrentCards() const { return *_currentCards; }
    const CardList& PickedCards() const { return *_pickedCards; }
    // True while the board takes taps.
    bool IsBoardInteractive() const { return TouchController && TouchController->Enabled() && !Input().IsLock(); }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    void OnDestroyed() override;

private:
    engine::Task<> PlayLevelAsync(std::string levelId);
    engine::Task<> DealCardsAsync(std::string levelId);
    engine::Task<> ShowCardsAsync();
    engine::Task<> PlayIntroTutorialAsync();
    void OnCardPicked(BaseCardItem* card);
    engine::Task<> OpenCardAsync(engine::Handle<BaseCardItem> card);
    engine::Task<> PutPairAwayAsync(bool last);
    engine::Task<> NameCardAsync(engine::Handle<BaseCardItem> card);
    void ShowWinParticles(bool shown);
    void PaintBackground(CardsBackType type);
    void SetInteractable(bool interactable);

    // Authored.
    engine::AssetRef<LevelsDataStorage> _levelDataStorage;
    engine::AssetRef<CardBackDataStorage> _cardBackDataStorage;
    engine::AssetRef<DifficultyConfigs> _difficultyConfigs;
    std::vector<PlaceholdersList> _placeholders;
    std::vector<CardItemsPoolTask> _cardItemsPoolTasks;
    engine::Handle<foundation::PoolController> _poolController;
    engine::Handle<engine::SpriteRenderer> _background;
    std::vector<BackgroundColorData> _colorData;
    engine::Handle<engine::ParticleSystem> _matchParticles;
    engine::Handle<engine::CanvasGroup> _labelContainer;
    engine::Handle<engine::UiText> _label;
    std::vector<engine::Handle<engine::SceneObject>> _winParticles;

    engine::Handle<engine::SceneObject> _handHelper;  // the scene's own; else the template's

    foundation::RandomList<MemoryCardsAudioEnum> _finishVoiceOvers{
        {MemoryCardsAudioEnum::Wow_you_are_doing_a_greate_job,
         MemoryCardsAudioEnum::Good_job_let_see_what_we_have_here}};
    std::optional<foundation::RandomList<CardsBackType>> _cardBackTypes;
    std::optional<CardsFactory> _cardsFactory;
    // The board: replaced in place, so that the hints always read the current one.
    std::shared_ptr<CardList> _currentCards = std::make_shared<CardList>();
    std::shared_ptr<CardList> _pickedCards = std::make_shared<CardList>();
    std::optional<DifficultyData> _difficulty;
    CardContentType _contentType = CardContentType::Sprite;
    HeldSound _startPhrase;
    engine::Ref<MemoryCardsHelpController> _helpController;
};

}  // namespace games::memory_cards
