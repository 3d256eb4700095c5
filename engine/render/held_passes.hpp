#pragma once
// Passes over the window's surface that wait for the next one before they are drawn, so that a
// pass hidden under the next (a full-screen cover over the game's camera) costs nothing on the
// GPU. While held, a pass's pixels are those it would have drawn at its End: a texture it reads
// has the held pass drawn first, before what the GPU holds of that texture changes.

namespace engine {

class Renderer;
class Texture;

// On: a pass over the window's surface is drawn when the next one over it ends, and not at all
// when that one's pixels hide it (an opaque item over the whole target, as in Renderer::End); a
// pass over a render texture, a read of the screen, Finish or SubmitHeldPass draws it first. Off
// (the default) draws what is held and each pass at its End.
void HoldScreenPasses(Renderer& renderer, bool hold);

// Draws the pass held, if any: before the surface is shown.
void SubmitHeldPass(Renderer& renderer);

// Called by a texture just before what the GPU holds of it changes (an upload, new storage, its
// storage freed): a held pass that reads it is drawn first.
void BeforeTextureChanges(const Texture& texture);

// Asks every renderer to give each of its next two clears of the window's surface six times over,
// each sent on its own: the same pixels, and the software GL driver lets go of the storage of
// textures deleted since, which it keeps until it takes again the slot of the work that last read
// them. For a moment right after large pictures were let go under a cover that stands still
// (colour pop's change of level, a scene left once it is freed); not for every picture let go, as
// the slots the driver takes for the clears stay with it.
void DropStorageLetGo();

// Whether a renderer still has clears to give again for DropStorageLetGo.
bool StorageLetGoOwed();

}  // namespace engine
