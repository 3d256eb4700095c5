/*
 * Finds or opens the ICU iterator for a kind and locale, then points it at the caller's text.
 * Callers borrow the iterator and must not close it; the thread's map does that when the thread
 * ends.
 */
#include "engine/text/break_iterators.hpp"

#include <unicode/ubrk.h>

#include <map>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

UBreakIterator* BreakIteratorFor(BreakKind kind, const std::string& locale, std::u16string_view text) {
    struct Closer {
        void operator()(UBreakIterator* iterator) const noexcept { ubrk_close(iterator); }
    };
    // Per thread, so that layouts may run on several threads; the iterators hold no state that
    // outlives a call, since each use sets its text.
    thread_local std::map<std::pair<BreakKind, std::string>, std::unique_ptr<UBreakIterator, Closer>> open;
    // Adds an empty entry for a new key. If opening fails the entry stays empty, so the next call
    // tries again.
    auto& iterator = open[{kind, locale}];
    UErrorCode status = U_ZERO_ERROR;
    if (!iterator) {
        UBreakIteratorType type = kind == BreakKind::Character ? UBRK_CHARACTER
                                  : kind == BreakKind::Word    ? UBRK_WORD
                                                               : UBRK_LINE;
        iterator.reset(ubrk_open(type, locale.c_str(), nullptr, 0, &status));
        if (U_FAILURE(status)) {
            iterator.reset();
            throw std::runtime_error(
                fmt::format("break rules for '{}' failed to load: {}", locale, u_errorName(status)));
        }
    }
    // ICU refers to the characters without copying them, so the text must outlive the caller's use
    // of the iterator.
    ubrk_setText(iterator.get(), reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                 &status);
    if (U_FAILURE(status)) throw std::runtime_error(fmt::format("break analysis failed: {}", u_errorName(status)));
    return iterator.get();
}

}  // namespace engine
