// Any text as a driver script: it parses into commands, each on a line of the text, or it is
// refused with a ScriptError that names the script and the line; nothing else escapes.

#include "tools/driver/script.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    try {
        for (const auto& parsed : driver::ParseScript(text, "fuzzed"))
            if (parsed.line < 1 || parsed.line > lines) std::abort();
    } catch (const driver::ScriptError& error) {
        if (std::string_view(error.what()).substr(0, 7) != "fuzzed:") std::abort();
    }
    return 0;
}
