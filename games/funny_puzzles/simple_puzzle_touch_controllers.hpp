#pragma once
// How the child moves jigsaw pieces: a piece is grabbed on finger down, carried under the finger
// and, let go, installed when it lies on its slot; let go elsewhere it waits a grace second (the
// child may grab it again) and then flies back to its waiting place as a mistake.
//
// The easy controller (the game's) gives sounds, a grow on grabbing, the slot silhouettes and the
// configured hints' counters; the hard one is sparser. Both tell the game's hints of touches and
// mis-taps.

#include "core/audio/audio_enums.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/drag/carry_touch_controller.hpp"
#include "games/elements/effects/particle_player.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/input/touch_controllers.hpp"
#include "games/funny_puzzles/jigsaw_controller.hpp"

#include <functional>
#include <optional>

namespace games::funny_puzzles {

class ISimplePuzzleTouchController {
public:
    virtual ~ISimplePuzzleTouchController() = default;
    // A piece went back to its waiting place.
    virtual engine::Event<>& ItemNotInstalled() = 0;
    // A piece was touched.
    virtual engine::Event<>& InteractionStarted() = 0;
};

// What both controllers share: the input, the carried piece, the grace wait and the return. The
// grace wait is part of the game: it ends as the game is left.
class SimplePuzzleTouchController : public drag::CarryTouchController,
                                    public engine::ScopedObject,
                                    public ISimplePuzzleTouchController {
public:
    // Seconds a piece let go away from its slot waits before it flies back.
    static constexpr float EndDragTimeOut = 1;
    static constexpr float ReturnShakeSeconds = 0.4f;
    static constexpr float ReturnShakeStrength = 0.4f;
    static constexpr float ReturnSpeed = 20;  // world units a second

    // `game`: the input, the hints, the sounds and vibration, and the task scope the grace wait runs
    // in. `puzzle`: the board the pieces are installed on. `particles`: the drag and installation
    // bursts, where the scene has them.
    SimplePuzzleTouchController(engine::Handle<GamePartHost> game, engine::Handle<JigsawController> puzzle,
                                engine::Handle<effects::ParticlePlayer> particles);

    engine::Event<>& ItemNotInstalled() override { return _itemNotInstalled; }
    engine::Event<>& InteractionStarted() override { return _interactionStarted; }
    // Cancels the grace wait of a piece let go.
    void StopDragTimeOut();

    // For players and tests.
    SimplePuzzlePiece* DraggedPiece() const { return _isDrag ? _draggedPiece.TryGet() : nullptr; }
    SimplePuzzlePiece* EndDragPiece() const { return _endDragPiece.TryGet(); }

protected:
    void UnsubscribeInputEvents() final;
    // Settles the piece let go: back to its place, or only shrunk when it never left it.
    virtual void ReturnPiece() = 0;

    static SimplePuzzlePiece* PieceOf(const GameRaycastHit2D& hit2D);
    // What lays a piece flying back among the board's pieces once it rests there.
    std::function<void()> LayBack(SimplePuzzlePiece& piece);
    // The piece under the finger, left of it by half its width, in the plane z = 0.
    void MoveDraggedPiece(const engine::Ray3& ray);
    // A touch of the piece let go: grabbing it again within the grace time keeps it; another piece
    // settles it at once.
    void TakeOverEndDragPiece(const SimplePuzzlePiece& piece);
    void StartDragTimeOut();
    // The carried piece back to its place at once, without a mistake.
    void LetGoDraggedPiece();
    // Flies the piece let go back to its place when it left it; true when it did. Either way the
    // piece is forgotten and its grace wait cancelled, so that one miss is settled once.
    bool SendBackEndDragPiece(bool shrink);
    void PlayEffect(engine::EnumKey key);
    void Vibrate(bool error);

    engine::Handle<GamePartHost> _game;
    engine::Handle<JigsawController> _puzzle;
    engine::Handle<effects::ParticlePlayer> _particles;
    engine::Handle<SimplePuzzlePiece> _draggedPiece;
    glm::quat _draggedPieceStartRotation{1, 0, 0, 0};
    engine::Handle<SimplePuzzlePiece> _endDragPiece;
    bool _isDrag = false;

private:
    engine::Task<> EndDragTimeOutAsync(engine::CancellationToken token);

    std::optional<engine::CancellationSource> _dragCts;
    engine::Event<> _itemNotInstalled;
    engine::Event<> _interactionStarted;
};

class SimplePuzzleEasyTouchController final : public SimplePuzzleTouchController {
public:
    static constexpr int DraggedOrderRaise = 50;
    static constexpr float GrabScaleSeconds = 0.1f;

    // The configured hints' action of a piece let go away from its slot.
    static constexpr HintTrigger EarlyRelease{"early_release"};

    using SimplePuzzleTouchController::SimplePuzzleTouchController;

    // Installs a piece as if it had been dropped on its slot.
    void PlacePuzzle(SimplePuzzlePiece& piece);

protected:
    void OnFingerDown(const GameRaycastHit2D& hit2D) override;
    void OnDrag(const engine::Ray3& ray) override;
    void OnFingerUp() override;
    void ReturnPiece() override;

private:
    foundation::RandomList<core::audio::CommonAudioEnum> _mistakeAudioEnums{{core::audio::CommonAudioEnum::Mistake_2,
                                                                             core::audio::CommonAudioEnum::Mistake_6,
                                                                             core::audio::CommonAudioEnum::Mistake_7}};
};

class SimplePuzzleHardTouchController final : public SimplePuzzleTouchController {
public:
    static constexpr int DraggedOrderRaise = 30;

    using SimplePuzzleTouchController::SimplePuzzleTouchController;

protected:
    void OnFingerDown(const GameRaycastHit2D& hit2D) override;
    void OnDrag(const engine::Ray3& ray) override;
    void OnFingerUp() override;
    void ReturnPiece() override;
};

}  // namespace games::funny_puzzles
