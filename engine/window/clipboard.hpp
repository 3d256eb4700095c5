#pragma once
// The system clipboard's text. It lives in the video layer, which the first window starts; while
// no window has started it, or when the system refuses, the text is kept in the process, so that
// what the app copies can still be pasted back within it.

#include <string>
#include <string_view>

namespace engine {

class Clipboard final {
public:
    // False when the text could only be kept in the process.
    static bool SetText(std::string_view text);
    // The clipboard's text; empty when it holds none.
    static std::string Text();
};

}  // namespace engine
