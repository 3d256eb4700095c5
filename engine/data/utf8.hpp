#pragma once
// UTF-8 text by characters. A character is what a reader counts as one: a grapheme cluster, so
// "é" written as e + combining accent, a flag or a family emoji is one character, and never a byte.
// Every function throws std::invalid_argument on malformed UTF-8, naming the byte offset.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Utf8 final {
public:
    static constexpr size_t All = static_cast<size_t>(-1);

    static bool IsValid(std::string_view text) noexcept;
    static size_t CodePointCount(std::string_view text);
    // The number of characters.
    static size_t Length(std::string_view text);
    // Each character as a view into `text`, in reading order.
    static std::vector<std::string_view> Characters(std::string_view text);
    // The character at `index`; throws IndexError outside [0, Length).
    static std::string_view CharacterAt(std::string_view text, size_t index);
    // Up to `count` characters from `start`. `start` may equal Length (giving ""); beyond it
    // throws IndexError.
    static std::string_view Substring(std::string_view text, size_t start, size_t count = All);
    // The byte offset of each character's start, plus text.size() at the end.
    static std::vector<size_t> CharacterOffsets(std::string_view text);
};

}  // namespace engine
