/*
 * Turns the pack's content into video lessons the menu can offer. The constructor gathers the
 * look, sounds and audio settings, hands finished templates to the project's LessonTemplates and
 * then makes the selector models over the project's launchers. LessonTemplates forwards each call
 * to the set it holds, or gives an empty result while it holds none, so launchers can exist before
 * and after the lessons do.
 */
#include "app/app_lessons.hpp"

#include "core/initialization/settings_record.hpp"
#include "engine/container/container.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene/scene_manager.hpp"
#include "menu/pixtale/pixtale_lesson_template.hpp"
#include "menu/video/video_content_selectors.hpp"
#include "services/localization/localization_system.hpp"
#include "services/remote_configs/configs_provider.hpp"

namespace app {

AppLessons::AppLessons(engine::Container& project, ContentScenes& content, engine::SceneManager& scenes) {
    menu::pixtale::PixtaleLessonParts parts;
    // Holds `content` by reference, so the content must outlive the templates; each look is made
    // under the given root, in that root's scene.
    parts.look = [&content](engine::SceneObject& root) -> engine::SceneObject& {
        return content.Instantiate(root.GetScene(), menu::pixtale::LessonLookKey, {}, &root);
    };
    parts.localization = project.Resolve<std::shared_ptr<services::localization::ILocalizationSystem>>();
    // A sound the pack lacks leaves its part unset.
    if (content.Pack().HasSound("win")) parts.winSound = content.Pack().SoundClip("win");
    if (content.Pack().HasSound("tap")) parts.tapSound = content.Pack().SoundClip("tap");
    parts.parent = &project;
    // The lesson's sounds play in the app's configured audio groups.
    parts.audioSettings = [configs = project.Resolve<std::shared_ptr<services::remote_configs::IConfigsProvider>>()]()
        -> std::optional<services::audio::AudioSettings> {
        // Read at each call, so a lesson gets the settings the provider holds then, or none.
        auto settings = core::initialization::TryGetSettings<services::audio::AudioSettings>(*configs, "AudioSettings");
        if (!settings) return std::nullopt;
        return *settings;
    };
    // The project's launchers make lessons from these templates from now on.
    _templates = project.Resolve<std::shared_ptr<LessonTemplates>>();
    _templates->Use(std::make_shared<menu::pixtale::PixtaleLessonTemplates>(
        [&scenes]() -> engine::Scene& { return scenes.ActiveScene(); }, std::move(parts)));
    _selectors = std::make_unique<menu::video::VideoContentSelectorModels>(
        *project.Resolve<std::shared_ptr<services::remote_configs::IConfigsProvider>>(),
        project.Resolve<std::shared_ptr<menu::video::VideoContentLauncherFactory>>());
}

// The project container shares the LessonTemplates object, which may live on; emptying it drops
// the lambdas that refer to the scenes and content.
AppLessons::~AppLessons() { _templates->Use(nullptr); }

engine::Task<engine::Handle<engine::SceneObject>> LessonTemplates::InstantiateAsync(std::string key) {
    // With no templates the task is already complete and its handle is empty.
    if (!_templates)
        return engine::Task<engine::Handle<engine::SceneObject>>::FromResult(engine::Handle<engine::SceneObject>());
    return _templates->InstantiateAsync(std::move(key));
}

void LessonTemplates::DontDestroyOnLoad(engine::SceneObject& instance) {
    if (_templates) _templates->DontDestroyOnLoad(instance);
}

void LessonTemplates::ReleaseInstance(engine::Handle<engine::SceneObject> instance) {
    if (_templates) _templates->ReleaseInstance(std::move(instance));
}
menu::game_selection::IVideoContentSelectorModels& AppLessons::Selectors() { return *_selectors; }

}  // namespace app
