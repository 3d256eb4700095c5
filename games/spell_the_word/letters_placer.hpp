#pragma once
// Turns the game's touches into picking, dragging and dropping of letter chips: a chip dropped on
// the next slot to fill with its letter stays there; on another slot it shakes and goes back; away
// from every slot it waits a second, glowing, to be taken again, and then goes back.

#include "engine/core/event.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/spell_the_word/letter_chip.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace games::spell_the_word {

// Chips with their letters in word order: position k is the word's k-th letter.
using ChipMap = std::vector<std::pair<engine::Handle<LetterChip>, std::string>>;

class LettersPlacer final : public engine::ScopedObject {
public:
    static constexpr int ChipDefaultOrder = 10;
    static constexpr int ChipActiveOrder = 11;
    static constexpr float EndDragTimeOut = 1.0f;
    static constexpr float ShakeSeconds = 0.6f;
    static constexpr float ShakeStrength = 0.3f;
    static constexpr int ShakeVibrato = 50;
    static constexpr float ShakeRandomness = 90;
    static constexpr float ReturnSpeed = 20;

    LettersPlacer(engine::Ref<engine::TaskScope> scope, std::shared_ptr<IGamePlayInput> input, uint32_t layerMask);
    ~LettersPlacer() override;
    void Dispose();

    // The maps stay the caller's; the next slot to fill is the first.
    void Initialize(const ChipMap* slots, const ChipMap* chips);
    bool Enabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled);
    // Lets the chip in the hand go, at its default order and size.
    void Reset();
    // Counts the chip as placed: full size, no more touches.
    void PlaceChipOnStart(LetterChip& chip);

    int IndexToPlace() const noexcept { return _indexToPlace; }
    LetterChip* DraggedChip() const { return _draggedChip.TryGet(); }
    bool IsWaiting() const;

    engine::Event<std::string>& LetterPicked() noexcept { return _letterPicked; }
    engine::Event<>& ReleasedEarly() noexcept { return _releasedEarly; }
    engine::Event<>& WrongPlacement() noexcept { return _wrongPlacement; }
    engine::Event<LetterChip*>& LetterPlaced() noexcept { return _letterPlaced; }
    engine::Event<>& AllLettersPlaced() noexcept { return _allLettersPlaced; }

private:
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnDrag(float distance, GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnFingerUp(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    engine::Task<> DragTimeOutAsync();
    void CancelTimeOut();
    void PlaceChip(LetterChip& chip);
    void ReturnChipToPos(LetterChip& chip, glm::vec2 startPosition, bool wrong);
    static int IndexIn(const ChipMap& map, const LetterChip& chip);

    std::shared_ptr<IGamePlayInput> _input;
    uint32_t _layerMask;
    const ChipMap* _slots = nullptr;
    const ChipMap* _chipsToSet = nullptr;
    int _indexToPlace = 0;
    engine::Handle<LetterChip> _draggedChip;
    std::string _draggedLetter;
    glm::vec2 _draggedChipStartPosition{0};
    bool _enabled = false;
    engine::Task<> _dragTimeOut;
    engine::Ref<engine::Tween> _movingSequence;
    engine::ListenerId _downListener = 0;
    engine::ListenerId _dragListener = 0;
    engine::ListenerId _upListener = 0;
    engine::Event<std::string> _letterPicked;
    engine::Event<> _releasedEarly;
    engine::Event<> _wrongPlacement;
    engine::Event<LetterChip*> _letterPlaced;
    engine::Event<> _allLettersPlaced;
};

}  // namespace games::spell_the_word
