#pragma once
// Signed distance fields made from anti-aliased coverage.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// The distance field of a coverage bitmap (0 empty to 255 full, rows top first, pitch bytes a row),
// padded by spread pixels on each side: (width + 2 spread) x (rows + 2 spread) bytes, rows top first.
// 128 lies on the outline, higher values inside; 0 and 255 mean spread pixels or more away. Where a
// pixel is partly covered, the outline is placed within it from its coverage and the local slope,
// so that fields stay smooth between pixels.
std::vector<uint8_t> DistanceFieldFromCoverage(std::span<const uint8_t> coverage, int width, int rows, int pitch,
                                               int spread);

}  // namespace engine
