#pragma once
// The spelling of one word: a row of slots, the word's letters presented one by one with their
// sounds and scattered over the screen as chips, dragged by the child into the slots in order,
// then the word said and its picture shown.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/collections/random_list.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elements/layout/chip_placer.hpp"
#include "games/elements/layout/grid.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/spell_the_word/letters_placer.hpp"
#include "games/spell_the_word/spell_the_word_enums.hpp"
#include "games/spell_the_word/words_storage.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace games::spell_the_word {

class SpellingGamePart final : public engine::Component {
public:
    static constexpr float FirstLaunchHelpSeconds = 5;
    static constexpr float HelpSeconds = 10;
    static constexpr float AppearSeconds = 0.45f;
    static constexpr float PulseScale = 1.1f;
    static constexpr float PulseCycleSeconds = 0.2f;
    static constexpr float FlySeconds = 1;
    static constexpr float JumpHeight = 1;
    static constexpr int JumpCount = 2;
    static constexpr float MinScatterPause = 0.05f;
    static constexpr float MaxScatterPause = 0.12f;
    static constexpr float RevealSeconds = 1;
    static constexpr float HandGrowSeconds = 0.5f;
    static constexpr float HandPauseSeconds = 0.1f;
    static constexpr float HandMoveSeconds = 1;
    static constexpr const char* PictureAnimation = "idle";

    // The hand's hint: from a chip to the next slot to fill.
    static constexpr HintId HelpHint{"spell_the_word_help_hand"};

    static void Fields(engine::FieldTable<SpellingGamePart>& t);

    // Once, from the game's set-up: the hint's show and hide.
    void RegisterHelpers(GameHints& hints);
    // At every level start; builds the level's pool, placer and hint rules anew.
    void Initialize(engine::Handle<GamePartHost> host, Language language, DifficultyType difficulty,
                    bool isFirstLaunch);
    // Lays the word out and starts its presentation.
    void StartWord(std::shared_ptr<const BaseWordData> wordData);
    // Clears the word between levels.
    void Reset();
    // The still word's picture is shown no more, so that it can go.
    void ClearWordPicture();
    // Forgets the chip placer's places.
    void ResetInput();

    engine::Task<> ShowHelpAsync();
    engine::Task<> HideHelpAsync();

    // The next free chip of the pool; null when the template is no chip.
    LetterChip* GetChip();

    engine::Event<>& WordFinished() noexcept { return _wordFinished; }
    engine::Event<>& WrongPlacement() noexcept { return _wrongPlacement; }

    // For the game, players and tests.
    layout::ChipPlacer* ChipPlacer() const { return _chipPlacer.get(); }
    LettersPlacer* Placer() const { return _lettersPlacer.Raw(); }
    const ChipMap& Slots() const noexcept { return _slotsToFill; }
    const ChipMap& Chips() const noexcept { return _chipsToSet; }
    const std::string& CurrentWord() const noexcept { return _currentWord; }
    engine::SceneObject* HelpHand() const { return _helpHand.TryGet(); }
    engine::SceneObject* Picture() const { return _currentWordImageRenderer.TryGet(); }
    bool IsHelpEnabled() const noexcept { return _helpEnabled; }

    // The hint's chip and slot: the next slot to fill and the first chip in word order, not yet
    // placed, that carries its letter (equal letters are interchangeable). -1s when none is left.
    static std::pair<int, int> HelpMove(const std::vector<std::string>& letters, const std::vector<bool>& placed,
                                        int indexToPlace);

protected:
    void OnDestroyed() override;

private:
    engine::Task<> AppearSequence();
    engine::Task<> EndLevelSequence();
    void OnLetterPicked(std::string letter);
    void OnLetterPlaced(LetterChip* chip);
    void OnWrongPlacement();
    void OnEarlyRelease();
    void OnAllLetterPlaced();
    void EnableHelp(bool enabled);
    void RestartHintTimers();
    void StopLetterAudio();
    void DisposePlacer();
    engine::EnumKey LetterSound(const std::string& letter) const;
    // The animated picture grows as its rig's parent, since the rig is scaled to its drawing.
    engine::SceneObject& SpinePicture() const;

    // Authored.
    glm::vec2 _leftBottomCorner{0};
    glm::vec2 _rightTopCorner{0};
    float _minChipsDistance = 0.2f;
    engine::Handle<engine::SpriteRenderer> _backgroundSpriteRenderer;
    engine::Handle<engine::SpriteRenderer> _spriteWordRenderer;
    engine::Handle<engine::SkeletonAnimation> _skeletonAnimationWordRenderer;
    engine::Handle<layout::WorldSpaceGrid> _wordGrid;
    engine::Handle<engine::SceneObject> _letterChipPrefab;
    int _letterChipPoolCapacity = 12;
    glm::vec4 _chipSlotColor{1};
    uint32_t _chipsMask = 0xFFFFFFFFu;
    engine::Handle<engine::SceneObject> _helpHand;
    engine::Handle<engine::SceneObject> _rightChipEffect;
    std::vector<glm::vec4> _lettersColors;

    foundation::RandomList<SpellingAudioEnum> _jumpAudio{
        {SpellingAudioEnum::Jump_1, SpellingAudioEnum::Jump_2, SpellingAudioEnum::Tap_15}};
    foundation::RandomList<SpellingAudioEnum> _wrongAudio{
        {SpellingAudioEnum::Mistake_3, SpellingAudioEnum::Mistake_6, SpellingAudioEnum::Mistake_10}};
    std::optional<foundation::RandomList<glm::vec4>> _randomColors;
    std::unique_ptr<foundation::PoolFactory> _poolFactory;
    std::unique_ptr<layout::ChipPlacer> _chipPlacer;
    ChipMap _slotsToFill;
    ChipMap _chipsToSet;
    engine::Ref<LettersPlacer> _lettersPlacer;
    engine::Handle<GamePartHost> _host;
    Language _language = Language::English;
    DifficultyType _difficultyType = DifficultyType::Easy;
    std::string _currentWord;
    std::shared_ptr<const BaseWordData> _currentWordData;
    engine::Handle<engine::SceneObject> _currentWordImageRenderer;
    HeldSound _letterAudioStream;
    engine::Task<> _appearSequence;
    engine::Task<> _endSequence;
    engine::Ref<engine::Tween> _helperSequence;
    bool _helpEnabled = false;
    engine::Event<> _wordFinished;
    engine::Event<> _wrongPlacement;
};

}  // namespace games::spell_the_word
