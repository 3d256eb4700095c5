#pragma once
// The tilted picture on the gallery's wall: a tap straightens it, and its painted face blinks
// open then closes its eyes with a smile; the next tap tilts it to one side, the one after
// straightens it again, then it tilts to the other side. It ignores taps while it turns.

#include "engine/scene/scene_object.hpp"
#include "engine/tween/sequence.hpp"
#include "games/elements/fun/fun_items.hpp"

namespace games::reading_gallery {

class MonaLisaFunItem final : public fun::BaseFunItem {
public:
    static void Fields(engine::FieldTable<MonaLisaFunItem>& t);

    static constexpr float TurnSeconds = 0.5f;
    static constexpr float BlinkSeconds = 0.5f;
    static constexpr float TiltDegrees = 15;

    void SetFace(engine::SceneObject& openMouth, engine::SceneObject& closeMouth, engine::SceneObject& closeEye,
                 engine::SceneObject& openEye);

    void Act() override;
    // Touchable.
    void Activate() override { SetInteractable(true); }
    void Reset() override {}

    // Eyes closed and mouth open when blinking, else eyes open and mouth closed.
    void BlinkAndSmile(bool isBlinking);
    bool IsTilted() const noexcept { return _isTilted; }

protected:
    void OnDestroyed() override;

private:
    engine::Handle<engine::SceneObject> _openMouth;
    engine::Handle<engine::SceneObject> _closeMouth;
    engine::Handle<engine::SceneObject> _closeEye;
    engine::Handle<engine::SceneObject> _openEye;
    bool _isTilted = true;
    bool _tiltedLeft = true;
    engine::Ref<engine::Sequence> _sequence;
};

}  // namespace games::reading_gallery
