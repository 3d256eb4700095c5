#include "tools/content/image.hpp"

#include <cairo.h>
#include <fmt/format.h>

#include <memory>
#include <stdexcept>

namespace content_baker {
namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

Surface Wrap(const Image& image) {
    auto stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image.width);
    if (stride != image.width * 4) throw std::logic_error("unexpected cairo stride");
    return Surface(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels.data())), CAIRO_FORMAT_ARGB32, image.width,
        image.height, stride));
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Image::Image(int width, int height)
    : width(width), height(height), pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

std::string Image::PngBytes() const {
    auto surface = Wrap(*this);
    std::string bytes;
    if (cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot encode a PNG");
    }
    return bytes;
}

Image Image::ReadPng(const std::filesystem::path& file) {
    Surface surface(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(fmt::format("cannot read the PNG {}", file.string()));
    }
    Image image(cairo_image_surface_get_width(surface.get()), cairo_image_surface_get_height(surface.get()));
    auto target = Wrap(image);
    Context context(cairo_create(target.get()));
    cairo_set_source_surface(context.get(), surface.get(), 0, 0);
    cairo_paint(context.get());
    cairo_surface_flush(target.get());
    return image;
}

Image Image::Scaled(int newWidth, int newHeight) const {
    if (newWidth == width && newHeight == height) return *this;
    Image result(newWidth, newHeight);
    auto source = Wrap(*this);
    auto target = Wrap(result);
    Context context(cairo_create(target.get()));
    cairo_scale(context.get(), static_cast<double>(newWidth) / width, static_cast<double>(newHeight) / height);
    cairo_set_source_surface(context.get(), source.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(context.get()), CAIRO_FILTER_BEST);
    cairo_paint(context.get());
    cairo_surface_flush(target.get());
    return result;
}

}  // namespace content_baker
