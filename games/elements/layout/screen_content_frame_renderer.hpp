#pragma once
// A picture inside a decorative frame, rendered by a camera of its own into a texture of a set
// size, and handed back as a readable texture (the colouring game's saved pictures). The picture
// may come in layers, drawn one over another in the frame's image, so that a picture already on
// the GPU in parts (a page's paint under its line art) is framed with no copy of it made.

#include "engine/render/picture_strips.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace engine {
class SceneCamera;
class UiRawImage;
template <class T>
class FieldTable;
}  // namespace engine

namespace games::layout {

// A layer of a framed picture and the tint it is drawn with (a one-colour line art held as its
// coverage alone).
struct FramedLayer {
    engine::Ref<engine::Texture> Picture;
    glm::vec4 Tint{1};
};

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
    // The same for a picture in layers, the first lowest, each filling the frame's image, those
    // above the first with their tints. Fails with std::invalid_argument when there is no layer.
    engine::Task<engine::Ref<engine::Texture>> GetScreenTextureWithFrameAsync(std::vector<FramedLayer> layers);
    // The framed picture's pixels alone, for a picture that is written rather than drawn (a save to
    // the gallery): no texture is made of them. They come in a holder of their own, from which the
    // caller moves them: a task's result is copied to its awaiter, which for the pixels would hold
    // them twice.
    engine::Task<std::shared_ptr<engine::Image>> GetScreenPixelsWithFrameAsync(std::vector<FramedLayer> layers);
    // The framed picture handed to a writer in strips from the top as it takes them (a save to the
    // gallery): the frame's texture is let go once read, and its pixels are never held whole.
    // `into` must be of the frame's size (std::invalid_argument otherwise). However the task ends
    // before every row is sent, the strips are failed, so that the writer stops.
    engine::Task<> SendStripsWithFrameAsync(std::vector<FramedLayer> layers,
                                            std::shared_ptr<engine::PictureStrips> into);

    const engine::Ref<engine::RenderTexture>& FrameRenderTexture() const noexcept { return _frameRenderTexture; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    // Shows the layers and waits for the camera to draw them into the frame's texture.
    static engine::Task<> Draw(engine::Handle<ScreenContentFrameRenderer> self, std::vector<FramedLayer> layers);
    static engine::Task<> SendStrips(engine::Handle<ScreenContentFrameRenderer> self, std::vector<FramedLayer> layers,
                                     std::shared_ptr<engine::PictureStrips> into);
    static engine::Task<std::shared_ptr<engine::Image>> Render(engine::Handle<ScreenContentFrameRenderer> self,
                                                               std::vector<FramedLayer> layers);
    static engine::Task<engine::Ref<engine::Texture>> RenderTexture(engine::Handle<ScreenContentFrameRenderer> self,
                                                                    std::vector<FramedLayer> layers);
    // Shows the layers above the first in images over the frame's, made when first needed.
    void ShowUpperLayers(std::vector<FramedLayer> layers);
    void LetGoOfFrame();

    engine::Ref<engine::RenderTexture> _frameRenderTexture;
    std::vector<engine::Handle<engine::UiRawImage>> _upperLayers;
    bool _started = false;
};

}  // namespace games::layout
