#pragma once
// The view factories of the consistency checks in the running app: each builds the views the
// settings name as the app builds them, from the pack's templates (or the code-drawn survey
// proposal), under a hidden root, and releases them when disposed.

#include "app/content_scenes.hpp"
#include "engine/container/container.hpp"
#include "engine/text/font_library.hpp"
#include "screens/config_checks/config_checks.hpp"
#include "services/localization/localization_system.hpp"

#include <memory>

namespace app {

struct ViewsChecksServices {
    ContentScenes* content = nullptr;
    // The project's container, which the screens' views are injected with.
    engine::Ref<engine::Container> project;
    engine::Ref<engine::FontLibrary> fonts;
    std::shared_ptr<services::localization::ILocalizationSystem> localization;
    // Where the views are made: an inactive object, so that they neither draw nor run.
    engine::Handle<engine::SceneObject> root;
};

// Throws std::invalid_argument for a missing service.
screens::config_checks::CheckViewFactories MakeViewsChecksFactories(ViewsChecksServices services);

}  // namespace app
