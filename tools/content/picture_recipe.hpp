#pragma once
// One picture of the pictures table and how it is read from pictures.yaml:
//
//   tibo:
//     source: tibo.svg          # or tibo.svg#head for one group, or noto:dog from the icon set
//     height: 512               # output pixels (or width:), the other side keeps the proportions
//     pivot: [0.5, 0.04]        # fraction of the size, from the bottom left; default the centre
//     borders: [24, 24, 24, 24] # slice borders left, bottom, right, top in source units
//     outline: true             # trace a hit-test outline (default)
//     regions: true             # a colouring page: its areas are baked too, as picture NAME_regions
//     mirrorsRightToLeft: true  # the UI draws it mirrored where the text reads from the right
//     recolour: { "#35c7b8": "#ff8fc2" }
//     variants:                 # more pictures from the same source, each its own name
//       tibo_pink: { "#35c7b8": "#ff8fc2", "#1ba094": "#e066a1" }

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tools/content/diagnostics.hpp"

namespace content_baker {

using ColourMap = std::vector<std::pair<std::string, std::string>>;  // "#rrggbb" lower case, from -> to

// An icon of the set placed over a drawing: its centre and side in drawing units (y down).
struct PlacedIcon {
    std::string icon;
    double x = 0;
    double y = 0;
    double size = 0;
    bool flip = false;  // mirrored left to right
};

struct PictureRecipe {
    std::string name;
    std::string group;
    SourcePlace place;
    std::string source;          // as written
    std::filesystem::path file;  // the drawing (or a painted PNG that replaces it); empty for icons
    std::string icon;            // icon set name for "noto:..." sources
    std::string element;         // id of the one group to draw, or empty for the whole drawing
    int width = 0;               // exactly one of width and height is stated
    int height = 0;
    std::array<double, 2> pivot{0.5, 0.5};
    std::array<double, 4> borders{0, 0, 0, 0};
    bool outline = true;
    // A colouring page's line art: the areas between its lines are baked as a region map beside it.
    bool regions = false;
    // Drawn mirrored by the UI where the text reads from the right: a picture with a reading side,
    // such as a button's light stripe at its top left.
    bool mirrorsRightToLeft = false;
    ColourMap recolour;
    std::vector<PlacedIcon> icons;
    // The sheet it is baked onto with the other parts drawn together (a rig's own parts), or empty
    // for a picture of its own.
    std::string sheet;
};

// Reads one pictures.yaml. Faults go to `diagnostics`; the pictures that were read whole are returned.
std::vector<PictureRecipe> ReadPictureTable(const std::filesystem::path& file, const std::string& group,
                                            Diagnostics& diagnostics);

// "#ABC" or "#aabbcc" to "#aabbcc"; empty when the text is no colour.
std::string NormaliseColour(const std::string& text);

}  // namespace content_baker
