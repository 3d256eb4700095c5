#pragma once
// Cuts a long text into parts at line feeds, for views that cannot show one huge text.

#include <string>
#include <string_view>
#include <vector>

namespace foundation {

class ParagraphTextSplitter final {
public:
    // `maxCharactersPerPart` (positive) is the length at which a part is closed, not a bound: a part
    // gathered from short lines can reach twice that.
    explicit ParagraphTextSplitter(int maxCharactersPerPart);

    // The parts, which joined give the text back. A text shorter than the limit is one part. Lines
    // are kept whole; each line after the first starts with its line feed.
    std::vector<std::string> SplitText(std::string_view inputText);

private:
    int _maxCharactersPerPart;
    std::string _textPartBuilder;
};

}  // namespace foundation
