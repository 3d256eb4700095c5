/*
 * Puts Cairo surfaces and contexts directly over an image's pixel vector, so drawing needs no copy
 * back.
 */
#include "tools/content/image_drawing.hpp"

#include <stdexcept>

namespace content_baker {

CairoSurface SurfaceOver(const Image& image) {
    auto stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image.width);
    // The vector holds rows without padding, so a row must take exactly four bytes a pixel: 40 for
    // a width of 10.
    if (stride != image.width * 4) throw std::logic_error("unexpected cairo stride");
    return CairoSurface(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels.data())), CAIRO_FORMAT_ARGB32, image.width,
        image.height, stride));
}

ImageDrawing::ImageDrawing(Image& image) : _surface(SurfaceOver(image)), _context(cairo_create(_surface.get())) {}

ImageDrawing::~ImageDrawing() {
    cairo_destroy(_context);
    // Flushing comes last, so that pending drawing reaches the pixels.
    cairo_surface_flush(_surface.get());
}

void SetColour(cairo_t* context, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(context, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                          alpha);
}

}  // namespace content_baker
