#include "games/elements/puzzle/helper_methods.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <thread>

namespace games::puzzle {
namespace {

glm::vec4 Texel(const engine::Image& image, int x, int y) {
    x = std::clamp(x, 0, image.Width() - 1);
    y = std::clamp(y, 0, image.Height() - 1);
    return glm::vec4(image.At(x, y));
}

// Rows [from, to) of the scaled picture.
void ScaleRows(const engine::Image& source, engine::Image& target, int from, int to) {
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
            target.Set(x, y, glm::u8vec4(glm::round(glm::mix(bottom, top, fy))));
        }
    }
}

}  // namespace

engine::Ref<engine::Texture> HelperMethods::ScaleTexture(const engine::Texture& texture, int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0) throw std::invalid_argument("a scaled texture needs a size");
    // A copy: a mask that keeps only its GPU copy stays so.
    const engine::Image source = texture.CopyPixels();
    engine::Image target(newWidth, newHeight);
    // Each band writes rows of its own, so the bands need no lock; the caller's thread takes the
    // last band and then waits for the others.
    int bands = std::max(1, std::min(static_cast<int>(std::thread::hardware_concurrency()), newHeight));
    int rowsPerBand = newHeight / bands;
    std::vector<std::jthread> workers;
    for (int band = 0; band + 1 < bands; ++band)
        workers.emplace_back([&, band] { ScaleRows(source, target, band * rowsPerBand, (band + 1) * rowsPerBand); });
    ScaleRows(source, target, (bands - 1) * rowsPerBand, newHeight);
    workers.clear();  // joins
    return engine::Texture::FromImage(std::move(target));
}

engine::Ref<engine::Texture> HelperMethods::RotateTexture(const engine::Texture& texture, float angle) {
    return engine::Texture::FromImage(RotateImage(texture.Pixels(), angle));
}

engine::Image HelperMethods::RotateImage(const engine::Image& source, float angle) {
    double radians = angle * std::numbers::pi / 180.0;
    int c = static_cast<int>(std::cos(radians));
    int s = static_cast<int>(std::sin(radians));
    int width = source.Width(), height = source.Height();
    int cx = width / 2, cy = height / 2;
    engine::Image target(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sx = c * (x + 1 - cx) + s * (y - cy) + cx - 1;
            int sy = -s * (x + 1 - cx) + c * (y - cy) + cy;
            // Outside: transparent (premultiplied, so no colour survives).
            target.Set(x, y, sx >= 0 && sy >= 0 && sx < width && sy < height ? source.At(sx, sy) : glm::u8vec4(0));
        }
    }
    return target;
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
        if (static_cast<int>(column.size()) != height)
            throw std::invalid_argument("the columns of a colour grid differ in length");
        for (int y = 0; y < height; ++y) image.Set(x, y, column[static_cast<size_t>(y)]);
    }
    return engine::Texture::FromImage(std::move(image));
}

}  // namespace games::puzzle
