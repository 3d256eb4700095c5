/*
 * Lays the items out row by row in a grid and paints them through one cairo context onto the
 * returned image. An item gets a shaded cell, its picture shrunk to fit, its outline if asked for,
 * and its label below. The picture and its outline are drawn in the picture's own pixels under a
 * moved and scaled context, which is restored before the label is drawn in sheet pixels.
 */
#include "tools/content/contact_sheet.hpp"

#include <cairo.h>

#include <algorithm>

#include "tools/content/image_drawing.hpp"

namespace content_baker {
namespace {

constexpr int Margin = 16;
constexpr int LabelHeight = 30;
constexpr double LabelSize = 17;

constexpr uint32_t Paper = 0xFFF9EC;
constexpr uint32_t CellShade = 0xF3ECDC;
constexpr uint32_t Ink = 0x2E2A5A;
constexpr uint32_t OutlineColour = 0xE066A1;

}  // namespace

Image MakeContactSheet(const std::vector<SheetItem>& items, const SheetSettings& settings) {
    // Never more columns than items, so a short list makes a narrow sheet, and never fewer than
    // one, since the column count is a divisor below. Four items at 6 columns give 4; none give 1.
    int columns = std::max(1, std::min<int>(settings.columns, static_cast<int>(std::max<size_t>(1, items.size()))));
    // Rounds up: 7 items in 6 columns give (7 + 5) / 6 = 2 rows.
    int rows = std::max(1, static_cast<int>((items.size() + columns - 1) / columns));
    int cellWidth = settings.cell + Margin;
    int cellHeight = settings.cell + LabelHeight + Margin;
    // A cell's pitch includes one margin; the extra one closes the far edge. Six columns of 256
    // make 6 * 272 + 16 = 1648 pixels.
    Image sheet(columns * cellWidth + Margin, rows * cellHeight + Margin);
    ImageDrawing drawing(sheet);
    auto* context = drawing.Context();
    SetColour(context, Paper);
    cairo_paint(context);
    cairo_select_font_face(context, "Andika", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(context, LabelSize);
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        double left = Margin + static_cast<double>(i % columns) * cellWidth;
        double top = Margin + static_cast<double>(i / columns) * cellHeight;
        SetColour(context, CellShade);
        cairo_rectangle(context, left, top, settings.cell, settings.cell);
        cairo_fill(context);
        // An empty image would divide by zero in the scale; its cell still gets the shade and the
        // label.
        if (item.image.width > 0 && item.image.height > 0) {
            // The longer side decides, and small pictures are not enlarged. In a 256 cell, a 512 x
            // 256 picture is halved to 256 x 128 and starts 64 pixels down.
            double scale =
                std::min(1.0, static_cast<double>(settings.cell) / std::max(item.image.width, item.image.height));
            double x = left + (settings.cell - item.image.width * scale) / 2;
            double y = top + (settings.cell - item.image.height * scale) / 2;
            auto picture = SurfaceOver(item.image);
            cairo_save(context);
            cairo_translate(context, x, y);
            cairo_scale(context, scale, scale);
            cairo_set_source_surface(context, picture.get(), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_GOOD);
            cairo_paint(context);
            if (settings.outlines) {
                SetColour(context, OutlineColour);
                cairo_set_line_width(context, 2 / scale);
                for (const auto& polygon : item.outline) {
                    for (size_t k = 0; k < polygon.size(); ++k) {
                        // Outline points count y upwards from the bottom edge, cairo counts
                        // downwards from the top: in a picture 100 high, y 30 is drawn at 70.
                        double px = polygon[k][0], py = item.image.height - polygon[k][1];
                        if (k == 0) {
                            cairo_move_to(context, px, py);
                        } else {
                            cairo_line_to(context, px, py);
                        }
                    }
                    cairo_close_path(context);
                    cairo_stroke(context);
                }
            }
            cairo_restore(context);
        }
        SetColour(context, Ink);
        cairo_text_extents_t extents;
        cairo_text_extents(context, item.label.c_str(), &extents);
        // A label wider than its cell starts at the left edge, and the clip below cuts its end off
        // before it reaches the neighbour.
        double textX = left + std::max(0.0, (settings.cell - extents.x_advance) / 2);
        cairo_save(context);
        cairo_rectangle(context, left, top + settings.cell, settings.cell, LabelHeight);
        cairo_clip(context);
        cairo_move_to(context, textX, top + settings.cell + LabelHeight - 8);
        cairo_show_text(context, item.label.c_str());
        cairo_restore(context);
    }
    return sheet;
}

}  // namespace content_baker
