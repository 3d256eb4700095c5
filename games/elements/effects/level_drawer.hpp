#pragma once
// Back-to-front drawing of generated scenery by height. The height range is cut into bands; each band
// owns a block of drawing orders, those higher up lower orders (drawn behind), and an element gets a
// random free order of the band its height falls into. Objects at about the same height may overlap
// in any order.

#include <utility>
#include <vector>
#include "engine/data/field_table.hpp"

namespace engine {
class Transform;
}

namespace games::effects {

// The bands: keys from MinYPos up by SortingLayerStep, and one at MaxYPos; OrdersPerLayer orders (and
// elements) a band. Stored data spells the last key's field with a Cyrillic letter, as "MaxУPos".
struct GraphicLayerData {
    float MinYPos = 0;
    float MaxYPos = 0;
    float SortingLayerStep = 1;
    int OrdersPerLayer = 1;
    static void Fields(engine::FieldTable<GraphicLayerData>& t);
};

class IGraphicElement {
public:
    virtual ~IGraphicElement() = default;
    virtual const engine::Transform& ElementTransform() const = 0;
    virtual void SetDrawingOrder(int order) = 0;
};

class GraphicLayer final {
public:
    GraphicLayer(int layerStartingOrder, int elementsPerLayer);

    // Takes a random empty slot, or, when the band is full, any slot (its occupant loses it untold).
    void AddElement(IGraphicElement& element);
    void RemoveElement(const IGraphicElement& element);
    bool ContainsElement(const IGraphicElement& element) const;
    void Clear();
    int StartingOrder() const noexcept { return _layerStartingOrder; }

private:
    std::vector<IGraphicElement*> _elementsOnLayer;
    int _layerStartingOrder;
};

class LevelDrawer final {
public:
    // Throws std::invalid_argument for a step that is not positive or a band of no orders.
    explicit LevelDrawer(GraphicLayerData data);

    // Gives the element an order of the first band whose key lies at least one step above it; an
    // element above every such key goes to the topmost band, the farthest back.
    void RegisterElement(IGraphicElement& element);
    // Frees its slot in the first band holding it; nothing when none does.
    void UnregisterElement(const IGraphicElement& element);

    // The bands by key, in ascending order.
    const std::vector<std::pair<float, GraphicLayer>>& Layers() const noexcept { return _graphicsLayers; }
    // The band holding the element, or null.
    const GraphicLayer* LayerOf(const IGraphicElement& element) const;

private:
    GraphicLayerData _data;
    std::vector<std::pair<float, GraphicLayer>> _graphicsLayers;
};

}  // namespace games::effects
