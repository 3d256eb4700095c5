#pragma once
// A picture inside a decorative frame, rendered by a camera of its own into a texture of a set
// size, and handed back as a readable texture (the colouring game's saved pictures).

#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"

#include <glm/vec2.hpp>

namespace engine {
class SceneCamera;
class UiRawImage;
template <class T>
class FieldTable;
}  // namespace engine

namespace games::layout {

class ScreenContentFrameRenderer final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ScreenContentFrameRenderer>& t);

    // The camera that sees the frame scene; it draws into the frame's texture only while a
    // picture is being framed, and the texture is let go after.
    engine::Handle<engine::SceneCamera> frameRenderCamera;
    glm::ivec2 frameRenderTextureSize{1024, 1024};
    // The image inside the frame that shows the picture.
    engine::Handle<engine::UiRawImage> targetTexture;

    // Shows the picture in the frame, lets the camera draw it, and returns the framed result.
    // Before the start, or with the camera or image gone, the task fails with std::logic_error.
    engine::Task<engine::Ref<engine::Texture>> GetScreenTextureWithFrameAsync(engine::Ref<engine::Texture> picture);

    const engine::Ref<engine::RenderTexture>& FrameRenderTexture() const noexcept { return _frameRenderTexture; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    static engine::Task<engine::Ref<engine::Texture>> Render(engine::Handle<ScreenContentFrameRenderer> self,
                                                             engine::Ref<engine::Texture> picture);
    void LetGoOfFrame();

    engine::Ref<engine::RenderTexture> _frameRenderTexture;
    bool _started = false;
};

}  // namespace games::layout
