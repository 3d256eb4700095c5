/*
 * Reads a table line by line: trims it, skips blanks and comments, splits it into key and text,
 * and checks both. A faulty line is reported with its place and left out, while reading goes on,
 * so one pass reports them all. Entries keep the file's order, and repeated keys are all kept.
 */
#include "tools/content/line_table.hpp"

#include <algorithm>
#include <fstream>

namespace content_baker {
namespace {

std::string Trim(const std::string& text) {
    // The carriage return is trimmed too, so files with Windows line ends read the same.
    auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Letters, digits, underscores and hyphens (`child-gender_boy`), not starting with a hyphen.
bool IsKey(const std::string& key) {
    return !key.empty() && key[0] != '-' && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}  // namespace

std::vector<TextLine> ReadLineTable(const std::filesystem::path& file, const std::string& group,
                                    Diagnostics& diagnostics) {
    std::ifstream in(file);
    if (!in) {
        diagnostics.Error(SourcePlace{file, 0}, "cannot read the file");
        return {};
    }
    std::vector<TextLine> result;
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before any line is skipped, so places match the file.
        ++number;
        SourcePlace place{file, number};
        auto line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        // The first colon splits, so the text may hold more: "Ask: He said: go" gives "Ask" and
        // "He said: go".
        auto colon = line.find(':');
        if (colon == std::string::npos) {
            diagnostics.Error(place, "expected 'Key: line'");
            continue;
        }
        auto key = Trim(line.substr(0, colon));
        auto text = Trim(line.substr(colon + 1));
        if (!IsKey(key)) {
            diagnostics.Error(place, "a key is letters, digits, underscores and hyphens: '" + key + "'");
            continue;
        }
        if (text.empty()) {
            diagnostics.Error(place, "key " + key + " has no line");
            continue;
        }
        result.push_back(TextLine{key, text, place, group});
    }
    return result;
}

}  // namespace content_baker
