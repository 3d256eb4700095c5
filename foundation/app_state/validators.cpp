/*
 * Decides by hand-written rules whether an email address or a password has an acceptable form. The
 * email check cuts the text at "@" and then at the dots and tests each piece; the password check
 * decodes the text first and works on code points. Both return false at the first broken rule and
 * keep no state.
 */
#include "foundation/app_state/validators.hpp"

#include "foundation/common/utf8.hpp"

#include <algorithm>
#include <vector>

namespace foundation {
namespace {

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool IsAtomChar(char c) {
    return IsAlnum(c) || std::string_view("!#$%&'*+/=?^_`{|}~-").find(c) != std::string_view::npos;
}

// Gives one part more than there are separators, empty ones included: "a..b" becomes "a", "" and
// "b". Callers rely on those empty parts to refuse doubled or outer dots. The parts are views into
// `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// Letters, digits and inner hyphens; at least `minimum` characters.
bool IsLabel(std::string_view label, size_t minimum) {
    if (label.size() < minimum || label.empty()) return false;
    if (!IsAlnum(label.front()) || !IsAlnum(label.back())) return false;
    return std::all_of(label.begin(), label.end(), [](char c) { return IsAlnum(c) || c == '-'; });
}

}  // namespace

bool EmailValidator::Validate(std::string_view email) {
    if (email.empty()) return false;
    auto halves = Split(email, '@');
    if (halves.size() != 2) return false;
    auto [local, domain] = std::pair{halves[0], halves[1]};
    if (local.size() > MaxPartLength || domain.size() > MaxPartLength) return false;
    for (auto run : Split(local, '.'))
        if (run.empty() || !std::all_of(run.begin(), run.end(), IsAtomChar)) return false;
    auto labels = Split(domain, '.');
    if (labels.size() < 2) return false;
    // Stops before the last label, which has the stricter minimum of two.
    for (size_t i = 0; i + 1 < labels.size(); ++i)
        if (!IsLabel(labels[i], 1)) return false;
    return IsLabel(labels.back(), 2);
}

bool PasswordValidator::Validate(std::string_view password) {
    if (password.empty()) return false;
    auto chars = DecodeUtf8(password);
    size_t units = 0;
    // Code points from 0x10000 need a surrogate pair, so three emoji of that range already make
    // six units.
    for (char32_t c : chars) units += c >= 0x10000 ? 2 : 1;
    if (units < MinPasswordLength || units > MaxPasswordLength) return false;
    return std::none_of(chars.begin(), chars.end(), IsWhiteSpace);
}

}  // namespace foundation
