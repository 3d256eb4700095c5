// Any text with tags splits into the text shown and a style for each of its bytes, every index in
// range and every source offset inside the source, in order.

#include "engine/text/rich_text.hpp"

#include <cstdlib>

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view source(reinterpret_cast<const char*>(data), size);
    for (bool withTags : {true, false}) {
        auto rich = engine::RichText::Parse(source, withTags);
        Require(rich.sourceOffset.size() == rich.text.size() + 1);
        Require(rich.styleOfByte.size() == rich.text.size());
        Require(!rich.styles.empty());
        for (size_t i = 0; i < rich.sourceOffset.size(); ++i) {
            Require(rich.sourceOffset[i] <= source.size());
            if (i > 0) Require(rich.sourceOffset[i - 1] <= rich.sourceOffset[i]);
        }
        for (auto style : rich.styleOfByte) Require(style < rich.styles.size());
        for (const auto& style : rich.styles) {
            Require(style.link < static_cast<int>(rich.links.size()));
            Require(style.sprite < static_cast<int>(rich.sprites.size()));
        }
        for (const auto& sprite : rich.sprites)
            Require(sprite.sourceBegin <= sprite.sourceEnd && sprite.sourceEnd <= source.size());
        if (!withTags) Require(rich.text == source);
    }
    return 0;
}
