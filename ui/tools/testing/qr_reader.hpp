#pragma once
// The QR codes a camera would read in a picture, for tests: the picture's grey levels (transparent
// pixels over white) handed to the zbar decoder. A test that includes it links zbar.

#include "engine/render/image.hpp"

#include <zbar.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace ui::tools::testing {

struct QrRead {
    std::string text;
    glm::ivec2 min{0}, max{0};  // the corners the decoder located, in pixels from the top left
};

// Every QR code found in the picture, in the decoder's order.
inline std::vector<QrRead> LocateQrCodes(const engine::Image& picture) {
    using namespace zbar;  // the decoder's C functions, which C++ finds in its namespace
    const int width = picture.Width(), height = picture.Height();
    std::vector<unsigned char> grey(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto pixel = picture.At(x, height - 1 - y);  // the picture counts rows from the bottom
            float level = 0.299f * pixel.r + 0.587f * pixel.g + 0.114f * pixel.b + (255.0f - pixel.a);
            grey[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                static_cast<unsigned char>(level > 255 ? 255 : level);
        }
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
    zbar_image_set_data(image, grey.data(), grey.size(), nullptr);
    std::vector<QrRead> reads;
    if (zbar_scan_image(scanner, image) > 0)
        for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image); symbol; symbol = zbar_symbol_next(symbol)) {
            QrRead read{std::string(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol)),
                        glm::ivec2(width, height), glm::ivec2(-1)};
            for (unsigned i = 0; i < zbar_symbol_get_loc_size(symbol); ++i) {
                glm::ivec2 corner(zbar_symbol_get_loc_x(symbol, i), zbar_symbol_get_loc_y(symbol, i));
                read.min = glm::min(read.min, corner);
                read.max = glm::max(read.max, corner);
            }
            reads.push_back(std::move(read));
        }
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return reads;
}

// The texts of every QR code found in the picture.
inline std::vector<std::string> ReadQrCodes(const engine::Image& picture) {
    std::vector<std::string> texts;
    for (auto& read : LocateQrCodes(picture)) texts.push_back(std::move(read.text));
    return texts;
}

// The contrast ratio of two opaque colours by their relative luminance (1 to 21); phone cameras
// read a code whose modules differ by 7 or more at a glance.
inline float ContrastRatio(glm::u8vec4 a, glm::u8vec4 b) {
    auto luminance = [](glm::u8vec4 c) {
        auto linear = [](float v) {
            v /= 255.0f;
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace ui::tools::testing
