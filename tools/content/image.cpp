/*
 * Encodes an image as PNG, reads one back and rescales it, with Cairo working on the image's own
 * pixel buffer. SurfaceOver supplies the picture to read from, and ImageDrawing the one being
 * painted into.
 */
#include "tools/content/image.hpp"

#include <cairo.h>
#include <fmt/format.h>

#include "tools/content/image_drawing.hpp"

#include <stdexcept>

namespace content_baker {
namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    // The closure is the string PngBytes passes in; Cairo hands over the file in pieces, appended
    // in order.
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Image::Image(int width, int height)
    : width(width), height(height), pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

std::string Image::PngBytes() const {
    auto surface = SurfaceOver(*this);
    std::string bytes;
    if (cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot encode a PNG");
    }
    return bytes;
}

Image Image::ReadPng(const std::filesystem::path& file) {
    CairoSurface surface(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(fmt::format("cannot read the PNG {}", file.string()));
    }
    Image image(cairo_image_surface_get_width(surface.get()), cairo_image_surface_get_height(surface.get()));
    ImageDrawing drawing(image);
    // The new image starts as zeros, fully transparent, so painting over it leaves just the PNG's
    // picture, now in 32-bit pixels whatever format the file was loaded as.
    cairo_set_source_surface(drawing.Context(), surface.get(), 0, 0);
    cairo_paint(drawing.Context());
    return image;
}

Image Image::Scaled(int newWidth, int newHeight) const {
    if (newWidth == width && newHeight == height) return *this;
    Image result(newWidth, newHeight);
    auto source = SurfaceOver(*this);
    ImageDrawing drawing(result);
    auto* context = drawing.Context();
    cairo_scale(context, static_cast<double>(newWidth) / width, static_cast<double>(newHeight) / height);
    cairo_set_source_surface(context, source.get(), 0, 0);
    // The filter belongs to the pattern that setting the source creates, so it must be set after
    // it.
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_BEST);
    cairo_paint(context);
    return result;
}

}  // namespace content_baker
