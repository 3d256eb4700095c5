/*
 * Scales, turns and crops pictures on the CPU and converts them to and from colour grids. The
 * texture versions of scaling and turning take the pixels out, hand them to the image versions and
 * wrap the result in a new texture. Scaling splits its rows into bands that run on a few threads,
 * the caller's among them. RotateImage asks QuarterTurn where a result pixel comes from and
 * RotateOpaque where a source pixel goes, so the two mappings must stay exact inverses.
 */
#include "games/elements/puzzle/helper_methods.hpp"

#include "engine/core/processors.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <numbers>
#include <stdexcept>
#include <thread>

namespace games::puzzle {
namespace {

// Rows below which a band is not worth a thread of its own.
constexpr int MinRowsPerBand = 16;

// Threads that share the pixel work: the processors the process may run on, a few at most, so that
// the drawing keeps its own.
int WorkerCount() { return std::clamp(engine::UsableProcessors() - 1, 1, 4); }

// A quarter turn about a picture's middle (the sine and cosine truncated to whole numbers): which
// pixel of the source a pixel of the turned picture shows, and the other way round.
struct QuarterTurn {
    int c = 1, s = 0, cx = 0, cy = 0;
    QuarterTurn(float angle, glm::ivec2 size) {
        double radians = angle * std::numbers::pi / 180.0;
        // The computed cosine of 90 degrees is a tiny fraction rather than 0; the cast drops it,
        // giving c = 0 and s = 1. An angle such as 45 makes both 0, and every target pixel then
        // maps to the one source pixel (cx - 1, cy).
        c = static_cast<int>(std::cos(radians));
        s = static_cast<int>(std::sin(radians));
        cx = size.x / 2;
        cy = size.y / 2;
    }
    // In a 4 by 4 picture turned by 90, cx and cy are 2: target (2, 1) gives u = 1 and v = -1,
    // hence source (0, 1), which TargetOf takes back to (2, 1). The result may lie outside the
    // picture, so callers check it.
    glm::ivec2 SourceOf(glm::ivec2 target) const {
        int u = target.x + 1 - cx, v = target.y - cy;
        return {c * u + s * v + cx - 1, -s * u + c * v + cy};
    }
    // The inverse of SourceOf for the quarter turns, where c and s are 0, 1 or -1 and c² + s² = 1.
    glm::ivec2 TargetOf(glm::ivec2 source) const {
        int p = source.x - cx + 1, q = source.y - cy;
        return {c * p - s * q + cx - 1, s * p + c * q + cy};
    }
};

// Repeats the border pixel past the edge: a source one pixel wide is still asked for column x0 +
// 1. The picture must not be empty, or the clamp's upper limit would be -1.
glm::vec4 Texel(const engine::Image& image, int x, int y) {
    x = std::clamp(x, 0, image.Width() - 1);
    y = std::clamp(y, 0, image.Height() - 1);
    return glm::vec4(image.At(x, y));
}

// Rows [from, to) of the scaled picture.
void ScaleRows(const engine::Image& source, engine::Image& target, int from, int to) {
    // A source 5 wide scaled to 8 gives a step of 0.5, so target column 3 reads position 1.5,
    // halfway between columns 1 and 2.
    float stepX = static_cast<float>(source.Width() - 1) / static_cast<float>(target.Width());
    float stepY = static_cast<float>(source.Height() - 1) / static_cast<float>(target.Height());
    for (int y = from; y < to; ++y) {
        float sy = static_cast<float>(y) * stepY;
        int y0 = static_cast<int>(sy);
        float fy = sy - static_cast<float>(y0);
        for (int x = 0; x < target.Width(); ++x) {
            float sx = static_cast<float>(x) * stepX;
            int x0 = static_cast<int>(sx);
            float fx = sx - static_cast<float>(x0);
            glm::vec4 bottom = glm::mix(Texel(source, x0, y0), Texel(source, x0 + 1, y0), fx);
            glm::vec4 top = glm::mix(Texel(source, x0, y0 + 1), Texel(source, x0 + 1, y0 + 1), fx);
            // The conversion to bytes truncates, so without rounding a blend of 127.6 would become
            // 127.
            target.Set(x, y, glm::u8vec4(glm::round(glm::mix(bottom, top, fy))));
        }
    }
}

}  // namespace

engine::Ref<engine::Texture> HelperMethods::ScaleTexture(const engine::Texture& texture, int newWidth, int newHeight) {
    // A copy: a mask that keeps only its GPU copy stays so.
    return engine::Texture::FromImage(ScaleImage(texture.CopyPixels(), newWidth, newHeight));
}

engine::Image HelperMethods::ScaleImage(const engine::Image& source, int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0) throw std::invalid_argument("a scaled texture needs a size");
    if (source.Width() == 0 || source.Height() == 0) throw std::invalid_argument("an empty picture cannot be scaled");
    engine::Image target(newWidth, newHeight);
    // Each band writes rows of its own, so the bands need no lock.
    int bands = std::max(1, std::min(WorkerCount(), newHeight / MinRowsPerBand));
    // The last band takes the remainder: 50 rows in three bands give 16 each, and the last runs
    // from 32 to 50. Under 32 rows there is a single band.
    int rowsPerBand = newHeight / bands;
    ForEachInParallel(bands, [&](int band) {
        int to = band + 1 == bands ? newHeight : (band + 1) * rowsPerBand;
        ScaleRows(source, target, band * rowsPerBand, to);
    });
    return target;
}

engine::PixelRect HelperMethods::OpaqueBounds(const engine::Image& image) {
    // The limits start inverted, so the first opaque pixel sets all four, and a maxX still at -1
    // means there was none.
    int minX = image.Width(), minY = image.Height(), maxX = -1, maxY = -1;
    auto bytes = image.Bytes();
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (bytes[(static_cast<size_t>(y) * static_cast<size_t>(image.Width()) + static_cast<size_t>(x)) * 4 + 3]) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

engine::Image HelperMethods::Crop(const engine::Image& image, const engine::PixelRect& rect) {
    if (rect.Intersect(image.Bounds()) != rect) throw std::out_of_range("the rectangle leaves the picture");
    engine::Image target(rect.width, rect.height);
    auto from = image.Bytes();
    auto to = target.Bytes();
    size_t row = static_cast<size_t>(rect.width) * 4;
    for (int y = 0; y < rect.height; ++y) {
        size_t at =
            (static_cast<size_t>(rect.y + y) * static_cast<size_t>(image.Width()) + static_cast<size_t>(rect.x)) * 4;
        std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(at), row,
                    to.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    }
    return target;
}

void HelperMethods::ForEachInParallel(int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    int threads = std::min(WorkerCount(), count);
    std::atomic<int> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    auto run = [&] {
        // Each thread draws the next free index, so uneven jobs balance out and no index runs
        // twice. A failure does not stop the remaining jobs.
        for (int index = next++; index < count; index = next++) {
            try {
                job(index);
            } catch (...) {
                std::lock_guard lock(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    {
        // The caller works too, so a single thread starts no worker. Leaving the block joins the
        // workers, so failure can then be read without the lock.
        std::vector<std::jthread> workers;
        for (int i = 1; i < threads; ++i) workers.emplace_back(run);
        run();
    }  // joins
    if (failure) std::rethrow_exception(failure);
}

engine::Ref<engine::Texture> HelperMethods::RotateTexture(const engine::Texture& texture, float angle) {
    return engine::Texture::FromImage(RotateImage(texture.Pixels(), angle));
}

// The result keeps the source's size, so whatever turns past the edge of a picture that is not
// square is dropped.
engine::Image HelperMethods::RotateImage(const engine::Image& source, float angle) {
    QuarterTurn turn(angle, source.Size());
    int width = source.Width(), height = source.Height();
    engine::Image target(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glm::ivec2 from = turn.SourceOf({x, y});
            // Outside: transparent (premultiplied, so no colour survives).
            target.Set(x, y,
                       from.x >= 0 && from.y >= 0 && from.x < width && from.y < height ? source.At(from.x, from.y)
                                                                                       : glm::u8vec4(0));
        }
    }
    return target;
}

engine::Image HelperMethods::RotateOpaque(const engine::Image& source, float angle, engine::PixelRect& turnedBounds) {
    // Cleared first, so that each early return leaves it empty along with the returned image.
    turnedBounds = {};
    auto bounds = OpaqueBounds(source);
    if (bounds.IsEmpty()) return {};
    QuarterTurn turn(angle, source.Size());
    // Where the opaque rectangle's corners land, within the picture.
    glm::ivec2 low(std::numeric_limits<int>::max()), high(std::numeric_limits<int>::min());
    // The turn changes which corner is lowest, so the extremes of all four are taken. In a 4 by 4
    // picture at 90 degrees, opaque pixels (0, 1) and (0, 2) land on (2, 1) and (1, 1): low is (1,
    // 1), high is (2, 1), and the column becomes a row.
    for (glm::ivec2 corner : {glm::ivec2(bounds.x, bounds.y), glm::ivec2(bounds.x + bounds.width - 1, bounds.y),
                              glm::ivec2(bounds.x, bounds.y + bounds.height - 1),
                              glm::ivec2(bounds.x + bounds.width - 1, bounds.y + bounds.height - 1)}) {
        low = glm::min(low, turn.TargetOf(corner));
        high = glm::max(high, turn.TargetOf(corner));
    }
    engine::PixelRect placed =
        engine::PixelRect{low.x, low.y, high.x - low.x + 1, high.y - low.y + 1}.Intersect(source.Bounds());
    if (placed.IsEmpty()) return {};
    engine::Image target(placed.width, placed.height);
    // Writing from source to target leaves no holes, because a quarter turn maps pixels one to
    // one. The check skips those that land outside the clipped rectangle.
    for (int y = bounds.y; y < bounds.y + bounds.height; ++y)
        for (int x = bounds.x; x < bounds.x + bounds.width; ++x) {
            glm::ivec2 to = turn.TargetOf({x, y}) - glm::ivec2(placed.x, placed.y);
            if (to.x >= 0 && to.y >= 0 && to.x < placed.width && to.y < placed.height)
                target.Set(to.x, to.y, source.At(x, y));
        }
    // What the picture's edge cut off may leave an empty row or column at the rectangle's side.
    auto kept = OpaqueBounds(target);
    if (kept.IsEmpty()) return {};
    // The kept rectangle is measured from the corner of the placed one, so their offsets add up.
    turnedBounds = {placed.x + kept.x, placed.y + kept.y, kept.width, kept.height};
    return kept == target.Bounds() ? target : Crop(target, kept);
}

ColorGrid HelperMethods::Texture2DToColorArr(const engine::Texture& texture) {
    const engine::Image& image = texture.Pixels();
    ColorGrid grid(static_cast<size_t>(image.Width()), std::vector<glm::u8vec4>(static_cast<size_t>(image.Height())));
    for (int x = 0; x < image.Width(); ++x)
        for (int y = 0; y < image.Height(); ++y) grid[static_cast<size_t>(x)][static_cast<size_t>(y)] = image.At(x, y);
    return grid;
}

engine::Ref<engine::Texture> HelperMethods::ColorArrToTexture2D(const ColorGrid& grid) {
    if (grid.empty() || grid.front().empty()) throw std::invalid_argument("a texture needs pixels");
    int width = static_cast<int>(grid.size());
    int height = static_cast<int>(grid.front().size());
    engine::Image image(width, height);
    for (int x = 0; x < width; ++x) {
        const auto& column = grid[static_cast<size_t>(x)];
        // The first column sets the height; a shorter one would be read past its end without this
        // check.
        if (static_cast<int>(column.size()) != height)
            throw std::invalid_argument("the columns of a colour grid differ in length");
        for (int y = 0; y < height; ++y) image.Set(x, y, column[static_cast<size_t>(y)]);
    }
    return engine::Texture::FromImage(std::move(image));
}

}  // namespace games::puzzle
