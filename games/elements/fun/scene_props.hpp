#pragma once
// The hidden-objects scenes' props: a cactus that rolls its wheel into a lake, a tentacle that
// throws it back, a kraken, Tibo fishing, a dinosaur egg, child and mother, a coconut tree, a door
// with eyes, a little poop character, a radio and a volcano. Each is a tappable prop (BaseFunItem)
// with a small state machine of skeleton animations, tweens and sounds; the dinosaur world of the
// game wires seven of them into one chain through the events they raise:
//
//     EggBroken             -> mother.SetEggState(true), child.SetActive(true)
//     WheelStartedMovement  -> kraken.SetActiveCollider(false)
//     WheelReturnedToStartPlace -> cactus.SetReadyForAnimation(), kraken.SetActiveCollider(true)
//     WheelDrown            -> tentacle.PlayWheelAnimation()
//     WheelThrow            -> cactus.PlaySurprisedAnimation()
//     StartCatchLetter      -> fisherman.SetActiveLetter(first available letter the field holds)
//
// Animations play on track 0; their sounds are keys of the game that places them, authored on each
// prop and played on the effects group.

#include "games/elements/fun/dinosaur_props.hpp"
#include "games/elements/fun/lake_props.hpp"
#include "games/elements/fun/scene_prop.hpp"
#include "games/elements/fun/standalone_props.hpp"
