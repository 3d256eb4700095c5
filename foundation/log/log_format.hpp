#pragma once
// Rich-text decoration of log texts in the console's markup: <color=#RRGGBB>...</color>, <b>, <i>.

#include "engine/data/enum_table.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace foundation {

PELLO_ENUM(LogColor, int32_t, None = 0, Red = 1, Green = 2, Yellow = 3, Gray = 4, Brown = 5, Silver = 6, Lime = 7,
           Blue = 8, Cyan = 9, Magenta = 10, White = 11, Black = 12, Orange = 13, Olive = 14, Purple = 15, Avocado = 16,
           Darkred = 17, Darkgreen = 18, Darkorange = 19, Darkblue = 20, Gold = 21, Maroon = 22, Lightblue = 23,
           Gunmetal = 24, Night = 25, Midnight = 26, SmokeyGray = 27, GreenOnion = 28, LimeGreen = 29, Scarlet = 30,
           CottonCandy = 31, Lavandula = 32, Highsi = 33, Turquoise = 34, IndianRed = 35, LightCoral = 36, Salmon = 37,
           LightSalmon = 38, LightSeaGreen = 39, NavajoWhite = 40, Tomato = 41, Sienna = 42)
PELLO_ENUM(LogStatus, int32_t, None = 0, Success = 1, Fail = 2, Request = 3, Response = 4)
PELLO_ENUM(LogStyle, int32_t, None = 0, Italic = 1, Bold = 2)

class ColorTextFormatter final {
public:
    static constexpr std::string_view Suffix = "</color>";
    static constexpr std::string_view HexSplitter = "#";

    // Every colour but None.
    static const std::map<LogColor, std::string_view>& Colors();
    // Wraps `text` in the colour; false (text unchanged) for an empty text or a colour without a code.
    static bool TryGetColorful(std::string& text, LogColor color);
    // False for an empty text, an empty code or one that does not start with "#".
    static bool TryGetColorful(std::string& text, std::string_view hexColor);
    static std::string ConvertToHtml(std::string_view hexColor);
    static std::string ColorizeText(std::string_view text, std::string_view hexColor);
};

class StyleTextFormatter final {
public:
    static bool TryGetStyled(std::string& text, LogStyle style);
    static std::string ConvertToHtml(std::string_view text, std::string_view letter);
};

class ICustomTextFormatter {
public:
    virtual ~ICustomTextFormatter() = default;
    // May rewrite `text`; answers whether it did.
    virtual bool TryGetFormatted(std::string& text) const = 0;
};

class StatusTextFormatter final : public ICustomTextFormatter {
public:
    StatusTextFormatter(LogColor color, LogStyle style) : _logColor(color), _logStyle(style) {}
    StatusTextFormatter(std::string hexColor, LogStyle style) : _logStyle(style), _logColorHex(std::move(hexColor)) {}
    explicit StatusTextFormatter(LogColor color) : StatusTextFormatter(color, LogStyle::None) {}
    explicit StatusTextFormatter(LogStyle style) : StatusTextFormatter(LogColor::None, style) {}
    explicit StatusTextFormatter(std::string hexColor) : StatusTextFormatter(std::move(hexColor), LogStyle::None) {}

    bool TryGetFormatted(std::string& text) const override;

private:
    LogColor _logColor = LogColor::None;
    LogStyle _logStyle = LogStyle::None;
    std::string _logColorHex;
};

class StatusTextFormatters final {
public:
    // "Success", "Fail", "Request" and "Response", in that order.
    static const std::vector<std::pair<std::string, std::shared_ptr<ICustomTextFormatter>>>& Formatters();
    // Applies the formatter whose name equals `key` exactly; false when there is none.
    static bool TryGetFormatted(std::string& text, std::string_view key);
    static bool TryGetFormatted(std::string& text, LogStatus status) {
        return TryGetFormatted(text, engine::EnumName(status));
    }
};

// Decorations as free functions on texts; each returns the input unchanged when it does not apply.
class FormatExtension final {
public:
    static std::string Color(std::string text, LogColor color);
    static std::string Color(std::string text, std::string_view hexColor);
    static std::string Red(std::string text) { return Color(std::move(text), LogColor::Red); }
    static std::string Green(std::string text) { return Color(std::move(text), LogColor::Green); }
    static std::string Style(std::string text, LogStyle style);
    static std::string Status(std::string text, LogStatus status);
    static std::string CustomFormat(std::string text, const ICustomTextFormatter* formatter);
};

// The text without the decorations above (colours, bold, italic), for plain sinks such as the
// terminal and the log file. Other text that looks like a tag stays as written.
std::string StripLogMarkup(std::string_view text);

// A formatting recipe: a status, or a colour (named or by code) and a style.
class LogFormatter final {
public:
    using Attribute = std::variant<std::shared_ptr<ICustomTextFormatter>, LogStatus, LogColor, LogStyle, std::string>;

    explicit LogFormatter(LogStatus status) : _logStatus(status) {}
    LogFormatter(LogColor color, LogStyle style) : _logColor(color), _logStyle(style) {}
    LogFormatter(std::string hexColor, LogStyle style) : _logStyle(style), _hexColor(std::move(hexColor)) {}
    explicit LogFormatter(std::string hexColor) : LogFormatter(std::move(hexColor), LogStyle::None) {}
    explicit LogFormatter(LogColor color) : LogFormatter(color, LogStyle::None) {}
    explicit LogFormatter(LogStyle style) : LogFormatter(LogColor::None, style) {}

    std::string Format(std::string text) const;
    // Uses the first attribute of each kind: a custom formatter rewrites first; a status other than
    // None formats and ends; else a colour (or a colour code), then a style.
    static std::string Format(std::string text, const std::vector<Attribute>& attributes);

private:
    std::shared_ptr<ICustomTextFormatter> _customTextFormatter;  // no constructor sets it
    LogStatus _logStatus = LogStatus::None;
    LogColor _logColor = LogColor::None;
    LogStyle _logStyle = LogStyle::None;
    std::string _hexColor;
};

}  // namespace foundation
