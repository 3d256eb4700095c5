#pragma once
// The video lessons game selection offers: the lesson templates built over the pack's look, whose
// containers hang under the project container that holds the app's services they need, their
// launchers, and the models of their selectors.

#include "app/content_scenes.hpp"
#include "menu/game_selection/game_selectors.hpp"
#include "menu/video/video_content_host.hpp"
#include "menu/video/video_content_selectors.hpp"

#include <memory>

namespace engine {
class Container;
class SceneManager;
}  // namespace engine

namespace app {

// The templates the project's lesson launchers make lessons from: the app's, once the scenes'
// content is in place; until then none, so that no lesson is offered.
class LessonTemplates final : public menu::video::IVideoContentTemplates {
public:
    void Use(std::shared_ptr<menu::video::IVideoContentTemplates> templates) { _templates = std::move(templates); }
    bool Has(const std::string& key) const override { return _templates && _templates->Has(key); }
    engine::Task<engine::Handle<engine::SceneObject>> InstantiateAsync(std::string key) override;
    void DontDestroyOnLoad(engine::SceneObject& instance) override;
    void ReleaseInstance(engine::Handle<engine::SceneObject> instance) override;

private:
    std::shared_ptr<menu::video::IVideoContentTemplates> _templates;
};

class AppLessons final {
public:
    // `project` holds the configs, progress, connection, device data, volumes and localization the
    // lessons resolve, and the lessons' launchers; it outlives this.
    AppLessons(engine::Container& project, ContentScenes& content, engine::SceneManager& scenes);
    ~AppLessons();
    AppLessons(const AppLessons&) = delete;
    AppLessons& operator=(const AppLessons&) = delete;

    menu::game_selection::IVideoContentSelectorModels& Selectors();

private:
    std::shared_ptr<LessonTemplates> _templates;
    std::unique_ptr<menu::video::VideoContentSelectorModels> _selectors;
};

}  // namespace app
