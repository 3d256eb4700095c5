/*
 * Turns clipboard text into a list of marked values. The constructor asks the registered reader
 * for the text, decodes it from Base64 and hands the result to `ParseValues`, which scans for
 * pairs of markers. No reader, empty text or a failed decoding all leave the list empty, without
 * an exception for the caller.
 */
#include "integrations/clipboard/clipboard_parameters.hpp"

#include "foundation/crypto/string_encryptor.hpp"
#include "foundation/log/dev_log.hpp"

namespace integrations {

namespace {

constexpr std::string_view Tag = "ClipboardParameters";

ClipboardParameters::ClipboardReader& Reader() {
    static ClipboardParameters::ClipboardReader reader;
    return reader;
}

// Drops every backslash, so "\$pello\$" becomes "$pello$". A marker that itself contains a
// backslash cannot be expressed.
std::string PlainMarker(std::string_view marker) {
    std::string plain;
    for (char c : marker)
        if (c != '\\') plain += c;
    return plain;
}

}  // namespace

void ClipboardParameters::SetClipboardReader(ClipboardReader reader) { Reader() = std::move(reader); }

ClipboardParameters::ClipboardParameters(std::string_view marker) {
    std::string text = Reader() ? Reader()() : std::string();
    if (text.empty()) return;
    foundation::DevLog::LogMessage(Tag, fmt::format("Trying to parse clipboard data ({} characters)", text.size()));
    std::string decoded;
    // Ordinary copied text is often not Base64, so a decoding failure is an expected case and ends
    // here.
    try {
        auto bytes = foundation::StringEncryptor::DecodeBase64(text);
        decoded.assign(bytes.begin(), bytes.end());
    } catch (const std::exception& error) {
        foundation::DevLog::LogError(
            Tag, fmt::format("Catched exception:\n{}\nOn parsing clipboard data of {} characters\n", error.what(),
                             text.size()));
        return;
    }
    _data = ParseValues(decoded, PlainMarker(marker));
}

std::vector<std::string> ClipboardParameters::ParseValues(std::string_view text, std::string_view plainMarker) {
    std::vector<std::string> values;
    // An empty marker would be found at the same place for ever, and the loop would not end.
    if (plainMarker.empty()) return values;
    size_t at = 0;
    while ((at = text.find(plainMarker, at)) != std::string_view::npos) {
        size_t start = at + plainMarker.size();
        size_t close = text.find(plainMarker, start);
        if (close == std::string_view::npos) break;
        auto value = text.substr(start, close - start);
        if (auto lineBreak = value.find('\n'); lineBreak != std::string_view::npos) {
            // No value spans a line: look for an opening marker again after the break.
            at = start + lineBreak + 1;
            continue;
        }
        values.emplace_back(value);
        // A closing marker is used up and cannot open the next value. In "$pello$a$pello$b$pello$"
        // the search resumes at 15, on "b"; the marker at 16 has no partner, so only "a" is
        // returned.
        at = close + plainMarker.size();
    }
    return values;
}

}  // namespace integrations
