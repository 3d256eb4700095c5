#pragma once
// Break iterators kept open for reuse: opening one costs more than laying out a short label.

#include <string>
#include <string_view>

struct UBreakIterator;

namespace engine {

enum class BreakKind { Character, Word, Line };

// An iterator over text, valid until the next call for the same kind and locale on this thread.
// Throws std::runtime_error when the break rules cannot be loaded.
UBreakIterator* BreakIteratorFor(BreakKind kind, const std::string& locale, std::u16string_view text);

}  // namespace engine
