#pragma once
// The root component of the full-screen fader overlay: one image whose colour is the cover.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"

#include <glm/glm.hpp>

namespace engine {
class TypeRegistry;
class UiImage;
}  // namespace engine

namespace ui::tools {

class FaderView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<FaderView>& t);
    engine::Handle<engine::UiImage> fadeImage;

    void SetColor(const glm::vec4& color);
    // The image's alpha from where it is to `endValue` over `duration` seconds, linearly.
    engine::Ref<engine::Tweener> DoFade(float endValue, float duration);
    float Alpha() const;
};

// Makes the fader's view authorable, as the "view-fader" template is.
void RegisterOverlayTypes(engine::TypeRegistry& registry);

}  // namespace ui::tools
