#pragma once
// The letter slots game's touches: a letter piece is picked up under the finger and follows it;
// the right letter is put in the moment it is over the slot, without lifting the finger. A piece
// let go elsewhere waits a second where it lies (taken again meanwhile, it goes on from there),
// then flies back to the panel, its letter is named and the mistake is felt and counted. A wrong
// letter let go is reported at once.

#include "engine/core/event.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "games/abc_slots/abc_puzzle_piece.hpp"
#include "games/abc_slots/lesson_controller.hpp"
#include "games/framework/input/touch_controllers.hpp"

#include <memory>

namespace games::abc_slots {

class AbcPuzzleTouchController final : public BaseTouchController, public engine::ScopedObject {
public:
    static constexpr float EndDragTimeOut = 1.0f;
    static constexpr float ReturnSpeed = 20;
    // The orders a carried piece rises by, over the rest of the panel.
    static constexpr int DragOrderRise = 50;
    static constexpr HintTrigger IncorrectAction{"incorrect_action"};

    // Its waits belong to the game's scope, which the host gives.
    AbcPuzzleTouchController(engine::Handle<GameHints> hints, std::shared_ptr<IGamePlayInput> input,
                             engine::Handle<GamePartHost> host, engine::Handle<LessonController> lesson,
                             engine::Handle<effects::ParticlePlayer> particles);
    ~AbcPuzzleTouchController() override;

    // Forgets the piece in the hand; a piece waiting for its return still waits.
    void Reset() override;

    // At the start of every touch, drag step and release, taken or not.
    engine::Event<>& FingerDown() noexcept { return _fingerDown; }

    ABCPuzzlePiece* DraggedPiece() const { return _draggedPiece.TryGet(); }
    ABCPuzzlePiece* WaitingPiece() const { return _endDragPiece.TryGet(); }

protected:
    void SubscribeInputEvents() override;
    void UnsubscribeInputEvents() override;

private:
    void OnFingerDown(GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnDrag(engine::Ray3 ray);
    void OnFingerUp();
    void Install(ABCPuzzlePiece& piece);
    engine::Task<> DragTimeOutAsync();
    void StopTimeOut();
    // Sends the waiting piece back: the release check.
    void ResetEndPiece();

    engine::Handle<GamePartHost> _host;
    engine::Handle<LessonController> _lesson;
    engine::Handle<effects::ParticlePlayer> _particles;
    engine::Handle<ABCPuzzlePiece> _draggedPiece;
    glm::vec3 _previousDragPosition{0};
    bool _isDrag = false;
    engine::Handle<ABCPuzzlePiece> _endDragPiece;
    engine::Task<> _dragTimeOut;
    engine::ListenerId _downListener = 0;
    engine::ListenerId _dragListener = 0;
    engine::ListenerId _upListener = 0;
    engine::Event<> _fingerDown;
};

}  // namespace games::abc_slots
