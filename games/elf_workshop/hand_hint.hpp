#pragma once
// The pointing hand of the elf workshop's hints: it grows in over a point, taps it and shrinks
// away; shown again elsewhere it starts over, hidden it goes at once.

#include "engine/scene/scene_object.hpp"
#include "engine/tween/sequence.hpp"

namespace games::elf_workshop {

class HandHint final {
public:
    static constexpr float GrowSeconds = 0.3f;
    static constexpr float TapSeconds = 0.6f;
    static constexpr int Taps = 2;
    static constexpr glm::vec2 PressSize{0.85f, 0.85f};

    explicit HandHint(engine::Handle<engine::SceneObject> hand) : _hand(std::move(hand)) {}

    // Taps at the world point; the tween ends when the hand has gone again.
    engine::Ref<engine::Tween> Show(glm::vec3 point);
    void Hide();
    bool IsShown() const noexcept { return _sequence && _sequence->IsActive(); }
    engine::SceneObject* Hand() const { return _hand.TryGet(); }

private:
    engine::Handle<engine::SceneObject> _hand;
    engine::Ref<engine::Sequence> _sequence;
};

}  // namespace games::elf_workshop
