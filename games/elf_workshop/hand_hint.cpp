/*
 * Runs the hint hand as a single tween sequence of growing, pressing and shrinking, at most one at
 * a time.
 */
#include "games/elf_workshop/hand_hint.hpp"

#include "games/elements/effects/hint_hand.hpp"

namespace games::elf_workshop {

using effects::HintHand;

engine::Ref<engine::Tween> HandHint::Show(glm::vec3 point) {
    // Ends a running sequence first and returns the scale to zero, so the hand grows from nothing
    // at the new point.
    Hide();
    // Without a hand the returned tween is null.
    if (!_hand) return {};
    _hand->SetActive(true);
    HintHand::Place(*_hand, point);
    auto& hand = _hand->GetTransform();
    _sequence = engine::New<engine::Sequence>();
    HintHand::AppendGrow(*_sequence, hand, GrowSeconds);
    HintHand::AppendPress(*_sequence, hand, PressSize, TapSeconds, Taps);
    HintHand::AppendShrink(*_sequence, hand, GrowSeconds);
    _sequence->SetTarget(*_hand);
    return _sequence;
}

void HandHint::Hide() {
    if (_sequence) _sequence->Kill();
    _sequence.Reset();
    if (_hand) _hand->GetTransform().SetLocalScale(glm::vec3(0));
}

}  // namespace games::elf_workshop
