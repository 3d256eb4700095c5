#pragma once
// The sparkles around a prize from the chest: they pop in one after another, each to a size of its
// own, and from the last pop on they all pulse, for as long as the prize shows.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/sequence.hpp"

#include <vector>

namespace games::underwater_treasures {

class PrizeShine final : public engine::Component {
public:
    static constexpr float PopSeconds = 0.1f;
    static constexpr float PulseScale = 1.3f;
    static constexpr float MinimalPulseSeconds = 1.5f;
    static constexpr float MaximalPulseSeconds = 2.5f;
    static constexpr int PulseCycles = 3;

    static void Fields(engine::FieldTable<PrizeShine>& t);

    void ShowShine();
    // Stops the shine and puts the sparkles away.
    void HideShine();
    bool IsShining() const { return _sequence && _sequence->IsActive(); }

protected:
    // Puts the sparkles away.
    void OnDisabled() override;

private:
    float _minimalScale = 0.6f;
    float _maximalScale = 1;
    std::vector<engine::Handle<engine::SceneObject>> _shineParts;
    engine::Ref<engine::Sequence> _sequence;
};

}  // namespace games::underwater_treasures
