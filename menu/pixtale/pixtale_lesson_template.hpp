#pragma once
// The game-selection template of a Pixtale lesson, built in code: the cover, picture, video and
// finish screens with their views, and the host that runs them with the lesson's services. Its look
// is a template of the content ("pixtale_lesson") whose parts the views are bound to by name.

#include "engine/container/container.hpp"
#include "engine/sound/audio_clip.hpp"
#include "flows/services/audio_service.hpp"
#include "menu/video/video_content_host.hpp"
#include "services/audio/audio_stream.hpp"
#include "services/localization/localization_system.hpp"

#include <functional>
#include <optional>

namespace menu::pixtale {

// The key game selection's contents name the template by.
inline constexpr std::string_view LessonTemplateKey = "pixtale/lesson";
// The content template that draws a lesson.
inline constexpr std::string_view LessonLookKey = "pixtale_lesson";

struct PixtaleLessonParts {
    // Makes the lesson's look under its root; without it the parts are bare objects.
    std::function<engine::SceneObject&(engine::SceneObject& root)> look;
    // Where the voice lines and sounds play. Without it the lesson has an audio controller of its
    // own, in the app's language, with the win and tap sounds and audio settings below.
    engine::Ref<flows::services::IAudioService> audio;
    std::shared_ptr<services::localization::ILocalizationSystem> localization;
    engine::Ref<engine::AudioClip> winSound;
    engine::Ref<engine::AudioClip> tapSound;  // sounded on each touch, as in the menu
    // The app's audio groups, read as each lesson is built; without them nothing is heard.
    std::function<std::optional<services::audio::AudioSettings>()> audioSettings;
    // The container the lesson's container hangs under (the app's services); none: the project's.
    engine::Container* parent = nullptr;
};

// Builds one lesson under no parent in `scene`.
video::VideoContentBridgeHost& BuildPixtaleLesson(engine::Scene& scene, const PixtaleLessonParts& parts);

// The lesson templates the app builds; other keys name none.
class PixtaleLessonTemplates final : public video::IVideoContentTemplates {
public:
    // `scene`: where lessons are made (the active scene when called).
    PixtaleLessonTemplates(std::function<engine::Scene&()> scene, PixtaleLessonParts parts)
        : _scene(std::move(scene)), _parts(std::move(parts)) {}
    bool Has(const std::string& key) const override { return key == LessonTemplateKey; }
    engine::Task<engine::Handle<engine::SceneObject>> InstantiateAsync(std::string key) override;
    void DontDestroyOnLoad(engine::SceneObject& instance) override;
    void ReleaseInstance(engine::Handle<engine::SceneObject> instance) override;

private:
    std::function<engine::Scene&()> _scene;
    PixtaleLessonParts _parts;
};

}  // namespace menu::pixtale
