#pragma once
// The game-selection template of a Pixtale lesson, built in code: the cover, picture, video and
// finish screens with their views, and the host that runs them with the lesson's services.

#include "flows/services/audio_service.hpp"
#include "menu/video/video_content_host.hpp"

namespace menu::pixtale {

// The key game selection's contents name the template by.
inline constexpr std::string_view LessonTemplateKey = "pixtale/lesson";

// Builds one lesson under no parent in `scene`, its voice lines played by `audio`.
video::VideoContentBridgeHost& BuildPixtaleLesson(engine::Scene& scene,
                                                  engine::Ref<flows::services::IAudioService> audio);

// The lesson templates the app builds; other keys name none.
class PixtaleLessonTemplates final : public video::IVideoContentTemplates {
public:
    // `scene`: where lessons are made (the active scene when called).
    PixtaleLessonTemplates(std::function<engine::Scene&()> scene,
                           std::function<engine::Ref<flows::services::IAudioService>()> audio)
        : _scene(std::move(scene)), _audio(std::move(audio)) {}
    engine::Task<engine::Handle<engine::SceneObject>> InstantiateAsync(std::string key) override;
    void DontDestroyOnLoad(engine::SceneObject& instance) override;
    void ReleaseInstance(engine::Handle<engine::SceneObject> instance) override;

private:
    std::function<engine::Scene&()> _scene;
    std::function<engine::Ref<flows::services::IAudioService>()> _audio;
};

}  // namespace menu::pixtale
