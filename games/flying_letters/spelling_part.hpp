#pragma once
// The spelling after a finished flight: the word's slots stand above a portal, the letters fly out
// of it as coloured chips and land scattered over the field, and the child drags them into the
// slots in the order of the word. A chip dropped on a wrong slot, or on other chips only, flies
// back; one dropped on empty ground stays there. When the last letter is in, the word is spelled,
// its picture grows in and the part reports the word finished.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sorting_group.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/collections/random_list.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/elements/layout/chip_placer.hpp"
#include "games/elements/layout/grid.hpp"
#include "games/flying_letters/flying_letters_data.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "services/audio/audio_stream.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace games::flying_letters {

// A chip of the word: the same piece is a letter the child moves and an empty slot of the word.
class LetterChipBehaviour final : public engine::Component, public layout::IGridable {
public:
    static void Fields(engine::FieldTable<LetterChipBehaviour>& t);

    void SetChip(const std::string& glyph, glm::vec4 letterColor, glm::vec4 frameColor, glm::vec4 backColor);
    void EnableInteraction(bool enabled);
    bool IsInteractable() const;
    void SetDrawingOrder(int order);
    int DrawingOrder() const;
    // Back in the pool: hidden, full size, upright, touchable.
    void ResetPoolItem();

    glm::vec2 Size() const override;
    void SetSize(glm::vec2 size) override;
    glm::vec2 Position() const override;
    void SetPosition(glm::vec2 position) override;
    void SetParent(engine::SceneObject* parent) override;

private:
    engine::Handle<engine::TextRenderer> _letter;
    engine::Handle<engine::SpriteRenderer> _frame;
    engine::Handle<engine::SpriteRenderer> _back;
    engine::Handle<engine::BoxCollider2D> _boxCollider2D;
    engine::Handle<engine::SortingGroup> _sortingGroup;
};

// Chips with their letters in word order: position k is the word's k-th letter.
using ChipList = std::vector<std::pair<engine::Handle<LetterChipBehaviour>, std::string>>;

// The touches of the spelling: picking a chip, dragging it and judging where it is let go.
class PoopLettersPlacer final : public engine::ScopedObject {
public:
    static constexpr int ChipDefaultOrder = 10;
    static constexpr int ChipActiveOrder = 11;
    static constexpr float HeldScale = 1.2f;
    static constexpr float ReturnSpeed = 20;
    static constexpr float HandSeconds = 2;

    PoopLettersPlacer(engine::Ref<engine::TaskScope> scope, engine::Handle<GamePartHost> host, uint32_t layerMask,
                      engine::Handle<engine::SceneObject> helpHand);
    ~PoopLettersPlacer() override;

    void Initialize(const ChipList* slots, const ChipList* chips);
    bool Enabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled);
    // Lets go of the chip in the hand, back at its resting order and size; the hints count again.
    void Reset();
    void Dispose();
    engine::Task<> TutorialCoroutine();
    void ShowHelp();
    void ResetHelper();

    int IndexToPlace() const noexcept { return _indexToPlace; }
    LetterChipBehaviour* DraggedChip() const { return _draggedChip.TryGet(); }
    bool IsReturning() const;
    bool IsHelpShown() const;

    engine::Event<std::string> LetterPicked;
    engine::Event<> ReleasedEarly;
    engine::Event<> WrongPlacement;
    engine::Event<> LetterPlaced;
    engine::Event<> AllLettersPlaced;

private:
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnDrag(float distance, GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnFingerUp(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void PlaceChip(LetterChipBehaviour& chip);
    void FlyBack(LetterChipBehaviour& chip);
    static int IndexIn(const ChipList& list, const LetterChipBehaviour& chip);
    GameHints& Hints() const;

    engine::Handle<GamePartHost> _host;
    uint32_t _layerMask;
    engine::Handle<engine::SceneObject> _helpHand;
    std::vector<engine::Ref<engine::Tween>> _activeTweens;
    const ChipList* _slots = nullptr;
    const ChipList* _chipsToSet = nullptr;
    int _indexToPlace = 0;
    engine::Handle<LetterChipBehaviour> _draggedChip;
    std::string _draggedLetter;
    glm::vec2 _draggedChipStartPosition{0};
    engine::Ref<engine::Tween> _helpTweener;
    bool _enabled = false;
    engine::ListenerId _downListener = 0;
    engine::ListenerId _dragListener = 0;
    engine::ListenerId _upListener = 0;
};

// The field of the spelling: its backdrop, the portal the chips come out of and the area they land in.
class SpellingGameFieldBehaviour final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SpellingGameFieldBehaviour>& t);
    void SetField(glm::vec4 backColor, glm::vec4 portalColor);

    engine::Handle<engine::SpriteRenderer> BackSpriteRenderer;
    engine::Handle<engine::SpriteRenderer> PortalSpriteRender;
    engine::Handle<engine::SceneObject> Portal;
    glm::vec2 PortalSize{2, 1};
    engine::Handle<engine::SpriteRenderer> WordRenderer;
    glm::vec2 LeftFieldBottomCorner{-4, -3};
    glm::vec2 RightFieldBottomCorner{4, 0};
    float MinChipsDistance = 0.2f;
    engine::Handle<engine::SceneObject> ChipStartPoint;
    engine::Handle<engine::SceneObject> MandatoryPointY;
    engine::Handle<layout::WorldSpaceGrid> WordGrid;
    // The word spelled is celebrated: confetti rains over the field and Tibo cheers. The
    // celebration throws the confetti across the whole view, beneath Tibo and the word.
    engine::Handle<engine::SceneObject> Confetti;
    engine::Handle<effects::WinCelebration> Celebration;
    engine::Handle<engine::SkeletonAnimation> Tibo;
};

class SpellingGamePart final : public engine::Component {
public:
    // Tibo's cheer at the word's end, and what he goes back to.
    static constexpr const char* TiboCheer = "Win";
    static constexpr const char* TiboIdle = "Idle";
    static constexpr int SlotDefaultOrder = 5;
    static constexpr int SlotActiveOrder = 6;
    static constexpr int ChipDefaultOrder = 10;
    static constexpr int ChipActiveOrder = 11;
    // Added to the word's slots and chips as the win's confetti (drawn at 1500) begins to fall.
    static constexpr int OverConfettiOrder = 1600;
    static constexpr float FirstGameHelpDelay = 5;
    static constexpr float CasualHelpDelay = 10;
    static constexpr int FirstGameMissTaps = 2;
    static constexpr int CasualGameMissTaps = 3;
    static constexpr float MusicVolume = 0.7f;
    static constexpr float MusicFadeSeconds = 1;
    static constexpr float PortalCloseSeconds = 0.5f;
    static constexpr float ChipStartScale = 0.2f;
    static constexpr float SlotGrowShare = 0.6f;
    static constexpr float SlotPulseShare = 0.4f;
    static constexpr float PulseScale = 1.2f;
    static constexpr float PicturePulseSeconds = 0.4f;
    static constexpr const char* FirstLaunchKey = "PoopSpellingFirstLaunch";

    // The hand that leads the next chip to its slot.
    static constexpr HintId SpellHint{"flying_letters_spelling_hand"};

    static void Fields(engine::FieldTable<SpellingGamePart>& t);

    void Setup(engine::Handle<GamePartHost> host, const LettersDataStorage& letters);
    void StartWord(const PoopWordData& word);
    void Reset();
    void ResetInput();
    void Dispose();

    engine::Task<> ShowHelpAsync();
    engine::Task<> HideHelpAsync(bool force);

    engine::Event<> WordFinished;

    // For the game, players and tests.
    PoopLettersPlacer* Placer() const { return _lettersPlacer.Raw(); }
    const ChipList& Slots() const noexcept { return _slotsToFill; }
    const ChipList& Chips() const noexcept { return _chipsToSet; }
    const std::string& CurrentWord() const noexcept { return _currentWord; }
    layout::ChipPlacer* ChipPlacer() const { return _chipPlacer.get(); }
    bool IsEnding() const noexcept { return _ending; }
    engine::SceneObject& HelpHand() const { return *_helpHand; }

protected:
    void OnDestroyed() override;

private:
    engine::Task<> AppearSequence();
    engine::Task<> EndSequence();
    engine::Task<> ChipFlightAsync(engine::Handle<LetterChipBehaviour> chip, glm::vec2 place, float seconds);
    LetterChipBehaviour& TakeChip();
    void OnLetterPicked(std::string letter);
    void OnLetterPlaced();
    void OnReleasedEarly();
    void OnWrongPlacement();
    void OnAllLettersPlaced();
    void StopLetterVoice();
    void StartMusic();
    void StopMusic();
    void SetHintRules();

    // Authored.
    engine::Handle<SpellingGameFieldBehaviour> _field;
    engine::Handle<LetterChipBehaviour> _letterChipTemplate;
    glm::vec4 _slotLetterColor{0.55f, 0.51f, 0.75f, 1};
    glm::vec4 _slotBackColor{0.55f, 0.51f, 0.75f, 1};
    uint32_t _chipsMask = 0xFFFFFFFFu;
    engine::Handle<engine::SceneObject> _helpHand;

    foundation::RandomList<RoruduRireAudioEnum> _endLocationAudio{
        {RoruduRireAudioEnum::You_are_champ_great_job, RoruduRireAudioEnum::Amazing_thanks_for_helping,
         RoruduRireAudioEnum::Fantastik_you_are_doing_greate}};
    foundation::RandomList<RoruduRireAudioEnum> _earlyReleaseAudio{
        {RoruduRireAudioEnum::Mistake_2, RoruduRireAudioEnum::Mistake_3, RoruduRireAudioEnum::Mistake_4}};
    foundation::RandomList<RoruduRireAudioEnum> _wrongPlacement{
        {RoruduRireAudioEnum::Lets_give_another_shot, RoruduRireAudioEnum::Easy_deasy_that_not_quit_right}};
    engine::Handle<GamePartHost> _host;
    const LettersDataStorage* _lettersDataStorage = nullptr;
    std::optional<foundation::RandomList<glm::vec4>> _lettersColors;
    std::vector<engine::Handle<LetterChipBehaviour>> _pool;
    std::unique_ptr<layout::ChipPlacer> _chipPlacer;
    ChipList _slotsToFill;
    ChipList _chipsToSet;
    engine::Handle<engine::SceneObject> _root;
    engine::Ref<PoopLettersPlacer> _lettersPlacer;
    std::unique_ptr<foundation::PlayerPrefsBool> _firstLaunch;
    bool _firstLaunchAtSetup = true;
    std::string _currentWord;
    std::optional<PoopWordData> _currentWordData;
    HeldSound _backAudioStream;
    HeldSound _letterAudioStream;
    float _lastLetterLength = 0;
    engine::Task<> _wordCoroutine;
    std::vector<engine::Ref<engine::Tween>> _tweens;
    bool _ending = false;
};

}  // namespace games::flying_letters
