#include "engine/text/distance_field.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace engine {

namespace {

// A pixel's nearest outline point, as the vector from the pixel's centre, and its squared length.
struct Nearest {
    float x = 0;
    float y = 0;
    float squared = 0;
};

// The vector from an outline pixel's centre to the outline, from its coverage and the direction of
// the coverage gradient, taking the outline as straight across the pixel.
Nearest OutlineWithin(float coverage, float gradientX, float gradientY) {
    float length = std::sqrt(gradientX * gradientX + gradientY * gradientY);
    float distance = 0.5f - coverage;
    if (length > 0) {
        gradientX /= length;
        gradientY /= length;
        if (gradientX != 0 && gradientY != 0) {
            // A slanted outline cuts the pixel into a triangle or a trapezoid.
            float major = std::fabs(gradientX);
            float minor = std::fabs(gradientY);
            if (major < minor) std::swap(major, minor);
            float corner = 0.5f * minor / major;
            if (coverage < corner)
                distance = 0.5f * (major + minor) - std::sqrt(2.0f * major * minor * coverage);
            else if (coverage < 1 - corner)
                distance = (0.5f - coverage) * major;
            else
                distance = -0.5f * (major + minor) + std::sqrt(2.0f * major * minor * (1 - coverage));
        }
    } else {
        gradientX = 0;
        gradientY = 0;
    }
    float x = gradientX * distance;
    float y = gradientY * distance;
    return {x, y, x * x + y * y};
}

}  // namespace

std::vector<uint8_t> DistanceFieldFromCoverage(std::span<const uint8_t> coverage, int width, int rows, int pitch,
                                               int spread) {
    if (width < 0 || rows < 0 || spread < 1 || pitch < width ||
        (rows > 0 &&
         coverage.size() < static_cast<size_t>(rows - 1) * static_cast<size_t>(pitch) + static_cast<size_t>(width)))
        throw std::invalid_argument("coverage does not fit its size");
    const int fieldWidth = width + 2 * spread;
    const int fieldRows = rows + 2 * spread;
    const auto index = [fieldWidth](int x, int y) {
        return static_cast<size_t>(y) * static_cast<size_t>(fieldWidth) + static_cast<size_t>(x);
    };

    std::vector<uint8_t> alpha(static_cast<size_t>(fieldWidth) * static_cast<size_t>(fieldRows), 0);
    for (int y = 0; y < rows; ++y)
        std::copy_n(coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(pitch), width,
                    alpha.data() + index(spread, y + spread));

    // Outline pixels, partly covered or covered next to an empty one, know their distance at once;
    // the rest start far away. The padding keeps every outline pixel off the border.
    constexpr float Far = 200;
    std::vector<Nearest> nearest(alpha.size(), Nearest{Far, Far, 2 * Far * Far});
    const auto at = [&](int x, int y) { return static_cast<float>(alpha[index(x, y)]); };
    for (int y = 1; y < fieldRows - 1; ++y) {
        for (int x = 1; x < fieldWidth - 1; ++x) {
            uint8_t own = alpha[index(x, y)];
            if (own == 0) continue;
            bool outline = own < 255;
            for (int dy = -1; dy <= 1 && !outline; ++dy)
                for (int dx = -1; dx <= 1 && !outline; ++dx) outline = alpha[index(x + dx, y + dy)] == 0;
            if (!outline) continue;
            constexpr float Root2 = 1.41421356f;
            float gradientX = at(x + 1, y - 1) + Root2 * at(x + 1, y) + at(x + 1, y + 1) - at(x - 1, y - 1) -
                              Root2 * at(x - 1, y) - at(x - 1, y + 1);
            float gradientY = at(x - 1, y + 1) + Root2 * at(x, y + 1) + at(x + 1, y + 1) - at(x - 1, y - 1) -
                              Root2 * at(x, y - 1) - at(x + 1, y - 1);
            nearest[index(x, y)] = OutlineWithin(static_cast<float>(own) / 256.0f, gradientX, gradientY);
        }
    }

    // Each pixel takes its neighbours' nearest points when nearer: two sweeps, down then up, each
    // passing along a row both ways.
    const auto take = [&](int x, int y, int dx, int dy) {
        const Nearest& other = nearest[index(x + dx, y + dy)];
        float vx = other.x + static_cast<float>(dx);
        float vy = other.y + static_cast<float>(dy);
        float squared = vx * vx + vy * vy;
        Nearest& own = nearest[index(x, y)];
        if (squared < own.squared) own = {vx, vy, squared};
    };
    const int lastX = fieldWidth - 1;
    for (int y = 0; y < fieldRows; ++y) {
        for (int x = 0; x <= lastX; ++x) {
            if (y > 0) {
                if (x > 0) take(x, y, -1, -1);
                take(x, y, 0, -1);
                if (x < lastX) take(x, y, 1, -1);
            }
            if (x > 0) take(x, y, -1, 0);
        }
        for (int x = lastX - 1; x >= 0; --x) take(x, y, 1, 0);
    }
    for (int y = fieldRows - 1; y >= 0; --y) {
        for (int x = lastX; x >= 0; --x) {
            if (x < lastX) take(x, y, 1, 0);
            if (y < fieldRows - 1) {
                if (x > 0) take(x, y, -1, 1);
                take(x, y, 0, 1);
                if (x < lastX) take(x, y, 1, 1);
            }
        }
        for (int x = 1; x <= lastX; ++x) take(x, y, -1, 0);
    }

    // 128 steps span the spread on each side; a pixel more than half covered lies inside.
    std::vector<uint8_t> field(alpha.size());
    const float StepsPerPixel = 128.0f / static_cast<float>(spread);
    for (size_t i = 0; i < field.size(); ++i) {
        int steps = std::min(static_cast<int>(std::sqrt(nearest[i].squared) * StepsPerPixel), 128);
        field[i] = static_cast<uint8_t>(alpha[i] < 127 ? 128 - steps : std::min(128 + steps, 255));
    }
    return field;
}

}  // namespace engine
