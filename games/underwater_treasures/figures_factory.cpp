/*
 * Takes a figure from the pool and makes it ready to sink. Create places it first and then calls
 * its Initialize, which ends by activating it, so a reused figure does not show up where it was
 * last cleared.
 */
#include "games/underwater_treasures/figures_factory.hpp"

#include "foundation/log/log_tags.hpp"

#include <fmt/format.h>

namespace games::underwater_treasures {

FiguresFactory::FiguresFactory(SelectableFigure& figureTemplate, engine::SceneObject& placeholder)
    : _itemsFactory(std::make_unique<foundation::PoolFactory>(figureTemplate.Owner(), 0, placeholder)) {}

SelectableFigure& FiguresFactory::Create(glm::vec2 startPosition, const FigureData& figureData, bool highGravityScale) {
    // GetFreeObject hands out a general pool item; the cast gives null for an item of another
    // type, and that ends in the exception below.
    auto* figure = dynamic_cast<SelectableFigure*>(&_itemsFactory->GetFreeObject());
    if (!figure)
        throw std::logic_error(
            fmt::format("[{}] The selectable figure item is null: the figure template may be "
                        "missing or not a selectable figure",
                        foundation::LogTags::Game()));
    auto& transform = figure->GetTransform();
    transform.SetPosition(glm::vec3(startPosition, 0));
    // The identity rotation (w = 1) undoes any turn a reused figure's body took while sinking.
    transform.SetRotation(glm::quat(1, 0, 0, 0));
    figure->Initialize(engine::EnumKey(figureData.Type), engine::ObjectOf(figureData.OutsideSprite),
                       engine::ObjectOf(figureData.InsideSprite), figureData.Color);
    figure->SetGravityScale(highGravityScale);
    return *figure;
}

}  // namespace games::underwater_treasures
