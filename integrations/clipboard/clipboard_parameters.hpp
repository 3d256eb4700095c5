#pragma once
// Values the web onboarding hands over through the clipboard: the Base64 of a UTF-8 text in which
// each value stands between two markers, "$pello$" + value + "$pello$". Text outside marked values
// is ignored; a value ends at the next marker and never spans a line break.
//
// The clipboard may hold whatever the user copied, and the hand-over may carry sign-in data, so
// neither its text nor the values are written to the log.

#include <functional>
#include <string>
#include <vector>

namespace integrations {

class ClipboardParameters final {
public:
    // The marker in its regular-expression form, backslashes before its special characters.
    static constexpr std::string_view DefaultMarker = "\\$pello\\$";
    using ClipboardReader = std::function<std::string()>;

    // The system's clipboard reader; the window registers it. Unset, the clipboard reads empty.
    static void SetClipboardReader(ClipboardReader reader);

    // Reads the clipboard at once.
    explicit ClipboardParameters(std::string_view marker = DefaultMarker);

    const std::vector<std::string>& Data() const noexcept { return _data; }

    // The values of an already decoded text, for a marker given in plain form.
    static std::vector<std::string> ParseValues(std::string_view text, std::string_view plainMarker);

private:
    std::vector<std::string> _data;
};

}  // namespace integrations
