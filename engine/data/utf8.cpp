/*
 * Splits UTF-8 text into grapheme clusters and answers the character queries from their byte
 * offsets. Text is validated first; plain ASCII then takes a short path, and the rest goes through
 * an ICU break iterator kept per thread. Characters, CharacterAt and Substring all cut between
 * neighbouring offsets from CharacterOffsets, and the views they return point into the caller's
 * text, which must outlive them.
 */
#include "engine/data/utf8.hpp"

#include "engine/data/sequence.hpp"

#include <unicode/ubrk.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <fmt/format.h>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

// Offset of the first malformed sequence, or npos.
size_t FirstInvalid(std::string_view text) noexcept {
    // The narrowing needs a size of at most INT32_MAX, which both callers check before they call.
    auto length = static_cast<int32_t>(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t offset = 0;
    while (offset < length) {
        // U8_NEXT moves offset past what it read, so the start is kept for the report: for
        // "ab\xC3" the answer is 2.
        int32_t start = offset;
        UChar32 c;
        U8_NEXT(bytes, offset, length, c);
        if (c < 0) return static_cast<size_t>(start);
    }
    return std::string_view::npos;
}

void Validate(std::string_view text) {
    if (text.size() > static_cast<size_t>(INT32_MAX)) throw std::invalid_argument("text too long");
    if (auto bad = FirstInvalid(text); bad != std::string_view::npos)
        throw std::invalid_argument(fmt::format("malformed UTF-8 at byte {}", bad));
}

// Plain ASCII without CR LF: every byte is a character, no need for the break rules.
bool IsSimple(std::string_view text) noexcept {
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // CR LF is the only ASCII pair that forms one character. "a\rb" is still simple, "a\r\nb"
        // is not.
        if (c >= 0x80 || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) return false;
    }
    return true;
}

struct BreakIteratorClose {
    void operator()(UBreakIterator* iterator) const noexcept { ubrk_close(iterator); }
};

// One character break iterator per thread, made at first use.
UBreakIterator& CharacterBreaks() {
    // An iterator holds its current text and position, so threads cannot share one. If opening it
    // throws, the next call on this thread tries again.
    thread_local std::unique_ptr<UBreakIterator, BreakIteratorClose> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* made = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        if (U_FAILURE(status)) throw std::runtime_error(fmt::format("character breaks: {}", u_errorName(status)));
        return std::unique_ptr<UBreakIterator, BreakIteratorClose>(made);
    }();
    return *iterator;
}

}  // namespace

bool Utf8::IsValid(std::string_view text) noexcept {
    return text.size() <= static_cast<size_t>(INT32_MAX) && FirstInvalid(text) == std::string_view::npos;
}

size_t Utf8::CodePointCount(std::string_view text) {
    Validate(text);
    size_t count = 0;
    // Continuation bytes have the form 10xxxxxx, and every other byte starts a code point. In C3
    // A9 only C3 is counted. This holds because the text was validated.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::vector<size_t> Utf8::CharacterOffsets(std::string_view text) {
    Validate(text);
    std::vector<size_t> offsets;
    if (IsSimple(text)) {
        // n characters have n + 1 boundaries: "abc" gives 0, 1, 2, 3 and an empty text gives just
        // 0.
        offsets.resize(text.size() + 1);
        for (size_t i = 0; i <= text.size(); ++i) offsets[i] = i;
        return offsets;
    }
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    std::unique_ptr<UText, decltype(&utext_close)> closer(utext, &utext_close);
    UBreakIterator& breaks = CharacterBreaks();
    ubrk_setUText(&breaks, utext, &status);
    // ICU calls do nothing once status holds a failure, so this one check covers both opening the
    // text and setting it.
    if (U_FAILURE(status)) throw std::runtime_error(fmt::format("character breaks: {}", u_errorName(status)));
    // For UTF-8 text the iterator's positions are byte offsets.
    for (int32_t at = ubrk_first(&breaks); at != UBRK_DONE; at = ubrk_next(&breaks))
        offsets.push_back(static_cast<size_t>(at));
    ubrk_setText(&breaks, nullptr, 0, &status);  // drop the reference to the caller's text
    // Callers subtract 1 from the number of offsets, so the list must never be empty.
    if (offsets.empty()) offsets.push_back(0);
    return offsets;
}

size_t Utf8::Length(std::string_view text) {
    if (Validate(text); IsSimple(text)) return text.size();
    return CharacterOffsets(text).size() - 1;
}

std::vector<std::string_view> Utf8::Characters(std::string_view text) {
    auto offsets = CharacterOffsets(text);
    std::vector<std::string_view> characters;
    characters.reserve(offsets.size() - 1);
    for (size_t i = 0; i + 1 < offsets.size(); ++i)
        characters.push_back(text.substr(offsets[i], offsets[i + 1] - offsets[i]));
    return characters;
}

std::string_view Utf8::CharacterAt(std::string_view text, size_t index) {
    auto offsets = CharacterOffsets(text);
    if (index + 1 >= offsets.size()) throw IndexError(static_cast<long long>(index), offsets.size() - 1);
    return text.substr(offsets[index], offsets[index + 1] - offsets[index]);
}

std::string_view Utf8::Substring(std::string_view text, size_t start, size_t count) {
    auto offsets = CharacterOffsets(text);
    size_t length = offsets.size() - 1;
    if (start > length) throw IndexError(static_cast<long long>(start), length);
    // Comparing count with what is left avoids start + count wrapping when count is All. With
    // length 6, start 5 and count 100 end at 6, and start 2 and count 2 end at 4.
    size_t end = count >= length - start ? length : start + count;
    return text.substr(offsets[start], offsets[end] - offsets[start]);
}

}  // namespace engine
