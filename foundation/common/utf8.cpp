/*
 * Converts between UTF-8 bytes and code points, and classifies white space on single code points.
 * The functions share no state; decoding replaces malformed bytes instead of failing, so a damaged
 * text still gives a result.
 */
#include "foundation/common/utf8.hpp"

namespace foundation {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    // There is at most one code point per byte, so this reserve is enough.
    result.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
        // stray continuation byte (0x80 to 0xBF) gives 0.
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        // Checked before the loop reads on, so a sequence cut off by the end of the text is never
        // read past it.
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next >> 6) != 0x2) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            result.push_back(U'\uFFFD');
            // Moving on by one byte lets decoding resume at the next good lead byte: E2 82 41
            // gives U+FFFD, U+FFFD, 'A'.
            ++i;
            continue;
        }
        result.push_back(c);
        i += static_cast<size_t>(length);
    }
    return result;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string text;
    for (char32_t c : codePoints) {
        if (c < 0x80) {
            text.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // U+00E9: 0xE9 >> 6 is 3, giving C3; the low six bits, 0x29, give A9.
            text.push_back(static_cast<char>(0xC0 | (c >> 6)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            text.push_back(static_cast<char>(0xE0 | (c >> 12)));
            text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            text.push_back(static_cast<char>(0xF0 | (c >> 18)));
            text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return text;
}

bool IsWhiteSpace(char32_t c) noexcept {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace foundation
