/*
 * Replaces secret values with a fixed mask in addresses, bodies, header lists and free text.
 * IsSecretName is the one place that decides which names count, and the other functions differ in
 * how they find names and values. Addresses and form bodies share MaskPairs, JSON bodies are
 * parsed and walked by MaskJson, and free text is searched with patterns. Names, separators and
 * the values of other names are kept, so the log stays readable.
 */
#include "services/web/secret_mask.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/regex/regex.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace services::web {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 0x7F would give as a signed char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// Edits the tree in place. A number, boolean or null under a secret name becomes the mask string
// too, so its type is not kept.
void MaskJson(nlohmann::ordered_json& json) {
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (SecretMask::IsSecretName(it.key()) && !it.value().is_structured())
                it.value() = SecretMask::Mask;
            else
                MaskJson(it.value());
        }
    } else if (json.is_array()) {
        for (auto& item : json) MaskJson(item);
    }
}

// name=value pairs split by '&' (or ';'); secret values replaced.
std::string MaskPairs(std::string_view text) {
    std::string result;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("&;", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        size_t equals = piece.find('=');
        if (equals != std::string_view::npos && SecretMask::IsSecretName(piece.substr(0, equals))) {
            result += piece.substr(0, equals + 1);
            result += SecretMask::Mask;
        } else {
            result += piece;
        }
        if (end < text.size()) result += text[end];
        // When no separator is left, end is the text's size, so start passes it and the loop ends.
        start = end + 1;
    }
    return result;
}

}  // namespace

// The first list needs the whole name, the second matches anywhere in it. "key" is therefore in
// the first list alone: "monkey" stays visible, while "access_token" and also "max_tokens" are
// masked.
bool SecretMask::IsSecretName(std::string_view name) {
    std::string lower = Lower(name);
    static constexpr std::string_view Exact[] = {"key",           "apikey", "api_key",    "x-api-key",
                                                 "authorization", "cookie", "set-cookie", "secretstring"};
    for (auto exact : Exact)
        if (lower == exact) return true;
    static constexpr std::string_view Parts[] = {"password", "token", "secret", "api-key", "apikey", "api_key"};
    for (auto part : Parts)
        if (lower.find(part) != std::string::npos) return true;
    return false;
}

std::string SecretMask::MaskUrl(std::string_view url) {
    size_t query = url.find('?');
    if (query == std::string_view::npos) return std::string(url);
    size_t fragment = url.find('#', query);
    std::string_view tail = fragment == std::string_view::npos ? std::string_view() : url.substr(fragment);
    std::string_view pairs =
        url.substr(query + 1, (fragment == std::string_view::npos ? url.size() : fragment) - query - 1);
    return std::string(url.substr(0, query + 1)) + MaskPairs(pairs) + std::string(tail);
}

std::string SecretMask::MaskBody(std::string_view body) {
    if (body.empty()) return {};
    auto json = foundation::ParseOutsideJsonOrDiscarded(body);
    // A lone JSON number or string has no member names, so it goes on to the text check below.
    if (!json.is_discarded() && json.is_structured()) {
        MaskJson(json);
        return json.dump();
    }
    // A space, line break or brace suggests text that is not a form, so it is not cut into pairs.
    if (body.find('=') != std::string_view::npos && body.find_first_of(" \n{") == std::string_view::npos)
        return MaskPairs(body);
    return std::string(body);
}

std::string SecretMask::MaskText(std::string_view text) {
    // Each pattern: the name, what lies between, and the value replaced when the name is secret.
    static const foundation::Regex Patterns[] = {
        foundation::Regex(R"re(("([^"\\]+)"\s*:\s*")((?:[^"\\]|\\.)*))re"),
        foundation::Regex(R"re((\b([A-Za-z][A-Za-z0-9_.\-]*)=)([^&;\s"]+))re"),
        // A header's value ends at a comma, a line's end or the next header's name.
        foundation::Regex(R"re((\b([A-Za-z][A-Za-z0-9_\-]*): )((?:(?![A-Za-z][A-Za-z0-9_\-]*: )[^,\n])+))re"),
    };
    std::string masked(text);
    try {
        // Each pattern works on the previous one's result. For "Authorization: Bearer abc, Accept:
        // x" the header pattern gives "Authorization: ***, Accept: x".
        for (const auto& pattern : Patterns) {
            std::string result;
            size_t last = 0;
            for (const auto& match : pattern.Matches(masked)) {
                // Copies the text between the last match and this one. The offsets refer to
                // masked, so masked is replaced only after all matches are handled.
                result.append(masked, last, match.Index() - last);
                result += match.Group(1).value;
                result += IsSecretName(match.Group(2).value) ? std::string(Mask) : match.Group(3).value;
                last = match.Index() + match.Length();
            }
            result.append(masked, last);
            masked = std::move(result);
        }
    } catch (const foundation::RegexError&) {
        // Text that is not UTF-8 cannot be read for its names: none of it is shown.
        return std::string(Mask);
    }
    return masked;
}

// Joins the headers in list order on one line, such as "Accept: a, Cookie: ***". Repeated names
// each keep their own entry.
std::string SecretMask::MaskHeaders(const HeaderList& headers) {
    std::string text;
    for (const auto& [name, value] : headers) {
        if (!text.empty()) text += ", ";
        text += name + ": " + (IsSecretName(name) ? std::string(Mask) : value);
    }
    return text;
}

}  // namespace services::web
