#pragma once
// The fill-the-gaps touch controller: the child picks a piece up from the panel and drags it; the
// piece snaps into its gap as soon as its pivot enters its own slot's area. A piece let go over a
// wrong gap shakes and goes back at once, one let go elsewhere a second later, unless the child
// takes it up again first.

#include "engine/tween/tween.hpp"
#include "games/fill_the_gaps/slots_location.hpp"
#include "games/framework/game_part_host.hpp"
#include "games/framework/hints.hpp"
#include "games/framework/touch_controllers.hpp"

#include <memory>

namespace games::effects {
class ParticlePlayer;
}

namespace games::fill_the_gaps {

class SlotPuzzleEasyTouchController final : public BaseTouchController {
public:
    static constexpr float EndDragTimeOut = 1;
    static constexpr HintTrigger Mistake{"miss_tap_or_early_release"};
    static constexpr int DraggedOrderRise = 50;
    static constexpr float ShakeSeconds = 0.4f;
    static constexpr float ShakeStrength = 0.4f;
    static constexpr float ReturnSpeed = 20;

    // Its sounds, vibration, input and hints are the host's.
    SlotPuzzleEasyTouchController(engine::Handle<GamePartHost> host, engine::Handle<SlotsLocationController> location,
                                  engine::Handle<effects::ParticlePlayer> particles);

    SlotPuzzlePiece* DraggedPiece() const { return _draggedPiece.TryGet(); }
    SlotPuzzlePiece* EndDragPiece() const { return _endDragPiece.TryGet(); }

protected:
    void SubscribeInputEvents() override;
    void UnsubscribeInputEvents() override;

private:
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnDrag(float distance, GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnFingerUp(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void ResetEndPiece();
    void CancelPendingReturn();
    void PlayEffect(engine::EnumKey key);

    engine::Handle<SlotsLocationController> _slotsLocationController;
    engine::Handle<GamePartHost> _host;
    engine::Handle<effects::ParticlePlayer> _particlePlayer;
    engine::Handle<SlotPuzzlePiece> _draggedPiece;
    engine::Handle<SlotPuzzlePiece> _endDragPiece;
    glm::vec3 _previousDragPosition{0};
    bool _isDrag = false;
    // The second a piece let go away from every gap waits before it goes back.
    engine::Ref<engine::Tween> _dragTimeOut;
    engine::ListenerId _fingerDown = 0;
    engine::ListenerId _drag = 0;
    engine::ListenerId _fingerUp = 0;
};

}  // namespace games::fill_the_gaps
