#pragma once
// Texts and voice lines: one entry a line, `Key: the line as written and spoken`. Blank lines and
// lines starting with # are skipped. A key keeps its spelling even when it has slips; the line after
// the colon is what is shown and said.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/diagnostics.hpp"

namespace content_baker {

struct TextLine {
    std::string key;
    std::string text;
    SourcePlace place;
    std::string group;
};

std::vector<TextLine> ReadLineTable(const std::filesystem::path& file, const std::string& group,
                                    Diagnostics& diagnostics);

}  // namespace content_baker
