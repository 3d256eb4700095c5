#pragma once
// Letter case of UTF-8 text, by Unicode's simple (one to one) mappings.

#include <string>
#include <string_view>

namespace core {

// Equal after simple case folding of every code point.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// The first code point upper-cased, the rest unchanged; empty text stays empty.
std::string WithFirstLetterUppercase(std::string_view text);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

}  // namespace core
