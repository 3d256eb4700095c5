#pragma once
// Endless parallax bands for side-scrolling games. Each background sprite becomes a layer of two
// copies side by side; every frame the game reports the camera's x, each layer follows a fraction
// of the camera's movement (1 moves with the camera, 0 stays in the world), and when the camera
// passes the middle of one copy the other jumps to the side the camera heads to. Only x is handled.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"

#include <array>
#include <vector>

namespace engine {
class SpriteRenderer;
class TypeRegistry;
}  // namespace engine

namespace games::effects {

class InfiniteParallaxLayer final {
public:
    // Copies `initialPart` one layer width to its right, under `parent`, through `registry` (the
    // global one when null).
    InfiniteParallaxLayer(engine::SpriteRenderer& initialPart, float speed, engine::SceneObject& parent,
                          const engine::TypeRegistry* registry = nullptr);

    void UpdateLayer(float target, float previousTarget);
    void Reset();
    // Both copies, the part's own first.
    const std::array<engine::Handle<engine::SceneObject>, 2>& Copies() const noexcept { return _layers; }
    float Size() const noexcept { return _layerHorizontalSize; }

private:
    void MoveParts(float delta);
    void FixLayersPositions(float target);

    float _speed;
    std::array<engine::Handle<engine::SceneObject>, 2> _layers;
    float _layerHorizontalSize = 0;
    float _layerStartPosition = 0;
};

class InfiniteParallaxEffect final : public engine::Component {
public:
    struct ParallaxPart {
        engine::Handle<engine::SpriteRenderer> SpriteRenderer;
        float Speed = 0;
        static void Fields(engine::FieldTable<ParallaxPart>& t);
    };

    static void Fields(engine::FieldTable<InfiniteParallaxEffect>& t);

    void SetParts(std::vector<ParallaxPart> parts) { _parts = std::move(parts); }
    // Builds the layers; `startPosition` is the camera's x now.
    void Initialize(float startPosition, const engine::TypeRegistry* registry = nullptr);
    void UpdateLayers(float horizontalPosition);
    void ResetParallax();
    const std::vector<InfiniteParallaxLayer>& Layers() const noexcept { return _layers; }

private:
    std::vector<ParallaxPart> _parts;
    std::vector<InfiniteParallaxLayer> _layers;
    float _previousTargetPosition = 0;
};

}  // namespace games::effects
