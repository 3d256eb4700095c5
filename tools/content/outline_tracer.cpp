/*
 * Turns the alpha of an image into shapes by numbering regions of pixels joined by their sides.
 * Two paths share that flood fill. One takes the opaque regions largest first, walks each outer
 * edge along pixel corners, thins the corners to a tolerance and gives polygons with y upwards,
 * which the containment test takes in the same coordinates. The other takes the regions between
 * drawn lines, renumbers those that are large enough and gives a map with one number per pixel,
 * which can then be packed into a picture.
 */
#include "tools/content/outline_tracer.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>

namespace content_baker {
namespace {

// The first pixel is the region's topmost, and leftmost in that row, which the edge walk relies on
// for its start. The label is what the region's pixels hold in the label grid, so it stays valid
// when the regions are sorted.
struct Region {
    int firstX = 0;
    int firstY = 0;
    int area = 0;
    int label = 0;
};

// A point between pixels: pixel (x, y) has its top left at corner (x, y), so corners run from 0 to
// width and height inclusive.
struct Corner {
    int x = 0;
    int y = 0;
    bool operator==(const Corner&) const = default;
};

double DistanceToSegment(const std::array<double, 2>& p, const std::array<double, 2>& a,
                         const std::array<double, 2>& b) {
    double dx = b[0] - a[0], dy = b[1] - a[1];
    double length = dx * dx + dy * dy;
    // Here length is still squared. Clamping measures to the segment's end, not the endless line:
    // from (5, 3) to (0, 0)-(1, 0) is 5, not 3. Where both ends coincide, t is 0 and the distance
    // is to that point.
    double t = length > 0 ? std::clamp(((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length, 0.0, 1.0) : 0.0;
    double ex = a[0] + t * dx - p[0], ey = a[1] + t * dy - p[1];
    return std::sqrt(ex * ex + ey * ey);
}

// Marks the point farthest from the chord first-last if it lies beyond the tolerance, then does
// the same on either side of it. The caller must mark both ends itself.
void Simplify(const std::vector<std::array<double, 2>>& points, size_t first, size_t last, double tolerance,
              std::vector<bool>& keep) {
    if (last <= first + 1) return;
    double farthest = -1;
    size_t index = first;
    for (size_t i = first + 1; i < last; ++i) {
        double distance = DistanceToSegment(points[i], points[first], points[last]);
        if (distance > farthest) {
            farthest = distance;
            index = i;
        }
    }
    if (farthest <= tolerance) return;
    keep[index] = true;
    Simplify(points, first, index, tolerance, keep);
    Simplify(points, index, last, tolerance, keep);
}

// Walks the region's outer edge along pixel corners with the region on the right hand, turning
// only where the edge turns. y grows downwards here.
std::vector<std::array<double, 2>> TraceRegion(const std::vector<int>& labels, int width, int height,
                                               const Region& region) {
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height &&
               labels[static_cast<size_t>(y) * width + x] == region.label;
    };
    const Corner start{region.firstX, region.firstY};
    int dx = 1, dy = 0;
    Corner at = start;
    std::vector<std::array<double, 2>> turns;
    turns.push_back({static_cast<double>(at.x), static_cast<double>(at.y)});
    // One step for each corner and heading, the most a walk can take without repeating itself.
    const size_t limit = static_cast<size_t>(width + 1) * static_cast<size_t>(height + 1) * 4;
    for (size_t step = 0; step < limit; ++step) {
        at.x += dx;
        at.y += dy;
        if (at == start && dx == 1 && dy == 0) break;
        int rx = -dy, ry = dx;  // the right hand
        // Picks one of the four pixels around the corner by the signs given: at corner (3, 2), (1,
        // -1) means pixel (3, 1).
        auto pixelAt = [&](int qx, int qy) { return inside(at.x + (qx > 0 ? 0 : -1), at.y + (qy > 0 ? 0 : -1)); };
        bool aheadRight = pixelAt(dx + rx, dy + ry);
        bool aheadLeft = pixelAt(dx - rx, dy - ry);
        int nx = dx, ny = dy;
        // This is tested first, so where two pixels touch only at a corner the walk turns right
        // and does not cross to the other, in keeping with regions joined by sides.
        if (!aheadRight) {
            nx = rx;
            ny = ry;
        } else if (aheadLeft) {
            nx = dy;
            ny = -dx;
        }
        if (nx != dx || ny != dy) {
            turns.push_back({static_cast<double>(at.x), static_cast<double>(at.y)});
            dx = nx;
            dy = ny;
        }
        // The walk comes back to the start from below and turns right there, so the start is
        // recorded a second time. Simplification drops that copy, as it lies at distance zero from
        // its chord.
        if (at == start && dx == 1 && dy == 0) break;
    }
    return turns;
}

// Numbers the regions of pixels that `solid` takes, each a set of pixels joined by their sides,
// from one in reading order; pixels it does not take stay zero.
template <typename Solid>
std::vector<Region> NumberRegions(int width, int height, std::vector<int>& labels, Solid solid) {
    labels.assign(static_cast<size_t>(width) * height, 0);
    std::vector<Region> regions;
    std::deque<std::pair<int, int>> queue;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto index = static_cast<size_t>(y) * width + x;
            if (labels[index] != 0 || !solid(x, y)) continue;
            Region region{x, y, 0, static_cast<int>(regions.size()) + 1};
            labels[index] = region.label;
            queue.emplace_back(x, y);
            while (!queue.empty()) {
                auto [px, py] = queue.front();
                queue.pop_front();
                ++region.area;
                const int offsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& offset : offsets) {
                    int qx = px + offset[0], qy = py + offset[1];
                    if (qx < 0 || qy < 0 || qx >= width || qy >= height) continue;
                    auto other = static_cast<size_t>(qy) * width + qx;
                    if (labels[other] != 0 || !solid(qx, qy)) continue;
                    // Labelled when queued, not when taken out, so no pixel is queued or counted
                    // twice.
                    labels[other] = region.label;
                    queue.emplace_back(qx, qy);
                }
            }
            regions.push_back(region);
        }
    }
    return regions;
}

}  // namespace

std::vector<Polygon> TraceOutline(const Image& image, const OutlineSettings& settings) {
    const int width = image.width, height = image.height;
    std::vector<int> labels;
    std::vector<Region> regions = NumberRegions(
        width, height, labels, [&](int x, int y) { return image.Alpha(x, y) >= settings.alphaThreshold; });
    // Largest first lets the loop below stop at the first region that is too small. Equal areas go
    // by label, so the order is fully determined.
    std::sort(regions.begin(), regions.end(),
              [](const Region& a, const Region& b) { return a.area != b.area ? a.area > b.area : a.label < b.label; });
    std::vector<Polygon> result;
    for (const auto& region : regions) {
        if (static_cast<int>(result.size()) >= settings.maximumPolygons || region.area < settings.minimumArea) break;
        auto points = TraceRegion(labels, width, height, region);
        // Close the ring for simplification, then drop the repeated point.
        points.push_back(points.front());
        std::vector<bool> keep(points.size(), false);
        keep.front() = keep.back() = true;
        // Split the ring at its farthest point from the start, so a closed shape keeps both halves.
        size_t far = 0;
        double best = -1;
        for (size_t i = 0; i < points.size(); ++i) {
            double d = std::hypot(points[i][0] - points[0][0], points[i][1] - points[0][1]);
            if (d > best) {
                best = d;
                far = i;
            }
        }
        keep[far] = true;
        Simplify(points, 0, far, settings.tolerance, keep);
        Simplify(points, far, points.size() - 1, settings.tolerance, keep);
        Polygon polygon;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            if (!keep[i]) continue;
            polygon.push_back({static_cast<float>(points[i][0]), static_cast<float>(height - points[i][1])});
        }
        // A small shape can shrink to two points: a single pixel at tolerance 1 keeps only
        // opposite corners, as the others lie 0.71 from the diagonal. It is dropped and does not
        // count towards the maximum.
        if (polygon.size() >= 3) result.push_back(std::move(polygon));
    }
    return result;
}

// Counts the edges crossed to the right of the point, an odd count being inside. Traced outlines
// carry no holes, so a point in a hole counts as contained.
bool OutlineContains(const std::vector<Polygon>& outline, float x, float y) {
    for (const auto& polygon : outline) {
        bool inside = false;
        for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            const auto& a = polygon[i];
            const auto& b = polygon[j];
            // An end exactly at y counts as below, so a shared corner is not counted twice, and
            // level edges are skipped before the division. For (2, 0)-(4, 4) at y = 1 the crossing
            // is at x = 2.5.
            if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) inside = !inside;
        }
        if (inside) return true;
    }
    return false;
}

std::vector<uint16_t> LabelPaperRegions(const Image& lines, const PaperRegionSettings& settings) {
    const int width = lines.width, height = lines.height;
    std::vector<int> labels;
    auto regions =
        NumberRegions(width, height, labels, [&](int x, int y) { return lines.Alpha(x, y) < settings.inkThreshold; });
    // Specks become line; the rest are numbered again without gaps, in reading order.
    std::vector<uint16_t> numbers(regions.size() + 1, 0);
    int next = 0;
    for (const auto& region : regions) {
        if (region.area < settings.minimumArea) continue;
        // One more number would wrap to 0 in 16 bits and turn that area into line.
        if (next == 0xffff) throw std::length_error("a page has more areas than a region map holds");
        numbers[region.label] = static_cast<uint16_t>(++next);
    }
    std::vector<uint16_t> map(labels.size());
    for (size_t i = 0; i < labels.size(); ++i) map[i] = numbers[labels[i]];
    return map;
}

// Packs the low byte of each number into bits 16 to 23 and the high byte into bits 8 to 15, fully
// opaque: 300 becomes 0xff2c0100. The map must not have more entries than the picture has pixels.
Image RegionMapPicture(const std::vector<uint16_t>& regions, int width, int height) {
    Image picture(width, height);
    for (size_t i = 0; i < regions.size(); ++i)
        picture.pixels[i] = 0xff000000u | (static_cast<uint32_t>(regions[i] & 0xff) << 16) |
                            (static_cast<uint32_t>(regions[i] >> 8) << 8);
    return picture;
}

}  // namespace content_baker
