/*
 * Turns the ratio of target size to sprite size into one uniform local scale. The setters and
 * OnEnabled look up the renderer and fit at once, while Update fits again only when the renderer
 * holds another sprite object. Fit replaces the object's x and y scale and sets z to 1, so a scale
 * set elsewhere does not survive it.
 */
#include "games/framework/layout/sprite_renderer_aspect_ratio_fitter.hpp"

#include "engine/scene/scene_object.hpp"

#include <algorithm>

namespace games {

void SpriteRendererAspectRatioFitter::Fields(engine::FieldTable<SpriteRendererAspectRatioFitter>& t) {
    t.Add("fitMode", &SpriteRendererAspectRatioFitter::_fitMode);
    t.Add("targetSize", &SpriteRendererAspectRatioFitter::_targetSize);
}

void SpriteRendererAspectRatioFitter::SetMode(FitMode mode) {
    _fitMode = mode;
    // Looked up here as well, so the setter also works before OnEnabled has run.
    _spriteRenderer = Owner().GetComponent<engine::SpriteRenderer>();
    Fit();
}

void SpriteRendererAspectRatioFitter::SetTargetSize(glm::vec2 targetSize) {
    _targetSize = targetSize;
    _spriteRenderer = Owner().GetComponent<engine::SpriteRenderer>();
    Fit();
}

void SpriteRendererAspectRatioFitter::OnEnabled() {
    _spriteRenderer = Owner().GetComponent<engine::SpriteRenderer>();
    Fit();
}

void SpriteRendererAspectRatioFitter::Update(const engine::FrameTime&) {
    auto sprite = CurrentSprite();
    // Compares the sprite objects, not their sizes, so an unchanged sprite costs no refit.
    if (sprite.Raw() == _lastSprite.Raw()) return;
    _lastSprite = sprite;
    Fit();
}

engine::Ref<engine::Sprite> SpriteRendererAspectRatioFitter::CurrentSprite() const {
    // A missing renderer counts as having no sprite.
    auto* renderer = _spriteRenderer.TryGet();
    return renderer ? renderer->sprite : engine::Ref<engine::Sprite>();
}

void SpriteRendererAspectRatioFitter::Fit() {
    auto sprite = CurrentSprite();
    if (!sprite || _fitMode == FitMode::None) return;
    const glm::vec2 size = sprite->Size();
    // Also guards the divisions below against zero.
    if (size.x <= 0 || size.y <= 0) return;
    const float widthRatio = _targetSize.x / size.x;
    const float heightRatio = _targetSize.y / size.y;
    float factor = 1;
    switch (_fitMode) {
        case FitMode::FitWidth:
            factor = widthRatio;
            break;
        case FitMode::FitHeight:
            factor = heightRatio;
            break;
        case FitMode::Contain:
            // For a 4 by 2 sprite and a 2 by 2 target the ratios are 0.5 and 1: Contain takes 0.5
            // and draws 2 by 1, Cover takes 1 and draws 4 by 2.
            factor = std::min(widthRatio, heightRatio);
            break;
        case FitMode::Cover:
            factor = std::max(widthRatio, heightRatio);
            break;
        case FitMode::None:
            return;
    }
    Owner().GetTransform().SetLocalScale({factor, factor, 1});
}

}  // namespace games
