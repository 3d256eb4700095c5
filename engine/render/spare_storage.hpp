#pragma once
// The GPU storage of large pictures let go, kept aside for a few frames for the next picture stored
// at the same size, levels and format (engine/render/texture.cpp). The software GL driver keeps a
// deleted texture's storage until a later draw of the pass that last read it: a level's page let go
// under a cover stays with the driver until the next level is drawn, so the next page, sent
// meanwhile, takes its storage instead of lying beside it. Only storage of 1 MiB or more is kept, two
// at most, and what is not taken goes after eight frames, or with the renderer.

#include <cstdint>

namespace engine {

// Counts a frame drawn: storage kept aside through eight of them without being taken goes.
void AgeSpareStorage();
// Lets all storage kept aside go at once.
void LetSpareStorageGo();
// Bytes of the storage kept aside now, mip levels included; not counted in Texture::AliveBytes.
int64_t SpareStorageBytes();

}  // namespace engine
