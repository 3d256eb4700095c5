/*
 * Scans the raw text once, byte by byte, tracking only string state and bracket depth, so the
 * check itself needs no recursion and no parsed value.
 */
#include "foundation/common/outside_json.hpp"

namespace foundation {

bool JsonNestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > limit) return true;
                break;
            case ']':
            case '}':
                // A stray closer must not take the depth below zero, or later openers would be
                // undercounted.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return false;
}

}  // namespace foundation
