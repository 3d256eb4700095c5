#pragma once
// A transition view that comes and goes by the screen effects authored on it: shown, it switches
// its canvas and object on and plays the effects of a shown screen; hidden, it plays those of a
// completed screen and then switches both off. Its timing is the effects' own.

#include "engine/ui/canvas.hpp"
#include "flows/screens/stateful_effects.hpp"
#include "flows/transitions/bridge_transition_host.hpp"

namespace flows::transitions {

class EffectsTransitionScreenView final : public engine::Component, public virtual ITransitionView {
public:
    engine::Handle<engine::Canvas> _root;
    engine::Handle<screens::ScreenStatefulEffects> _effects;

    engine::Task<> ShowAsync() override;
    engine::Task<> WaitAsync() override { return engine::Task<>::Completed(); }
    engine::Task<> HideAsync() override;
    // The authoring check: a missing canvas or effects component is taken from this object.
    void Validate();
};

}  // namespace flows::transitions
