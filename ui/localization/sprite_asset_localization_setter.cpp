/*
 * Puts the sprite loaded by the base template on the linked image, looking the image up anew on
 * each call.
 */
#include "ui/localization/sprite_asset_localization_setter.hpp"

#include "engine/ui/ui_image.hpp"

#include <stdexcept>

namespace ui::localization {

void SpriteAssetLocalizationSetter::SetAsset(engine::Sprite& asset) {
    auto* shown = image.TryGet();
    if (shown == nullptr) throw std::logic_error("A localized picture has no image to show it on");
    shown->sprite = engine::Ref<engine::Sprite>(&asset);
}

}  // namespace ui::localization
