#pragma once
// Cairo over an Image's own pixels: a surface to paint a picture from, and a drawing into one.

#include "tools/content/image.hpp"

#include <cairo.h>

#include <cstdint>
#include <memory>

namespace content_baker {

struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;

// A surface over the image's pixels, which it neither copies nor owns: the image outlives it.
CairoSurface SurfaceOver(const Image& image);

// Draws into an image through `Context()`; what was drawn is in the pixels once the drawing ends.
// Declared after the image, it ends first, also where a function returns that image.
class ImageDrawing {
public:
    explicit ImageDrawing(Image& image);
    ~ImageDrawing();
    ImageDrawing(const ImageDrawing&) = delete;
    ImageDrawing& operator=(const ImageDrawing&) = delete;

    cairo_t* Context() const noexcept { return _context; }

private:
    CairoSurface _surface;
    cairo_t* _context;
};

// The source colour as 0xRRGGBB.
void SetColour(cairo_t* context, uint32_t rgb, double alpha = 1.0);

}  // namespace content_baker
