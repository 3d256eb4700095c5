/*
 * Keeps a short list of pixel boxes that cover what is added, trading pixels drawn twice or
 * needlessly against the number of boxes. Add makes the cheapest join at once and marks the list
 * unsettled; Boxes finishes the joining when asked, and Pixels counts through it. Bounds reads the
 * list as it stands, since joining boxes leaves the box round them all unchanged.
 */
#include "engine/render/screen_boxes.hpp"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

int64_t BoxPixels(const glm::ivec4& box) { return int64_t(box.z) * box.w; }

glm::ivec4 JointBox(const glm::ivec4& a, const glm::ivec4& b) {
    const int left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    const int right = std::max(a.x + a.z, b.x + b.z), top = std::max(a.y + a.w, b.y + b.w);
    return {left, bottom, right - left, top - bottom};
}

bool BoxesOverlap(const glm::ivec4& a, const glm::ivec4& b) {
    // Strict, so boxes that only share an edge stay apart: one ending at x 10 and one starting
    // there hold no common pixel.
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

// The pixels that joining two boxes adds to drawing both: below 0 where they overlap, as the
// overlap is drawn once.
int64_t JoiningGrowth(const glm::ivec4& a, const glm::ivec4& b) {
    return BoxPixels(JointBox(a, b)) - BoxPixels(a) - BoxPixels(b);
}

bool JoinsWith(const glm::ivec4& a, const glm::ivec4& b) {
    // Overlap is asked apart from growth: a 1000x10 bar crossing a 10x1000 one grows by 980000
    // pixels, yet must be joined.
    return BoxesOverlap(a, b) || JoiningGrowth(a, b) <= ScreenBoxes::PixelsABoxCosts;
}

}  // namespace

void ScreenBoxes::Add(const glm::ivec4& box) {
    if (box.z <= 0 || box.w <= 0) return;
    // Into the box it grows least, when that is cheaper than a box of its own.
    size_t best = _boxes.size();
    int64_t least = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < _boxes.size(); ++i) {
        if (int64_t growth = JoiningGrowth(_boxes[i], box); growth < least) {
            least = growth;
            best = i;
        }
    }
    if (best < _boxes.size() && JoinsWith(_boxes[best], box)) {
        _boxes[best] = JointBox(_boxes[best], box);
    } else {
        _boxes.push_back(box);
    }
    // Even after a join, the new box may overlap one other than the box it grew least.
    _settled = false;
    if (_boxes.size() <= MostBoxes) return;
    // One call adds one box at most, so a single join brings the list back to MostBoxes.
    size_t a = 0, b = 1;
    least = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < _boxes.size(); ++i)
        for (size_t j = i + 1; j < _boxes.size(); ++j)
            if (int64_t growth = JoiningGrowth(_boxes[i], _boxes[j]); growth < least) {
                least = growth;
                a = i;
                b = j;
            }
    _boxes[a] = JointBox(_boxes[a], _boxes[b]);
    // b is above a, so erasing it leaves the joined box in place.
    _boxes.erase(_boxes.begin() + std::ptrdiff_t(b));
}

const std::vector<glm::ivec4>& ScreenBoxes::Boxes() {
    // A box grown by joining may reach over another: joined until none does.
    while (!_settled) {
        _settled = true;
        // A join ends both loops and starts the search anew; each takes a box away, so it comes to
        // an end.
        for (size_t i = 0; i < _boxes.size() && _settled; ++i)
            for (size_t j = i + 1; j < _boxes.size(); ++j)
                if (JoinsWith(_boxes[i], _boxes[j])) {
                    _boxes[i] = JointBox(_boxes[i], _boxes[j]);
                    _boxes.erase(_boxes.begin() + std::ptrdiff_t(j));
                    _settled = false;
                    break;
                }
    }
    return _boxes;
}

int64_t ScreenBoxes::Pixels() {
    int64_t pixels = 0;
    for (const glm::ivec4& box : Boxes()) pixels += BoxPixels(box);
    return pixels;
}

glm::ivec4 ScreenBoxes::Bounds() const {
    if (_boxes.empty()) return glm::ivec4(0);
    glm::ivec4 bounds = _boxes.front();
    for (const glm::ivec4& box : _boxes) bounds = JointBox(bounds, box);
    return bounds;
}

}  // namespace engine
