#pragma once
// The whole bake: finds the sources, reads and merges every module's tables, bakes what the cache
// lacks in parallel and lays out the pack (see docs/content.md for its format).

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tools/content/diagnostics.hpp"
#include "tools/content/picture_recipe.hpp"

namespace content_baker {

struct BakeSettings {
    std::filesystem::path root;    // the source tree
    std::filesystem::path output;  // the pack, in the build folder
    std::filesystem::path cache;   // shared baked results
    std::filesystem::path icons;   // the icon set's package folder; needed only for icon pictures
    std::filesystem::path soundFont = "/usr/share/sounds/sf2/default-GM.sf2";  // for music and effects
    std::set<std::string> leftOut;  // groups that do not ship: they are packed for the content host
    std::filesystem::path host;     // where left-out groups go, laid out for pello-backend --data
    int threads = 0;                // 0: one a processor
    bool progress = true;
    // A program that records one video in a process of its own (pello-content's `video`), so that
    // videos are recorded side by side, each with its own offscreen window; empty: one after
    // another, in this process.
    std::filesystem::path videoRecorder;
};

struct BakeReport {
    int items = 0;    // pictures, clips and text tables
    int baked = 0;    // made now, the rest came from the cache
    int written = 0;  // files replaced in the pack
    double seconds = 0;
};

// Runs a bake. Throws ContentError listing every fault, each "file:line: message", without
// touching the pack when the sources have faults.
BakeReport Bake(const BakeSettings& settings);

// Every picture of the tree's tables, merged; faults go to `diagnostics`.
std::vector<PictureRecipe> ReadAllPictures(const std::filesystem::path& root, Diagnostics& diagnostics);

}  // namespace content_baker
