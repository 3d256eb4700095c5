/*
 * Works out the world rectangle of a sprite, from which the panel cuts its content area.
 */
#include "games/elements/drag/items_panel.hpp"

#include "engine/render/sprite.hpp"

namespace games::drag {

PanelContentRect SpriteRect(const engine::SpriteRenderer& renderer) {
    const auto& sprite = renderer.sprite;
    const glm::vec2 size = renderer.style.size.value_or(
        sprite ? glm::vec2(sprite->Rect().width, sprite->Rect().height) / sprite->PixelsPerUnit() : glm::vec2(0));
    const glm::vec2 pivot = sprite ? sprite->Pivot() : glm::vec2(0.5f);
    const auto& transform = renderer.GetTransform();
    // A mirrored sprite has a negative scale; its size must stay positive.
    const glm::vec2 world = size * glm::abs(glm::vec2(transform.LossyScale()));
    // The pivot is a fraction of the size: 2 wide, pivot 0.5 at x 3, starts at x 2.
    const glm::vec2 low = glm::vec2(transform.Position()) - pivot * world;
    return {low.x, low.y, world.x, world.y};
}

}  // namespace games::drag
