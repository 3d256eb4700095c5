#pragma once
// Plays note lists through a General MIDI sound font into a sound. A loop is rendered with the
// tails of its last notes (and the reverb) folded back onto its start, so it repeats with no seam.

#include <filesystem>

#include "tools/content/sound.hpp"
#include "tools/content/sound_recipe.hpp"

namespace content_baker {

constexpr int NoteSynthRate = 48000;
// Each synth holds the whole sound font; no more live at once, whatever the threads.
constexpr int MaximumLiveSynths = 4;

// A loop lasts exactly its beats; an effect lasts until its last note has died away. Each call
// loads the sound font into a synth of its own (about 0.1 s): a synth keeps state that no reset
// clears, and a sound must come out the same every time it is baked. Throws when the sound font
// cannot be loaded or lacks an instrument.
Sound RenderNotes(const SoundRecipe& spec, const std::filesystem::path& soundFont);
// The most synths that were alive at one time in this process.
int PeakLiveSynths();

}  // namespace content_baker
