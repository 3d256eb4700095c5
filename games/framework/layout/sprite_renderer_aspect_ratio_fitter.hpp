#pragma once
// Scales a sprite's object so that its picture fits a target size in local units, refitting
// whenever the drawn sprite changes.

#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"

#include <glm/vec2.hpp>

namespace games {

PELLO_ENUM(FitMode, int32_t, None = 0, FitWidth = 1, FitHeight = 2, Contain = 3, Cover = 4)

class SpriteRendererAspectRatioFitter final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SpriteRendererAspectRatioFitter>& t);

    FitMode Mode() const noexcept { return _fitMode; }
    void SetMode(FitMode mode);
    void SetTargetSize(glm::vec2 targetSize);

    // Scales the object to the drawn sprite now; nothing without a sprite, with mode None or with a
    // sprite of no size.
    void Fit();

protected:
    void OnEnabled() override;
    void Update(const engine::FrameTime& time) override;

private:
    engine::Ref<engine::Sprite> CurrentSprite() const;

    FitMode _fitMode = FitMode::Contain;
    glm::vec2 _targetSize{1, 1};
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::Sprite> _lastSprite;
};

}  // namespace games
