/*
 * Assigns drawing orders to scenery by height. The LevelDrawer constructor builds the bands once,
 * in ascending key order; RegisterElement then reads an element's height, picks a band, and the
 * band's GraphicLayer picks a slot and tells the element its order. The slot is the only record of
 * an element: it is a plain pointer, compared but not dereferenced after registration, and stays
 * taken until it is removed, cleared or overwritten.
 */
#include "games/elements/effects/level_drawer.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::effects {

void GraphicLayerData::Fields(engine::FieldTable<GraphicLayerData>& t) {
    t.Add("MinYPos", &GraphicLayerData::MinYPos);
    // The escape is the Cyrillic letter used in stored data; a Latin Y would make a different
    // name.
    t.Add("Max\u0423Pos", &GraphicLayerData::MaxYPos);
    t.Add("SortingLayerStep", &GraphicLayerData::SortingLayerStep);
    t.Add("OrdersPerLayer", &GraphicLayerData::OrdersPerLayer);
}

GraphicLayer::GraphicLayer(int layerStartingOrder, int elementsPerLayer)
    : _elementsOnLayer(static_cast<size_t>(std::max(elementsPerLayer, 0)), nullptr),
      _layerStartingOrder(layerStartingOrder) {}

void GraphicLayer::AddElement(IGraphicElement& element) {
    if (_elementsOnLayer.empty()) return;
    std::vector<size_t> empty;
    for (size_t i = 0; i < _elementsOnLayer.size(); ++i)
        if (_elementsOnLayer[i] == nullptr) empty.push_back(i);
    auto& random = engine::Random::Shared();
    size_t slot = empty.empty() ? static_cast<size_t>(random.Range(0, static_cast<int>(_elementsOnLayer.size())))
                                : empty[static_cast<size_t>(random.Range(0, static_cast<int>(empty.size())))];
    _elementsOnLayer[slot] = &element;
    // With a starting order of -20 and 10 slots, slot 3 gives -17, and the band as a whole covers
    // -20 to -11.
    element.SetDrawingOrder(_layerStartingOrder + static_cast<int>(slot));
}

void GraphicLayer::RemoveElement(const IGraphicElement& element) {
    for (auto& slot : _elementsOnLayer)
        if (slot == &element) slot = nullptr;
}

bool GraphicLayer::ContainsElement(const IGraphicElement& element) const {
    return std::ranges::find(_elementsOnLayer, &element) != _elementsOnLayer.end();
}

void GraphicLayer::Clear() { std::ranges::fill(_elementsOnLayer, nullptr); }

LevelDrawer::LevelDrawer(GraphicLayerData data) : _data(data) {
    // Written as a negation so that NaN is refused too. A step of zero would keep the key loop
    // below from ever ending.
    if (!(data.SortingLayerStep > 0)) throw std::invalid_argument("LevelDrawer: the band height must be positive");
    if (data.OrdersPerLayer <= 0) throw std::invalid_argument("LevelDrawer: a band needs at least one order");
    int orders = data.OrdersPerLayer;
    // The size is read before the band is added, so it equals the band's index. For heights 0 to
    // 2.5, step 1 and 10 orders, the keys are 0, 1, 2 and 2.5, starting at orders 0, -10, -20 and
    // -30.
    for (float key = data.MinYPos; key < data.MaxYPos; key += data.SortingLayerStep)
        _graphicsLayers.emplace_back(key, GraphicLayer(-orders * static_cast<int>(_graphicsLayers.size()), orders));
    // Added whatever the range, so there is at least one band and back() in RegisterElement is
    // valid.
    _graphicsLayers.emplace_back(data.MaxYPos,
                                 GraphicLayer(-orders * static_cast<int>(_graphicsLayers.size()), orders));
}

// The height is read only here: an element that moves later keeps its order until it is registered
// again.
void LevelDrawer::RegisterElement(IGraphicElement& element) {
    float y = element.ElementTransform().Position().y;
    // The first match is the lowest one because the keys ascend. With keys 0, 1, 2 and 2.5 and
    // step 1, a height of 0.4 goes to key 2, while 1.8 fits none and takes the topmost band.
    auto fits = std::ranges::find_if(_graphicsLayers,
                                     [&](const auto& band) { return y <= band.first - _data.SortingLayerStep; });
    // Above every band's reach it is the farthest thing there is: the topmost band draws it behind all.
    GraphicLayer& layer = fits != _graphicsLayers.end() ? fits->second : _graphicsLayers.back().second;
    layer.AddElement(element);
}

void LevelDrawer::UnregisterElement(const IGraphicElement& element) {
    for (auto& [key, layer] : _graphicsLayers) {
        if (!layer.ContainsElement(element)) continue;
        layer.RemoveElement(element);
        return;
    }
}

const GraphicLayer* LevelDrawer::LayerOf(const IGraphicElement& element) const {
    for (const auto& [key, layer] : _graphicsLayers)
        if (layer.ContainsElement(element)) return &layer;
    return nullptr;
}

}  // namespace games::effects
