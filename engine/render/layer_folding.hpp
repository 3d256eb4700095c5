#pragma once
// A see-through layer of one colour over the whole target (a fade, a dimming) is not blended over
// the target: the renderer mixes its colour into what was drawn beneath it instead, which gives
// the same pixels. See Renderer::End.

namespace engine {

class Renderer;

// On by default. Off draws every layer as it comes, as a reference for the pixels.
void FoldLayers(Renderer& renderer, bool fold);

// How many layers the renderer has folded so far.
int LayersFolded(const Renderer& renderer);

}  // namespace engine
