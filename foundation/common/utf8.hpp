#pragma once
// UTF-8 texts seen as sequences of code points: a "character" here is a code point, never a byte.

#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// Malformed bytes decode as U+FFFD, one per byte.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);
// Unicode's White_Space property.
bool IsWhiteSpace(char32_t c) noexcept;

}  // namespace foundation
