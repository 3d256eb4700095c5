#pragma once
// A contact sheet for authors: many pictures on one page, each in a cell with its name, on the
// app's paper colour. Outlines can be drawn over them to check hit tests.

#include <string>
#include <vector>

#include "tools/content/image.hpp"
#include "tools/content/outline_tracer.hpp"

namespace content_baker {

struct SheetItem {
    std::string label;
    Image image;
    std::vector<Polygon> outline;  // drawn only when asked for
};

struct SheetSettings {
    int cell = 256;  // pixels a side for each picture
    int columns = 6;
    bool outlines = false;
};

Image MakeContactSheet(const std::vector<SheetItem>& items, const SheetSettings& settings);

}  // namespace content_baker
