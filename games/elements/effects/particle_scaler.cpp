/*
 * Gathers an effect's particle systems once, at creation, and resizes them in place on request.
 * Each call scales from the radius left by the one before, whereas start sizes go back to a
 * remembered value.
 */
#include "games/elements/effects/particle_scaler.hpp"

#include "engine/scene/scene_object.hpp"

namespace games::effects {

void ParticleScaler::OnCreated() {
    _particles.clear();
    for (auto* system : Owner().GetComponentsInChildren<engine::ParticleSystem>(true)) _particles.emplace_back(system);
    _startParticleSizes.assign(_particles.size(), std::nullopt);
}

void ParticleScaler::SetSize(float size) {
    // The effect's own root system keeps its settings.
    for (size_t i = 1; i < _particles.size(); ++i) {
        auto* system = _particles[i].TryGet();
        if (system == nullptr) continue;
        if (system->radius > 0) {
            // A radius of 0.5 and a size of 3 give k = 3, so the radius becomes 1.5; asking for 3
            // again gives k = 1.
            float k = size / (2 * system->radius);
            system->radius *= k;
            system->startSpeed.min *= k;
            system->startSpeed.max *= k;
            auto& transform = system->GetTransform();
            transform.SetLocalPosition(transform.LocalPosition() * k);
            for (auto& key : system->velocityOverLifetime.keys) key.value *= k;
        }
        // Saved before it is overwritten below, or a second call would scale an already scaled
        // size.
        if (!_startParticleSizes[i]) _startParticleSizes[i] = system->startSize;
        // A constant start size: the larger of the first ones seen.
        float start = _startParticleSizes[i]->max * size;
        system->startSize = {start, start};
    }
}

}  // namespace games::effects
