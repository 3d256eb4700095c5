#pragma once
// The video lessons game selection offers: the lesson templates built over the pack's look, whose
// containers hang under the project container that holds the app's services they need, their
// launchers, and the models of their selectors.

#include "app/content_scenes.hpp"
#include "menu/game_selection/game_selectors.hpp"
#include "menu/video/video_content_selectors.hpp"

#include <memory>

namespace engine {
class Container;
class SceneManager;
}  // namespace engine

namespace app {

class AppLessons final {
public:
    // `project` holds the configs, progress, connection, device data, volumes and localization the
    // lessons resolve; it outlives this.
    AppLessons(engine::Container& project, ContentScenes& content, engine::SceneManager& scenes);
    ~AppLessons();
    AppLessons(const AppLessons&) = delete;
    AppLessons& operator=(const AppLessons&) = delete;

    menu::game_selection::IVideoContentSelectorModels& Selectors();

private:
    std::unique_ptr<menu::video::VideoContentSelectorModels> _selectors;
};

}  // namespace app
