#pragma once
// The pool of the sinking figures: copies of the figure template under the figures' placeholder,
// made when none is free.

#include "foundation/pools/pools.hpp"
#include "games/underwater_treasures/selectable_figure.hpp"
#include "games/underwater_treasures/underwater_figures_data.hpp"

#include <memory>

namespace games::underwater_treasures {

class FiguresFactory final {
public:
    FiguresFactory(SelectableFigure& figureTemplate, engine::SceneObject& placeholder);

    foundation::PoolFactory& PoolFactory() const { return *_itemsFactory; }
    // A figure of the shape at (x, y, 0), upright, set up with the shape's pictures and colour and
    // sinking fast or gently. Throws std::logic_error when the pool's item is no figure.
    SelectableFigure& Create(glm::vec2 startPosition, const FigureData& figureData, bool highGravityScale);

private:
    std::unique_ptr<foundation::PoolFactory> _itemsFactory;
};

}  // namespace games::underwater_treasures
