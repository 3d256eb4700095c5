#pragma once
// Sends a part of a scene's pictures to the GPU before the part is first drawn, one a frame, under
// a cover: each decoded alone (its read ahead begun as the one before is sent), made and sent at
// the size its renderer will draw it (SpriteRenderer::SendAhead), so that neither the part's pixels
// nor its whole uploads meet in one frame. What was sent is held until the part is built and its
// renderers hold it themselves (LetGo), or until this goes.

#include "engine/core/object.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;

class PicturesSentAhead final {
public:
    // A picture and the renderer that stands where it will be drawn (a template's, or the very one
    // that will show it).
    using Pending = std::pair<Handle<SpriteRenderer>, LazyAssetRef<Sprite>>;

    PicturesSentAhead();
    ~PicturesSentAhead();
    PicturesSentAhead(const PicturesSentAhead&) = delete;
    PicturesSentAhead& operator=(const PicturesSentAhead&) = delete;

    // The shown pictures (SpriteRenderer::ShownPicture) of the renderers under `root`, hidden ones
    // too, in the tree's order.
    static std::vector<Pending> ShownPicturesUnder(const SceneObject& root);

    // Lets go of what was sent before, then sends these one a frame. It ends early, letting go of
    // the picture on its way, when its renderer goes, when LetGo is asked or a send begun later
    // takes its place, or when this goes; a picture that cannot be read stops it as an error would.
    Task<> SendAsync(std::vector<Pending> pictures);
    Task<> SendAsync(const SceneObject& root) { return SendAsync(ShownPicturesUnder(root)); }

    // Lets go of every picture sent and stops a send on its way.
    void LetGo();
    // The pictures held now.
    size_t Held() const;

    // Shared with the send on its way, which may outlive this.
    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace engine
