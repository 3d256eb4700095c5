/*
 * Reads the strokes of handwritten characters from a YAML file and draws them. ReadStrokeSet takes
 * in box, pen and mask before it hands the sets to ReadGlyphs, because each stroke is checked
 * against the box and the pen. FlattenStroke turns a path into a list of points, and the drawing
 * code works on those points alone, relying on at least two in each stroke. Mistakes in the
 * content go to Diagnostics and reading goes on, so one run can report many; a glyph with a bad
 * stroke is left out. RenderStrokeMask draws one glyph in white, RenderStrokeSheet draws them all
 * in a grid with their order and direction.
 */
#include "tools/content/stroke_set.hpp"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <stdexcept>

#include "tools/content/image_drawing.hpp"
#include "tools/content/yaml_table.hpp"

namespace content_baker {
namespace {

// A curve is cut into this many straight pieces: far finer than a finger can tell.
constexpr int CurvePieces = 16;
// The error message in ReadStrokeSet spells this number out, so change both together.
constexpr int MaxMaskPixels = 2048;

// Counts the bytes that do not continue a UTF-8 character: é as 0xC3 0xA9 is one. A letter
// followed by a separate combining accent counts as two, and ReadGlyphs turns it down.
size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::vector<uint32_t> CodePoints(const std::string& text) {
    std::vector<uint32_t> points;
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Keeps the payload bits of the first byte, and the loop adds six bits for each further
        // byte. For é, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 is 0xE9.
        uint32_t point = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (size_t k = 1; k < length && i + k < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

// Adds one set's good glyphs to `set`, whose box and pen must be final by now. `seen` is shared by
// all sets of the file.
void ReadGlyphs(const std::filesystem::path& file, const std::string& setName, const YAML::Node& node, StrokeSet& set,
                std::set<std::string>& seen, Diagnostics& diagnostics) {
    if (!node.IsMap()) {
        diagnostics.Error(PlaceOf(file, node), "a set maps each character to its strokes");
        return;
    }
    for (const auto& entry : node) {
        Glyph glyph{setName, entry.first.Scalar(), PlaceOf(file, entry.first), {}};
        if (CharacterCount(glyph.character) != 1) {
            diagnostics.Error(glyph.place, "'" + glyph.character + "' is not one character");
            continue;
        }
        // The key holds the set's name, so a character may appear in several sets but once in
        // each. It is noted before the strokes are read, so a repeat is reported even if the first
        // entry turns out bad.
        if (!seen.insert(setName + "/" + glyph.character).second) {
            diagnostics.Error(glyph.place, "'" + glyph.character + "' is written twice in " + setName);
            continue;
        }
        if (!entry.second.IsSequence() || entry.second.size() == 0) {
            diagnostics.Error(glyph.place, "'" + glyph.character + "' needs a list of strokes");
            continue;
        }
        // A bad stroke doesn't end the loop, so every faulty stroke of the glyph is reported at
        // its own place.
        bool good = true;
        for (const auto& stroke : entry.second) {
            try {
                if (!stroke.IsScalar()) throw std::invalid_argument("a stroke is a path, as in \"M30 10 L30 130\"");
                // The check below sees the flattened points, so a curve's control points may lie
                // outside the box if the curve itself stays in. With a pen of 10 and a box 100
                // wide, x may run from 5 to 95.
                auto points = FlattenStroke(stroke.Scalar());
                // The mask is the box: a pen that reaches past it would be cut off there.
                double edge = set.pen / 2;
                for (const auto& [x, y] : points) {
                    if (x < edge || y < edge || x > set.box[0] - edge || y > set.box[1] - edge) {
                        throw std::invalid_argument(
                            fmt::format("the pen at {:.4g} {:.4g} reaches outside the box", x, y));
                    }
                }
                glyph.strokes.push_back(std::move(points));
            } catch (const std::invalid_argument& error) {
                diagnostics.Error(PlaceOf(file, stroke), fmt::format("'{}': {}", glyph.character, error.what()));
                good = false;
            }
        }
        if (good) set.glyphs.push_back(std::move(glyph));
    }
}

// Only lays the path; the caller sets colour and width and then strokes it.
void TraceStroke(cairo_t* context, const std::vector<StrokePoint>& points) {
    cairo_move_to(context, points.front()[0], points.front()[1]);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(context, points[i][0], points[i][1]);
}

}  // namespace

// Reads absolute M, L, Q and C commands with numbers separated by spaces or commas. Each command
// needs its own letter: a second pair of numbers after L is an error, not another line.
std::vector<StrokePoint> FlattenStroke(const std::string& path) {
    std::vector<StrokePoint> points;
    size_t at = 0;
    auto skip = [&] {
        while (at < path.size() && (std::isspace(static_cast<unsigned char>(path[at])) || path[at] == ',')) ++at;
    };
    // stod stops at the first character that doesn't belong to the number, and `used` tells how
    // far it came, so "30-10" reads as 30 and then -10. The position in the message counts from 1.
    auto number = [&]() -> double {
        skip();
        size_t used = 0;
        double value = 0;
        try {
            value = std::stod(path.substr(at), &used);
        } catch (const std::exception&) {
            throw std::invalid_argument(fmt::format("a number is missing at character {} of \"{}\"", at + 1, path));
        }
        at += used;
        return value;
    };
    auto point = [&]() -> StrokePoint {
        double x = number();
        return {x, number()};
    };
    skip();
    while (at < path.size()) {
        char command = path[at++];
        // Also makes sure that a curve finds a last point to start from.
        if (command != 'M' && points.empty()) throw std::invalid_argument("a stroke starts with M");
        if (command == 'M') {
            if (!points.empty()) throw std::invalid_argument("a stroke is one line: start another for each M");
            points.push_back(point());
        } else if (command == 'L') {
            points.push_back(point());
        } else if (command == 'Q' || command == 'C') {
            // Q has one control point and its end, so `second` is the end; C reads a third point.
            auto start = points.back();
            auto first = point();
            auto second = point();
            StrokePoint end = command == 'C' ? point() : second;
            // Starts at 1 because the curve's start is already in the list. The last step has t =
            // 1 and u = 0, which gives exactly the end point. For a Q from 0 by 10 back to 0, the
            // middle step gives 2 * 0.5 * 0.5 * 10 = 5.
            for (int i = 1; i <= CurvePieces; ++i) {
                double t = static_cast<double>(i) / CurvePieces, u = 1 - t;
                StrokePoint p{};
                for (int k = 0; k < 2; ++k) {
                    p[k] = command == 'Q' ? u * u * start[k] + 2 * u * t * first[k] + t * t * second[k]
                                          : u * u * u * start[k] + 3 * u * u * t * first[k] +
                                                3 * u * t * t * second[k] + t * t * t * end[k];
                }
                points.push_back(p);
            }
        } else {
            throw std::invalid_argument(fmt::format("'{}' is no path command (M, L, Q, C)", command));
        }
        skip();
    }
    // "M30 10" alone has no direction; RenderStrokeSheet takes the last two points for its arrow.
    if (points.size() < 2) throw std::invalid_argument("a stroke needs at least two points");
    return points;
}

StrokeSet ReadStrokeSet(const std::filesystem::path& file, Diagnostics& diagnostics) {
    StrokeSet set;
    set.file = file;
    auto document = ReadYamlMap(file, "a stroke file has box, pen, mask and sets", diagnostics);
    if (!document) return set;
    const auto& root = *document;
    std::set<std::string> seen;
    // A first pass over the simple fields, so box and pen are known before the glyphs are read,
    // even if `sets` stands first in the file.
    for (const auto& field : root) {
        const auto& name = field.first.Scalar();
        try {
            if (name == "box") {
                set.box = {field.second[0].as<double>(), field.second[1].as<double>()};
                // Thrown to land in the catch below, so a value out of range gets the same message
                // as one that doesn't convert.
                if (field.second.size() != 2 || set.box[0] <= 0 || set.box[1] <= 0) throw YAML::Exception({}, "");
            } else if (name == "pen") {
                set.pen = field.second.as<double>();
                if (set.pen <= 0) throw YAML::Exception({}, "");
            } else if (name == "mask") {
                set.mask = field.second.as<int>();
                if (set.mask <= 0 || set.mask > MaxMaskPixels) throw YAML::Exception({}, "");
            } else if (name != "sets") {
                diagnostics.Error(PlaceOf(file, field.first), "unknown field '" + name + "' of a stroke file");
            }
        } catch (const YAML::Exception&) {
            diagnostics.Error(PlaceOf(file, field.second),
                              name + (name == "box" ? " is two positive numbers" : " is a positive number") +
                                  (name == "mask" ? " of pixels up to 2048" : ""));
        }
    }
    auto sets = root["sets"];
    if (!sets || !sets.IsMap()) {
        diagnostics.Error(SourcePlace{file, 1}, "a stroke file needs sets of characters");
        return set;
    }
    for (const auto& entry : sets) ReadGlyphs(file, entry.first.Scalar(), entry.second, set, seen, diagnostics);
    return set;
}

Image RenderStrokeMask(const StrokeSet& set, const Glyph& glyph) {
    // The mask's height is given and its width follows from the box: a box of 100 by 140 with a
    // mask of 280 has scale 2 and gives 200 by 280 pixels.
    double scale = set.mask / set.box[1];
    Image mask(static_cast<int>(std::lround(set.box[0] * scale)), set.mask);
    ImageDrawing drawing(mask);
    auto* context = drawing.Context();
    // From here on units are those of the box, so the pen's width and the points need no
    // conversion.
    cairo_scale(context, scale, scale);
    cairo_set_line_width(context, set.pen);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    SetColour(context, 0xFFFFFF);
    for (const auto& stroke : glyph.strokes) {
        TraceStroke(context, stroke);
        cairo_stroke(context);
    }
    return mask;
}

Image RenderStrokeSheet(const StrokeSet& set, int cell) {
    constexpr int Columns = 10;
    constexpr uint32_t Paper = 0xFFF9EC, Shade = 0xF3ECDC, Track = 0xE4DEFA, Ink = 0x2E2A5A;
    const uint32_t colours[] = {0x9B7BFF, 0xFF7A6B, 0x35C7B8, 0xFFA63D, 0x5BB8FF, 0xFF8FC2};
    // Rounds up: 23 glyphs take (23 + 9) / 10 = 3 rows. An empty set still gets one row, so the
    // image has a height.
    int rows = std::max<int>(1, static_cast<int>((set.glyphs.size() + Columns - 1) / Columns));
    // A cell of 120 has a margin of 10, which makes the sheet 10 * 130 + 10 = 1310 pixels wide.
    int margin = cell / 12;
    Image sheet(Columns * (cell + margin) + margin, rows * (cell + margin) + margin);
    ImageDrawing drawing(sheet);
    auto* context = drawing.Context();
    SetColour(context, Paper);
    cairo_paint(context);
    cairo_select_font_face(context, "Andika", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    // The box's longer side fills the cell; the translate below centres the shorter one.
    double scale = cell / std::max(set.box[0], set.box[1]);
    for (size_t i = 0; i < set.glyphs.size(); ++i) {
        const auto& glyph = set.glyphs[i];
        double left = margin + static_cast<double>(i % Columns) * (cell + margin);
        double top = margin + static_cast<double>(i / Columns) * (cell + margin);
        SetColour(context, Shade);
        cairo_rectangle(context, left, top, cell, cell);
        cairo_fill(context);
        // Undone after the strokes, so the caption and the next cell are placed in pixels again.
        cairo_save(context);
        cairo_translate(context, left + (cell - set.box[0] * scale) / 2, top + (cell - set.box[1] * scale) / 2);
        cairo_scale(context, scale, scale);
        SetColour(context, Track);
        cairo_set_line_width(context, set.pen);
        // All wide tracks go first; drawn together with the coloured lines, a later track would
        // cover an earlier stroke.
        for (const auto& stroke : glyph.strokes) {
            TraceStroke(context, stroke);
            cairo_stroke(context);
        }
        for (size_t s = 0; s < glyph.strokes.size(); ++s) {
            const auto& stroke = glyph.strokes[s];
            // The colours start again after the sixth stroke.
            SetColour(context, colours[s % std::size(colours)]);
            cairo_set_line_width(context, set.pen * 0.3);
            TraceStroke(context, stroke);
            cairo_stroke(context);
            // The arrow head at the end shows the direction.
            auto end = stroke.back(), before = stroke[stroke.size() - 2];
            // The direction comes from the last segment alone, which on a curve is its last short
            // piece.
            double angle = std::atan2(end[1] - before[1], end[0] - before[0]);
            double head = set.pen * 0.9;
            // The tip lies a little past the end and the two corners behind it, half a radian to
            // each side. With a pen of 10 the head is 9, so the tip is 3.6 beyond the end.
            cairo_move_to(context, end[0] + std::cos(angle) * head * 0.4, end[1] + std::sin(angle) * head * 0.4);
            cairo_line_to(context, end[0] - std::cos(angle - 0.5) * head, end[1] - std::sin(angle - 0.5) * head);
            cairo_line_to(context, end[0] - std::cos(angle + 0.5) * head, end[1] - std::sin(angle + 0.5) * head);
            cairo_close_path(context);
            cairo_fill(context);
            // The number at the start gives the order; where strokes start together, a later number
            // moves along its own stroke so that both can be read.
            auto start = stroke.front();
            // Measures against where earlier strokes start, not where their numbers ended up. The
            // discs are 1.1 pens across, so 1.2 leaves a small gap.
            auto near = [&](const StrokePoint& point) {
                for (size_t earlier = 0; earlier < s; ++earlier) {
                    const auto& other = glyph.strokes[earlier].front();
                    if (std::hypot(point[0] - other[0], point[1] - other[1]) < set.pen * 1.2) return true;
                }
                return false;
            };
            // Moves along the stroke in steps of a quarter pen until the place is free or the
            // stroke ends. With a pen of 10 and two equal starts, a straight stroke is clear at
            // the fifth step, 12.5 away, as 12 are needed.
            for (size_t k = 1; k < stroke.size() && near(start); ++k) {
                auto from = stroke[k - 1], to = stroke[k];
                double length = std::hypot(to[0] - from[0], to[1] - from[1]);
                double step = std::min(length, set.pen * 0.25);
                for (double along = step; along <= length && near(start); along += step) {
                    start = {from[0] + (to[0] - from[0]) * along / length,
                             from[1] + (to[1] - from[1]) * along / length};
                }
            }
            cairo_arc(context, start[0], start[1], set.pen * 0.55, 0, 2 * M_PI);
            cairo_fill(context);
            SetColour(context, 0xFFFFFF);
            cairo_set_font_size(context, set.pen * 0.8);
            auto label = std::to_string(s + 1);
            cairo_text_extents_t extents;
            cairo_text_extents(context, label.c_str(), &extents);
            // Text is placed by its origin, not its middle, so the bearings are taken off to
            // centre the digit's visible shape in the disc.
            cairo_move_to(context, start[0] - extents.width / 2 - extents.x_bearing,
                          start[1] - extents.height / 2 - extents.y_bearing);
            cairo_show_text(context, label.c_str());
        }
        cairo_restore(context);
        SetColour(context, Ink, 0.5);
        cairo_set_font_size(context, cell * 0.1);
        cairo_move_to(context, left + cell * 0.04, top + cell * 0.96);
        cairo_show_text(context, (glyph.set + " " + glyph.character).c_str());
    }
    return sheet;
}

// Names a glyph by its code points in hex: "a" gives 0061 and "A" gives 0041, so the two stay
// apart even where file names ignore case.
std::string GlyphFileName(const std::string& character) {
    std::string name;
    for (auto point : CodePoints(character)) name += fmt::format("{:04X}", point);
    return name;
}

}  // namespace content_baker
