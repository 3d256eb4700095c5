#pragma once
// A picture chosen by the app language, shown on the UI image it is given.

#include "engine/render/sprite.hpp"
#include "ui/localization/asset_localization_setter.hpp"

namespace engine {
class UiImage;
}

namespace ui::localization {

class SpriteAssetLocalizationSetter final : public AssetLocalizationSetter<engine::Sprite> {
public:
    engine::Handle<engine::UiImage> image;

protected:
    // Throws std::logic_error when the image is gone.
    void SetAsset(engine::Sprite& asset) override;
};

}  // namespace ui::localization
