/*
 * Cuts a text in two passes: first into pieces at line feeds, then into parts by gathering short
 * pieces until they reach the limit. Lengths are counted with engine::Utf8::Length, not in bytes.
 * The gathering buffer is a member that SplitText clears on entry, so calls on one splitter must
 * not overlap.
 */
#include "foundation/common/paragraph_text_splitter.hpp"

#include "engine/data/utf8.hpp"

#include <stdexcept>

namespace foundation {

ParagraphTextSplitter::ParagraphTextSplitter(int maxCharactersPerPart) : _maxCharactersPerPart(maxCharactersPerPart) {
    if (maxCharactersPerPart <= 0) throw std::invalid_argument("the characters per part must be positive");
}

std::vector<std::string> ParagraphTextSplitter::SplitText(std::string_view inputText) {
    const auto max = static_cast<size_t>(_maxCharactersPerPart);
    auto length = [](std::string_view text) { return engine::Utf8::Length(text); };
    _textPartBuilder.clear();
    if (length(inputText) < max) return {std::string(inputText)};

    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        // A piece runs from its line feed (none for the first) to just before the next one.
        size_t from = start < inputText.size() && inputText[start] == '\n' ? start + 1 : start;
        // Searching from `start` would find the piece's own line feed again and never advance.
        size_t end = inputText.find('\n', from);
        if (end == std::string_view::npos) {
            pieces.push_back(inputText.substr(start));
            break;
        }
        pieces.push_back(inputText.substr(start, end - start));
        start = end;
    }

    std::vector<std::string> parts;
    size_t builderLength = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const bool last = i + 1 == pieces.size();
        const size_t pieceLength = length(pieces[i]);
        if (pieceLength < max) {
            _textPartBuilder += pieces[i];
            builderLength += pieceLength;
            // With a limit of 10, pieces of 8 and 9 characters gather to 17 and close as one part.
            if (builderLength >= max || last) {
                parts.push_back(std::move(_textPartBuilder));
                _textPartBuilder.clear();
                builderLength = 0;
            }
            continue;
        }
        // What was gathered goes out before the long piece, which keeps the parts in text order.
        if (!_textPartBuilder.empty()) {
            parts.push_back(std::move(_textPartBuilder));
            _textPartBuilder.clear();
            builderLength = 0;
        }
        parts.emplace_back(pieces[i]);
    }
    return parts;
}

}  // namespace foundation
