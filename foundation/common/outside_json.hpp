#pragma once
// JSON that comes from outside the program (data files, answers from the network, push messages)
// is parsed with a bound on its nesting. The library parses any depth, but copying, writing or
// reading a value back walks it recursively: a file of a hundred thousand nested brackets would
// overflow the stack every time it is loaded. Nothing the app stores or receives nests deeper than a
// dozen levels.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace foundation {

constexpr int MaxOutsideJsonDepth = 64;

// Whether arrays and objects in `text` nest more than `limit` deep; brackets inside strings do not
// count. Looks at nothing else: the text need not be valid JSON.
bool JsonNestsDeeperThan(std::string_view text, int limit = MaxOutsideJsonDepth);

// As Json::parse(text): throws the library's parse_error for invalid text, and for text that nests
// deeper than MaxOutsideJsonDepth.
template <class Json = nlohmann::ordered_json>
Json ParseOutsideJson(std::string_view text) {
    if (JsonNestsDeeperThan(text))
        throw Json::parse_error::create(113, 0, fmt::format("JSON nests deeper than {} levels", MaxOutsideJsonDepth),
                                        nullptr);
    return Json::parse(text);
}

// As Json::parse(text, nullptr, false): a discarded value for invalid or too deeply nested text.
template <class Json = nlohmann::ordered_json>
Json ParseOutsideJsonOrDiscarded(std::string_view text) {
    if (JsonNestsDeeperThan(text)) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

}  // namespace foundation
