#pragma once
// Something drawn by several renderers that keep their drawing orders and layers relative to each
// other: setting the first renderer's order or layer shifts the others by the same amount.

namespace games::effects {

class ISortableRendererObject {
public:
    virtual ~ISortableRendererObject() = default;
    virtual void SetSortingOrder(int order) = 0;
    virtual void SetSortingLayer(int layerId) = 0;
};

}  // namespace games::effects
