#pragma once
// Endless scenery along x for side-scrolling games, generated ahead of the camera and recycled
// behind it. Chunk layers lay ground or backdrop pieces of known widths end to end at one height;
// element layers scatter decorations at random heights and gaps, with sizes, turns and colours
// drawn from per-element settings. Every placed object gets its drawing order from the level drawer
// by its height. Objects are never destroyed while the level runs: one that leaves the window is
// deactivated and used again later.

#include "engine/scene/component.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/effects/level_drawer.hpp"

#include <glm/vec4.hpp>

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class SceneObject;
class SortingGroup;
class SpriteRenderer;
class TypeRegistry;
template <class T>
class FieldTable;
}  // namespace engine

namespace games::effects {

// A placed decoration: its transform and drawing order.
class EnvironmentElement : public engine::Component, public IGraphicElement {
public:
    static void Fields(engine::FieldTable<EnvironmentElement>& t) {}
    const engine::Transform& ElementTransform() const override { return GetTransform(); }
};

// Several sprites drawn as one.
class EnvironmentGroup final : public EnvironmentElement {
public:
    static void Fields(engine::FieldTable<EnvironmentGroup>& t);
    engine::Handle<engine::SortingGroup> sortingGroup;
    void SetDrawingOrder(int order) override;
};

class EnvironmentSprite : public EnvironmentElement {
public:
    static void Fields(engine::FieldTable<EnvironmentSprite>& t);
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    void SetDrawingOrder(int order) override;
};

// Takes a random colour of its list each time it is enabled.
class RandomColorEnvironmentSprite final : public EnvironmentSprite {
public:
    static void Fields(engine::FieldTable<RandomColorEnvironmentSprite>& t);
    std::vector<glm::vec4> colors;

protected:
    void OnEnabled() override;
};

// A piece of a chunk row, of a known width.
class Chunk : public engine::Component, public IGraphicElement {
public:
    static void Fields(engine::FieldTable<Chunk>& t);
    engine::Handle<engine::SortingGroup> sortingGroup;
    virtual float HorizontalSize() const = 0;
    const engine::Transform& ElementTransform() const override { return GetTransform(); }
    void SetDrawingOrder(int order) override;
};

// A chunk whose width is authored.
class SerializableSizeChunk final : public Chunk {
public:
    static void Fields(engine::FieldTable<SerializableSizeChunk>& t);
    float horizontalSize = 0;
    float HorizontalSize() const override { return horizontalSize; }
};

// A chunk as wide as its sprite (times its renderer's x scale) unless a width is authored.
class SpriteChunk final : public Chunk {
public:
    static void Fields(engine::FieldTable<SpriteChunk>& t);
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    float horizontalSize = 0;
    float HorizontalSize() const override;

private:
    mutable float _measured = 0;
};

struct EnvironmentElementPlacementSettings {
    float MinSize = 1;
    float MaxSize = 1;
    // Random in the range; otherwise bigger the lower in the band.
    bool RandomSize = false;
    // Degrees about the vertical axis; 180 mirrors a flat sprite.
    float MinAngle = 0;
    float MaxAngle = 0;
    engine::Handle<EnvironmentElement> Element;
    static void Fields(engine::FieldTable<EnvironmentElementPlacementSettings>& t);

    // The uniform scale for a place `delta` down the band (0 at its top, 1 at its bottom).
    float GetSetSizeModificator(float delta) const;
    float GetAngle() const;
};

struct EnvironmentLayerData {
    float MaxYPos = 0;
    float MinYPos = 0;
    float MinXStep = 1;
    float MaxXStep = 1;
    std::vector<EnvironmentElementPlacementSettings> Settings;
    static void Fields(engine::FieldTable<EnvironmentLayerData>& t);
};

struct ChunksData {
    float YPos = 0;
    std::vector<engine::Handle<Chunk>> Chunks;
    static void Fields(engine::FieldTable<ChunksData>& t);
};

class EnvironmentLayer final {
public:
    // Throws std::invalid_argument for a layer without settings, or whose gaps could be zero or
    // negative (MinXStep below 0 or MaxXStep not above 0), which would never advance.
    EnvironmentLayer(const EnvironmentLayerData& data, engine::SceneObject& parent, LevelDrawer& levelDrawer,
                     const engine::TypeRegistry* registry);

    void UpdateElements(float start, float end, float fieldOfView);
    // Puts away every element left of start less the field of view.
    void RemoveOutOfVisionElements(float start, float fieldOfView);
    // Puts away every element at or right of start; the next placement stays.
    void ClearAfter(float start);
    void Clear();
    EnvironmentElement& GetElement(const EnvironmentElementPlacementSettings& settings);

    std::vector<EnvironmentElement*> Elements() const;

private:
    void PutAway(EnvironmentElement& element);

    const EnvironmentLayerData* _data;
    engine::Handle<engine::SceneObject> _parent;
    LevelDrawer* _levelDrawer;
    const engine::TypeRegistry* _registry;
    foundation::RandomList<const EnvironmentElementPlacementSettings*> _randomSettings;
    std::map<const EnvironmentElementPlacementSettings*, std::vector<engine::Handle<EnvironmentElement>>>
        _elementsSettings;
    float _placingRange;
    const EnvironmentElementPlacementSettings* _lastUsedSettings = nullptr;
    std::optional<float> _lastPlacementPosition;
};

class ChunksLayer final {
public:
    // Throws std::invalid_argument for a layer without chunks.
    ChunksLayer(const ChunksData& data, engine::SceneObject& parent, LevelDrawer& levelDrawer,
                const engine::TypeRegistry* registry);

    // Lays chunks from the next placement (or start) until end is covered; puts away those left of start.
    // A chunk that is not wider than zero throws std::logic_error rather than lay chunks for ever.
    void UpdateChunks(float start, float end);
    void RemoveOutOfVisionChunks(float start);
    void Clear();
    Chunk& GetChunk();

    std::vector<Chunk*> ActiveChunks() const;

private:
    const ChunksData* _chunksData;
    engine::Handle<engine::SceneObject> _parent;
    LevelDrawer* _levelDrawer;
    const engine::TypeRegistry* _registry;
    std::map<const Chunk*, std::vector<engine::Handle<Chunk>>> _usedChunks;
    foundation::RandomList<const Chunk*> _randomChunks;
    std::optional<float> _lastPlacementPosition;
};

class EnvironmentGenerator final : public engine::Component {
public:
    static void Fields(engine::FieldTable<EnvironmentGenerator>& t);

    GraphicLayerData graphicLayerData;
    std::vector<EnvironmentLayerData> environmentLayersData;
    std::vector<ChunksData> chunksData;

    // The registry that copies templates (null: the global one).
    void SetRegistry(const engine::TypeRegistry* registry) { _registry = registry; }
    void Initialize();
    void SetGenerationLimitations(float generatorXStart, float generatorXEnd);
    // Generates up to one width ahead of the camera, once it has moved two units since the last time.
    void UpdateEnvironment(float cameraXPos, float generationWidth);
    void UpdateChunks(float startPos, float endPosition);
    void ClearElementsAfter(float position);
    // Empties every layer; the last camera position stays.
    void Reset();

    const std::vector<std::unique_ptr<EnvironmentLayer>>& EnvironmentLayers() const noexcept {
        return _environmentLayers;
    }
    const std::vector<std::unique_ptr<ChunksLayer>>& ChunksLayers() const noexcept { return _chunksLayers; }

private:
    float _lastUpdatedCameraPosition = std::numeric_limits<float>::max();
    std::vector<std::unique_ptr<EnvironmentLayer>> _environmentLayers;
    std::vector<std::unique_ptr<ChunksLayer>> _chunksLayers;
    std::unique_ptr<LevelDrawer> _levelDrawer;
    float _generatorXStart = 0;
    float _generatorXEnd = 0;
    const engine::TypeRegistry* _registry = nullptr;
};

}  // namespace games::effects
