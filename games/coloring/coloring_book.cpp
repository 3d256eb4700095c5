/*
 * Reads the authored colouring book through field tables and turns it into the settings objects
 * the game uses. Build checks the brushes and palette first, then makes one brush set and one
 * canvas setting that all categories share, and finally gives each category its own page storage.
 * Bad content ends in std::invalid_argument, so no partly built storage is returned.
 */
#include "games/coloring/coloring_book.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::coloring {

// Size and colours may be left out, as the struct has defaults for them; the id and tool have none
// that would be usable.
void ColoringBookBrush::Fields(engine::FieldTable<ColoringBookBrush>& t) {
    t.Add("id", &ColoringBookBrush::Id).Required();
    t.Add("tool", &ColoringBookBrush::Tool).Required();
    t.Add("size", &ColoringBookBrush::Size);
    t.Add("colours", &ColoringBookBrush::Colours);
}

void ColoringBookPage::Fields(engine::FieldTable<ColoringBookPage>& t) {
    t.Add("id", &ColoringBookPage::Id).Required();
    t.Add("page", &ColoringBookPage::Page).Required();
    t.Add("icon", &ColoringBookPage::Icon).Required();
}

void ColoringBookCategory::Fields(engine::FieldTable<ColoringBookCategory>& t) {
    t.Add("category", &ColoringBookCategory::Category).Required();
    t.Add("view", &ColoringBookCategory::View).Required();
    // Pages are optional here because a FreeDrawing category does not use them; Build insists on
    // them for the other categories.
    t.Add("pages", &ColoringBookCategory::Pages);
}

void ColoringBookColour::Fields(engine::FieldTable<ColoringBookColour>& t) {
    t.Add("color", &ColoringBookColour::Color).Required().AsColor();
    t.Add("availableForAutoSetting", &ColoringBookColour::AvailableForAutoSetting);
}

void ColoringBookData::Fields(engine::FieldTable<ColoringBookData>& t) {
    t.Add("palette", &ColoringBookData::Palette).Required();
    t.Add("brushes", &ColoringBookData::Brushes).Required();
    t.Add("canvas", &ColoringBookData::Canvas);
    t.Add("categories", &ColoringBookData::Categories).Required();
    t.Add("pageSize", &ColoringBookData::PageSize);
    t.Add("iconSize", &ColoringBookData::IconSize);
}

// The match is exact and case-sensitive, so "brush" throws just as an unknown word does. Build
// calls this for each brush and lets the exception through.
paint::PaintTool ToolNamed(const std::string& name) {
    using paint::PaintTool;
    if (name == "Brush") return PaintTool::Brush;
    if (name == "Marker") return PaintTool::Marker;
    if (name == "Bucket") return PaintTool::Bucket;
    if (name == "Eraser") return PaintTool::Eraser;
    throw std::invalid_argument(fmt::format("No colouring tool is called '{}'", name));
}

std::shared_ptr<CategoriesSettingsStorage> ColoringBookData::Build() const {
    if (Brushes.empty()) throw std::invalid_argument("The colouring book has no brush");
    std::vector<ColorVariantRef> variants;
    // Becomes true once one colour allows automatic choice: flags false, false, true pass, while
    // an empty palette or one with only false flags is refused below.
    bool automatic = false;
    for (const auto& colour : Palette) {
        variants.push_back(std::make_shared<const ColorVariant>(colour.Color, colour.AvailableForAutoSetting));
        automatic = automatic || colour.AvailableForAutoSetting;
    }
    if (!automatic) throw std::invalid_argument("The colouring book's palette has no colour for automatic choice");
    // The shown palette and the random choice share this one colour list, so the two modes cannot
    // drift apart.
    auto colours = std::make_shared<const ColorVariantsData>(std::move(variants));
    auto palette = std::make_shared<const ColorSettings>(LayoutBehavior::Absolute, colours);
    auto random = std::make_shared<const RandomColorSettings>(LayoutBehavior::Absolute, colours);

    std::vector<std::shared_ptr<const BrushData>> brushes;
    for (const auto& brush : Brushes) {
        paint::PaintStyle style;
        style.Tool = ToolNamed(brush.Tool);
        style.Size = brush.Size;
        // Stays empty for a brush whose colours are "", which is how a tool without a palette is
        // expressed. A word other than the two modes throws, so a typing error is not taken for
        // "no palette".
        std::vector<std::shared_ptr<const ISettings>> settings;
        if (brush.Colours == "palette")
            settings.push_back(palette);
        else if (brush.Colours == "random")
            settings.push_back(random);
        else if (!brush.Colours.empty())
            throw std::invalid_argument(fmt::format("The colouring brush {} has colours '{}': palette, random or none",
                                                    brush.Id, brush.Colours));
        brushes.push_back(std::make_shared<const BrushData>(brush.Id, style, std::move(settings)));
    }
    // One brush set and one canvas setting are made before the loop, and each category receives
    // the same two pointers, so a change to either would show in all of them.
    auto brushSet = std::make_shared<BrushesSettingsStorage>(
        BrushesSettingsStorage{std::make_shared<const BrushesSettings>(std::move(brushes))});
    auto canvas =
        std::make_shared<CanvasSettingsStorage>(CanvasSettingsStorage{std::make_shared<const CanvasSettings>(Canvas)});

    std::vector<CategorySettings> categories;
    for (const auto& category : Categories) {
        std::shared_ptr<LevelsSettingsStorage> pages;
        // The child's pages live in a store under the default save key and path, so pages authored
        // for this category are ignored. The other categories get one SvgLevelSettings per
        // authored page, in authored order. Both kinds take the book's page and icon sizes.
        if (category.Category == CategoryType::FreeDrawing) {
            pages = std::make_shared<FreeDrawingLevelsSettingsStorage>(
                std::string(FreeDrawingLevelsSettingsStorage::DefaultSaveKey),
                std::string(FreeDrawingLevelsSettingsStorage::DefaultPath), PageSize, IconSize);
        } else {
            if (category.Pages.empty())
                throw std::invalid_argument(
                    fmt::format("The colouring category {} has no page", engine::EnumName(category.Category)));
            std::vector<std::shared_ptr<SvgLevelSettings>> list;
            for (const auto& page : category.Pages)
                list.push_back(std::make_shared<SvgLevelSettings>(page.Id, page.Page, page.Icon, PageSize, IconSize));
            pages = std::make_shared<SvgLevelsSettingsStorage>(std::move(list));
        }
        // The storage is moved into the category, which leaves `pages` empty; it is declared
        // inside the loop, so the next category starts with its own.
        categories.emplace_back(category.Category, category.View, brushSet, canvas, std::move(pages));
    }
    return std::make_shared<CategoriesSettingsStorage>(std::move(categories));
}

}  // namespace games::coloring
