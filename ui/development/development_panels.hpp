#pragma once
// Registers the templates of the developer panels the app's console offers.

#include "engine/core/object.hpp"
#include "engine/text/font_library.hpp"
#include "services/device_data/device_data.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>

namespace ui::development {

void RegisterDevelopmentPanels(const engine::Ref<engine::FontLibrary>& fonts, std::function<glm::ivec2()> screenPixels,
                               std::shared_ptr<services::device_data::IDeviceData> deviceData);

}  // namespace ui::development
