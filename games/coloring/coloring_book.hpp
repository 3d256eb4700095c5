#pragma once
// The colouring book as it is authored: its palette, its tools, where the page stands on screens
// of each shape, and its categories with their pages. Build makes of it the settings the game
// plays with (coloring_settings.hpp): each category with its brush set, its placement and its page
// storage, the free-drawing category with the store of the child's blank pages.

#include "engine/data/field_table.hpp"
#include "games/coloring/coloring_settings.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace games::coloring {

// A tool of the brush bar. `colours` is what the palette does while it is picked: "palette" shows
// the book's colours, "random" hides it and paints each touch in a colour of its own, "" hides it
// (the eraser paints white whatever the colour).
struct ColoringBookBrush {
    std::string Id;
    std::string Tool;  // Brush, Marker, Bucket or Eraser
    float Size = 24;   // the tip's width in page pixels
    std::string Colours = "palette";
    static void Fields(engine::FieldTable<ColoringBookBrush>& t);
};

struct ColoringBookPage {
    std::string Id;
    std::string Page;  // the baked line art; its "_regions" picture is the map of its areas
    std::string Icon;  // what the page list shows until the child's own icon is saved
    static void Fields(engine::FieldTable<ColoringBookPage>& t);
};

struct ColoringBookCategory {
    CategoryType Category = CategoryType::None;
    std::string View;  // the name of the category button's template
    std::vector<ColoringBookPage> Pages;
    static void Fields(engine::FieldTable<ColoringBookCategory>& t);
};

struct ColoringBookColour {
    glm::vec4 Color{1};
    bool AvailableForAutoSetting = true;
    static void Fields(engine::FieldTable<ColoringBookColour>& t);
};

struct ColoringBookData {
    std::vector<ColoringBookColour> Palette;
    std::vector<ColoringBookBrush> Brushes;
    std::vector<AspectRationCanvasSettings> Canvas;
    std::vector<ColoringBookCategory> Categories;
    glm::ivec2 PageSize{1024, 768};
    glm::ivec2 IconSize{400, 300};
    static void Fields(engine::FieldTable<ColoringBookData>& t);

    // The settings of every category, in authored order; FreeDrawing holds the child's blank
    // pages. Throws std::invalid_argument naming what is wrong: an unknown tool or palette mode, no
    // brush, a palette without a colour for automatic choice, a template category without pages.
    std::shared_ptr<CategoriesSettingsStorage> Build() const;
};

paint::PaintTool ToolNamed(const std::string& name);

}  // namespace games::coloring
