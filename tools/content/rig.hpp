#pragma once
// Rigs: a character's skeleton written in YAML over the named groups of a drawing, baked into the
// engine's skeleton JSON and the pictures of its attachments (see docs/content.md, "Rigs").
//
//   name: tibo
//   drawing: tibo.svg                 # groups with ids and data-pivot points
//   bones:
//     root: { at: [256, 534] }        # a point of the drawing (y down), or a group's pivot
//     body: { parent: root, at: body }
//   slots:                            # back to front
//     body: { bone: body, show: body }
//   animations:
//     Idle: { duration: 2.4, motions: [breathe, blink] }

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/content/diagnostics.hpp"
#include "tools/content/picture_recipe.hpp"

namespace content_baker {

struct BakedRig {
    std::string name;
    std::string group;
    SourcePlace place;
    std::string skeletonJson;             // the engine's baked skeleton form
    std::vector<PictureRecipe> pictures;  // one per attachment picture, named "<rig>/<part>"
};

// Reads one *.rig.yaml and bakes it. Faults go to `diagnostics`, each at its file and line; the
// result is empty when there was any.
std::optional<BakedRig> BakeRig(const std::filesystem::path& file, const std::string& group, Diagnostics& diagnostics);

// The path of a baked skeleton in the pack.
std::string SkeletonOutputPath(const std::string& rigName);

}  // namespace content_baker
