#pragma once
// The unlock drawn by the app: an unseen target on a screen of the parents' area and the password
// panel it opens, over every screen. The app installs what the unlock needs once its services
// exist; a screen that hosts the unlock then only names the place of its target.

#include "engine/core/object.hpp"
#include "engine/text/font_library.hpp"
#include "services/device_data/device_data.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/web/connection_checker.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>

namespace engine {
class SceneObject;
}

namespace ui::development {

class UnlockDevelopmentConfigurator;

struct UnlockServices {
    engine::Ref<engine::FontLibrary> fonts;
    std::function<glm::ivec2()> screenPixels;
    std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider;
    std::shared_ptr<services::device_data::IDeviceData> deviceData;
    engine::Ref<services::web::IConnectionChecker> connectionChecker;
};

class DevelopmentUnlockViews final {
public:
    static constexpr int PasswordCanvasOrder = 31500;  // over the console, under the system's dialogs
    static constexpr std::string_view FailureMessage =
        "The password was not accepted, or the backend could not be reached.";

    static void Install(UnlockServices services);
    static void Reset();

    // Makes the unseen unlock target fill `host`, with its password panel; null (and an error in
    // the log) when the app installed no services.
    static UnlockDevelopmentConfigurator* AttachTo(engine::SceneObject& host);
};

}  // namespace ui::development
