/*
 * Finds places on the board where a point or rectangle lies within the edges and off the
 * restricted areas. A query clamps the wanted position to the board and tests it, then tries ever
 * coarser searches: shifts just past the blocking areas, rings around the position, and a grid
 * over the whole board. The searches share one validity test and work with half sizes, a point
 * having a half size of zero. The board size is fetched again by each helper, so nothing here may
 * cache it between calls.
 */
#include "games/christmas_sticker_pack/sticker_positions.hpp"

#include "foundation/collections/pello_random.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace games::christmas_sticker_pack {

namespace {

// Unlike std::clamp, this accepts a minimum above the maximum, which happens when an object is
// larger than the board. With half size 60 on a side of 100 the limits are 60 and 40: 50 gives 60,
// and 70 gives 40.
float ClampAxis(float value, float minimum, float maximum) {
    if (value < minimum) return minimum;
    if (value > maximum) return maximum;
    return value;
}

}  // namespace

bool IsOverlaps(const BoardRect& a, const BoardRect& b) {
    const glm::vec2 ha = a.Size * 0.5f;
    const glm::vec2 hb = b.Size * 0.5f;
    return a.Centre.x + ha.x > b.Centre.x - hb.x && a.Centre.x - ha.x < b.Centre.x + hb.x &&
           a.Centre.y - ha.y < b.Centre.y + hb.y && a.Centre.y + ha.y > b.Centre.y - hb.y;
}

GameStickerPositionProvider::GameStickerPositionProvider(RestrictedGamePositionsData restricted,
                                                         std::function<glm::ivec2()> boardSize)
    : _restricted(std::move(restricted)), _boardSize(std::move(boardSize)) {}

glm::vec2 GameStickerPositionProvider::GetRandomValidPosition() {
    const glm::ivec2 size = Size();
    auto draw = [&] {
        // The lower bound of 1 keeps the range from being empty while the board has no size.
        return glm::vec2(foundation::PelloRandom::Range(0, std::max(size.x, 1)),
                         foundation::PelloRandom::Range(0, std::max(size.y, 1)));
    };
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        const glm::vec2 point = draw();
        if (IsPositionInValidPosition(point, glm::vec2(0))) return point;
    }
    // After MaxAttempts misses, as when the areas cover nearly all of the board, one more random
    // point is moved to a valid place instead of drawing on without end.
    return GetClosesValidPosition(draw(), std::nullopt);
}

bool GameStickerPositionProvider::IsRectInValidPosition(const BoardRect& rect) const {
    return std::none_of(_restricted.RestrictedPositions.begin(), _restricted.RestrictedPositions.end(),
                        [&](const BoardRect& area) { return IsOverlaps(rect, area); });
}

glm::vec2 GameStickerPositionProvider::GetClosestValidPosition(const BoardRect& rect) const {
    return GetClosesValidPosition(rect.Centre, rect.Size);
}

glm::vec2 GameStickerPositionProvider::GetPlacedPosition(const BoardRect& rect) const {
    if (IsPositionInValidPosition(rect.Centre, rect.Size * 0.5f)) return rect.Centre;
    return GetClosestValidPosition(rect);
}

glm::vec2 GameStickerPositionProvider::GetClosesValidPosition(glm::vec2 position,
                                                              std::optional<glm::vec2> objectSize) const {
    const glm::vec2 half = objectSize ? *objectSize * 0.5f : glm::vec2(0);
    const glm::vec2 clamped = ClampToScreen(position, half);
    if (IsPositionInValidPosition(clamped, half)) return clamped;
    if (auto best = FindBestValidPosition(clamped, half)) return *best;
    return GetClosesValidPositionWithRadialSearch(clamped, half);
}

bool GameStickerPositionProvider::IsPositionInValidPosition(glm::vec2 position, glm::vec2 half) const {
    return IsWithinScreen(position, half) && GetOverlappingRestrictedAreas(position, half).empty();
}

bool GameStickerPositionProvider::IsWithinScreen(glm::vec2 p, glm::vec2 half) const {
    const glm::vec2 size = Size();
    // Touching the edge is allowed, so a position clamped to the edge passes.
    return p.x - half.x >= 0 && p.x + half.x <= size.x && p.y - half.y >= 0 && p.y + half.y <= size.y;
}

bool GameStickerPositionProvider::IsOverlapping(glm::vec2 position, glm::vec2 half, const BoardRect& area) {
    return IsOverlaps({position, half * 2.0f}, area);
}

std::vector<const BoardRect*> GameStickerPositionProvider::GetOverlappingRestrictedAreas(glm::vec2 position,
                                                                                         glm::vec2 half) const {
    std::vector<const BoardRect*> areas;
    for (const auto& area : _restricted.RestrictedPositions)
        if (IsOverlapping(position, half, area)) areas.push_back(&area);
    return areas;
}

// The four shifts, left, right, down and up, that carry the object just past one side of the area,
// with EdgeBuffer to spare. For an object at x 50 with half width 10 and an area from 40 to 80,
// left is 40 - 60 - 1 = -21, which puts its right edge at 39; right is 80 - 40 + 1 = 41, which
// puts its left edge at 81.
std::vector<glm::vec2> GameStickerPositionProvider::GetAllDirectionOffsets(glm::vec2 p, glm::vec2 half,
                                                                           const BoardRect& area) {
    const glm::vec2 c = area.Centre;
    const glm::vec2 r = area.Size * 0.5f;
    return {{c.x - r.x - (p.x + half.x) - EdgeBuffer, 0},
            {c.x + r.x - (p.x - half.x) + EdgeBuffer, 0},
            {0, c.y - r.y - (p.y + half.y) - EdgeBuffer},
            {0, c.y + r.y - (p.y - half.y) + EdgeBuffer}};
}

std::optional<glm::vec2> GameStickerPositionProvider::FindBestValidPosition(glm::vec2 p, glm::vec2 half) const {
    const auto areas = GetOverlappingRestrictedAreas(p, half);
    // Reached when the object does not fit on the board but touches no area: the clamped position
    // is then accepted as it is.
    if (areas.empty()) return p;
    std::vector<glm::vec2> candidates;
    for (const auto* area : areas)
        for (const auto& offset : GetAllDirectionOffsets(p, half, *area)) candidates.push_back(p + offset);
    // One shift may land the object in a neighbouring area, so shifts out of two areas are also
    // added together, such as left of one and above the other. Two overlapping areas give 8 single
    // and 32 combined candidates.
    for (const auto* a : areas)
        for (const auto* b : areas) {
            if (a == b) continue;
            for (const auto& first : GetAllDirectionOffsets(p, half, *a))
                for (const auto& second : GetAllDirectionOffsets(p, half, *b)) candidates.push_back(p + first + second);
        }
    // The nearest valid one; of equally near ones, the first.
    std::optional<glm::vec2> best;
    float bestDistance = 0;
    for (const auto& candidate : candidates) {
        // Clamping can push a candidate back into an area, so the test and the distance both use
        // the clamped point.
        const glm::vec2 clamped = ClampToScreen(candidate, half);
        if (!IsPositionInValidPosition(clamped, half)) continue;
        const float distance = glm::distance(clamped, p);
        if (!best || distance < bestDistance) {
            best = clamped;
            bestDistance = distance;
        }
    }
    return best;
}

// Tries 16 directions, 22.5 degrees apart, on rings 10 pixels apart out to 500. Small rings come
// first, so the first hit is a near one, though not strictly the nearest.
glm::vec2 GameStickerPositionProvider::GetClosesValidPositionWithRadialSearch(glm::vec2 p, glm::vec2 half) const {
    for (int ring = 1; ring <= 50; ++ring)
        for (int direction = 0; direction < 16; ++direction) {
            const double angle = direction * 22.5 * std::numbers::pi / 180.0;
            const glm::vec2 candidate =
                p +
                glm::vec2(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))) * (10.0f * ring);
            const glm::vec2 clamped = ClampToScreen(candidate, half);
            if (IsPositionInValidPosition(clamped, half)) return clamped;
        }
    return FindFallbackPosition(half);
}

glm::vec2 GameStickerPositionProvider::FindFallbackPosition(glm::vec2 half) const {
    const glm::ivec2 size = Size();
    // Whole-pixel steps: a side of 1050 gives steps of 52, so the last grid point is at 1040.
    const int sx = size.x / 20;
    const int sy = size.y / 20;
    for (int i = 0; i <= 20; ++i)
        for (int k = 0; k <= 20; ++k) {
            const glm::vec2 candidate = ClampToScreen(glm::vec2(i * sx, k * sy), half);
            if (IsPositionInValidPosition(candidate, half)) return candidate;
        }
    // Nothing on the grid was valid; the centre is returned even though it may overlap an area.
    // Callers get a position in every case, not a guarantee that it is clear.
    return glm::vec2(size.x / 2, size.y / 2);
}

glm::vec2 GameStickerPositionProvider::ClampToScreen(glm::vec2 p, glm::vec2 half) const {
    const glm::vec2 size = Size();
    return {ClampAxis(p.x, half.x, size.x - half.x), ClampAxis(p.y, half.y, size.y - half.y)};
}

}  // namespace games::christmas_sticker_pack
