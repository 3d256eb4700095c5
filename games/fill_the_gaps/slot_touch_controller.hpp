#pragma once
// The fill-the-gaps touch controllers: the child picks a piece up from the panel and drags it onto
// its gap. The easy one, which the game plays, snaps a piece in as soon as its pivot enters its own
// slot's area; a piece let go over a wrong gap shakes and goes back at once, one let go elsewhere a
// second later, unless the child takes it up again first. The strict one places a piece only when
// it is let go over its own gap, and counts every miss as a mis-tap of the puzzle's help.

#include "engine/tween/tween.hpp"
#include "games/fill_the_gaps/slots_location.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/input/touch_controllers.hpp"

namespace games::effects {
class ParticlePlayer;
}

namespace games::fill_the_gaps {

// What both controllers share: picking a piece up, carrying it under the finger and the second a
// piece let go waits before it goes back.
class SlotPuzzleTouchController : public BaseTouchController {
public:
    static constexpr float EndDragTimeOut = 1;
    static constexpr int DraggedOrderRise = 50;
    static constexpr float ShakeSeconds = 0.4f;
    static constexpr float ShakeStrength = 0.4f;
    static constexpr float ReturnSpeed = 20;

    SlotPuzzlePiece* DraggedPiece() const { return _draggedPiece.TryGet(); }
    SlotPuzzlePiece* EndDragPiece() const { return _endDragPiece.TryGet(); }

protected:
    // Its sounds, vibration, input and hints are the host's.
    SlotPuzzleTouchController(engine::Handle<GamePartHost> host, engine::Handle<SlotsLocationController> location,
                              engine::Handle<effects::ParticlePlayer> particles);

    void SubscribeInputEvents() final;
    void UnsubscribeInputEvents() final;
    virtual void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) = 0;
    virtual void OnDrag(float distance, GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) = 0;
    virtual void OnFingerUp(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) = 0;
    // Sends the last piece let go back to the panel.
    virtual void ResetEndPiece() = 0;

    // The touched piece of a 2D hit; null for nothing or no piece.
    static SlotPuzzlePiece* TouchedPiece(const GameRaycastHit2D& hit2D);
    // Takes the piece up: a pending return is cancelled, the last piece let go goes back unless it
    // is this one, and the piece follows the finger, drawn above the scene.
    void PickUp(SlotPuzzlePiece& piece, const engine::Ray3& ray);
    // Moves the carried piece by the finger's move; null when none is carried.
    SlotPuzzlePiece* CarryDragged(const engine::Ray3& ray);
    // The finger lets go: the carried piece becomes the last one let go.
    void LetGo();
    // The carried piece is placed in its gap.
    void PlaceDragged(SlotPuzzlePiece& piece);
    // The last piece let go goes back after EndDragTimeOut unless it is taken up again.
    void StartPendingReturn();
    void CancelPendingReturn();
    bool IsDragging() const noexcept { return _isDrag; }
    void ForgetEndPiece() { _endDragPiece = {}; }
    void ShakeBack(SlotPuzzlePiece& piece, std::function<void()> afterReturn);

    engine::Handle<SlotsLocationController> _slotsLocationController;
    engine::Handle<GamePartHost> _host;
    engine::Handle<effects::ParticlePlayer> _particlePlayer;
    engine::Handle<SlotPuzzlePiece> _draggedPiece;
    engine::Handle<SlotPuzzlePiece> _endDragPiece;

private:
    glm::vec3 _previousDragPosition{0};
    bool _isDrag = false;
    engine::Ref<engine::Tween> _dragTimeOut;
    engine::ListenerId _fingerDown = 0;
    engine::ListenerId _drag = 0;
    engine::ListenerId _fingerUp = 0;
};

class SlotPuzzleEasyTouchController final : public SlotPuzzleTouchController {
public:
    static constexpr HintTrigger Mistake{"miss_tap_or_early_release"};

    SlotPuzzleEasyTouchController(engine::Handle<GamePartHost> host, engine::Handle<SlotsLocationController> location,
                                  engine::Handle<effects::ParticlePlayer> particles)
        : SlotPuzzleTouchController(host, location, particles) {}

protected:
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) override;
    void OnDrag(float distance, GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) override;
    void OnFingerUp(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) override;
    void ResetEndPiece() override;
};

class SlotPuzzleHardTouchController final : public SlotPuzzleTouchController {
public:
    SlotPuzzleHardTouchController(engine::Handle<GamePartHost> host, engine::Handle<SlotsLocationController> location,
                                  engine::Handle<effects::ParticlePlayer> particles)
        : SlotPuzzleTouchController(host, location, particles) {}

protected:
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) override;
    void OnDrag(float distance, GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) override;
    void OnFingerUp(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) override;
    void ResetEndPiece() override;

private:
    // A piece let go over its own gap takes its place, and the help's counts start again.
    bool PlaceIfOverItsGap(SlotPuzzlePiece& piece);
};

}  // namespace games::fill_the_gaps
