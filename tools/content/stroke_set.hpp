#pragma once
// The stroke file, strokes.yaml: how each letter and digit is written, stroke by stroke, in the
// order and direction taught in school. The same strokes make the tracing mask (the strokes drawn
// with the pen's width) and the stroke paths a game guides the finger along, so the two agree.
//
//   box: [100, 140]     # one glyph's drawing, in units, y down
//   pen: 16             # the pen's width in units
//   mask: 280           # a mask's height in pixels
//   sets:
//     latin:
//       "L": ["M30 10 L30 130 L80 130"]           # one string a stroke: M, L, Q and C, absolute
//       "T": ["M50 10 L50 130", "M15 10 L85 10"]  # first the stem, then the bar
//
// A stroke runs from its first point to its last: that is the direction the finger goes.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/diagnostics.hpp"
#include "tools/content/image.hpp"

namespace content_baker {

using StrokePoint = std::array<double, 2>;

struct Glyph {
    std::string set;
    std::string character;  // UTF-8, one character
    SourcePlace place;
    std::vector<std::vector<StrokePoint>> strokes;  // each flattened to points in drawing units
};

struct StrokeSet {
    std::filesystem::path file;
    std::array<double, 2> box{100, 140};
    double pen = 16;
    int mask = 280;
    std::vector<Glyph> glyphs;
};

// Reads one strokes.yaml; faults go to `diagnostics` at their lines.
StrokeSet ReadStrokeSet(const std::filesystem::path& file, Diagnostics& diagnostics);

// Flattens a stroke's path ("M30 10 L30 130 C..."); throws std::invalid_argument for bad path data.
std::vector<StrokePoint> FlattenStroke(const std::string& path);

// The tracing mask: white where the pen passes, clear elsewhere, `set.mask` pixels high.
Image RenderStrokeMask(const StrokeSet& set, const Glyph& glyph);

// A sheet for checking the strokes: every glyph with its strokes in order, each numbered at its
// start and arrowed at its end.
Image RenderStrokeSheet(const StrokeSet& set, int cell);

// The file name of a glyph's mask: its code points in hex, "0041" for A.
std::string GlyphFileName(const std::string& character);

}  // namespace content_baker
