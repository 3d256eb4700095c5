#pragma once
// Drag and drop of the numbers order board: any number can be picked up and dragged, and only the
// smallest number not yet placed may go down, on the cloud that shows it. A drop over a cloud is
// otherwise a wrong placement (the number shakes and goes home); a drop beside every cloud lies
// there for EndDragTimeOut seconds and then goes home as an early release, unless it is picked
// up again first. The placer reports what happened; the board answers with sound and hints.

#include "engine/core/event.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/numbers_order/numbers_board.hpp"

#include <memory>
#include <vector>

namespace games::numbers_order {

class NumbersPlacer final : public engine::ScopedObject {
public:
    static constexpr int NumberActiveOrder = 12;
    static constexpr float EndDragTimeOut = 1.0f;
    static constexpr glm::vec2 DropBox{1, 1};
    static constexpr float ShakeSeconds = 0.6f;
    static constexpr float ShakeStrength = 0.3f;
    static constexpr int ShakeVibrato = 50;
    static constexpr float ShakeRandomness = 90;

    // Listens to the input from now until Dispose. Starts disabled.
    NumbersPlacer(engine::Ref<engine::TaskScope> scope, std::shared_ptr<IGamePlayInput> input, uint32_t numbersLayer,
                  uint32_t cloudsLayer);
    ~NumbersPlacer() override;

    bool Enabled() const noexcept { return _enabled; }
    // A change sends a held number home.
    void SetEnabled(bool enabled);
    // The numbers to place, ascending.
    void Initialize(std::vector<int> numbersToPlace);
    // The smallest number still to place. Throws std::logic_error when none is left.
    int NumberToPlace() const;
    bool HasNumbersToPlace() const noexcept { return !_numbersToPlace.empty(); }
    // Sends a held number home at once and holds none.
    void Reset();
    // Puts the number on its cloud: the tutorial's move ends here as well as the child's.
    void PlaceNumber(NumberBehaviour& number, CloudBehaviour& cloud);
    void Dispose();

    NumberBehaviour* DraggedNumber() const { return _draggedNumber.TryGet(); }

    engine::Event<>& FingerDown() noexcept { return _fingerDown; }
    engine::Event<>& NumberPicked() noexcept { return _numberPicked; }
    engine::Event<>& ReleasedEarly() noexcept { return _releasedEarly; }
    engine::Event<>& WrongPlacement() noexcept { return _wrongPlacement; }
    engine::Event<int>& NumberPlaced() noexcept { return _numberPlaced; }
    engine::Event<>& AllNumbersPlaced() noexcept { return _allNumbersPlaced; }

private:
    void OnFingerDown(engine::Ray3 ray);
    void OnDrag(engine::Ray3 ray);
    void OnFingerUp();
    void Return(NumberBehaviour& number, bool wrong);
    void CancelTimeOut();
    engine::Task<> DropTimeOutAsync();

    std::shared_ptr<IGamePlayInput> _inputController;
    uint32_t _numbersLayer;
    uint32_t _cloudsLayer;
    std::vector<int> _numbersToPlace;
    engine::Handle<NumberBehaviour> _draggedNumber;
    bool _enabled = false;
    engine::Task<> _dropTimeOut;
    engine::Ref<engine::Tween> _movingSequence;
    engine::ListenerId _downListener = 0;
    engine::ListenerId _upListener = 0;
    engine::ListenerId _dragListener = 0;

    engine::Event<> _fingerDown;
    engine::Event<> _numberPicked;
    engine::Event<> _releasedEarly;
    engine::Event<> _wrongPlacement;
    engine::Event<int> _numberPlaced;
    engine::Event<> _allNumbersPlaced;
};

}  // namespace games::numbers_order
