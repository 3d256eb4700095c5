#pragma once
// Resizes a particle effect to the object it celebrates. Every system below the root is scaled so
// that its emitter's radius becomes half the size; speeds, offsets and velocities follow by the same
// factor (relative to the previous size), while start sizes always scale from the first ones seen.

#include "engine/data/field_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/component.hpp"

#include <optional>
#include <vector>

namespace games::effects {

class ParticleScaler final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ParticleScaler>& t) {}

    // `size` in world units. A system whose radius is not positive keeps its radius, speeds and offset.
    void SetSize(float size);

protected:
    void OnCreated() override;

private:
    std::vector<engine::Handle<engine::ParticleSystem>> _particles;
    std::vector<std::optional<engine::FloatRange>> _startParticleSizes;
};

}  // namespace games::effects
