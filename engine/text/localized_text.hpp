#pragma once
// A written text of the content by its key, in the language it was asked for: what a `textKey`
// field of a scene holds once loaded.

#include <string>

namespace engine {

struct LocalizedText {
    std::string key;
    std::string language;
    std::string text;
};

}  // namespace engine
